// CVemSpatialFilterEnumImpl: the shared array and the position of the walk.
#include "dataobjects/CVemSpatialFilterEnumImpl.h"

#include "CollectionEntry.h"
#include "dataobjects/CVemObjectCollectionImpl.h"

CVemSpatialFilterEnumImpl::CVemSpatialFilterEnumImpl(const CVemSpatialFilterArrayImpl& filters)
    : m_filters(const_cast<CVemSpatialFilterArrayImpl*>(&filters)) {
  // The walk's own reference; counting does not change the filters.
  m_filters->addRef();
}

CVemSpatialFilterEnumImpl::CVemSpatialFilterEnumImpl(const CVemSpatialFilterEnumImpl& other)
    : IVemSpatialFilterEnum(other), m_filters(other.m_filters), m_index(other.m_index) {
  m_filters->addRef();
}

CVemSpatialFilterEnumImpl::~CVemSpatialFilterEnumImpl() { m_filters->release(); }

IVemSpatialFilter* CVemSpatialFilterEnumImpl::next() {
  while (m_index < m_filters->getObjectCount()) {
    if (IVemSpatialFilter* filter = collectionEntry<IVemSpatialFilter>(*m_filters, m_index++, IID_IVemSpatialFilter))
      return filter;
  }
  return nullptr;
}

void* CVemSpatialFilterEnumImpl::queryInterface(long id) {
  if (id != IID_IVemSpatialFilterEnum && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemSpatialFilterEnum*>(this);
}

IVemObject* CVemSpatialFilterEnumImpl::clone() const { return new CVemSpatialFilterEnumImpl(*this); }
