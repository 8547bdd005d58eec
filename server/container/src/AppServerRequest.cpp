// Parsing the application server's requests.
#include "requestbroker/AppServerRequest.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>

#include "corekit/CVemUString.h"
#include "requestbroker/BrokerText.h"

namespace requestbroker {
namespace {

// The request comes over the wire: no DOCTYPE is read, so it can name no external entity
// and declare no entity that expands without bound.
class AppServerRequestParser : public xercesc::XercesDOMParser {
 public:
  AppServerRequestParser() {
    getScanner()->setDisallowDTD(true);
    setLoadExternalDTD(false);
    setDisableDefaultEntityResolution(true);
    setErrorHandler(&m_errors);
  }

 private:
  xercesc::HandlerBase m_errors;  // throws at every error
};

std::string attribute(const xercesc::DOMElement& element, const char16_t* name) {
  const XMLCh* value = element.getAttribute(name);
  return utf8Text(CVemUString(value ? value : u""));
}

bool named(const xercesc::DOMElement& element, const char16_t* name) {
  return CVemUString(element.getTagName()) == CVemUString(name);
}

bool itemKind(const xercesc::DOMElement& element, AppServerRequest::ItemKind& kind) {
  if (named(element, u"STARTSERVER"))
    kind = AppServerRequest::kStartServer;
  else if (named(element, u"STOPSERVER"))
    kind = AppServerRequest::kStopServer;
  else if (named(element, u"INTERRUPTSERVERCOMPONENT"))
    kind = AppServerRequest::kInterruptServerComponent;
  else if (named(element, u"RECONNECTSERVER"))
    kind = AppServerRequest::kReconnectServer;
  else
    return false;
  return true;
}

}  // namespace

void AppServerRequest::parse(const char* text, size_t length) {
  m_kind = kNone;
  m_levelValue = -1;
  m_items.clear();
  m_errorText.clear();
  AppServerRequestParser parser;
  try {
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text), length, u"application server request");
    parser.parse(source);
  } catch (...) {
    m_errorText = "AppServerProtocol - XML parser exception thrown";
    return;
  }
  const xercesc::DOMDocument* document = parser.getDocument();
  const xercesc::DOMElement* root = document ? document->getDocumentElement() : nullptr;
  if (!root) {
    m_errorText = "Can't parse request from the AppServer - root tag not found";
    return;
  }
  if (named(*root, u"STOPALLSERVERS")) {
    m_kind = kStopAllServers;
  } else if (named(*root, u"SETLOGS")) {
    m_kind = kSetLogs;
    if (!root->getAttributeNode(u"value"))
      m_errorText = "request can not be parsed - 'value' attribute not found";
    else if (attribute(*root, u"value") == "true")
      m_levelValue = 127;
  } else if (named(*root, u"CYCLELOGS")) {
    m_kind = kCycleLogs;
  } else if (named(*root, u"REQUESTS")) {
    m_kind = kRequests;
    for (const xercesc::DOMNode* node = root->getFirstChild(); node; node = node->getNextSibling()) {
      if (node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE) continue;
      const auto& element = *static_cast<const xercesc::DOMElement*>(node);
      Item item{};
      if (!itemKind(element, item.kind)) continue;
      item.type = attribute(element, u"type");
      item.version = attribute(element, u"version");
      item.serviceGroup = attribute(element, u"servicegroup");
      item.exe = attribute(element, u"exe");
      item.numThreads = attribute(element, u"numthreads");
      item.mode = attribute(element, u"mode");
      item.id = attribute(element, u"id");
      m_items.push_back(std::move(item));
    }
  }
}

}  // namespace requestbroker
