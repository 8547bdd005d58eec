// CVemGCQueryImpl: the expression and the forwarding to the owned attribute query.
#include "dataobjects/CVemGCQueryImpl.h"

#include "dataobjects/CVemQueryImpl.h"

namespace {

const CVemUString kEmpty;

}  // namespace

CVemGCQueryImpl::CVemGCQueryImpl() : m_query(new CVemQueryImpl(kEmpty, kEmpty, kEmpty)) {}

CVemGCQueryImpl::CVemGCQueryImpl(CVemUString& expression)
    : m_expression(expression), m_query(new CVemQueryImpl(kEmpty, kEmpty, kEmpty)) {}

CVemGCQueryImpl::CVemGCQueryImpl(const CVemUString& subFields, const CVemUString& whereClause,
                                 const CVemUString& expression, const CVemUString& orderBy)
    : m_expression(expression), m_query(new CVemQueryImpl(subFields, whereClause, orderBy)) {}

CVemGCQueryImpl::~CVemGCQueryImpl() = default;

void CVemGCQueryImpl::setJoinTables(const CVemUString& tables) { m_query->setJoinTables(tables); }
const CVemUString& CVemGCQueryImpl::getJoinTables() const { return m_query->getJoinTables(); }
void CVemGCQueryImpl::setJoinExpression(const CVemUString& expression) { m_query->setJoinExpression(expression); }
const CVemUString& CVemGCQueryImpl::getJoinExpression() const { return m_query->getJoinExpression(); }
void CVemGCQueryImpl::setWhereClause(const CVemUString& whereClause) { m_query->setWhereClause(whereClause); }
const CVemUString& CVemGCQueryImpl::getWhereClause() const { return m_query->getWhereClause(); }
void CVemGCQueryImpl::setOrderBy(const CVemUString& orderBy) { m_query->setOrderBy(orderBy); }
const CVemUString& CVemGCQueryImpl::getOrderBy() const { return m_query->getOrderBy(); }
void CVemGCQueryImpl::setSubFields(const CVemUString& subFields) { m_query->setSubFields(subFields); }
const CVemUString& CVemGCQueryImpl::getSubFields() const { return m_query->getSubFields(); }
void CVemGCQueryImpl::setAccuracy(double accuracy) { m_query->setAccuracy(accuracy); }
double CVemGCQueryImpl::getAccuracy() const { return m_query->getAccuracy(); }
void CVemGCQueryImpl::setAccuracyLocale(const CVemPt& point) { m_query->setAccuracyLocale(point); }
int CVemGCQueryImpl::getAccuracyLocale(CVemPt& point) const { return m_query->getAccuracyLocale(point); }
void CVemGCQueryImpl::setCoordSys(IVemCoordSys* coordSys) { m_query->setCoordSys(coordSys); }
IVemCoordSys* CVemGCQueryImpl::getCoordSys() const { return m_query->getCoordSys(); }
void CVemGCQueryImpl::setFeatureCoordSys(IVemCoordSys* coordSys) { m_query->setFeatureCoordSys(coordSys); }
IVemCoordSys* CVemGCQueryImpl::getFeatureCoordSys() const { return m_query->getFeatureCoordSys(); }
void CVemGCQueryImpl::setDensifyTolerance(double tolerance) { m_query->setDensifyTolerance(tolerance); }
double CVemGCQueryImpl::getDensifyTolerance() { return m_query->getDensifyTolerance(); }
void CVemGCQueryImpl::setSearchOrder(VemSearchOrderType order) { m_query->setSearchOrder(order); }
VemSearchOrderType CVemGCQueryImpl::getSearchOrder() { return m_query->getSearchOrder(); }
void CVemGCQueryImpl::merge(IVemQuery* other) { m_query->merge(other); }

void* CVemGCQueryImpl::queryInterface(long id) {
  if (id != IID_IVemGCQuery && id != IID_IVemQuery && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemGCQuery*>(this);
}
