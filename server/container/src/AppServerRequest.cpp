// Parsing the application server's requests.
#include "requestbroker/AppServerRequest.h"

#include <utility>

#include "requestbroker/WireRequestReader.h"

namespace requestbroker {
namespace {

bool itemKind(const xercesc::DOMElement& element, AppServerRequest::ItemKind& kind) {
  if (hasTagName(element, u"STARTSERVER"))
    kind = AppServerRequest::kStartServer;
  else if (hasTagName(element, u"STOPSERVER"))
    kind = AppServerRequest::kStopServer;
  else if (hasTagName(element, u"INTERRUPTSERVERCOMPONENT"))
    kind = AppServerRequest::kInterruptServerComponent;
  else if (hasTagName(element, u"RECONNECTSERVER"))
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
  WireRequestReader reader;
  if (!reader.read(text, length, u"application server request")) {
    m_errorText = "AppServerProtocol - XML parser exception thrown";
    return;
  }
  const xercesc::DOMElement* root = reader.root();
  if (!root) {
    m_errorText = "Can't parse request from the AppServer - root tag not found";
    return;
  }
  if (hasTagName(*root, u"STOPALLSERVERS")) {
    m_kind = kStopAllServers;
  } else if (hasTagName(*root, u"SETLOGS")) {
    m_kind = kSetLogs;
    if (!root->getAttributeNode(u"value"))
      m_errorText = "request can not be parsed - 'value' attribute not found";
    else if (attributeUtf8(*root, u"value") == "true")
      m_levelValue = 127;
  } else if (hasTagName(*root, u"CYCLELOGS")) {
    m_kind = kCycleLogs;
  } else if (hasTagName(*root, u"REQUESTS")) {
    m_kind = kRequests;
    for (const xercesc::DOMNode* node = root->getFirstChild(); node; node = node->getNextSibling()) {
      if (node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE) continue;
      const auto& element = *static_cast<const xercesc::DOMElement*>(node);
      Item item{};
      if (!itemKind(element, item.kind)) continue;
      item.type = attributeUtf8(element, u"type");
      item.version = attributeUtf8(element, u"version");
      item.serviceGroup = attributeUtf8(element, u"servicegroup");
      item.exe = attributeUtf8(element, u"exe");
      item.numThreads = attributeUtf8(element, u"numthreads");
      item.mode = attributeUtf8(element, u"mode");
      item.id = attributeUtf8(element, u"id");
      m_items.push_back(std::move(item));
    }
  }
}

}  // namespace requestbroker
