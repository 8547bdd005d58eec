// Parsing the etc directory's configuration files for their readers.
#include "requestbroker/EtcFileReader.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLException.hpp>

#include "corekit/CVemUStringArray.h"
#include "corekit/VemDirBrowser.h"
#include "corekit/VemFrameworks.h"
#include "requestbroker/BrokerText.h"

namespace requestbroker {
namespace {

constexpr char kBundle[] = "requestbroker";

std::string utf8(const XMLCh* text) { return utf8Text(CVemUString(text ? text : u"")); }

// The root element of the file, or null after reporting why there is none.
const xercesc::DOMElement* parseRoot(xercesc::XercesDOMParser& parser, const CVemUString& path) {
  try {
    parser.resetDocumentPool();
    xercesc::LocalFileInputSource source(path.getBuffer());
    parser.parse(source);
  } catch (const xercesc::SAXParseException& e) {
    reportEtcFile("msgCNTPRSFILE", path, utf8(e.getMessage()));
    return nullptr;
  } catch (const xercesc::XMLException& e) {
    reportEtcFile("msgCNTPRSFILE", path, utf8(e.getMessage()));
    return nullptr;
  } catch (const xercesc::DOMException& e) {
    reportEtcFile("msgCNTPRSFILE", path, utf8(e.getMessage()));
    return nullptr;
  }
  const xercesc::DOMDocument* document = parser.getDocument();
  const xercesc::DOMElement* root = document ? document->getDocumentElement() : nullptr;
  if (!root) reportEtcFile("msgCNTPRSFILE", path, "root tag not found");
  return root;
}

}  // namespace

void reportEtcFile(const char* key, const CVemUString& path, const std::string& reason) {
  const icu::Formattable file(path);
  const icu::Formattable text(unicodeText(reason));
  printMsg(VEM_MSG_ERROR, kBundle, key, &file, &text);
}

void forEachEtcFile(const CVemUString& etcDirectory,
                    const std::function<void(const CVemUString& path, const xercesc::DOMElement& root)>& take) {
  CVemUStringArray paths;
  vemora_listFiles(paths, etcDirectory, "*.cfg", false);
  xercesc::XercesDOMParser parser;
  xercesc::HandlerBase errors;  // throws at every error, so a broken file is not half read
  parser.setErrorHandler(&errors);
  parser.setLoadExternalDTD(false);
  parser.setDisableDefaultEntityResolution(true);
  for (int i = 0; i < paths.getCount(); ++i) {
    if (const xercesc::DOMElement* root = parseRoot(parser, paths[i])) take(paths[i], *root);
  }
}

}  // namespace requestbroker
