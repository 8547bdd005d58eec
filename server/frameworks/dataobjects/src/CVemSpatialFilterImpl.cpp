// CVemSpatialFilterImpl: the filter's geometry reference and its copy.
#include "dataobjects/CVemSpatialFilterImpl.h"

#include "geomkit/IVemGeometry.h"

CVemSpatialFilterImpl::CVemSpatialFilterImpl(const IVemGeometry& geometry, int value)
    : m_value(value), m_geometry(const_cast<IVemGeometry*>(&geometry)) {
  // The filter's own reference; counting does not change the geometry.
  m_geometry->addRef();
}

CVemSpatialFilterImpl::CVemSpatialFilterImpl(const CVemSpatialFilterImpl& other)
    : IVemSpatialFilter(other),
      m_value(other.m_value),
      m_geometry(other.m_geometry),
      m_relation(other.m_relation),
      m_clipToFilter(other.m_clipToFilter) {
  m_geometry->addRef();
}

CVemSpatialFilterImpl::~CVemSpatialFilterImpl() { m_geometry->release(); }

IVemGeometry* CVemSpatialFilterImpl::getGeometry() const {
  m_geometry->addRef();
  return m_geometry;
}

void CVemSpatialFilterImpl::setGeometry(IVemGeometry* geometry) {
  if (!geometry) return;
  geometry->addRef();
  m_geometry->release();
  m_geometry = geometry;
}

void* CVemSpatialFilterImpl::queryInterface(long id) {
  if (id != IID_IVemSpatialFilter && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemSpatialFilter*>(this);
}

IVemObject* CVemSpatialFilterImpl::clone() const { return new CVemSpatialFilterImpl(*this); }
