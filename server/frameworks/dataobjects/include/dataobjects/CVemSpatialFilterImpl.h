// CVemSpatialFilterImpl: a geometry that features must meet, the relation they must meet it
// in, and whether the data source clips the returned shapes to it.
#pragma once
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "dataobjects/IVemSpatialFilter.h"
#include "dataobjects/dataobjects_export.h"

class DATAOBJECTS_EXPORT CVemSpatialFilterImpl : public IVemSpatialFilter {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // Keeps the geometry with a reference and `value` as given (nothing reads it). Every
  // creator sets the spatial relation right afterwards.
  CVemSpatialFilterImpl(const IVemGeometry& geometry, int value);
  CVemSpatialFilterImpl& operator=(const CVemSpatialFilterImpl&) = delete;

  IVemGeometry* getGeometry() const override;
  VemSpatialRelationType getSpatialRelation() const override { return m_relation; }
  void setGeometry(IVemGeometry* geometry) override;
  void setSpatialRelation(VemSpatialRelationType relation) override { m_relation = relation; }
  void setClipToFilter(int clip) override { m_clipToFilter = clip; }
  int getClipToFilter() override { return m_clipToFilter; }

  // 38 and 24.
  void* queryInterface(long id) override;
  // Shares the geometry and carries the value, the relation and the clip flag.
  IVemObject* clone() const override;

 protected:
  CVemSpatialFilterImpl(const CVemSpatialFilterImpl& other) = default;
  ~CVemSpatialFilterImpl() override;

 private:
  int m_value;
  VemRef<IVemGeometry> m_geometry;
  VemSpatialRelationType m_relation = VemSpatialRelationEnvelopeIntersection;
  int m_clipToFilter = 0;
};
