// What the attribute tables of the elements say about each attribute: its name, value
// type and how it is written. Each element with a table reads and writes its attributes
// by walking that one list (src/KxlAttributeTable.h); the catalogue hands the lists out
// by tag, so that tests can check every listed attribute reads and writes back.
#pragma once
#include <unicode/umachine.h>

#include <vector>

#include "requestparser/requestparser_export.h"

namespace kxl {

// The attribute table of an element class (src/KxlAttributeTable.h). A class with one
// befriends its table, which names the class's value members.
template <class Element>
struct AttributeTable;

// How an attribute is read and written besides its value type.
enum AttributeFlag : unsigned {
  kNoFlags = 0,
  // Written with an empty text when unset: the map service looks for it in every element.
  kWrittenWhenUnset = 1u << 0,
  // A number written back with the text it was read with instead of being formatted anew.
  kWrittenAsRead = 1u << 1,
  // A field name: qualified with the element's field prefix once read, and stripped of any
  // qualifier when the element's field names are unqualified.
  kQualified = 1u << 2,
  // Read for the map service but never written back.
  kNeverWritten = 1u << 3,
  // A size that draws a symbol (a width, a font size, an interval between repeats), in
  // pixels or points: a number given outside 0 to kxl::kMaxImageSide refuses the element,
  // since the drawing code sizes the symbol's image by it.
  kSymbolSize = 1u << 4,
};

struct AttributeInfo {
  const UChar* name;
  long type;       // a KxlValueType
  unsigned flags;  // AttributeFlag bits
};

struct ElementAttributes {
  const char* tag;  // as the element writes it
  // Every attribute of the element's tables, also those of parts it shares with other
  // elements (the raster image, the label settings).
  std::vector<AttributeInfo> attributes;
};

// Every element class that reads and writes its attributes by a table.
REQUESTPARSER_EXPORT std::vector<ElementAttributes> attributeTables();

}  // namespace kxl
