// CVemWorkspaceCollectionImpl: workspace lookup by index and by exact name, and appending.
#include "dataobjects/CVemWorkspaceCollectionImpl.h"

#include "CollectionEntry.h"

CVemWorkspaceCollectionImpl::CVemWorkspaceCollectionImpl() : CVemObjectCollectionMixin(1UL) {}

CVemWorkspaceCollectionImpl::CVemWorkspaceCollectionImpl(int n)
    : CVemObjectCollectionMixin(n > 0 ? static_cast<unsigned long>(n) : 0UL) {}

CVemWorkspaceCollectionImpl::CVemWorkspaceCollectionImpl(IVemObject** workspaces, unsigned long n)
    : CVemObjectCollectionMixin(workspaces, n) {}

CVemWorkspaceCollectionImpl::CVemWorkspaceCollectionImpl(const CVemWorkspaceCollectionImpl& other)
    : IVemWorkspaceCollection(other), CVemObjectCollectionMixin(other) {}

CVemWorkspaceCollectionImpl::~CVemWorkspaceCollectionImpl() = default;

IVemWorkspace* CVemWorkspaceCollectionImpl::get(int index) const {
  return dataobjects::collectionEntry<IVemWorkspace>(*this, index, IID_IVemWorkspace);
}

IVemWorkspace* CVemWorkspaceCollectionImpl::find(const CVemUString& name) const {
  for (int i = 0; i < getObjectCount(); ++i) {
    VemRef<IVemWorkspace> workspace(get(i));
    if (workspace && workspace->getName() == name) return workspace.detach();
  }
  return nullptr;
}

void CVemWorkspaceCollectionImpl::add(const IVemWorkspace& workspace) {
  // The collection keeps a reference of its own: counting is not a change of the workspace.
  CVemObjectCollectionMixin::add(const_cast<IVemWorkspace*>(&workspace));
}

void* CVemWorkspaceCollectionImpl::queryInterface(long id) {
  if (id != IID_IVemWorkspaceCollection && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemWorkspaceCollection*>(this);
}

IVemObject* CVemWorkspaceCollectionImpl::clone() const { return new CVemWorkspaceCollectionImpl(*this); }
