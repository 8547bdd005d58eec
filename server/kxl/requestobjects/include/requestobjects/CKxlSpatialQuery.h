// CKxlSpatialQuery: a query with spatial filters, and the spatial data query it makes.
#pragma once
#include <vector>

#include "corekit/VemRef.h"
#include "dataobjects/IVemQuery.h"
#include "requestobjects/CKxlQuery.h"
#include "requestobjects/CKxlSpatialFilter.h"

class REQUESTOBJECTS_EXPORT CKxlSpatialQuery : public CKxlQuery {
 public:
  explicit CKxlSpatialQuery(int mapUnits) : CKxlQuery(mapUnits) {}
  static const char* tagName() { return "SPATIALQUERY"; }

  // A filter coordinate system sets the map units of the filters' buffers to its closest known
  // units. A failing filter fails the read (the filters read before it stay).
  bool read(IKxlObject* element) override;
  void toString(CVemUString& out) override;
  CKxlSpatialQuery* castToSpatialQuery() override;
  bool getFSInfo(CVemUString& out) override;
  // The same object as getVemSpatialQuery.
  IVemQuery* getVemQuery() override;
  void densifyFilters() override;
  // Merges the query part, then appends the other query's filters (shared).
  void merge(CKxlQuery* other) override;
  // A new spatial data query with every filter, with the caller's reference; null after a
  // refused merge (reported with "msgNODATAQUERY").
  IVemSpatialQuery* getVemSpatialQuery();
  int getSpatialFilterCount() const { return static_cast<int>(m_filters.size()); }
  // With a reference; null out of range.
  CKxlSpatialFilter* getSpatialFilter(int index);

 protected:
  ~CKxlSpatialQuery() override;

 private:
  void appendBody(CVemUString& out, bool withCoordSys);

  std::vector<VemRef<CKxlSpatialFilter>> m_filters;
};
