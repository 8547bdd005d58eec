// CVemQueryImpl: the attribute query: fields, where clause over optional joined tables,
// order, accuracy, coordinate systems, densify tolerance and search order.
#pragma once
#include "dataobjects/CVemQueryBase.h"
#include "dataobjects/dataobjects_export.h"

class DATAOBJECTS_EXPORT CVemQueryImpl : public CVemQueryBase<IVemQuery> {
 public:
  VEM_CLASS_ALLOCATOR

  CVemQueryImpl(const CVemUString& subFields, const CVemUString& whereClause, const CVemUString& orderBy);

  // Leaves the query unchanged for a null query; otherwise merges as dataobjects::mergeQueryTexts
  // does, keeping both where clauses.
  void merge(IVemQuery* other) override;

  // 32 and 24.
  void* queryInterface(long id) override;
  // Carries the texts (not the joins) and the search order; the rest starts afresh.
  IVemObject* clone() const override;

 protected:
  ~CVemQueryImpl() override;
};
