// CVemObjectCollectionImpl: a reference-counted collection of objects; and
// CVemSpatialFilterArrayImpl, the same collection for the spatial filters of a query.
#pragma once
#include "dataobjects/CVemObjectCollectionMixin.h"
#include "dataobjects/dataobjects_export.h"

class DATAOBJECTS_EXPORT CVemObjectCollectionImpl : public IVemObject, public CVemObjectCollectionMixin {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  CVemObjectCollectionImpl() = default;
  explicit CVemObjectCollectionImpl(unsigned long n);
  // A deep copy: every entry cloned.
  CVemObjectCollectionImpl(const CVemObjectCollectionImpl& other);

  void* queryInterface(long id) override;
  IVemObject* clone() const override;

 protected:
  ~CVemObjectCollectionImpl() override;
};

class DATAOBJECTS_EXPORT CVemSpatialFilterArrayImpl : public IVemObject, public CVemObjectCollectionMixin {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  CVemSpatialFilterArrayImpl() = default;
  explicit CVemSpatialFilterArrayImpl(unsigned long n);
  // A deep copy: every filter cloned.
  CVemSpatialFilterArrayImpl(const CVemSpatialFilterArrayImpl& other);

  void* queryInterface(long id) override;
  IVemObject* clone() const override;

 protected:
  ~CVemSpatialFilterArrayImpl() override;
};
