// CVemRQueryImpl: the pixel window and target size, and the forwarding to the owned
// spatial query.
#include "dataobjects/CVemRQueryImpl.h"

#include "dataobjects/CVemSpatialQueryImpl.h"

CVemRQueryImpl::CVemRQueryImpl(const CVemUString& subFields, const CVemUString& whereClause, const CVemUString& orderBy)
    : m_query(new CVemSpatialQueryImpl(subFields, whereClause, orderBy)) {}

CVemRQueryImpl::CVemRQueryImpl(CVemSpatialQueryImpl* query) : m_query(query) {}

CVemRQueryImpl::~CVemRQueryImpl() = default;

void CVemRQueryImpl::setClipRect(long x, long y, long width, long height) {
  m_clipX = x;
  m_clipY = y;
  m_clipWidth = width;
  m_clipHeight = height;
}

void CVemRQueryImpl::getClipRect(long* x, long* y, long* width, long* height) {
  if (x) *x = m_clipX;
  if (y) *y = m_clipY;
  if (width) *width = m_clipWidth;
  if (height) *height = m_clipHeight;
}

void CVemRQueryImpl::setTargetDimensions(long width, long height) {
  m_targetWidth = width;
  m_targetHeight = height;
}

void CVemRQueryImpl::getTargetDimensions(long* width, long* height) {
  if (width) *width = m_targetWidth;
  if (height) *height = m_targetHeight;
}

void CVemRQueryImpl::setJoinTables(const CVemUString& tables) { m_query->setJoinTables(tables); }
const CVemUString& CVemRQueryImpl::getJoinTables() const { return m_query->getJoinTables(); }
void CVemRQueryImpl::setJoinExpression(const CVemUString& expression) { m_query->setJoinExpression(expression); }
const CVemUString& CVemRQueryImpl::getJoinExpression() const { return m_query->getJoinExpression(); }
void CVemRQueryImpl::setWhereClause(const CVemUString& whereClause) { m_query->setWhereClause(whereClause); }
const CVemUString& CVemRQueryImpl::getWhereClause() const { return m_query->getWhereClause(); }
void CVemRQueryImpl::setOrderBy(const CVemUString& orderBy) { m_query->setOrderBy(orderBy); }
const CVemUString& CVemRQueryImpl::getOrderBy() const { return m_query->getOrderBy(); }
void CVemRQueryImpl::setSubFields(const CVemUString& subFields) { m_query->setSubFields(subFields); }
const CVemUString& CVemRQueryImpl::getSubFields() const { return m_query->getSubFields(); }
void CVemRQueryImpl::setAccuracy(double accuracy) { m_query->setAccuracy(accuracy); }
double CVemRQueryImpl::getAccuracy() const { return m_query->getAccuracy(); }
void CVemRQueryImpl::setAccuracyLocale(const CVemPt& point) { m_query->setAccuracyLocale(point); }
int CVemRQueryImpl::getAccuracyLocale(CVemPt& point) const { return m_query->getAccuracyLocale(point); }
void CVemRQueryImpl::setCoordSys(IVemCoordSys* coordSys) { m_query->setCoordSys(coordSys); }
IVemCoordSys* CVemRQueryImpl::getCoordSys() const { return m_query->getCoordSys(); }
void CVemRQueryImpl::setFeatureCoordSys(IVemCoordSys* coordSys) { m_query->setFeatureCoordSys(coordSys); }
IVemCoordSys* CVemRQueryImpl::getFeatureCoordSys() const { return m_query->getFeatureCoordSys(); }
void CVemRQueryImpl::setDensifyTolerance(double tolerance) { m_query->setDensifyTolerance(tolerance); }
double CVemRQueryImpl::getDensifyTolerance() { return m_query->getDensifyTolerance(); }
void CVemRQueryImpl::setSearchOrder(VemSearchOrderType order) { m_query->setSearchOrder(order); }
VemSearchOrderType CVemRQueryImpl::getSearchOrder() { return m_query->getSearchOrder(); }
void CVemRQueryImpl::merge(IVemQuery* other) { m_query->merge(other); }
void CVemRQueryImpl::addSpatialFilter(IVemSpatialFilter* filter) { m_query->addSpatialFilter(filter); }
IVemSpatialFilterEnum* CVemRQueryImpl::getSpatialFilters() const { return m_query->getSpatialFilters(); }
void CVemRQueryImpl::removeAllSpatialFilters() { m_query->removeAllSpatialFilters(); }
void CVemRQueryImpl::removeSpatialFilter(IVemSpatialFilter* filter) { m_query->removeSpatialFilter(filter); }
void CVemRQueryImpl::setClipMode(int mode) { m_query->setClipMode(mode); }
int CVemRQueryImpl::getClipMode() { return m_query->getClipMode(); }

void* CVemRQueryImpl::queryInterface(long id) {
  if (id != IID_IVemRasterQuery && id != IID_IVemSpatialQuery && id != IID_IVemQuery && id != IID_IVemObject)
    return nullptr;
  addRef();
  return static_cast<IVemRasterQuery*>(this);
}

IVemObject* CVemRQueryImpl::clone() const {
  CVemRQueryImpl* copy = new CVemRQueryImpl(m_query->copy());
  copy->setClipRect(m_clipX, m_clipY, m_clipWidth, m_clipHeight);
  copy->setTargetDimensions(m_targetWidth, m_targetHeight);
  copy->m_useSpatialQuery = m_useSpatialQuery;
  return static_cast<IVemRasterQuery*>(copy);
}
