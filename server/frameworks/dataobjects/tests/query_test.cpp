// The query objects: initial values, the coordinate-system and accuracy setters, spatial
// filters and their enumeration, clones, the interface ids, and the merge of spatial
// filters across coordinate systems.
#include <gtest/gtest.h>

#include <cmath>

#include "DataTestSupport.h"
#include "coordsys/CVemCoordSys.h"
#include "corekit/VemRef.h"
#include "dataobjects/CVemGCQueryImpl.h"
#include "dataobjects/CVemObjectCollectionImpl.h"
#include "dataobjects/CVemQueryImpl.h"
#include "dataobjects/CVemRQueryImpl.h"
#include "dataobjects/CVemSpatialFilterEnumImpl.h"
#include "dataobjects/CVemSpatialFilterImpl.h"
#include "dataobjects/CVemSpatialFilterListImpl.h"
#include "dataobjects/CVemSpatialQueryImpl.h"
#include "dataobjects/VemQueryFunctions.h"
#include "geomkit/CVemPolygonImpl.h"

namespace {

const CVemUString kEmpty;

std::vector<long> answered(IVemObject* object, std::initializer_list<long> ids) {
  std::vector<long> out;
  for (long id : ids) {
    if (!object->queryInterface(id)) continue;
    out.push_back(id);
    object->release();
  }
  return out;
}

VemRef<CVemPolygonImpl> rectangle(double x0, double y0, double x1, double y1) {
  CVemPt points[5] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
  unsigned long offsets[1] = {0};
  return VemRef<CVemPolygonImpl>(new CVemPolygonImpl(points, 5, 1, offsets, 0, nullptr, 0.0));
}

VemRef<CVemSpatialFilterImpl> filterOver(IVemGeometry& geometry, VemSpatialRelationType relation) {
  VemRef<CVemSpatialFilterImpl> filter(new CVemSpatialFilterImpl(geometry, 1));
  filter->setSpatialRelation(relation);
  return filter;
}

VemRef<CVemCoordSys> systemOf(int code) {
  VemRef<CVemCoordSys> system(new CVemCoordSys);
  EXPECT_EQ(1, system->setCartomath_CoordSys(code)) << code;
  return system;
}

std::vector<IVemSpatialFilter*> filtersOf(const IVemSpatialQuery& query) {
  std::vector<IVemSpatialFilter*> out;
  VemRef<IVemSpatialFilterEnum> filters(query.getSpatialFilters());
  while (IVemSpatialFilter* filter = filters->next()) {
    out.push_back(filter);
    filter->release();  // the query keeps its own reference
  }
  return out;
}

const std::initializer_list<long> kQueryIds = {
    IID_IVemObject,      IID_IVemQuery,         IID_IVemSpatialQuery,      IID_IVemGCQuery,
    IID_IVemRasterQuery, IID_IVemSpatialFilter, IID_IVemSpatialFilterEnum, IID_IVemCursor};

}  // namespace

TEST(QueryTest, InitialValuesAndSetters) {
  VemRef<CVemQueryImpl> query(new CVemQueryImpl(CVemUString("NAME"), CVemUString("X>1"), CVemUString("POP")));
  EXPECT_EQ("NAME", utf8(query->getSubFields()));
  EXPECT_EQ("X>1", utf8(query->getWhereClause()));
  EXPECT_EQ("POP", utf8(query->getOrderBy()));
  EXPECT_EQ("", utf8(query->getJoinTables()));
  EXPECT_EQ(0.0, query->getAccuracy());
  EXPECT_EQ(-1.0, query->getDensifyTolerance());
  EXPECT_EQ(VemSearchOrderNotSet, query->getSearchOrder());

  CVemPt locale(7, 8);
  EXPECT_EQ(0, query->getAccuracyLocale(locale));
  EXPECT_EQ(7, locale.x);  // left alone while the flag is not set
  query->setAccuracyLocale(CVemPt(1, 2));
  EXPECT_EQ(1, query->getAccuracyLocale(locale));
  EXPECT_EQ(1, locale.x);
  EXPECT_EQ(2, locale.y);

  // Both systems exist from the start as systems without a definition.
  VemRef<IVemCoordSys> start(query->getCoordSys()), feature(query->getFeatureCoordSys());
  ASSERT_TRUE(start && feature);
  EXPECT_NE(start.get(), feature.get());
  EXPECT_TRUE(static_cast<CVemCoordSys*>(start.get())->isNull());

  VemRef<CVemCoordSys> wgs = systemOf(4326);
  query->setCoordSys(wgs.get());
  query->setFeatureCoordSys(wgs.get());
  EXPECT_EQ(3, wgs->getRef());
  query->setCoordSys(wgs.get());  // the system already held
  EXPECT_EQ(3, wgs->getRef());
  query->setCoordSys(nullptr);
  query->setFeatureCoordSys(nullptr);
  VemRef<IVemCoordSys> held(query->getCoordSys());
  EXPECT_EQ(static_cast<IVemCoordSys*>(wgs.get()), held.get());
  EXPECT_EQ(4, wgs->getRef());
}

TEST(QueryTest, InterfaceIds) {
  VemRef<CVemQueryImpl> query(new CVemQueryImpl(kEmpty, kEmpty, kEmpty));
  VemRef<CVemSpatialQueryImpl> spatial(new CVemSpatialQueryImpl(kEmpty, kEmpty, kEmpty));
  VemRef<CVemGCQueryImpl> geocoding(new CVemGCQueryImpl());
  VemRef<CVemRQueryImpl> raster(new CVemRQueryImpl(kEmpty, kEmpty, kEmpty));
  VemRef<CVemPolygonImpl> box = rectangle(0, 0, 1, 1);
  VemRef<CVemSpatialFilterImpl> filter = filterOver(*box, VemSpatialRelationAreaIntersection);
  VemRef<IVemSpatialFilterEnum> filters(spatial->getSpatialFilters());
  VemRef<CVemSpatialFilterListImpl> list(new CVemSpatialFilterListImpl);
  struct Case {
    const char* name;
    IVemObject* object;
    std::vector<long> ids;
  } cases[] = {
      {"query", static_cast<IVemQuery*>(query.get()), {IID_IVemObject, IID_IVemQuery}},
      {"spatial query", static_cast<IVemQuery*>(spatial.get()), {IID_IVemObject, IID_IVemQuery, IID_IVemSpatialQuery}},
      {"geocoding query", geocoding.get(), {IID_IVemObject, IID_IVemQuery, IID_IVemGCQuery}},
      {"raster query", raster.get(), {IID_IVemObject, IID_IVemQuery, IID_IVemSpatialQuery, IID_IVemRasterQuery}},
      {"filter", filter.get(), {IID_IVemObject, IID_IVemSpatialFilter}},
      {"enumeration", filters.get(), {IID_IVemObject, IID_IVemSpatialFilterEnum}},
      {"filter list", list.get(), {IID_IVemObject}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.ids, answered(c.object, kQueryIds));
  }
  EXPECT_EQ(nullptr, geocoding->clone());
  EXPECT_EQ(nullptr, list->clone());
}

TEST(QueryTest, ClonesCarryTheTextsAndStartTheRestAfresh) {
  VemRef<CVemCoordSys> wgs = systemOf(4326);
  VemRef<CVemPolygonImpl> box = rectangle(0, 0, 1, 1);
  VemRef<CVemSpatialFilterImpl> filter = filterOver(*box, VemSpatialRelationAreaIntersection);
  filter->setClipToFilter(1);

  VemRef<CVemSpatialQueryImpl> spatial(
      new CVemSpatialQueryImpl(CVemUString("NAME"), CVemUString("X>1"), CVemUString("POP")));
  VemRef<CVemQueryImpl> plain(new CVemQueryImpl(CVemUString("NAME"), CVemUString("X>1"), CVemUString("POP")));
  IVemQuery* sources[] = {plain.get(), spatial.get()};
  for (IVemQuery* source : sources) {
    source->setJoinTables(CVemUString("A"));
    source->setJoinExpression(CVemUString("A.ID=B.ID"));
    source->setAccuracy(2.5);
    source->setAccuracyLocale(CVemPt(1, 1));
    source->setCoordSys(wgs.get());
    source->setDensifyTolerance(10);
    source->setSearchOrder(VemSearchOrderSpatialFirst);
  }
  spatial->setClipMode(1);
  spatial->addSpatialFilter(filter.get());

  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind == 0 ? "attribute query" : "spatial query");
    VemRef<IVemObject> copied(sources[kind]->clone());
    VemRef<IVemQuery> copy = VemRef<IVemQuery>::query(copied.get(), IID_IVemQuery);
    ASSERT_TRUE(copy);
    EXPECT_EQ("NAME", utf8(copy->getSubFields()));
    EXPECT_EQ("X>1", utf8(copy->getWhereClause()));
    EXPECT_EQ("POP", utf8(copy->getOrderBy()));
    EXPECT_EQ(VemSearchOrderSpatialFirst, copy->getSearchOrder());
    EXPECT_EQ("", utf8(copy->getJoinTables()));
    EXPECT_EQ("", utf8(copy->getJoinExpression()));
    CVemPt locale;
    EXPECT_EQ(0, copy->getAccuracyLocale(locale));
    EXPECT_EQ(-1.0, copy->getDensifyTolerance());
    VemRef<IVemCoordSys> system(copy->getCoordSys());
    EXPECT_NE(static_cast<IVemCoordSys*>(wgs.get()), system.get());
    // Only the spatial query carries its accuracy.
    EXPECT_EQ(kind == 0 ? 0.0 : 2.5, copy->getAccuracy());
  }

  VemRef<IVemObject> copied(spatial->clone());
  IVemSpatialQuery* copy = static_cast<IVemSpatialQuery*>(copied->queryInterface(IID_IVemSpatialQuery));
  ASSERT_NE(nullptr, copy);
  copy->release();
  EXPECT_EQ(1, copy->getClipMode());
  std::vector<IVemSpatialFilter*> filters = filtersOf(*copy);
  ASSERT_EQ(1u, filters.size());
  EXPECT_NE(static_cast<IVemSpatialFilter*>(filter.get()), filters[0]);  // a copy of the filter ...
  VemRef<IVemGeometry> shared(filters[0]->getGeometry());
  EXPECT_EQ(static_cast<IVemGeometry*>(box.get()), shared.get());  // ... over the same geometry
  EXPECT_EQ(VemSpatialRelationAreaIntersection, filters[0]->getSpatialRelation());
  EXPECT_EQ(1, filters[0]->getClipToFilter());
}

TEST(SpatialFilterTest, GeometryReferencesAndClone) {
  VemRef<CVemPolygonImpl> first = rectangle(0, 0, 1, 1), second = rectangle(2, 2, 3, 3);
  VemRef<CVemSpatialFilterImpl> filter(new CVemSpatialFilterImpl(*first, 1));
  EXPECT_EQ(2, first->refCount());
  EXPECT_EQ(0, filter->getClipToFilter());
  filter->setGeometry(nullptr);
  filter->setGeometry(first.get());  // the geometry already held
  EXPECT_EQ(2, first->refCount());
  filter->setGeometry(second.get());
  EXPECT_EQ(1, first->refCount());
  EXPECT_EQ(2, second->refCount());
  filter->setSpatialRelation(VemSpatialRelationEnvelopeIntersection);
  {
    VemRef<IVemObject> copy(filter->clone());
    EXPECT_EQ(3, second->refCount());
    EXPECT_EQ(VemSpatialRelationEnvelopeIntersection,
              static_cast<CVemSpatialFilterImpl*>(static_cast<IVemSpatialFilter*>(copy.get()))->getSpatialRelation());
  }
  EXPECT_EQ(2, second->refCount());
}

TEST(SpatialFilterTest, EnumerationSharesTheQuerysArray) {
  VemRef<CVemPolygonImpl> box = rectangle(0, 0, 1, 1);
  VemRef<CVemSpatialFilterImpl> a = filterOver(*box, VemSpatialRelationAreaIntersection),
                                b = filterOver(*box, VemSpatialRelationEnvelopeIntersection);
  VemRef<CVemSpatialQueryImpl> query(new CVemSpatialQueryImpl(kEmpty, kEmpty, kEmpty));
  query->addSpatialFilter(a.get());
  query->addSpatialFilter(nullptr);
  EXPECT_EQ(2, a->refCount());

  VemRef<IVemSpatialFilterEnum> filters(query->getSpatialFilters());
  EXPECT_EQ(1, count(*filters));
  query->addSpatialFilter(b.get());  // seen by the enumeration made before
  EXPECT_EQ(2, count(*filters));
  EXPECT_EQ(2, a->refCount());  // count released every filter it got

  // A copy shares the array and the position.
  VemRef<IVemSpatialFilter> first(filters->next());
  EXPECT_EQ(static_cast<IVemSpatialFilter*>(a.get()), first.get());
  VemRef<IVemObject> copy(filters->clone());
  VemRef<IVemSpatialFilter> second(
      static_cast<CVemSpatialFilterEnumImpl*>(static_cast<IVemSpatialFilterEnum*>(copy.get()))->next());
  EXPECT_EQ(static_cast<IVemSpatialFilter*>(b.get()), second.get());

  // removeSpatialFilter leaves the filter; removeAllSpatialFilters gives the query a new
  // array and leaves the old enumeration its filters.
  query->removeSpatialFilter(a.get());
  EXPECT_EQ(2u, filtersOf(*query).size());
  query->removeAllSpatialFilters();
  EXPECT_EQ(0u, filtersOf(*query).size());
  filters->reset();
  EXPECT_EQ(2, count(*filters));
  EXPECT_EQ(3, a->refCount());  // the old array and `first`
}

TEST(SpatialFilterTest, ListHoldsFiltersWithoutReferences) {
  VemRef<CVemPolygonImpl> box = rectangle(0, 0, 1, 1);
  VemRef<CVemSpatialFilterImpl> a = filterOver(*box, VemSpatialRelationAreaIntersection);
  VemRef<CVemSpatialFilterListImpl> list(new CVemSpatialFilterListImpl);
  list->add(a.get());
  list->add(a.get());
  EXPECT_EQ(1, a->refCount());
  EXPECT_EQ(2, list->getFilters().getCount());
}

TEST(SpatialQueryMergeTest, PlainQueryBringsNoFilters) {
  VemRef<CVemPolygonImpl> box = rectangle(0, 0, 1, 1);
  VemRef<CVemSpatialFilterImpl> a = filterOver(*box, VemSpatialRelationAreaIntersection);
  VemRef<CVemSpatialQueryImpl> query(new CVemSpatialQueryImpl(kEmpty, kEmpty, kEmpty));
  query->addSpatialFilter(a.get());
  query->setClipMode(1);
  VemRef<CVemQueryImpl> plain(new CVemQueryImpl(CVemUString("NAME"), CVemUString("X>1"), kEmpty));
  query->merge(plain.get());
  EXPECT_EQ(1u, filtersOf(*query).size());
  EXPECT_EQ("X>1", utf8(query->getWhereClause()));  // the merged clause in its canonical text
  EXPECT_EQ(1, query->getClipMode());
}

TEST(SpatialQueryMergeTest, FiltersOfTheSameSystemAreSharedUnchanged) {
  VemRef<CVemPolygonImpl> box = rectangle(10, 10, 20, 20);
  VemRef<CVemSpatialFilterImpl> a = filterOver(*box, VemSpatialRelationAreaIntersection);
  VemRef<CVemCoordSys> wgs = systemOf(4326), otherWgs = systemOf(4326);
  VemRef<CVemSpatialQueryImpl> layer(new CVemSpatialQueryImpl(kEmpty, kEmpty, kEmpty));
  VemRef<CVemSpatialQueryImpl> request(new CVemSpatialQueryImpl(kEmpty, kEmpty, kEmpty));
  layer->setCoordSys(wgs.get());
  request->setCoordSys(otherWgs.get());
  request->addSpatialFilter(a.get());
  request->setClipMode(1);
  layer->merge(request.get());
  std::vector<IVemSpatialFilter*> filters = filtersOf(*layer);
  ASSERT_EQ(1u, filters.size());
  EXPECT_EQ(static_cast<IVemSpatialFilter*>(a.get()), filters[0]);
  EXPECT_EQ(3, a->refCount());
  VemRef<IVemGeometry> geometry(a->getGeometry());
  EXPECT_EQ(static_cast<IVemGeometry*>(box.get()), geometry.get());
  EXPECT_EQ(0, layer->getClipMode());  // clip mode is not merged
}

// A request filter in WGS84 merged into a layer query in web Mercator is projected; the
// geometry the request handed in is left as it was.
TEST(SpatialQueryMergeTest, FiltersOfAnotherSystemAreProjected) {
  VemRef<CVemPolygonImpl> box = rectangle(10, 10, 20, 20);
  VemRef<CVemSpatialFilterImpl> a = filterOver(*box, VemSpatialRelationAreaIntersection);
  VemRef<CVemCoordSys> wgs = systemOf(4326), mercator = systemOf(3857);
  VemRef<CVemSpatialQueryImpl> layer(new CVemSpatialQueryImpl(kEmpty, kEmpty, kEmpty));
  VemRef<CVemSpatialQueryImpl> request(new CVemSpatialQueryImpl(kEmpty, kEmpty, kEmpty));
  layer->setCoordSys(mercator.get());
  request->setCoordSys(wgs.get());
  request->addSpatialFilter(a.get());
  layer->merge(request.get());

  std::vector<IVemSpatialFilter*> filters = filtersOf(*layer);
  ASSERT_EQ(1u, filters.size());
  EXPECT_EQ(static_cast<IVemSpatialFilter*>(a.get()), filters[0]);  // shared, as the other query sees it
  VemRef<IVemGeometry> projected(a->getGeometry());
  EXPECT_NE(static_cast<IVemGeometry*>(box.get()), projected.get());
  VemRef<IVemEnvelope> bounds(projected->getEnvelope());
  // 10 and 20 degrees of longitude and latitude in spherical Mercator metres (the pipeline
  // keeps centimetres).
  EXPECT_NEAR(1113194.9079, bounds->getX(), 0.02);
  EXPECT_NEAR(2226389.8158 - 1113194.9079, bounds->getWidth(), 0.02);
  EXPECT_NEAR(1118889.9749, bounds->getY(), 0.02);
  EXPECT_NEAR(2273030.9269 - 1118889.9749, bounds->getHeight(), 0.02);
  VemRef<IVemEnvelope> original(box->getEnvelope());
  EXPECT_EQ(10, original->getX());
  EXPECT_EQ(10, original->getWidth());
}

// Merging a query with itself takes its filters once, rather than walking the filters it
// appends.
TEST(SpatialQueryMergeTest, MergingWithItselfEnds) {
  VemRef<CVemPolygonImpl> box = rectangle(0, 0, 1, 1);
  VemRef<CVemSpatialFilterImpl> a = filterOver(*box, VemSpatialRelationAreaIntersection);
  VemRef<CVemSpatialQueryImpl> query(new CVemSpatialQueryImpl(CVemUString("NAME"), CVemUString("X>1"), kEmpty));
  query->addSpatialFilter(a.get());
  query->merge(query.get());
  EXPECT_EQ(2u, filtersOf(*query).size());
  EXPECT_EQ("(X>1) AND (X>1)", utf8(query->getWhereClause()));

  VemRef<CVemRQueryImpl> raster(new CVemRQueryImpl(kEmpty, kEmpty, kEmpty));
  raster->addSpatialFilter(a.get());
  raster->merge(raster.get());
  EXPECT_EQ(2u, filtersOf(*raster).size());
}

TEST(GCQueryTest, ConstructorsAndForwarding) {
  VemRef<CVemGCQueryImpl> four(
      new CVemGCQueryImpl(CVemUString("NAME"), CVemUString("X>1"), CVemUString("Main St 5"), CVemUString("POP")));
  EXPECT_EQ("NAME", utf8(four->getSubFields()));
  EXPECT_EQ("X>1", utf8(four->getWhereClause()));
  EXPECT_EQ("Main St 5", utf8(four->getExpression()));
  EXPECT_EQ("POP", utf8(four->getOrderBy()));
  CVemUString address("Elm St 1");
  VemRef<CVemGCQueryImpl> one(new CVemGCQueryImpl(address));
  EXPECT_EQ("Elm St 1", utf8(one->getExpression()));
  EXPECT_EQ("", utf8(one->getSubFields()));
  one->setExpression(CVemUString("Oak St 2"));
  one->setDensifyTolerance(3);
  one->setSearchOrder(VemSearchOrderOptimize);
  EXPECT_EQ("Oak St 2", utf8(one->getExpression()));
  EXPECT_EQ(3.0, one->getDensifyTolerance());
  EXPECT_EQ(VemSearchOrderOptimize, one->getSearchOrder());
  EXPECT_EQ(nullptr, one->queryInterface(IID_IVemSpatialQuery));
}

TEST(RasterQueryTest, WindowTargetAndClone) {
  VemRef<CVemRQueryImpl> query(new CVemRQueryImpl(CVemUString("NAME"), CVemUString("X>1"), kEmpty));
  long x = 9, y = 9, w = 9, h = 9;
  query->getClipRect(&x, &y, &w, &h);
  EXPECT_EQ((std::vector<long>{0, 0, 2147483647, 2147483647}), (std::vector<long>{x, y, w, h}));
  query->getTargetDimensions(&w, &h);
  EXPECT_EQ(-1, w);
  EXPECT_EQ(-2, h);
  EXPECT_EQ(0, query->isSpatialQueryUsed());
  query->getClipRect(nullptr, nullptr, nullptr, nullptr);

  VemRef<CVemPolygonImpl> box = rectangle(0, 0, 1, 1);
  VemRef<CVemSpatialFilterImpl> a = filterOver(*box, VemSpatialRelationAreaIntersection);
  query->addSpatialFilter(a.get());
  query->setClipRect(1, 2, 30, 40);
  query->setTargetDimensions(300, 400);
  query->useSpatialQuery(1);
  query->setClipMode(1);
  query->setAccuracy(0.5);

  VemRef<IVemObject> copied(query->clone());
  VemRef<CVemRQueryImpl> copy = VemRef<CVemRQueryImpl>::query(copied.get(), IID_IVemRasterQuery);
  ASSERT_TRUE(copy);
  copy->getClipRect(&x, &y, &w, &h);
  EXPECT_EQ((std::vector<long>{1, 2, 30, 40}), (std::vector<long>{x, y, w, h}));
  copy->getTargetDimensions(&w, &h);
  EXPECT_EQ(300, w);
  EXPECT_EQ(400, h);
  EXPECT_EQ(1, copy->isSpatialQueryUsed());
  EXPECT_EQ(1, copy->getClipMode());
  EXPECT_EQ(0.5, copy->getAccuracy());
  EXPECT_EQ("X>1", utf8(copy->getWhereClause()));
  std::vector<IVemSpatialFilter*> filters = filtersOf(*copy);
  ASSERT_EQ(1u, filters.size());
  EXPECT_NE(static_cast<IVemSpatialFilter*>(a.get()), filters[0]);
  EXPECT_EQ(VemSpatialRelationAreaIntersection, filters[0]->getSpatialRelation());
}
