// CVemFeatureImpl: a record with a shape: a row and a feature geometry, either of which
// may be missing.
#pragma once
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "dataobjects/IVemRow.h"
#include "dataobjects/dataobjects_export.h"

class DATAOBJECTS_EXPORT CVemFeatureImpl : public IVemFeature {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // No row, no geometry.
  CVemFeatureImpl() = default;
  // Keeps both with a reference; either may be null.
  CVemFeatureImpl(IVemRow* row, IVemFeatureGeometry* geometry);
  CVemFeatureImpl(const IVemRow& row, const IVemFeatureGeometry& geometry);
  // Shares the same row and geometry (a reference added to each).
  CVemFeatureImpl(const CVemFeatureImpl& other) = default;
  CVemFeatureImpl& operator=(const CVemFeatureImpl&) = delete;

  // Replace the geometry or the row; null is ignored.
  void set(IVemFeatureGeometry* geometry);
  void set(IVemRow* row);

  IVemFeatureGeometry* getGeometry() const override;

  // Forwarded to the row; without one: null, 0, null, -1 and the empty text.
  IVemField* getField(int index) const override;
  int getFieldCount() const override;
  CVemVariant* getValue(int index) const override;
  int find(const CVemUString& name) const override;
  const CVemUString& getValueDescription(int index) const override;

  void* queryInterface(long id) override;
  IVemObject* clone() const override;

 protected:
  ~CVemFeatureImpl() override;

 private:
  VemRef<IVemRow> m_row;
  VemRef<IVemFeatureGeometry> m_geometry;
  CVemUString m_empty;
};
