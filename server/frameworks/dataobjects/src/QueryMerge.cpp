// mergeQueryTexts: fields intersect, joins append, where clauses combine with AND, an order
// by that is set stays, and a set search order wins.
#include "QueryMerge.h"

#include "dataobjects/IVemQuery.h"
#include "dataobjects/VemQueryFunctions.h"
#include "dataobjects/WhereClause.h"

namespace {

const CVemUString kEmpty;

// One side of "(A) AND (B)". A clause in the forms every database reads alike closes all it
// opens, so it stands as written; any other clause can only be an administrator's, in the
// dialect of its database (a request's clauses are refused unless they read, and reach the
// query in their canonical text), and gets a line break before the ")" so that a line comment
// of that dialect ends there instead of taking in the rest of the merged clause.
void appendMergedSide(CVemUString& merged, const CVemUString& clause) {
  merged.append(u'(').append(clause);
  dataobjects::WhereClause reader;
  if (!reader.read(clause)) merged.append(u'\n');
  merged.append(u')');
}

}  // namespace

void dataobjects::mergeQueryTexts(IVemQuery& self, IVemQuery& other) {
  const CVemUString ownWhere(self.getWhereClause());
  const CVemUString otherWhere(other.getWhereClause());
  if (otherWhere != kEmpty) {
    if (ownWhere == kEmpty) {
      self.setWhereClause(otherWhere);
    } else {
      CVemUString merged;
      appendMergedSide(merged, ownWhere);
      merged.append(u" AND ", -1);
      appendMergedSide(merged, otherWhere);
      self.setWhereClause(merged);
    }
  }

  self.setSubFields(mergeSubfields(self.getSubFields(), other.getSubFields()));

  const CVemUString& otherTables = other.getJoinTables();
  if (otherTables != kEmpty) {
    CVemUString tables(self.getJoinTables());
    if (tables != kEmpty) tables.append(static_cast<UChar>(u' '));
    tables.append(otherTables);
    self.setJoinTables(tables);
  }

  const CVemUString& otherExpression = other.getJoinExpression();
  if (otherExpression != kEmpty) {
    CVemUString expression(self.getJoinExpression());
    if (expression != kEmpty) expression.append(static_cast<UChar>(u';'));
    expression.append(otherExpression);
    self.setJoinExpression(expression);
  }

  if (self.getOrderBy().length() == 0) self.setOrderBy(CVemUString(other.getOrderBy()));

  if (other.getSearchOrder() != VemSearchOrderNotSet) self.setSearchOrder(other.getSearchOrder());
}
