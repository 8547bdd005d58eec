// CVemQueryBase: the fields and accessors that the attribute query and the spatial query
// share. Each query class adds its merge, its clone and the interface ids it answers.
#pragma once
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "dataobjects/IVemQuery.h"
#include "dataobjects/dataobjects_export.h"

template <class Base>
class DATAOBJECTS_EXPORT CVemQueryBase : public Base {
  VEM_REFCOUNT_IMPL
 public:
  void setJoinTables(const CVemUString& tables) override { m_joinTables = tables; }
  const CVemUString& getJoinTables() const override { return m_joinTables; }
  void setJoinExpression(const CVemUString& expression) override { m_joinExpression = expression; }
  const CVemUString& getJoinExpression() const override { return m_joinExpression; }
  void setWhereClause(const CVemUString& whereClause) override { m_whereClause = whereClause; }
  const CVemUString& getWhereClause() const override { return m_whereClause; }
  void setOrderBy(const CVemUString& orderBy) override { m_orderBy = orderBy; }
  const CVemUString& getOrderBy() const override { return m_orderBy; }
  void setSubFields(const CVemUString& subFields) override { m_subFields = subFields; }
  const CVemUString& getSubFields() const override { return m_subFields; }
  void setAccuracy(double accuracy) override { m_accuracy = accuracy; }
  double getAccuracy() const override { return m_accuracy; }
  void setAccuracyLocale(const CVemPt& point) override;
  int getAccuracyLocale(CVemPt& point) const override;
  void setCoordSys(IVemCoordSys* coordSys) override;
  IVemCoordSys* getCoordSys() const override;
  void setFeatureCoordSys(IVemCoordSys* coordSys) override;
  IVemCoordSys* getFeatureCoordSys() const override;
  void setDensifyTolerance(double tolerance) override { m_densifyTolerance = tolerance; }
  double getDensifyTolerance() override { return m_densifyTolerance; }
  void setSearchOrder(VemSearchOrderType order) override { m_searchOrder = order; }
  VemSearchOrderType getSearchOrder() override { return m_searchOrder; }

 protected:
  // Both coordinate systems start as new systems without a definition, so they are never null.
  CVemQueryBase(const CVemUString& subFields, const CVemUString& whereClause, const CVemUString& orderBy);
  CVemQueryBase(const CVemQueryBase&) = delete;
  CVemQueryBase& operator=(const CVemQueryBase&) = delete;
  ~CVemQueryBase() override;

  CVemUString m_joinTables;
  CVemUString m_joinExpression;
  CVemUString m_subFields;
  CVemUString m_whereClause;
  CVemUString m_orderBy;
  VemRef<IVemCoordSys> m_coordSys;
  VemRef<IVemCoordSys> m_featureCoordSys;
  double m_accuracy = 0;
  int m_accuracyLocaleSet = 0;
  CVemPt m_accuracyLocale;
  double m_densifyTolerance = -1.0;
  VemSearchOrderType m_searchOrder = VemSearchOrderNotSet;
};

extern template class CVemQueryBase<IVemQuery>;
extern template class CVemQueryBase<IVemSpatialQuery>;
