// The XML reader of one parse: Xerces-C's scanner without DTDs, building the compact tree of
// the document (kxl::Document) and stopping a document as soon as it passes a names limit or
// declares an encoding that hides markup.
#pragma once
#include <unicode/fmtable.h>
#include <xercesc/parsers/SAXParser.hpp>

#include <memory>

#include "requestparser/KxlDocument.h"

// Why a document was refused: its result code, and the message key of the text that names
// the limit passed or the encoding declared, with that value. CKxlTreeReader throws it out of
// its parse; the parser catches it.
struct KxlRefusal {
  int code;
  const char* messageKey;
  icu::Formattable value;
};

// A new one for each parse: the document it builds and the names it counts belong to one
// request. Xerces-C's own DOM is never built.
class CKxlTreeReader : public xercesc::SAXParser {
 public:
  // `applyLimits`: whether the names limits of KxlDocumentLimits.h hold (they do for every
  // request; readDocument reads without them).
  explicit CKxlTreeReader(bool applyLimits = true);

  // Whether the input fixes its encoding (UTF-16 text): the declaration then changes nothing
  // and is not checked.
  void setEncodingFixed(bool fixed) { m_encodingFixed = fixed; }
  // The document read so far, handed over; the reader can be freed before it is read.
  std::unique_ptr<kxl::Document> takeDocument();

  // Counts the element's name and attribute names as they are pooled; throws KxlRefusal
  // past a limit of KxlDocumentLimits.h.
  void startElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int urlId, const XMLCh* const elemPrefix,
                    const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList, const XMLSize_t attrCount,
                    const bool isEmpty, const bool isRoot) override;
  void endElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int urlId, const bool isRoot,
                  const XMLCh* const elemPrefix) override;
  void docCharacters(const XMLCh* const chars, const XMLSize_t length, const bool cdataSection) override;
  void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length, const bool cdataSection) override;
  void docComment(const XMLCh* const comment) override;
  void docPI(const XMLCh* const target, const XMLCh* const data) override;
  // Called once the reader has taken the declared encoding, before it decodes anything
  // after the declaration; throws KxlRefusal when that encoding is refused and the input
  // does not fix another.
  void XMLDecl(const XMLCh* const versionStr, const XMLCh* const encodingStr, const XMLCh* const standaloneStr,
               const XMLCh* const actualEncStr) override;

 private:
  bool m_applyLimits;
  bool m_encodingFixed = false;
  std::unique_ptr<kxl::Document> m_document;
};
