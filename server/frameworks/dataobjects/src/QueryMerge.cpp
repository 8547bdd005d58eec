// mergeQueryTexts: fields intersect, joins append, where clauses combine with AND (the
// request's in its canonical text), an order by that is set stays, and a set search order wins.
#include "QueryMerge.h"

#include "dataobjects/IVemQuery.h"
#include "dataobjects/VemQueryFunctions.h"
#include "dataobjects/WhereClause.h"

namespace {

using dataobjects::WhereClause;

const CVemUString kEmpty;

}  // namespace

bool dataobjects::mergeQueryTexts(IVemQuery& self, IVemQuery& other) {
  const CVemUString layerWhere(self.getWhereClause());
  const CVemUString requestWhere(other.getWhereClause());
  CVemUString mergedWhere;
  if (requestWhere != kEmpty) {
    WhereClause request;
    if (!request.read(requestWhere)) return false;
    if (layerWhere != kEmpty) {
      mergedWhere.append(u'(').append(layerWhere);
      WhereClause layer;
      if (!layer.read(layerWhere)) mergedWhere.append(u'\n');
      mergedWhere.append(u") AND (", -1);
    }
    request.write(mergedWhere);
    if (layerWhere != kEmpty) mergedWhere.append(u')');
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

  if (requestWhere != kEmpty) self.setWhereClause(mergedWhere);

  if (self.getOrderBy().length() == 0) self.setOrderBy(CVemUString(other.getOrderBy()));

  if (other.getSearchOrder() != VemSearchOrderNotSet) self.setSearchOrder(other.getSearchOrder());
  return true;
}
