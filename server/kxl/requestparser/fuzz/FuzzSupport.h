// What the request parser fuzz targets share: one English formatter for the process,
// and input bytes read into the element readers' tree as the parser reads requests (no DTD,
// no external entities, no validation).
#pragma once
#include <xercesc/util/PlatformUtils.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "corekit/CFormatter.h"
#include "requestparser/KxlDocument.h"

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
    m_document = kxl::readDocument(data, size);
  }
  const kxl::Node* root() const { return m_document ? m_document->getDocumentElement() : nullptr; }

 private:
  std::unique_ptr<kxl::Document> m_document;
};
