// Parsing the monitor's requests.
#include "requestbroker/MonitorRequest.h"

#include <xercesc/dom/DOMNodeList.hpp>

#include "requestbroker/WireRequestReader.h"

namespace requestbroker {

bool MonitorRequest::fail(const char* text) {
  m_errorText = text;
  return false;
}

bool MonitorRequest::parse(const char* text, size_t length) {
  m_kind = kNone;
  m_mode.clear();
  m_host.clear();
  m_port.clear();
  WireRequestReader reader;
  if (!reader.read(text, length, u"monitor request"))
    return fail("request can not be parsed - parser throws an exception");
  const xercesc::DOMElement* root = reader.root();
  if (!root) return fail("request can not be parsed - root tag not found");
  if (hasTagName(*root, u"LINKCONTAINER")) {
    m_kind = kLinkContainer;
    m_mode = attributeUtf8(*root, u"mode");
    if (m_mode.empty()) return fail("request can not be parsed - mode attribute not found");
    std::string singleThreaded = attributeUtf8(*root, u"singlethreadedserver");
    if (!singleThreaded.empty()) m_singleThreaded = singleThreaded;
    xercesc::DOMNodeList* maps = root->getElementsByTagName(u"QUARNELMAP");
    if (!maps || maps->getLength() == 0) return fail("request can not be parsed - QUARNELMAP tag not found");
    const auto* map = static_cast<const xercesc::DOMElement*>(maps->item(0));
    m_host = attributeUtf8(*map, u"host");
    if (m_host.empty()) return fail("request can not be parsed - host attribute not found");
    m_port = attributeUtf8(*map, u"port");
    if (m_port.empty()) return fail("request can not be parsed - port attribute not found");
    return true;
  }
  if (hasTagName(*root, u"STOPCONTAINER")) {
    m_kind = kStopContainer;
    return true;
  }
  if (hasTagName(*root, u"PING")) {
    m_kind = kPing;
    return true;
  }
  if (hasTagName(*root, u"KILLCONTAINER")) {
    m_kind = kKillContainer;
    return true;
  }
  return fail("unknown request");
}

}  // namespace requestbroker
