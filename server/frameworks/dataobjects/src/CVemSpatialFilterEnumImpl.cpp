// CVemSpatialFilterEnumImpl: the shared array and the position of the walk.
#include "dataobjects/CVemSpatialFilterEnumImpl.h"

#include "CollectionEntry.h"
#include "dataobjects/CVemObjectCollectionImpl.h"

// The walk's own reference; counting does not change the filters.
CVemSpatialFilterEnumImpl::CVemSpatialFilterEnumImpl(const CVemSpatialFilterArrayImpl& filters)
    : m_filters(VemRef<CVemSpatialFilterArrayImpl>::share(const_cast<CVemSpatialFilterArrayImpl*>(&filters))) {}

CVemSpatialFilterEnumImpl::~CVemSpatialFilterEnumImpl() = default;

IVemSpatialFilter* CVemSpatialFilterEnumImpl::next() {
  while (m_index < m_filters->getObjectCount()) {
    if (IVemSpatialFilter* filter =
            dataobjects::collectionEntry<IVemSpatialFilter>(*m_filters, m_index++, IID_IVemSpatialFilter))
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
