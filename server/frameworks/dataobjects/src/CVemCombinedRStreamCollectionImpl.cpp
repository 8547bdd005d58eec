// CVemCombinedRStreamCollectionImpl: the current raster's stream collection.
#include "CVemCombinedRStreamCollectionImpl.h"

#include "CollectionEntry.h"
#include "dataobjects/CVemObjectCollectionImpl.h"

CVemCombinedRStreamCollectionImpl::CVemCombinedRStreamCollectionImpl(CVemObjectCollectionImpl& collections)
    : m_collections(VemRef<CVemObjectCollectionImpl>::share(&collections)) {}

CVemCombinedRStreamCollectionImpl::~CVemCombinedRStreamCollectionImpl() = default;

IVemRasterInputStreamCollection* CVemCombinedRStreamCollectionImpl::current() const {
  return dataobjects::collectionEntry<IVemRasterInputStreamCollection>(*m_collections, m_index,
                                                                       IID_IVemRasterInputStreamCollection);
}

long CVemCombinedRStreamCollectionImpl::getCount() {
  // The index stops one past the last raster, so calls after the end cannot overflow it.
  if (m_index < m_collections->getObjectCount()) ++m_index;
  VemRef<IVemRasterInputStreamCollection> streams(current());
  return streams ? streams->getCount() : 0;
}

IVemRasterInputStream* CVemCombinedRStreamCollectionImpl::get(long index) {
  VemRef<IVemRasterInputStreamCollection> streams(current());
  return streams ? streams->get(index) : nullptr;
}

void* CVemCombinedRStreamCollectionImpl::queryInterface(long id) {
  if (id != IID_IVemRasterInputStreamCollection && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemRasterInputStreamCollection*>(this);
}
