// The reader of the monitor's and the application server's requests.
#include "requestbroker/WireRequestReader.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/internal/XMLScanner.hpp>

#include "corekit/CVemUString.h"
#include "requestbroker/BrokerText.h"

namespace requestbroker {

WireRequestReader::Parser::Parser(xercesc::ErrorHandler& errors) {
  getScanner()->setDisallowDTD(true);
  setLoadExternalDTD(false);
  setDisableDefaultEntityResolution(true);
  setErrorHandler(&errors);
}

WireRequestReader::WireRequestReader() : m_parser(m_errors) {}

bool WireRequestReader::read(const char* text, size_t length, const char16_t* sourceName) {
  try {
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text), length, sourceName);
    m_parser.parse(source);
  } catch (...) {
    // Every failure of the reader means the same to the peer: the request cannot be read.
    return false;
  }
  return true;
}

const xercesc::DOMElement* WireRequestReader::root() {
  const xercesc::DOMDocument* document = m_parser.getDocument();
  return document ? document->getDocumentElement() : nullptr;
}

std::string attributeUtf8(const xercesc::DOMElement& element, const char16_t* name) {
  const XMLCh* value = element.getAttribute(name);
  return utf8Text(CVemUString(value ? value : u""));
}

bool hasTagName(const xercesc::DOMElement& element, const char16_t* name) {
  return CVemUString(element.getTagName()) == CVemUString(name);
}

}  // namespace requestbroker
