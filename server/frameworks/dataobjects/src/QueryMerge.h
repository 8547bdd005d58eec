// The merge of the text conditions and the search order that every query class shares.
#pragma once

class IVemQuery;

namespace dataobjects {

// Merges the other query's subfields, join tables, join expression, where clause, order by
// and search order into `self`.
//
// `self` is the layer's query: its where clause comes from the service configuration, written
// by the administrator, possibly in its database's own dialect. `other` is the request's query:
// its where clause is outside input. The request clause enters the merge only as its canonical
// text (WhereClause), so it closes everything it opens in every database's reading; a request
// clause that WhereClause refuses makes the merge return false and change nothing. The layer's
// clause stays as written: "(" + layer + ") AND (" + request + ")". When the layer's clause is
// outside the standard forms it is followed by a line break before its closing parenthesis, so
// that a line comment of its dialect ends there and cannot take in the request's part.
bool mergeQueryTexts(IVemQuery& self, IVemQuery& other);

}  // namespace dataobjects
