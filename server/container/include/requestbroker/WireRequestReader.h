// The reader of the XML requests the monitor and the application server send, and the two
// lookups their parsers make on the elements read.
#pragma once
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>

#include <cstddef>
#include <string>

namespace requestbroker {

// A request comes over the wire: no DOCTYPE is read, so it can name no external entity and
// declare no entity that expands without bound. The XML library must be initialised.
class WireRequestReader {
 public:
  WireRequestReader();
  WireRequestReader(const WireRequestReader&) = delete;
  WireRequestReader& operator=(const WireRequestReader&) = delete;

  // Reads `length` bytes of `text`; `sourceName` names it in the XML library's errors. False
  // when the reader failed: malformed text, a refused DOCTYPE or no memory.
  bool read(const char* text, size_t length, const char16_t* sourceName);
  // The root element of the request read, or null.
  const xercesc::DOMElement* root();

 private:
  // The library's DOM parser, subclassed to reach the scanner that refuses a DOCTYPE.
  class Parser : public xercesc::XercesDOMParser {
   public:
    explicit Parser(xercesc::ErrorHandler& errors);
  };

  xercesc::HandlerBase m_errors;  // throws at every error; declared first, so it outlives the parser
  Parser m_parser;
};

// The attribute's text in UTF-8, empty when absent.
std::string attributeUtf8(const xercesc::DOMElement& element, const char16_t* name);
// True when the element's tag is exactly `name`.
bool hasTagName(const xercesc::DOMElement& element, const char16_t* name);

}  // namespace requestbroker
