// CVemSpatialFilterImpl: the filter's geometry reference and its copy.
#include "dataobjects/CVemSpatialFilterImpl.h"

#include "geomkit/IVemGeometry.h"

// The filter's own reference; counting does not change the geometry.
CVemSpatialFilterImpl::CVemSpatialFilterImpl(const IVemGeometry& geometry, int value)
    : m_value(value), m_geometry(VemRef<IVemGeometry>::share(const_cast<IVemGeometry*>(&geometry))) {}

CVemSpatialFilterImpl::~CVemSpatialFilterImpl() = default;

IVemGeometry* CVemSpatialFilterImpl::getGeometry() const { return m_geometry.shareRef(); }

// Null is ignored: a filter always has a geometry.
void CVemSpatialFilterImpl::setGeometry(IVemGeometry* geometry) {
  if (geometry) m_geometry.assignShared(geometry);
}

void* CVemSpatialFilterImpl::queryInterface(long id) {
  if (id != IID_IVemSpatialFilter && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemSpatialFilter*>(this);
}

IVemObject* CVemSpatialFilterImpl::clone() const { return new CVemSpatialFilterImpl(*this); }
