// CVemDatasetCollectionImpl: the datasets of a workspace, found by index or by name
// ignoring case.
#pragma once
#include "dataobjects/CVemObjectCollectionMixin.h"
#include "dataobjects/IVemDataset.h"
#include "dataobjects/dataobjects_export.h"

class DATAOBJECTS_EXPORT CVemDatasetCollectionImpl : public IVemDatasetCollection, public CVemObjectCollectionMixin {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // `n` empty entries, filled with set or add.
  explicit CVemDatasetCollectionImpl(int n);
  // A deep copy: every dataset cloned.
  CVemDatasetCollectionImpl(const CVemDatasetCollectionImpl& other);

  IVemDataset* get(int index) const override;
  int getCount() const override { return getObjectCount(); }
  // The first dataset whose name equals `name` ignoring case, with a reference; null when none.
  IVemDataset* get(const CVemUString& name) const;

  void* queryInterface(long id) override;
  IVemObject* clone() const override;

 protected:
  CVemDatasetCollectionImpl() = default;
  ~CVemDatasetCollectionImpl() override;
};
