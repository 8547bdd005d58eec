// CKxlQuery: the attribute part of a QUERY or SPATIALQUERY (where clause, fields, joins, order,
// search order, accuracy, limit, coordinate systems, densify tolerances and buffer) and the data
// query it makes; and the merge of a layer's standing query into a request's query.
#pragma once
#include "corekit/VemRef.h"
#include "dataobjects/IVemQuery.h"
#include "requestobjects/CKxlBuffer.h"
#include "requestobjects/CKxlCoordSys.h"
#include "requestobjects/CKxlObject.h"

class CKxlSpatialQuery;

class REQUESTOBJECTS_EXPORT CKxlQuery : public CKxlObject {
 public:
  // Map units 0 are taken as 1.
  explicit CKxlQuery(int mapUnits);
  static const char* tagName() { return "QUERY"; }

  // Reads an IKxlQuery element; true for every such element.
  bool read(IKxlObject* element) override;
  // Appends QUERY with every text escaped.
  void toString(CVemUString& out) override;
  // With a reference: a spatial query gives itself, a plain query null.
  virtual CKxlSpatialQuery* castToSpatialQuery() { return nullptr; }
  // The short QUERY text of the service information; always true.
  virtual bool getFSInfo(CVemUString& out);
  // A new data query with the caller's reference; null (reported with "msgNODATAQUERY") after a
  // merge refused the request's where clause.
  virtual IVemQuery* getVemQuery();
  virtual void densifyFilters() {}
  // Folds `other` (typically a layer's standing query) into this one. Where clauses join as
  // "(this) AND (other)"; a clause that does not come from the configuration is joined only as
  // the where-clause grammar reads and writes it. A refused clause is reported
  // ("msgWHEREREFUSED") and joins nothing: the query then gives no data query at all, so the
  // restriction of `other` is never lost.
  virtual void merge(CKxlQuery* other);

  // Copies the settings onto a data query (subfields, where clause and order by go to the
  // constructor instead).
  void setQuery(IVemQuery* query);
  // Marks the query as read from the map configuration: its where clause is the
  // administrator's and is joined as written.
  void setFromConfiguration(bool fromConfiguration) { m_fromConfiguration = fromConfiguration; }
  bool isFromConfiguration() const { return m_fromConfiguration; }
  // True after a merge refused a where clause.
  bool isRefused() const { return m_refused; }

  double getAccuracy() const { return m_accuracy; }
  int getFeatureLimit() const { return m_featureLimit; }
  void setFeatureLimit(int limit) { m_featureLimit = limit; }
  const CVemUString& getWhereClause() const { return m_whereClause; }
  const CVemUString& getWhereAsWritten() const { return m_whereWritten; }
  const CVemUString& getOrderBy() const { return m_orderBy; }
  const CVemUString& getSubFields() const { return m_subfields; }
  const CVemUString& getSearchOrder() const { return m_searchOrder; }
  const CVemUString& getFilterOperator() const { return m_filterOperator; }
  const CVemUString& getJoinTables() const { return m_joinTables; }
  const CVemUString& getJoinExpression() const { return m_joinExpression; }
  // Sets the where as written and the clause made from it (XML escapes undone).
  void setWhereClause(const CVemUString& text);
  void setJoinTables(const CVemUString& text) { m_joinTables = text; }
  void setJoinExpression(const CVemUString& text) { m_joinExpression = text; }
  void setSubFields(const CVemUString& text) { m_subfields = text; }
  void setOrderBy(const CVemUString& text) { m_orderBy = text; }
  // Each with a reference, or null.
  CKxlBuffer* getBuffer() { return m_buffer.shareRef(); }
  CKxlCoordSys* getFeatureCoordSys() { return m_featureCoordSys.shareRef(); }
  CKxlCoordSys* getFilterCoordSys() { return m_filterCoordSys.shareRef(); }
  void setFeatureCoordSys(CKxlCoordSys* coordSys) { m_featureCoordSys.assignShared(coordSys); }
  void setFilterCoordSys(CKxlCoordSys* coordSys) { m_filterCoordSys.assignShared(coordSys); }
  double getFilterDensifyTolerance() const { return m_filterDensifyTolerance; }
  void setFilterDensifyTolerance(double tolerance) { m_filterDensifyTolerance = tolerance; }
  double getDensifyTolerance() const { return m_densifyTolerance; }
  void setDensifyTolerance(double tolerance) { m_densifyTolerance = tolerance; }
  int getMapUnits() const { return m_mapUnits; }

 protected:
  ~CKxlQuery() override;
  // The attributes shared by QUERY and SPATIALQUERY, from " where=" to the subfields.
  void appendCommonAttributes(CVemUString& out) const;
  void appendFSInfoAttributes(CVemUString& out) const;

  CVemUString m_joinTables;
  CVemUString m_joinExpression;
  CVemUString m_whereWritten;
  CVemUString m_whereClause;
  CVemUString m_subfields;
  CVemUString m_searchOrder;
  CVemUString m_filterOperator;
  CVemUString m_orderBy;
  double m_accuracy = 0;
  int m_featureLimit = -1;
  VemRef<CKxlCoordSys> m_featureCoordSys;
  VemRef<CKxlCoordSys> m_filterCoordSys;
  VemRef<CKxlBuffer> m_buffer;
  double m_filterDensifyTolerance = -1;
  double m_densifyTolerance = -1;
  int m_mapUnits;
  bool m_fromConfiguration = false;
  bool m_refused = false;
};
