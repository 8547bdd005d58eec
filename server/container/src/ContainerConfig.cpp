// Reading requestbroker.cfg.
#include "requestbroker/ContainerConfig.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/dom/DOMNodeList.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLException.hpp>

namespace requestbroker {

namespace {

CVemUString trimmedAttribute(const xercesc::DOMElement& root, const char16_t* name) {
  CVemUString value = attributeText(root, name);
  value.trim();
  return value;
}

std::string utf8(const XMLCh* text) {
  CVemUString copy(text ? text : u"");
  const char* bytes = copy.getUTF8EncodedBuffer();
  return bytes ? bytes : "";
}

void readResources(const xercesc::DOMElement& root, ContainerConfig& config, std::string& messages) {
  xercesc::DOMNodeList* resources = root.getElementsByTagName(u"RESOURCES");
  if (!resources || resources->getLength() == 0) {
    messages += "WARNING - tag RESOURCES not found, system resource bundles will not be available\n";
    return;
  }
  const auto* element = static_cast<const xercesc::DOMElement*>(resources->item(0));
  bool anyBundle = false;
  for (const xercesc::DOMNode* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE) continue;
    const auto* bundle = static_cast<const xercesc::DOMElement*>(node);
    if (CVemUString(bundle->getTagName()) != CVemUString(u"RESOURCEBUNDLE")) continue;
    anyBundle = true;
    CVemUString name = trimmedAttribute(*bundle, u"name");
    if (name.isEmpty()) {
      messages += "WARNING - attribute \"name\" not found, some system resource bundles may be unavailable\n";
      continue;
    }
    config.bundles.emplace_back(name, trimmedAttribute(*bundle, u"path"));
  }
  if (!anyBundle) messages += "WARNING - no RESOURCEBUNDLE found, system resource bundles will not be available\n";
}

}  // namespace

bool readContainerConfig(const CVemUString& path, ContainerConfig& config, std::string& messages) {
  xercesc::XercesDOMParser parser;
  xercesc::HandlerBase errors;  // throws at every error, so a broken file is not half read
  parser.setErrorHandler(&errors);
  parser.setLoadExternalDTD(false);
  parser.setDisableDefaultEntityResolution(true);
  try {
    xercesc::LocalFileInputSource source(path.getBuffer());
    parser.parse(source);
  } catch (const xercesc::SAXParseException& e) {
    messages += "ERROR - parser error: " + utf8(e.getMessage()) + "\n";
    return false;
  } catch (const xercesc::XMLException& e) {
    messages += "ERROR - parser error: " + utf8(e.getMessage()) + "\n";
    return false;
  } catch (const xercesc::DOMException& e) {
    messages += "ERROR - parser error: " + utf8(e.getMessage()) + "\n";
    return false;
  }
  const xercesc::DOMDocument* document = parser.getDocument();
  const xercesc::DOMElement* root = document ? document->getDocumentElement() : nullptr;
  if (!root) {
    messages += "ERROR - root tag not found\n";
    return false;
  }
  if (CVemUString(root->getTagName()) != CVemUString(u"REQUESTBROKER")) {
    messages += "ERROR - root tag must be REQUESTBROKER\n";
    return false;
  }
  readFlag(*root, u"debug", config.debug);
  readFlag(*root, u"usevemfiles", config.useVemFiles);
  readFlag(*root, u"usebidi", config.useBidi);
  config.netbridge = trimmedAttribute(*root, u"netbridge");
  config.dataHome = trimmedAttribute(*root, u"cartomathdatahome");
  config.objEditHome = trimmedAttribute(*root, u"cartomathobjedithome");
  config.fsCodepage = trimmedAttribute(*root, u"fscodepage");
  config.csysDebug = trimmedAttribute(*root, u"csysdebug");
  config.logPath = trimmedAttribute(*root, u"logpath");
  readLogSettings(*root, config.logDefaults, false);
  config.logTypes = readLogTypes(*root, config.logDefaults);
  readResources(*root, config, messages);
  return true;
}

}  // namespace requestbroker
