// The merge of the text conditions and the search order that every query class shares.
#pragma once

class IVemQuery;

namespace dataobjects {

// Merges the other query's subfields, join tables, join expression, where clause, order by
// and search order into `self`. Returns false and changes nothing when a where clause that
// the merge would take or wrap is not balanced (isWhereClauseBalanced).
bool mergeQueryTexts(IVemQuery& self, IVemQuery& other);

}  // namespace dataobjects
