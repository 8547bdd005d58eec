// The free functions of the query objects: merging field lists, the structure check that
// where clauses pass before a merge wraps them, and counting the filters of an enumeration.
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

namespace dataobjects {

// 1 when the clause closes everything it opens: parentheses pair up in order outside
// quoted texts and comments, and every quoted text ('...' or "...", a doubled quote
// standing for one) and comment ("--" to the end of a line, "/* */") ends inside the
// clause. A merge writes "(" + clause + ")", so only such a clause stays inside its
// parentheses; the merge refuses any other. The engines behind a query read some forms
// differently (nested block comments, a line ended by a carriage return alone or a rarer
// line break, [bracketed] names, {...} escapes that some read as comments, q'[...]'
// texts); a clause is refused when those readings could pair its parentheses differently.
DATAOBJECTS_EXPORT int isWhereClauseBalanced(const CVemUString& clause);

}  // namespace dataobjects
