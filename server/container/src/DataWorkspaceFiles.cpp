// Reading the data-workspace definition files.
#include "requestbroker/DataWorkspaceFiles.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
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
#include "requestbroker/LogSettings.h"

namespace requestbroker {
namespace {

constexpr char kBundle[] = "requestbroker";

void report(const char* key, const CVemUString& path, const std::string& text) {
  const icu::Formattable file(path);
  const icu::Formattable reason(unicodeText(text));
  printMsg(VEM_MSG_ERROR, kBundle, key, &file, &reason);
}

std::string utf8(const XMLCh* text) { return utf8Text(CVemUString(text ? text : u"")); }

// A library name is joined to the ext directory: one that is absolute or climbs out of it
// would load a file the container was not installed with.
bool staysInExt(const std::string& exe) {
  if (exe.empty() || exe[0] == '/' || exe[0] == '\\') return false;
  if (exe.size() >= 2 && exe[1] == ':') return false;
  size_t begin = 0;
  while (begin <= exe.size()) {
    const size_t end = exe.find_first_of("/\\", begin);
    const size_t stop = end == std::string::npos ? exe.size() : end;
    if (exe.compare(begin, stop - begin, "..") == 0) return false;
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  return true;
}

// Appends the file's definition when it is a usable DATAWORKSPACE file.
void readFile(xercesc::XercesDOMParser& parser, const CVemUString& path, std::vector<DataWorkspaceFile>& files) {
  try {
    parser.resetDocumentPool();
    xercesc::LocalFileInputSource source(path.getBuffer());
    parser.parse(source);
  } catch (const xercesc::SAXParseException& e) {
    report("msgCNTPRSFILE", path, utf8(e.getMessage()));
    return;
  } catch (const xercesc::XMLException& e) {
    report("msgCNTPRSFILE", path, utf8(e.getMessage()));
    return;
  } catch (const xercesc::DOMException& e) {
    report("msgCNTPRSFILE", path, utf8(e.getMessage()));
    return;
  }
  const xercesc::DOMDocument* document = parser.getDocument();
  const xercesc::DOMElement* root = document ? document->getDocumentElement() : nullptr;
  if (!root) {
    report("msgCNTPRSFILE", path, "root tag not found");
    return;
  }
  // Component files and others share the directory.
  if (CVemUString(root->getTagName()) != CVemUString(u"DATAWORKSPACE")) return;
  DataWorkspaceFile file;
  file.path = path;
  file.tag = attributeText(*root, u"tag");
  file.exe = attributeText(*root, u"exe");
  if (file.tag.isEmpty()) {
    report("msgINCRCTFILE", path, "tag attribute not found");
    return;
  }
  if (file.exe.isEmpty()) {
    report("msgINCRCTFILE", path, "exe attribute not found");
    return;
  }
  if (!staysInExt(utf8Text(file.exe))) {
    report("msgINCRCTFILE", path, "exe attribute must name a library inside the ext directory: " + utf8Text(file.exe));
    return;
  }
  file.timeout = connectionTimeout(utf8Text(attributeText(*root, u"timeout")));
  file.countMode = utf8Text(attributeText(*root, u"countmode"));
  if (file.countMode.empty()) file.countMode = "client";
  file.connectionCheckInterval = utf8Text(attributeText(*root, u"connectioncheckinterval"));
  file.preloadCache = utf8Text(attributeText(*root, u"preloadcache"));
  files.push_back(std::move(file));
}

}  // namespace

std::string connectionTimeout(const std::string& text) {
  bool positive = !text.empty();
  bool nonZero = false;
  for (char c : text) {
    if (c < '0' || c > '9') positive = false;
    if (c > '0' && c <= '9') nonZero = true;
  }
  return positive && nonZero ? text : std::string("15");
}

std::vector<DataWorkspaceFile> readDataWorkspaceFiles(const CVemUString& etcDirectory) {
  std::vector<DataWorkspaceFile> files;
  CVemUStringArray paths;
  vemora_listFiles(paths, etcDirectory, "*.cfg", false);
  xercesc::XercesDOMParser parser;
  xercesc::HandlerBase errors;  // throws at every error, so a broken file is not half read
  parser.setErrorHandler(&errors);
  parser.setLoadExternalDTD(false);
  parser.setDisableDefaultEntityResolution(true);
  for (int i = 0; i < paths.getCount(); ++i) readFile(parser, paths[i], files);
  return files;
}

}  // namespace requestbroker
