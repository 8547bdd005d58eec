// The merge of the text conditions and the search order that every query class shares.
#pragma once

class IVemQuery;

namespace dataobjects {

// Merges the other query's subfields, join tables, join expression, where clause, order by
// and search order into `self`.
//
// The services merge in both directions (a layer's standing query into a request's query, and a
// request's query into one the service builds), so the merge treats both clauses alike and never
// drops one: the clauses combine as "(own) AND (other)", each as written. A request's where
// clause is made safe when the request is read: it reaches its query only when it is in the forms
// every database reads alike, and then in its canonical text, so it closes everything it opens.
// A clause outside those forms can only be an administrator's, in its database's dialect: it is
// followed by a line break before its closing parenthesis, so a line comment of that dialect
// cannot take in the rest.
void mergeQueryTexts(IVemQuery& self, IVemQuery& other);

}  // namespace dataobjects
