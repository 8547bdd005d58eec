// CVemSpatialFilterListImpl: the interface id and the end of the list (the filters stay).
#include "dataobjects/CVemSpatialFilterListImpl.h"

CVemSpatialFilterListImpl::~CVemSpatialFilterListImpl() = default;

void* CVemSpatialFilterListImpl::queryInterface(long id) {
  if (id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemObject*>(this);
}
