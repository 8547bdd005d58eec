// CVemGCQueryImpl: the query a geocoding index answers: an address expression plus an
// attribute query that carries every other query property.
#pragma once
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "dataobjects/IVemGCQuery.h"
#include "dataobjects/dataobjects_export.h"

class CVemQueryImpl;

class DATAOBJECTS_EXPORT CVemGCQueryImpl : public IVemGCQuery {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // Empty expression and texts.
  CVemGCQueryImpl();
  explicit CVemGCQueryImpl(CVemUString& expression);
  // Note the order: the expression is the third text.
  CVemGCQueryImpl(const CVemUString& subFields, const CVemUString& whereClause, const CVemUString& expression,
                  const CVemUString& orderBy);
  CVemGCQueryImpl(const CVemGCQueryImpl&) = delete;
  CVemGCQueryImpl& operator=(const CVemGCQueryImpl&) = delete;

  void setExpression(const CVemUString& expression) override { m_expression = expression; }
  const CVemUString& getExpression() const override { return m_expression; }

  // Every query operation, merge included, is the owned query's: a merge never touches the
  // expression.
  void setJoinTables(const CVemUString& tables) override;
  const CVemUString& getJoinTables() const override;
  void setJoinExpression(const CVemUString& expression) override;
  const CVemUString& getJoinExpression() const override;
  void setWhereClause(const CVemUString& whereClause) override;
  const CVemUString& getWhereClause() const override;
  void setOrderBy(const CVemUString& orderBy) override;
  const CVemUString& getOrderBy() const override;
  void setSubFields(const CVemUString& subFields) override;
  const CVemUString& getSubFields() const override;
  void setAccuracy(double accuracy) override;
  double getAccuracy() const override;
  void setAccuracyLocale(const CVemPt& point) override;
  int getAccuracyLocale(CVemPt& point) const override;
  void setCoordSys(IVemCoordSys* coordSys) override;
  IVemCoordSys* getCoordSys() const override;
  void setFeatureCoordSys(IVemCoordSys* coordSys) override;
  IVemCoordSys* getFeatureCoordSys() const override;
  void setDensifyTolerance(double tolerance) override;
  double getDensifyTolerance() override;
  void setSearchOrder(VemSearchOrderType order) override;
  VemSearchOrderType getSearchOrder() override;
  void merge(IVemQuery* other) override;

  // 60, 32 and 24.
  void* queryInterface(long id) override;
  // Null: the geocoding query does not copy.
  IVemObject* clone() const override { return nullptr; }

 protected:
  ~CVemGCQueryImpl() override;

 private:
  CVemUString m_expression;
  VemRef<CVemQueryImpl> m_query;
};
