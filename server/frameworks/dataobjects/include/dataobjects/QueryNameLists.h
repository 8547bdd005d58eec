// The name lists of a query (join tables, join expression, order by, subfields), which data
// sources put into their statements as names: the check that a request's lists hold plain
// names and the separators of their formats, and nothing else.
#pragma once
#include "corekit/CVemUString.h"
#include "dataobjects/WhereClause.h"
#include "dataobjects/dataobjects_export.h"

namespace dataobjects {

// A plain name is a letter or "_" followed by letters, digits and "_" (the characters
// WhereClause accepts in names), optionally qualified by more of them with ".", and not a
// keyword (WhereFault::Keyword). Each check returns true for a list of its format; otherwise
// false with `refusal` saying why and where.

// Table names separated by blanks or commas: "A B", "owner.A,owner.B".
DATAOBJECTS_EXPORT bool checkJoinTables(const CVemUString& text, WhereRefusal& refusal);

// Pairs "name = name", joined by ";" (the merge's separator) or AND: "A.ID=B.ID;B.K=C.K".
DATAOBJECTS_EXPORT bool checkJoinExpression(const CVemUString& text, WhereRefusal& refusal);

// Names, each with an optional ASC or DESC, separated by commas: "NAME, POP DESC".
DATAOBJECTS_EXPORT bool checkOrderBy(const CVemUString& text, WhereRefusal& refusal);

// Names separated by blanks, among them the special names #ALL#, #SHAPE# and #ID# in any case.
DATAOBJECTS_EXPORT bool checkSubfields(const CVemUString& text, WhereRefusal& refusal);

}  // namespace dataobjects
