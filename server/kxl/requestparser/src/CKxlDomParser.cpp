// CKxlDomParser: the names limits and the refused encodings, checked as Xerces-C reads.
#include "CKxlDomParser.h"

#include <unicode/ucnv.h>
#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/framework/XMLElementDecl.hpp>
#include <xercesc/internal/XMLScanner.hpp>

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

}  // namespace

// The reader refuses any DOCTYPE, so a request can neither name an external entity or DTD
// nor declare entities that expand without bound.
CKxlDomParser::CKxlDomParser() : XercesDOMParser(nullptr, xercesc::XMLPlatformUtils::fgMemoryManager, nullptr) {
  getScanner()->setDisallowDTD(true);
}

void CKxlDomParser::countName(std::unordered_set<std::u16string>& seen, const XMLCh* name, size_t limit,
                              const char* messageKey) {
  m_lookup.assign(name ? name : u"");
  if (seen.count(m_lookup)) return;
  if (seen.size() >= limit)
    throw KxlRefusal{KXL_PARSER_TOOMANYNAMES, messageKey, icu::Formattable(static_cast<int64_t>(limit))};
  seen.insert(m_lookup);
}

void CKxlDomParser::startElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int urlId,
                                 const XMLCh* const elemPrefix, const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList,
                                 const XMLSize_t attrCount, const bool isEmpty, const bool isRoot) {
  if (attrCount > kxl::kMaxAttributesPerElement)
    throw KxlRefusal{KXL_PARSER_TOOMANYNAMES, "KXL_PARSER_ATTRIBUTES_LIMIT",
                     icu::Formattable(static_cast<int64_t>(kxl::kMaxAttributesPerElement))};
  countName(m_elementNames, elemDecl.getFullName(), kxl::kMaxElementNames, "KXL_PARSER_ELEMENTNAMES_LIMIT");
  for (XMLSize_t i = 0; i < attrCount; ++i)
    countName(m_attributeNames, attrList.elementAt(i)->getQName(), kxl::kMaxAttributeNames,
              "KXL_PARSER_ATTRIBUTENAMES_LIMIT");
  XercesDOMParser::startElement(elemDecl, urlId, elemPrefix, attrList, attrCount, isEmpty, isRoot);
}

// The XML reader hands the declared name as both the declared and the actual encoding, also
// when the input fixed another one; which one decodes is known from setEncodingFixed.
void CKxlDomParser::XMLDecl(const XMLCh* const versionStr, const XMLCh* const encodingStr,
                            const XMLCh* const standaloneStr, const XMLCh* const actualEncStr) {
  if (!m_encodingFixed && encodingStr && *encodingStr)
    if (const char* refused = refusedConverterName(encodingStr))
      throw KxlRefusal{KXL_PARSER_ENCODINGREFUSED, "KXL_PARSER_ENCODINGREFUSED_NAME",
                       icu::Formattable(icu::UnicodeString(refused, -1, US_INV))};
  XercesDOMParser::XMLDecl(versionStr, encodingStr, standaloneStr, actualEncStr);
}
