// CVemFeatureImpl: a feature over a shared row and geometry.
#include "dataobjects/CVemFeatureImpl.h"

#include "geomkit/IVemGeometry.h"

CVemFeatureImpl::CVemFeatureImpl(IVemRow* row, IVemFeatureGeometry* geometry)
    : m_row(VemRef<IVemRow>::share(row)), m_geometry(VemRef<IVemFeatureGeometry>::share(geometry)) {}

CVemFeatureImpl::CVemFeatureImpl(const IVemRow& row, const IVemFeatureGeometry& geometry)
    : CVemFeatureImpl(const_cast<IVemRow*>(&row), const_cast<IVemFeatureGeometry*>(&geometry)) {}

CVemFeatureImpl::~CVemFeatureImpl() = default;

void CVemFeatureImpl::set(IVemFeatureGeometry* geometry) {
  if (geometry) m_geometry.assignShared(geometry);
}

void CVemFeatureImpl::set(IVemRow* row) {
  if (row) m_row.assignShared(row);
}

IVemFeatureGeometry* CVemFeatureImpl::getGeometry() const { return m_geometry.shareRef(); }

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
