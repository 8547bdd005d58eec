// What the request parser fuzz targets share: one English formatter for the process,
// and input bytes read as a DOM document as the parser reads requests (no DTD, no
// external entities, no validation).
#pragma once
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "corekit/CFormatter.h"

// Never freed: parse contexts and values borrow it for the life of the process.
inline CFormatter* fuzzFormatter() {
  static CFormatter* english = new CFormatter(CVemUString("en"), CVemUString("US"), CVemUString(""));
  return english;
}

// The document of `size` bytes at `data`; root() is null when they do not parse.
class FuzzDocument {
 public:
  FuzzDocument(const uint8_t* data, size_t size) {
    static const bool initialised = (xercesc::XMLPlatformUtils::Initialize(), true);
    (void)initialised;
    m_parser = std::make_unique<xercesc::XercesDOMParser>();
    m_parser->setLoadExternalDTD(false);
    m_parser->setDisableDefaultEntityResolution(true);
    m_parser->setValidationScheme(xercesc::XercesDOMParser::Val_Never);
    xercesc::MemBufInputSource input(data, size, "fuzz");
    try {
      m_parser->parse(input);
      m_parsed = true;
    } catch (...) {
      // A document that throws is rejected whole; what was built of it is not used.
    }
  }
  const xercesc::DOMElement* root() const {
    const xercesc::DOMDocument* document = m_parsed ? m_parser->getDocument() : nullptr;
    return document ? document->getDocumentElement() : nullptr;
  }

 private:
  std::unique_ptr<xercesc::XercesDOMParser> m_parser;
  bool m_parsed = false;
};
