// CKxlTreeReader: the reader's events into a kxl::Document, with the names limits and the
// refused encodings checked as Xerces-C reads.
#include "CKxlTreeReader.h"

#include <unicode/ucnv.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/framework/XMLElementDecl.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/util/XMLString.hpp>

#include <cstdint>
#include <memory>

#include "requestparser/KxlDocumentLimits.h"
#include "requestparser/KxlResultCodes.h"

namespace {

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// The name of the converter `encoding` opens when it is UTF-7 or its mailbox-name form,
// otherwise null. Both write characters as base64 runs of plain letters, so a '<' or '&'
// reaches the reader that no filter on the bytes could see. The converter is opened as
// the XML reader opens it, so every spelling it accepts is caught: case, punctuation and
// options do not matter, nor does which alias names it.
const char* refusedConverterName(const XMLCh* encoding) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_openU(encoding, &status));
  if (U_FAILURE(status) || !converter) return nullptr;  // the XML reader cannot decode it either
  const UConverterType type = ucnv_getType(converter.get());
  if (type == UCNV_UTF7) return "UTF-7";
  if (type == UCNV_IMAP_MAILBOX) return "IMAP-mailbox-name";
  return nullptr;
}

[[noreturn]] void refuseNames(const char* messageKey, size_t limit) {
  throw KxlRefusal{KXL_PARSER_TOOMANYNAMES, messageKey, icu::Formattable(static_cast<int64_t>(limit))};
}

}  // namespace

// The reader refuses any DOCTYPE, so a request can neither name an external entity or DTD
// nor declare entities that expand without bound. The scanner sends its document events to
// this reader (the parser itself asks for them only once a SAX handler is set, and none is).
// The scanner is this reader's own; the parser hands it out read-only, and neither setting
// has a setter of the parser's.
CKxlTreeReader::CKxlTreeReader(bool applyLimits)
    : SAXParser(nullptr, xercesc::XMLPlatformUtils::fgMemoryManager, nullptr),
      m_applyLimits(applyLimits),
      m_document(new kxl::Document) {
  auto& scanner = const_cast<xercesc::XMLScanner&>(getScanner());
  scanner.setDisallowDTD(true);
  scanner.setDocHandler(this);
}

std::unique_ptr<kxl::Document> CKxlTreeReader::takeDocument() {
  if (m_document) m_document->finish();
  return std::move(m_document);
}

void CKxlTreeReader::startElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int urlId,
                                  const XMLCh* const elemPrefix, const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList,
                                  const XMLSize_t attrCount, const bool isEmpty, const bool isRoot) {
  const size_t elementLimit = m_applyLimits ? kxl::kMaxElementNames : SIZE_MAX;
  const size_t attributeLimit = m_applyLimits ? kxl::kMaxAttributeNames : SIZE_MAX;
  if (m_applyLimits && attrCount > kxl::kMaxAttributesPerElement)
    refuseNames("KXL_PARSER_ATTRIBUTES_LIMIT", kxl::kMaxAttributesPerElement);
  const XMLCh* name = m_document->elementName(elemDecl.getFullName(), elementLimit);
  if (!name) refuseNames("KXL_PARSER_ELEMENTNAMES_LIMIT", elementLimit);
  m_document->startElement(name, attrCount);
  for (XMLSize_t i = 0; i < attrCount; ++i) {
    const xercesc::XMLAttr* attribute = attrList.elementAt(i);
    const XMLCh* attributeName = m_document->attributeName(attribute->getQName(), attributeLimit);
    if (!attributeName) refuseNames("KXL_PARSER_ATTRIBUTENAMES_LIMIT", attributeLimit);
    const XMLCh* value = attribute->getValue();
    m_document->setAttribute(i, attributeName, value, value ? xercesc::XMLString::stringLen(value) : 0);
  }
  // The scanner reports no end of an empty element.
  if (isEmpty) m_document->endElement();
  SAXParser::startElement(elemDecl, urlId, elemPrefix, attrList, attrCount, isEmpty, isRoot);
}

void CKxlTreeReader::endElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int urlId, const bool isRoot,
                                const XMLCh* const elemPrefix) {
  m_document->endElement();
  SAXParser::endElement(elemDecl, urlId, isRoot, elemPrefix);
}

void CKxlTreeReader::docCharacters(const XMLCh* const chars, const XMLSize_t length, const bool cdataSection) {
  m_document->appendText(chars, length, cdataSection);
  SAXParser::docCharacters(chars, length, cdataSection);
}

// Kept as text, as the DOM parser keeps it by default.
void CKxlTreeReader::ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length, const bool cdataSection) {
  m_document->appendText(chars, length, cdataSection);
  SAXParser::ignorableWhitespace(chars, length, cdataSection);
}

void CKxlTreeReader::docComment(const XMLCh* const comment) {
  m_document->appendComment(comment);
  SAXParser::docComment(comment);
}

void CKxlTreeReader::docPI(const XMLCh* const target, const XMLCh* const data) {
  m_document->appendInstruction(target, data);
  SAXParser::docPI(target, data);
}

// The XML reader hands the declared name as both the declared and the actual encoding, also
// when the input fixed another one; which one decodes is known from setEncodingFixed.
void CKxlTreeReader::XMLDecl(const XMLCh* const versionStr, const XMLCh* const encodingStr,
                             const XMLCh* const standaloneStr, const XMLCh* const actualEncStr) {
  if (!m_encodingFixed && encodingStr && *encodingStr)
    if (const char* refused = refusedConverterName(encodingStr))
      throw KxlRefusal{KXL_PARSER_ENCODINGREFUSED, "KXL_PARSER_ENCODINGREFUSED_NAME",
                       icu::Formattable(icu::UnicodeString(refused, -1, US_INV))};
  SAXParser::XMLDecl(versionStr, encodingStr, standaloneStr, actualEncStr);
}

namespace kxl {

std::unique_ptr<Document> readDocument(const void* bytes, size_t size) {
  CKxlTreeReader reader(false);
  reader.setValidationScheme(xercesc::SAXParser::Val_Never);
  reader.setDisableDefaultEntityResolution(true);
  reader.setLoadExternalDTD(false);
  try {
    xercesc::MemBufInputSource input(static_cast<const XMLByte*>(bytes), size, "document", false);
    reader.parse(input);
  } catch (...) {
    return nullptr;  // a document that throws is rejected whole
  }
  if (reader.getErrorCount() != 0) return nullptr;
  std::unique_ptr<Document> document = reader.takeDocument();
  if (!document || !document->getDocumentElement()) return nullptr;
  return document;
}

}  // namespace kxl
