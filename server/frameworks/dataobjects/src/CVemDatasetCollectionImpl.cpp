// CVemDatasetCollectionImpl: dataset lookup by index and by name.
#include "dataobjects/CVemDatasetCollectionImpl.h"

#include "CollectionEntry.h"

CVemDatasetCollectionImpl::CVemDatasetCollectionImpl(int n)
    : CVemObjectCollectionMixin(n > 0 ? static_cast<unsigned long>(n) : 0UL) {}

CVemDatasetCollectionImpl::CVemDatasetCollectionImpl(const CVemDatasetCollectionImpl& other)
    : IVemDatasetCollection(other), CVemObjectCollectionMixin(other) {}

CVemDatasetCollectionImpl::~CVemDatasetCollectionImpl() = default;

IVemDataset* CVemDatasetCollectionImpl::get(int index) const {
  return dataobjects::collectionEntry<IVemDataset>(*this, index, IID_IVemDataset);
}

IVemDataset* CVemDatasetCollectionImpl::get(const CVemUString& name) const {
  for (int i = 0; i < getObjectCount(); ++i) {
    VemRef<IVemDataset> dataset(get(i));
    if (dataset && dataset->getName().isEqualTo(name)) return dataset.detach();
  }
  return nullptr;
}

void* CVemDatasetCollectionImpl::queryInterface(long id) {
  if (id != IID_IVemDatasetCollection && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemDatasetCollection*>(this);
}

IVemObject* CVemDatasetCollectionImpl::clone() const { return new CVemDatasetCollectionImpl(*this); }
