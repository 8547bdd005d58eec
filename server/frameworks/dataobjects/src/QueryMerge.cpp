// mergeQueryTexts: fields intersect, joins append, where clauses combine with AND, an order
// by that is set stays, and a set search order wins.
#include "QueryMerge.h"

#include "dataobjects/IVemQuery.h"
#include "dataobjects/VemQueryFunctions.h"

namespace {

const CVemUString kEmpty;

}  // namespace

bool dataobjects::mergeQueryTexts(IVemQuery& self, IVemQuery& other) {
  const CVemUString ownWhere(self.getWhereClause());
  const CVemUString otherWhere(other.getWhereClause());
  // The clauses are request text: one that does not close what it opens could end the
  // parentheses the merge writes around it and so lift the other clause's restriction.
  if (otherWhere != kEmpty) {
    if (!dataobjects::isWhereClauseBalanced(otherWhere)) return false;
    if (ownWhere != kEmpty && !dataobjects::isWhereClauseBalanced(ownWhere)) return false;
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

  if (otherWhere != kEmpty) {
    if (ownWhere == kEmpty)
      self.setWhereClause(otherWhere);
    else
      self.setWhereClause(CVemUString("(") + ownWhere + ") AND (" + otherWhere + ")");
  }

  if (self.getOrderBy().length() == 0) self.setOrderBy(CVemUString(other.getOrderBy()));

  if (other.getSearchOrder() != VemSearchOrderNotSet) self.setSearchOrder(other.getSearchOrder());
  return true;
}
