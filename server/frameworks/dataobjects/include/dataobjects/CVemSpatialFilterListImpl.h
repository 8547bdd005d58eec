// CVemSpatialFilterListImpl: a counted list of spatial filters that it holds without
// references: the owner of the filters keeps them alive while the list is in use.
#pragma once
#include "corekit/IVemObject.h"
#include "corekit/VemMemory.h"
#include "dataobjects/GenList.h"
#include "dataobjects/dataobjects_export.h"

class IVemSpatialFilter;

class DATAOBJECTS_EXPORT CVemSpatialFilterListImpl : public IVemObject {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  CVemSpatialFilterListImpl() = default;
  CVemSpatialFilterListImpl(const CVemSpatialFilterListImpl&) = delete;
  CVemSpatialFilterListImpl& operator=(const CVemSpatialFilterListImpl&) = delete;

  // Appends the pointer without adding a reference.
  void add(IVemSpatialFilter* filter) { m_filters.addTail(filter); }
  // The list to walk with its cursor.
  GenList<IVemSpatialFilter*>& getFilters() { return m_filters; }

  // 24 only.
  void* queryInterface(long id) override;
  // Null: the list does not copy.
  IVemObject* clone() const override { return nullptr; }

 protected:
  ~CVemSpatialFilterListImpl() override;

 private:
  GenList<IVemSpatialFilter*> m_filters;
};
