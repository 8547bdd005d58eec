// CVemFieldCollectionImpl: field lookup by index and by name.
#include "dataobjects/CVemFieldCollectionImpl.h"

#include "CollectionEntry.h"

CVemFieldCollectionImpl::CVemFieldCollectionImpl(int n)
    : CVemObjectCollectionMixin(n > 0 ? static_cast<unsigned long>(n) : 0UL) {}

CVemFieldCollectionImpl::CVemFieldCollectionImpl(IVemObject** fields, unsigned long n)
    : CVemObjectCollectionMixin(fields, n) {}

CVemFieldCollectionImpl::CVemFieldCollectionImpl(const CVemFieldCollectionImpl& other)
    : IVemFieldCollection(other), CVemObjectCollectionMixin(other) {}

CVemFieldCollectionImpl::~CVemFieldCollectionImpl() = default;

IVemField* CVemFieldCollectionImpl::get(int index) const {
  return dataobjects::collectionEntry<IVemField>(*this, index, IID_IVemField);
}

int CVemFieldCollectionImpl::find(const CVemUString& name) const {
  for (int i = 0; i < getObjectCount(); ++i) {
    VemRef<IVemField> field(get(i));
    if (field && field->getName().isEqualTo(name)) return i;
  }
  return -1;
}

IVemField* CVemFieldCollectionImpl::get(const CVemUString& name) const {
  int index = find(name);
  return index < 0 ? nullptr : get(index);
}

void* CVemFieldCollectionImpl::queryInterface(long id) {
  if (id != IID_IVemFieldCollection && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemFieldCollection*>(this);
}

IVemObject* CVemFieldCollectionImpl::clone() const { return new CVemFieldCollectionImpl(*this); }
