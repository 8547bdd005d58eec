// IVemQuery and IVemSpatialQuery: what a caller wants from a table or feature class
// (fields, records, order, accuracy, coordinate systems) and, for a spatial query, the
// geometries the features must meet; with the search order codes the data sources share.
#pragma once
#include <cstdint>

#include "corekit/CVemUString.h"
#include "corekit/IVemObject.h"
#include "dataobjects/dataobjects_export.h"
#include "geomkit/CVemPt.h"

class IVemCoordSys;
class IVemSpatialFilter;
class IVemSpatialFilterEnum;

// Only the numbers are fixed; the request words map onto them.
enum VemSearchOrderType : int32_t {
  VemSearchOrderNotSet = 0,  // the data source decides
  VemSearchOrderOptimize = 1,
  VemSearchOrderSpatialFirst = 2,
  VemSearchOrderAttributeFirst = 3,
};

class DATAOBJECTS_EXPORT IVemQuery : public IVemObject {
 public:
  // Tables joined to the searched one and the join condition.
  virtual void setJoinTables(const CVemUString& tables) = 0;
  virtual const CVemUString& getJoinTables() const = 0;
  virtual void setJoinExpression(const CVemUString& expression) = 0;
  virtual const CVemUString& getJoinExpression() const = 0;
  virtual void setWhereClause(const CVemUString& whereClause) = 0;
  virtual const CVemUString& getWhereClause() const = 0;
  virtual void setOrderBy(const CVemUString& orderBy) = 0;
  virtual const CVemUString& getOrderBy() const = 0;
  // Field names separated by spaces; "#ALL#" alone for all fields.
  virtual void setSubFields(const CVemUString& subFields) = 0;
  virtual const CVemUString& getSubFields() const = 0;
  // How far the source may simplify returned shapes, in units of the query's system; 0 is exact.
  virtual void setAccuracy(double accuracy) = 0;
  virtual double getAccuracy() const = 0;
  // Where the source converts the accuracy into its own units; sets the locale flag.
  virtual void setAccuracyLocale(const CVemPt& point) = 0;
  // The flag; when set, the locale is copied into `point` (otherwise it is left alone).
  virtual int getAccuracyLocale(CVemPt& point) const = 0;
  // The system of the filter geometries and of the accuracy; null is ignored.
  virtual void setCoordSys(IVemCoordSys* coordSys) = 0;
  // With a reference.
  virtual IVemCoordSys* getCoordSys() const = 0;
  // The system in which the source delivers the shapes; null is ignored.
  virtual void setFeatureCoordSys(IVemCoordSys* coordSys) = 0;
  virtual IVemCoordSys* getFeatureCoordSys() const = 0;
  // Longest segment of returned shapes before they are projected; only values above 0
  // count, -1 is "not set".
  virtual void setDensifyTolerance(double tolerance) = 0;
  virtual double getDensifyTolerance() = 0;
  virtual void setSearchOrder(VemSearchOrderType order) = 0;
  virtual VemSearchOrderType getSearchOrder() = 0;
  // Adds the other query's conditions to this one; a null query changes nothing.
  virtual void merge(IVemQuery* other) = 0;

 protected:
  ~IVemQuery() override;
};

class DATAOBJECTS_EXPORT IVemSpatialQuery : public IVemQuery {
 public:
  // Appends the filter with a reference; a feature must meet every filter.
  virtual void addSpatialFilter(IVemSpatialFilter* filter) = 0;
  // A new enumeration over the query's filters, with a reference.
  virtual IVemSpatialFilterEnum* getSpatialFilters() const = 0;
  virtual void removeAllSpatialFilters() = 0;
  // Leaves the filter in the query: callers drop filters with removeAllSpatialFilters.
  virtual void removeSpatialFilter(IVemSpatialFilter* filter) = 0;
  // Non-zero asks the data source to clip the returned shapes to the filters.
  virtual void setClipMode(int mode) = 0;
  virtual int getClipMode() = 0;

 protected:
  ~IVemSpatialQuery() override;
};
