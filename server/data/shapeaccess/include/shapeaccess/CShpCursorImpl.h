// CShpCursorImpl: one query over one shapefile, yielding its features one by one: attributes,
// where clause and record order from the cursor's own table relation, candidates from the
// shapefile's spatial index, each tested exactly against every spatial filter, and geometries
// clipped, densified, projected and generalised.
#pragma once
#include <memory>
#include <vector>

#include "coordsys/CVemPointCoordSysApplicator.h"
#include "corekit/CVemUString.h"
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "corekit/VemRefCount.h"
#include "dataobjects/IVemCursor.h"
#include "dataobjects/IVemField.h"
#include "dataobjects/IVemQuery.h"
#include "dataobjects/IVemRow.h"
#include "dataobjects/IVemSpatialFilter.h"
#include "geomkit/IVemGeometry.h"
#include "shapeaccess/ShapeRectangleRelation.h"
#include "shapeaccess/shapeaccess_export.h"

class CShpList;
class CShpRelation;
class CShpShapeFileImpl;

// Used by the thread that owns the shapefile's workspace.
class SHAPEACCESS_EXPORT CShpCursorImpl : public IVemCursor {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // Holds both, sets the query up and stands on the first matching record with its feature built.
  CShpCursorImpl(IVemQuery* query, CShpShapeFileImpl* shapeFile);
  CShpCursorImpl(const CShpCursorImpl&) = delete;
  CShpCursorImpl& operator=(const CShpCursorImpl&) = delete;

  // 0 and 24 answer this object.
  void* queryInterface(long id) override;
  // A new cursor over the same shapefile and query, set up from the start.
  IVemObject* clone() const override;

  // The current feature (null when its record yields none, e.g. a shape generalised to a point)
  // and the cursor moves on; null at the end, which hasMore tells.
  IVemData* next() override;
  int hasMore() const override { return !m_end; }
  void reset() override;
  void getCodePage(CVemUString& codePage) const override;
  int isValid() override { return m_error == 0; }
  void getError(CVemUString& message) override { message = m_errorText; }

  // The recorded error, or else the shapefile's or the relation's, which ends the cursor. With
  // `report` a change of the files (SHP_CHANGED) writes "msgQUERYBROKEN" and sends it to the
  // client.
  int getLastError(bool report);
  // The candidates of the spatial filters (null without filters).
  const CShpList* getCandidates() const { return m_candidates.get(); }

 protected:
  ~CShpCursorImpl() override;

 private:
  struct Filter {
    VemRef<IVemGeometry> geometry;  // in the data system
    VemSpatialRelationType relation;
    // A shape relation with a rectangle is decided on the record's coordinates.
    bool isRectangle = false;
    shapeaccess::ShapeRectangle rectangle{};
  };

  SHAPEACCESS_NO_EXPORT void setUp();
  SHAPEACCESS_NO_EXPORT void seekFirst();
  SHAPEACCESS_NO_EXPORT void skip();
  SHAPEACCESS_NO_EXPORT bool isCandidate(long rowId) const;
  SHAPEACCESS_NO_EXPORT void performQuery();
  // -1 when the record holds no readable shape, else whether it meets every rectangle filter.
  SHAPEACCESS_NO_EXPORT int passesRectangleFilters(long rowId);
  SHAPEACCESS_NO_EXPORT bool passesFilters(IVemFeatureGeometry* geometry, long rowId);
  SHAPEACCESS_NO_EXPORT void initClipRegion();
  SHAPEACCESS_NO_EXPORT VemRef<IVemFeatureGeometry> finishGeometry(VemRef<IVemFeatureGeometry> geometry);

  bool m_end = true;
  VemRef<CShpShapeFileImpl> m_shapeFile;
  VemRef<IVemQuery> m_query;
  VemRef<IVemSpatialQuery> m_spatialQuery;
  VemRef<IVemData> m_current;
  VemRef<IVemFieldCollection> m_fields;
  VemRef<CVemPointCoordSysApplicator> m_applicator;
  double m_tolerance = 0;
  std::unique_ptr<CShpRelation> m_relation;
  std::unique_ptr<CShpList> m_candidates;
  std::vector<Filter> m_filters;
  bool m_hasFilters = false;
  bool m_hasRectangleFilters = false;
  std::vector<CVemPt> m_scratch;
  long m_rectanglesPassed = 0;  // the last record the rectangle filters passed (records count from 1)
  int m_error = 0;
  CVemUString m_errorText;
  VemRef<IVemPolygon> m_clipRegion;
};
