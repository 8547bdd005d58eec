// CVemFeatureImpl: a feature over a shared row and geometry.
#include "dataobjects/CVemFeatureImpl.h"

#include "geomkit/IVemGeometry.h"

namespace {

// Stores `fresh` in `slot` with a reference, adding it before the old one is released
// so that setting the object already held is safe.
template <class T>
void replace(T*& slot, T* fresh) {
  if (!fresh) return;
  fresh->addRef();
  if (slot) slot->release();
  slot = fresh;
}

}  // namespace

CVemFeatureImpl::CVemFeatureImpl(IVemRow* row, IVemFeatureGeometry* geometry) {
  replace(m_row, row);
  replace(m_geometry, geometry);
}

CVemFeatureImpl::CVemFeatureImpl(const IVemRow& row, const IVemFeatureGeometry& geometry)
    : CVemFeatureImpl(const_cast<IVemRow*>(&row), const_cast<IVemFeatureGeometry*>(&geometry)) {}

CVemFeatureImpl::CVemFeatureImpl(const CVemFeatureImpl& other) : IVemFeature(other) {
  replace(m_row, other.m_row);
  replace(m_geometry, other.m_geometry);
}

CVemFeatureImpl::~CVemFeatureImpl() {
  if (m_geometry) m_geometry->release();
  if (m_row) m_row->release();
}

void CVemFeatureImpl::set(IVemFeatureGeometry* geometry) { replace(m_geometry, geometry); }

void CVemFeatureImpl::set(IVemRow* row) { replace(m_row, row); }

IVemFeatureGeometry* CVemFeatureImpl::getGeometry() const {
  if (m_geometry) m_geometry->addRef();
  return m_geometry;
}

IVemField* CVemFeatureImpl::getField(int index) const { return m_row ? m_row->getField(index) : nullptr; }

int CVemFeatureImpl::getFieldCount() const { return m_row ? m_row->getFieldCount() : 0; }

CVemVariant* CVemFeatureImpl::getValue(int index) const { return m_row ? m_row->getValue(index) : nullptr; }

int CVemFeatureImpl::find(const CVemUString& name) const { return m_row ? m_row->find(name) : -1; }

const CVemUString& CVemFeatureImpl::getValueDescription(int index) const {
  return m_row ? m_row->getValueDescription(index) : m_empty;
}

void* CVemFeatureImpl::queryInterface(long id) {
  if (id != IID_IVemData && id != IID_IVemRow && id != IID_IVemFeature && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemFeature*>(this);
}

IVemObject* CVemFeatureImpl::clone() const { return new CVemFeatureImpl(*this); }
