// CVemSpatialQueryImpl: the attribute query plus the spatial filters a feature must meet
// and the clip mode.
#pragma once
#include "dataobjects/CVemQueryBase.h"
#include "dataobjects/dataobjects_export.h"

class CVemSpatialFilterArrayImpl;

class DATAOBJECTS_EXPORT CVemSpatialQueryImpl : public CVemQueryBase<IVemSpatialQuery> {
 public:
  VEM_CLASS_ALLOCATOR

  // No filters, clip mode 0.
  CVemSpatialQueryImpl(const CVemUString& subFields, const CVemUString& whereClause, const CVemUString& orderBy);

  // Null is ignored.
  void addSpatialFilter(IVemSpatialFilter* filter) override;
  // Shares the query's filter array: filters added later are seen by the enumeration.
  IVemSpatialFilterEnum* getSpatialFilters() const override;
  // The query gets a new empty array; enumerations made before keep the old one.
  void removeAllSpatialFilters() override;
  void removeSpatialFilter(IVemSpatialFilter* filter) override {}
  void setClipMode(int mode) override { m_clipMode = mode; }
  int getClipMode() override { return m_clipMode; }

  // The texts as the attribute query merges them, then the other spatial query's filters:
  // projected into this query's system when the two systems differ, and shared afterwards.
  // Nothing changes for a null query or an unbalanced where clause.
  void merge(IVemQuery* other) override;

  // 40, 32 and 24.
  void* queryInterface(long id) override;
  IVemObject* clone() const override;
  // The clone as its class: texts, accuracy, search order, clip mode and a copy of every
  // filter; joins, accuracy locale, systems and densify tolerance start afresh.
  CVemSpatialQueryImpl* copy() const;

 protected:
  ~CVemSpatialQueryImpl() override;

 private:
  VemRef<CVemSpatialFilterArrayImpl> m_filters;
  int m_clipMode = 0;
};
