// CVemSpatialFilterEnumImpl: the walk over a spatial query's filter array, which it shares
// with the query.
#pragma once
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "dataobjects/IVemSpatialFilter.h"
#include "dataobjects/dataobjects_export.h"

class CVemSpatialFilterArrayImpl;

class DATAOBJECTS_EXPORT CVemSpatialFilterEnumImpl : public IVemSpatialFilterEnum {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // Keeps the array with a reference; the walk starts at the first filter.
  explicit CVemSpatialFilterEnumImpl(const CVemSpatialFilterArrayImpl& filters);
  // The same array (a further reference) and position.
  CVemSpatialFilterEnumImpl(const CVemSpatialFilterEnumImpl& other) = default;
  CVemSpatialFilterEnumImpl& operator=(const CVemSpatialFilterEnumImpl&) = delete;

  IVemSpatialFilter* next() override;
  void reset() override { m_index = 0; }

  // 39 and 24.
  void* queryInterface(long id) override;
  IVemObject* clone() const override;

 protected:
  ~CVemSpatialFilterEnumImpl() override;

 private:
  VemRef<CVemSpatialFilterArrayImpl> m_filters;
  int m_index = 0;
};
