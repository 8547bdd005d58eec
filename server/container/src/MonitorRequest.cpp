// Parsing the monitor's requests.
#include "requestbroker/MonitorRequest.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>

#include "corekit/CVemUString.h"

namespace requestbroker {

namespace {

// The request comes over the wire: no DOCTYPE is read, so it can name no external entity
// and declare no entity that expands without bound.
class MonitorRequestParser : public xercesc::XercesDOMParser {
 public:
  MonitorRequestParser() {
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
  CVemUString text(value ? value : u"");
  const char* bytes = text.getUTF8EncodedBuffer();
  return bytes ? bytes : "";
}

bool named(const xercesc::DOMElement& element, const char16_t* name) {
  return CVemUString(element.getTagName()) == CVemUString(name);
}

}  // namespace

bool MonitorRequest::fail(const char* text) {
  m_errorText = text;
  return false;
}

bool MonitorRequest::parse(const char* text, size_t length) {
  m_kind = kNone;
  m_mode.clear();
  m_host.clear();
  m_port.clear();
  MonitorRequestParser parser;
  try {
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text), length, u"monitor request");
    parser.parse(source);
  } catch (...) {
    // Every failure of the reader (malformed text, a refused DOCTYPE, no memory) means the
    // same to the monitor.
    return fail("request can not be parsed - parser throws an exception");
  }
  const xercesc::DOMDocument* document = parser.getDocument();
  const xercesc::DOMElement* root = document ? document->getDocumentElement() : nullptr;
  if (!root) return fail("request can not be parsed - root tag not found");
  if (named(*root, u"LINKCONTAINER")) {
    m_kind = kLinkContainer;
    m_mode = attribute(*root, u"mode");
    if (m_mode.empty()) return fail("request can not be parsed - mode attribute not found");
    std::string singleThreaded = attribute(*root, u"singlethreadedserver");
    if (!singleThreaded.empty()) m_singleThreaded = singleThreaded;
    xercesc::DOMNodeList* maps = root->getElementsByTagName(u"QUARNELMAP");
    if (!maps || maps->getLength() == 0) return fail("request can not be parsed - QUARNELMAP tag not found");
    const auto* map = static_cast<const xercesc::DOMElement*>(maps->item(0));
    m_host = attribute(*map, u"host");
    if (m_host.empty()) return fail("request can not be parsed - host attribute not found");
    m_port = attribute(*map, u"port");
    if (m_port.empty()) return fail("request can not be parsed - port attribute not found");
    return true;
  }
  if (named(*root, u"STOPCONTAINER")) {
    m_kind = kStopContainer;
    return true;
  }
  if (named(*root, u"PING")) {
    m_kind = kPing;
    return true;
  }
  if (named(*root, u"KILLCONTAINER")) {
    m_kind = kKillContainer;
    return true;
  }
  return fail("unknown request");
}

}  // namespace requestbroker
