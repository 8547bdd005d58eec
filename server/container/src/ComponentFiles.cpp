// Reading the component configuration files.
#include "requestbroker/ComponentFiles.h"

#include <strings.h>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/dom/DOMNodeList.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "corekit/VemFrameworks.h"
#include "requestbroker/BrokerText.h"
#include "requestbroker/EtcFileReader.h"
#include "requestbroker/LogSettings.h"

namespace requestbroker {
namespace {

std::string utf8(const XMLCh* text) { return utf8Text(CVemUString(text ? text : u"")); }

bool named(const xercesc::DOMNode* node, const char16_t* name) {
  return node->getNodeType() == xercesc::DOMNode::ELEMENT_NODE &&
         CVemUString(static_cast<const xercesc::DOMElement*>(node)->getTagName()) == CVemUString(name);
}

// The DOM keeps attributes in an order of its own; the announcement keeps the file's order,
// which a SAX reader reports.
class RootAttributeOrder : public xercesc::DefaultHandler {
 public:
  void startElement(const XMLCh*, const XMLCh*, const XMLCh*, const xercesc::Attributes& attributes) override {
    if (m_seen) return;
    m_seen = true;
    for (XMLSize_t i = 0; i < attributes.getLength(); ++i) names.emplace_back(attributes.getQName(i));
  }
  std::vector<std::u16string> names;

 private:
  bool m_seen = false;
};

// The names of the root's attributes in file order; empty when the file cannot be read again.
std::vector<std::u16string> rootAttributeOrder(const CVemUString& path) {
  RootAttributeOrder order;
  try {
    std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
    reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
    reader->setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
    reader->setContentHandler(&order);
    reader->setErrorHandler(&order);
    xercesc::LocalFileInputSource source(path.getBuffer());
    reader->parse(source);
  } catch (...) {
    return {};
  }
  return order.names;
}

void readParameters(const xercesc::DOMElement& root, VemComponentProperties& properties) {
  xercesc::DOMNodeList* lists = root.getElementsByTagName(u"PARAMETERS");
  for (XMLSize_t i = 0; lists && i < lists->getLength(); ++i) {
    xercesc::DOMNodeList* parameters =
        static_cast<xercesc::DOMElement*>(lists->item(i))->getElementsByTagName(u"PARAMETER");
    for (XMLSize_t j = 0; parameters && j < parameters->getLength(); ++j) {
      const auto* parameter = static_cast<const xercesc::DOMElement*>(parameters->item(j));
      properties.addParameter(attributeText(*parameter, u"name"), attributeText(*parameter, u"value"));
    }
  }
}

void readBundles(const xercesc::DOMElement& root, ComponentFiles& files) {
  xercesc::DOMNodeList* lists = root.getElementsByTagName(u"RESOURCES");
  for (XMLSize_t i = 0; lists && i < lists->getLength(); ++i) {
    xercesc::DOMNodeList* bundles =
        static_cast<xercesc::DOMElement*>(lists->item(i))->getElementsByTagName(u"RESOURCEBUNDLE");
    for (XMLSize_t j = 0; bundles && j < bundles->getLength(); ++j) {
      const auto* bundle = static_cast<const xercesc::DOMElement*>(bundles->item(j));
      CVemUString name = attributeText(*bundle, u"name");
      if (!name.isEmpty()) files.bundles.emplace_back(name, attributeText(*bundle, u"path"));
    }
  }
}

// Adds the file's entry and line when it is a usable component file.
void readFile(const CVemUString& path, const xercesc::DOMElement* root, ComponentFiles& files) {
  // Other files of etc share the directory.
  if (!named(root, u"SERVERCOMPONENT")) return;
  const xercesc::DOMNamedNodeMap* attributes = root->getAttributes();
  if (!attributes || attributes->getLength() == 0) {
    reportEtcFile("msgINCRCTFILE", path, "root tag has no atributes");
    return;
  }
  ComponentEntry entry;
  std::string line = "<SERVERCOMPONENT ";
  bool hasType = false;
  bool hasExe = false;
  bool hasAccess = false;
  std::vector<std::u16string> order = rootAttributeOrder(path);
  if (order.size() != attributes->getLength()) {
    reportEtcFile("msgCNTPRSFILE", path, "the file changed while it was read");
    return;
  }
  for (const std::u16string& attributeName : order) {
    const std::string name = utf8(attributeName.c_str());
    const std::string value = utf8(root->getAttribute(attributeName.c_str()));
    // An empty access is announced as the default one, not beside it: an element may carry
    // an attribute only once.
    if (name == "access" && value.empty()) continue;
    // The parser resolved the entities of the value: written back into XML it is escaped
    // again, so the application server reads the value the file holds.
    line += name + "=\"" + xmlEscaped(value) + "\" ";
    if (name == "type") {
      hasType = true;
      entry.type = value;
    } else if (name == "version") {
      entry.version = value;
    } else if (name == "exe") {
      hasExe = true;
    } else if (name == "connectionsharing") {
      entry.connectionSharing = std::max(1, std::atoi(value.c_str()));
    } else if (name == "access") {
      hasAccess = !value.empty();
    }
  }
  if (!hasType) {
    reportEtcFile("msgINCRCTFILE", path, "attribute type not found");
    return;
  }
  if (!hasExe) {
    reportEtcFile("msgINCRCTFILE", path, "attribute exe not found");
    return;
  }
  if (!hasAccess) line += "access=\"PUBLIC\" ";
  line += "/>\r\n";
  entry.properties.reset(new VemComponentProperties(CVemString(entry.type.c_str())));
  readParameters(*root, *entry.properties);
  readBundles(*root, files);
  files.entries.push_back(std::move(entry));
  files.registrationLines += line;
}

}  // namespace

ComponentFiles readComponentFiles(const CVemUString& etcDirectory) {
  ComponentFiles files;
  forEachEtcFile(etcDirectory,
                 [&](const CVemUString& path, const xercesc::DOMElement& root) { readFile(path, &root, files); });
  return files;
}

VemRef<VemComponentProperties> findComponent(const std::vector<ComponentEntry>& entries, const std::string& type,
                                             const std::string& version) {
  for (const ComponentEntry& entry : entries)
    if (strcasecmp(entry.type.c_str(), type.c_str()) == 0 && strcasecmp(entry.version.c_str(), version.c_str()) == 0)
      return entry.properties;
  return VemRef<VemComponentProperties>();
}

}  // namespace requestbroker
