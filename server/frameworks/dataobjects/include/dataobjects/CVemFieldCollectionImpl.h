// CVemFieldCollectionImpl: the fields of a table, found by index or by name ignoring case.
#pragma once
#include "dataobjects/CVemObjectCollectionMixin.h"
#include "dataobjects/IVemField.h"
#include "dataobjects/dataobjects_export.h"

class DATAOBJECTS_EXPORT CVemFieldCollectionImpl : public IVemFieldCollection, public CVemObjectCollectionMixin {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // `n` empty entries, filled with set.
  explicit CVemFieldCollectionImpl(int n);
  // The `n` fields, each with a reference.
  CVemFieldCollectionImpl(IVemObject** fields, unsigned long n);
  // A deep copy: every field cloned.
  CVemFieldCollectionImpl(const CVemFieldCollectionImpl& other);

  IVemField* get(int index) const override;
  int getCount() const override { return getObjectCount(); }
  int find(const CVemUString& name) const override;
  // The first field whose name equals `name` ignoring case, with a reference; null when none.
  IVemField* get(const CVemUString& name) const;

  void* queryInterface(long id) override;
  IVemObject* clone() const override;

 protected:
  CVemFieldCollectionImpl() = default;
  ~CVemFieldCollectionImpl() override;
};
