// Interface ids, isA codes and reference counting of every geometry class.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "geomkit/CVemEnvelopeImpl.h"
#include "geomkit/CVemFeatureBuffer.h"
#include "geomkit/CVemMultiPointImpl.h"
#include "geomkit/CVemPathCollectionImpl.h"
#include "geomkit/CVemPointImpl.h"
#include "geomkit/CVemPolygonImpl.h"
#include "geomkit/CVemPolylineImpl.h"
#include "geomkit/CVemRingCollectionImpl.h"

namespace {

struct QueryCase {
  const char* name;
  IVemObject* (*make)();
  std::vector<long> answered;
};

IVemObject* makeEnvelope() { return new CVemEnvelopeImpl; }
IVemObject* makePoint() { return new CVemPointImpl(1.0, 2.0); }
IVemObject* makePoints() { return new CVemPointCollectionImpl(3ul); }
IVemObject* makePaths() { return new CVemPathCollectionImpl(2ul); }
IVemObject* makeRings() { return new CVemRingCollectionImpl(2ul); }
IVemObject* makeMultiPoint() { return static_cast<IVemMultiPoint*>(new CVemMultiPointImpl); }
IVemObject* makePolyline() { return static_cast<IVemPolyline*>(new CVemPolylineImpl(1ul)); }
IVemObject* makePolygon() { return static_cast<IVemPolygon*>(new CVemPolygonImpl(1ul)); }
IVemObject* makePath() { return static_cast<IVemPath*>(new CVemPathImpl); }
IVemObject* makeRing() { return static_cast<IVemRing*>(new CVemRingImpl); }
IVemObject* makeFeatureBuffer() { return new CVemFeatureBuffer(VemFeatureTypePolygon, 1.0, 0.0); }

}  // namespace

TEST(GeometryInterfaces, EachClassAnswersExactlyItsIds) {
  const QueryCase cases[] = {
      {"envelope", makeEnvelope, {6, 24}},
      {"point", makePoint, {28, 24}},
      {"point collection", makePoints, {29, 24}},
      {"path collection", makePaths, {27, 24}},
      {"ring collection", makeRings, {34, 24}},
      {"multipoint", makeMultiPoint, {12, 17, 23, 24}},
      {"polyline", makePolyline, {12, 17, 24, 31}},
      {"polygon", makePolygon, {12, 17, 24, 30}},
      {"path", makePath, {26, 1, 17, 24}},
      {"ring", makeRing, {33, 26, 1, 17, 24}},
      {"feature buffer", makeFeatureBuffer, {24}},
  };
  for (const QueryCase& c : cases) {
    SCOPED_TRACE(c.name);
    IVemObject* object = c.make();
    for (long id = 0; id <= 120; ++id) {
      void* answer = object->queryInterface(id);
      bool expected = std::find(c.answered.begin(), c.answered.end(), id) != c.answered.end();
      EXPECT_EQ(answer != nullptr, expected) << "id " << id;
      if (answer) object->release();
    }
    object->release();
  }
}

TEST(GeometryInterfaces, QueryAddsOneReferenceAndAnswersTheObjectItself) {
  CVemPolygonImpl* polygon = new CVemPolygonImpl(1ul);
  EXPECT_EQ(polygon->refCount(), 1);
  void* answer = polygon->queryInterface(IID_IVemPolygon);
  EXPECT_EQ(answer, static_cast<IVemPolygon*>(polygon));
  EXPECT_EQ(polygon->refCount(), 2);
  EXPECT_EQ(polygon->queryInterface(IID_IVemPolyline), nullptr);
  EXPECT_EQ(polygon->refCount(), 2);
  // Asked as a geometry, the same object answers through its geometry face.
  IVemGeometry* geometry = static_cast<IVemGeometry*>(polygon->queryInterface(IID_IVemGeometry));
  EXPECT_EQ(geometry->isA(), IVemGeometry::TypePolygon);
  geometry->release();
  polygon->release();
  polygon->release();
}

TEST(GeometryInterfaces, IsACodesComeFromTheInterface) {
  struct Case {
    const char* name;
    IVemObject* (*make)();
    int code;
  } cases[] = {
      {"multipoint", makeMultiPoint, 1}, {"polyline", makePolyline, 2}, {"polygon", makePolygon, 3},
      {"path", makePath, 0},             {"ring", makeRing, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IVemObject* object = c.make();
    IVemGeometry* g = static_cast<IVemGeometry*>(object->queryInterface(IID_IVemGeometry));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->isA(), c.code);
    g->release();
    object->release();
  }
}
