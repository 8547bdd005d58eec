// The attribute tables of the elements. An element class lists each of its attributes
// once, in the order it writes them: name, value member, value type and flags; one
// reader and one writer walk that list. Two hand-written lists, one to read and one to
// write, drift apart, and a drift is a silent round-trip fault.
//
// A table is the specialisation kxl::AttributeTable<Element>, which the element class
// befriends so that the table can name its private value members. An element that
// writes something between its attributes (a shared part, a child) or checks a
// condition between them keeps its table in consecutive segments, one array each.
#pragma once
#include "requestparser/KxlDocument.h"

#include <cstddef>
#include <vector>

#include "corekit/CFormatter.h"
#include "corekit/CVemUString.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlAttributeCatalog.h"
#include "requestparser/KxlResultCodes.h"

namespace kxl {

template <class Element>
struct Attribute {
  constexpr Attribute(const UChar* name, CKxlValue Element::*value, long type, unsigned flags = kNoFlags,
                      int missingCode = KXL_SUCCESS)
      : name(name), value(value), type(type), flags(flags), missingCode(missingCode) {}

  const UChar* name;
  CKxlValue Element::*value;
  long type;
  unsigned flags;
  // What reading gives, reading none of the attributes after it, when this one is absent
  // or unusable; KXL_SUCCESS when it may be left out.
  int missingCode;
};

// One attribute of a table; true when it is set.
bool readValue(const kxl::Node* element, const UChar* name, CKxlValue& value, long type, unsigned flags,
               const CVemUString& fieldPrefix);
// True unless `value` holds a number (or a pair) outside the range of a kSymbolSize attribute.
bool symbolSizeAllowed(const CKxlValue& value);
void appendValue(CVemUString& out, const UChar* name, CKxlValue& value, unsigned flags, CFormatter* formatter);

// Reads the attributes of `table` into `target` in table order, qualifying those flagged
// kQualified with a non-empty `fieldPrefix`. KXL_SUCCESS, or the missing code of the
// first required attribute that is not set (nothing after it is read); a kSymbolSize
// attribute out of range gives its missing code, or KXL_FAILURE for an optional one.
template <class Element, std::size_t N>
int readAttributes(const kxl::Node* element, Element& target, const Attribute<Element> (&table)[N],
                   const CVemUString& fieldPrefix = CVemUString()) {
  for (const Attribute<Element>& attribute : table) {
    const bool set =
        readValue(element, attribute.name, target.*attribute.value, attribute.type, attribute.flags, fieldPrefix);
    if (!set && attribute.missingCode != KXL_SUCCESS) return attribute.missingCode;
    if (set && (attribute.flags & kSymbolSize) && !symbolSizeAllowed(target.*attribute.value))
      return attribute.missingCode != KXL_SUCCESS ? attribute.missingCode : KXL_FAILURE;
  }
  return KXL_SUCCESS;
}

// Appends ` name="text"` for each attribute of `table` that is set, in table order:
// numbers formatted with `formatter` unless kWrittenAsRead, texts XML-escaped so that they
// read back as they were read. Unset kWrittenWhenUnset attributes are written empty;
// kNeverWritten ones never.
template <class Element, std::size_t N>
void appendAttributes(CVemUString& out, Element& source, const Attribute<Element> (&table)[N], CFormatter* formatter) {
  for (const Attribute<Element>& attribute : table)
    appendValue(out, attribute.name, source.*attribute.value, attribute.flags, formatter);
}

// Removes the qualifier from every kQualified field name of `table`.
template <class Element, std::size_t N>
void stripQualifiers(Element& target, const Attribute<Element> (&table)[N]) {
  for (const Attribute<Element>& attribute : table)
    if (attribute.flags & kQualified) (target.*attribute.value).stripQualifier();
}

// The catalogue entry of an element made of `tables` (of any element classes).
template <class... Tables>
ElementAttributes describeAttributes(const char* tag, const Tables&... tables) {
  ElementAttributes described{tag, {}};
  auto add = [&described](const auto& table) {
    for (const auto& attribute : table)
      described.attributes.push_back({attribute.name, attribute.type, attribute.flags});
  };
  (add(tables), ...);
  return described;
}

// Each adds the catalogue entries of the elements read and written in the source file of
// that name; attributeTables() gathers them.
void addMarkerSymbolAttributes(std::vector<ElementAttributes>& tables);
void addLineFillSymbolAttributes(std::vector<ElementAttributes>& tables);
void addTextSymbolAttributes(std::vector<ElementAttributes>& tables);
void addValueClassAttributes(std::vector<ElementAttributes>& tables);
void addRendererAttributes(std::vector<ElementAttributes>& tables);
void addFeatureRequestAttributes(std::vector<ElementAttributes>& tables);
void addMapRequestAttributes(std::vector<ElementAttributes>& tables);

}  // namespace kxl
