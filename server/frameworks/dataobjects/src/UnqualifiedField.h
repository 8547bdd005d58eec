// The copy of a field that partitioned feature classes hand out: the name without the owner
// and table qualifiers that each partition's source puts before it.
#pragma once

class IVemField;

namespace dataobjects {

// A new field with the name after the last "." (the whole name without one) and the same
// display size, precision and type, with a reference; null for null.
IVemField* unqualifiedField(const IVemField* field);

}  // namespace dataobjects
