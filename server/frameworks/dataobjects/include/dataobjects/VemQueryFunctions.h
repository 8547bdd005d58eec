// The free functions of the query objects: merging field lists and counting the filters of an
// enumeration.
#pragma once
#include "corekit/CVemUString.h"
#include "dataobjects/dataobjects_export.h"

class IVemSpatialFilterEnum;

// The fields of `first` (in its order and letter case) that `second` also names, each
// followed by one space. When either list means all fields (no name, or "#ALL#" alone) the
// other list comes back unchanged; lists without a common name give the empty text.
DATAOBJECTS_EXPORT CVemUString mergeSubfields(const CVemUString& first, const CVemUString& second);

// Walks the enumeration to its end, releasing every filter, counts them and resets it.
DATAOBJECTS_EXPORT int count(IVemSpatialFilterEnum& filters);
