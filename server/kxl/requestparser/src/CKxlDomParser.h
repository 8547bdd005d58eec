// The XML reader of one parse: Xerces-C's DOM parser without DTDs, stopping a document as
// soon as it passes a names limit or declares an encoding that hides markup.
#pragma once
#include <unicode/fmtable.h>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include <string>
#include <unordered_set>

// Why a document was refused: its result code, and the message key of the text that names
// the limit passed or the encoding declared, with that value. CKxlDomParser throws it out of
// its parse; the parser catches it.
struct KxlRefusal {
  int code;
  const char* messageKey;
  icu::Formattable value;
};

// A new one for each parse: the names it counts belong to one document.
class CKxlDomParser : public xercesc::XercesDOMParser {
 public:
  CKxlDomParser();

  // Whether the input fixes its encoding (UTF-16 text): the declaration then changes nothing
  // and is not checked.
  void setEncodingFixed(bool fixed) { m_encodingFixed = fixed; }

  // Counts the element's name and attribute names before the DOM pools them; throws
  // KxlRefusal past a limit of KxlDocumentLimits.h.
  void startElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int urlId, const XMLCh* const elemPrefix,
                    const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList, const XMLSize_t attrCount,
                    const bool isEmpty, const bool isRoot) override;
  // Called once the reader has taken the declared encoding, before it decodes anything
  // after the declaration; throws KxlRefusal when that encoding is refused and the input
  // does not fix another.
  void XMLDecl(const XMLCh* const versionStr, const XMLCh* const encodingStr, const XMLCh* const standaloneStr,
               const XMLCh* const actualEncStr) override;

 private:
  // Adds `name` to `seen`; throws KxlRefusal with `messageKey` when that makes more than
  // `limit` names.
  void countName(std::unordered_set<std::u16string>& seen, const XMLCh* name, size_t limit, const char* messageKey);

  bool m_encodingFixed = false;
  std::unordered_set<std::u16string> m_elementNames;
  std::unordered_set<std::u16string> m_attributeNames;
  // Reused for each lookup, so that names already seen cost no allocation.
  std::u16string m_lookup;
};
