// CVemObjectCollectionImpl and CVemSpatialFilterArrayImpl: counted collections over the mixin.
#include "dataobjects/CVemObjectCollectionImpl.h"

CVemObjectCollectionImpl::CVemObjectCollectionImpl(unsigned long n) : CVemObjectCollectionMixin(n) {}

CVemObjectCollectionImpl::CVemObjectCollectionImpl(const CVemObjectCollectionImpl& other)
    : IVemObject(other), CVemObjectCollectionMixin(other) {}

CVemObjectCollectionImpl::~CVemObjectCollectionImpl() = default;

void* CVemObjectCollectionImpl::queryInterface(long id) {
  if (id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemObject*>(this);
}

IVemObject* CVemObjectCollectionImpl::clone() const { return new CVemObjectCollectionImpl(*this); }

CVemSpatialFilterArrayImpl::CVemSpatialFilterArrayImpl(unsigned long n) : CVemObjectCollectionMixin(n) {}

CVemSpatialFilterArrayImpl::CVemSpatialFilterArrayImpl(const CVemSpatialFilterArrayImpl& other)
    : IVemObject(other), CVemObjectCollectionMixin(other) {}

CVemSpatialFilterArrayImpl::~CVemSpatialFilterArrayImpl() = default;

void* CVemSpatialFilterArrayImpl::queryInterface(long id) {
  if (id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemObject*>(this);
}

IVemObject* CVemSpatialFilterArrayImpl::clone() const { return new CVemSpatialFilterArrayImpl(*this); }
