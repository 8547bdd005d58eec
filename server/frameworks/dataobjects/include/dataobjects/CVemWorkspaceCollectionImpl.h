// CVemWorkspaceCollectionImpl: the workspaces of a service, found by index or by exact name.
#pragma once
#include "dataobjects/CVemObjectCollectionMixin.h"
#include "dataobjects/IVemWorkspace.h"
#include "dataobjects/dataobjects_export.h"

class DATAOBJECTS_EXPORT CVemWorkspaceCollectionImpl : public IVemWorkspaceCollection,
                                                       public CVemObjectCollectionMixin {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // Starts with one empty entry, so the first workspace added has index 1.
  CVemWorkspaceCollectionImpl();
  explicit CVemWorkspaceCollectionImpl(int n);
  // The `n` workspaces, each with a reference.
  CVemWorkspaceCollectionImpl(IVemObject** workspaces, unsigned long n);
  // A deep copy: every workspace cloned.
  CVemWorkspaceCollectionImpl(const CVemWorkspaceCollectionImpl& other);

  IVemWorkspace* get(int index) const override;
  int getCount() const override { return getObjectCount(); }
  IVemWorkspace* find(const CVemUString& name) const override;
  void add(const IVemWorkspace& workspace) override;

  void* queryInterface(long id) override;
  IVemObject* clone() const override;

 protected:
  ~CVemWorkspaceCollectionImpl() override;
};
