// CVemRQueryImpl: the raster query: a spatial query plus the pixel window to read, the size
// the caller draws at, and whether the spatial filters count.
#pragma once
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "dataobjects/IVemRasterQuery.h"
#include "dataobjects/dataobjects_export.h"

class CVemSpatialQueryImpl;

class DATAOBJECTS_EXPORT CVemRQueryImpl : public IVemRasterQuery {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // The whole raster as the window, target size not set (-1, -2), filters not used.
  CVemRQueryImpl(const CVemUString& subFields, const CVemUString& whereClause, const CVemUString& orderBy);
  CVemRQueryImpl(const CVemRQueryImpl&) = delete;
  CVemRQueryImpl& operator=(const CVemRQueryImpl&) = delete;

  void setClipRect(long x, long y, long width, long height) override;
  // Each output that is not null.
  void getClipRect(long* x, long* y, long* width, long* height) override;
  void useSpatialQuery(int use) override { m_useSpatialQuery = use; }
  int isSpatialQueryUsed() override { return m_useSpatialQuery; }
  void setTargetDimensions(long width, long height) override;
  void getTargetDimensions(long* width, long* height) override;

  // Every spatial query operation, merge included, is the owned spatial query's.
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
  void addSpatialFilter(IVemSpatialFilter* filter) override;
  IVemSpatialFilterEnum* getSpatialFilters() const override;
  void removeAllSpatialFilters() override;
  void removeSpatialFilter(IVemSpatialFilter* filter) override;
  void setClipMode(int mode) override;
  int getClipMode() override;

  // 110, 40, 32 and 24.
  void* queryInterface(long id) override;
  // A copy of the spatial query (by its clone rules) with the window, the target size and
  // the flag.
  IVemObject* clone() const override;

 protected:
  ~CVemRQueryImpl() override;

 private:
  // Takes over `query`'s reference.
  explicit CVemRQueryImpl(CVemSpatialQueryImpl* query);

  long m_clipX = 0;
  long m_clipY = 0;
  long m_clipWidth = 2147483647;
  long m_clipHeight = 2147483647;
  long m_targetWidth = -1;
  long m_targetHeight = -2;
  int m_useSpatialQuery = 0;
  VemRef<CVemSpatialQueryImpl> m_query;
};
