// Interface ids, isA codes and reference counting of every geometry class.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "corekit/VemRef.h"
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
      {"envelope", makeEnvelope, {6, 24}},          {"point", makePoint, {28, 24}},
      {"point collection", makePoints, {29, 24}},   {"path collection", makePaths, {27, 24}},
      {"ring collection", makeRings, {34, 24}},     {"multipoint", makeMultiPoint, {12, 17, 23, 24}},
      {"polyline", makePolyline, {12, 17, 24, 31}}, {"polygon", makePolygon, {12, 17, 24, 30}},
      {"path", makePath, {26, 1, 17, 24}},          {"ring", makeRing, {33, 26, 1, 17, 24}},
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
      {"multipoint", makeMultiPoint, 1},
      {"polyline", makePolyline, 2},
      {"polygon", makePolygon, 3},
      {"path", makePath, 0},
      {"ring", makeRing, 0},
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

namespace {

// The reference counts of a member object seen while a holder keeps it, while a getter's
// answer is held too, and after the holder is gone.
struct MemberCounts {
  long held = 0;
  long withAnswer = 0;
  long afterHolder = 0;
};

// Takes over the test's references to both.
template <class Member, class Holder, class Get>
MemberCounts countMember(VemRef<Member> member, VemRef<Holder> holder, Get get) {
  MemberCounts counts;
  counts.held = member->refCount();
  {
    VemRef<IVemObject> answer(get(*holder));
    EXPECT_EQ(answer.get(), static_cast<IVemObject*>(member.get()));
    counts.withAnswer = member->refCount();
  }
  holder.reset();
  counts.afterHolder = member->refCount();
  return counts;
}

MemberCounts polygonRings() {
  VemRef<CVemRingCollectionImpl> rings(new CVemRingCollectionImpl(1ul));
  VemRef<CVemPolygonImpl> polygon(new CVemPolygonImpl(rings.get()));
  return countMember(std::move(rings), std::move(polygon),
                     [](CVemPolygonImpl& p) { return static_cast<IVemObject*>(p.getRings()); });
}

MemberCounts polylinePaths() {
  VemRef<CVemPathCollectionImpl> paths(new CVemPathCollectionImpl(1ul));
  VemRef<CVemPolylineImpl> polyline(new CVemPolylineImpl(paths.get()));
  return countMember(std::move(paths), std::move(polyline),
                     [](CVemPolylineImpl& p) { return static_cast<IVemObject*>(p.getPaths()); });
}

MemberCounts multiPointPoints() {
  VemRef<CVemPointCollectionImpl> points(new CVemPointCollectionImpl(2ul));
  VemRef<CVemMultiPointImpl> multiPoint(new CVemMultiPointImpl(points.get()));
  return countMember(std::move(points), std::move(multiPoint),
                     [](CVemMultiPointImpl& m) { return static_cast<IVemObject*>(m.getPoints()); });
}

MemberCounts pathPoints() {
  VemRef<CVemPointCollectionImpl> points(new CVemPointCollectionImpl(2ul));
  VemRef<CVemPathImpl> path(new CVemPathImpl(points.get()));
  return countMember(std::move(points), std::move(path),
                     [](CVemPathImpl& p) { return static_cast<IVemObject*>(p.getIfsPoints2()); });
}

MemberCounts ringExterior() {
  VemRef<CVemRingImpl> exterior(new CVemRingImpl);
  VemRef<CVemRingImpl> hole(new CVemRingImpl);
  hole->setExteriorRing(exterior.get());
  return countMember(std::move(exterior), std::move(hole),
                     [](CVemRingImpl& r) { return static_cast<IVemObject*>(r.getExterior()); });
}

MemberCounts ringCollectionRing() {
  VemRef<CVemRingImpl> ring(new CVemRingImpl);
  CVemRingImpl* given[] = {ring.get()};
  VemRef<CVemRingCollectionImpl> rings(new CVemRingCollectionImpl(given, 1));
  return countMember(std::move(ring), std::move(rings),
                     [](CVemRingCollectionImpl& c) { return static_cast<IVemObject*>(c.get(0)); });
}

MemberCounts pathCollectionPath() {
  VemRef<CVemPathImpl> path(new CVemPathImpl);
  VemRef<CVemPathCollectionImpl> paths(new CVemPathCollectionImpl(1ul));
  EXPECT_EQ(paths->set(0, path.get()), 1);
  return countMember(std::move(path), std::move(paths),
                     [](CVemPathCollectionImpl& c) { return static_cast<IVemObject*>(c.get(0)); });
}

}  // namespace

TEST(GeometryInterfaces, HoldersKeepOneReferenceToEachMemberAndGiveItBack) {
  const struct {
    const char* name;
    MemberCounts (*run)();
  } cases[] = {
      {"polygon's ring collection", polygonRings},
      {"polyline's path collection", polylinePaths},
      {"multipoint's point collection", multiPointPoints},
      {"path's point collection", pathPoints},
      {"hole's exterior ring", ringExterior},
      {"ring collection's ring", ringCollectionRing},
      {"path collection's path", pathCollectionPath},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemberCounts counts = c.run();
    EXPECT_EQ(counts.held, 2);        // the test's and the holder's
    EXPECT_EQ(counts.withAnswer, 3);  // a getter hands out a reference of its own
    EXPECT_EQ(counts.afterHolder, 1);
  }
}

namespace {

// The counts of the member a setter replaced and of the one it put in its place.
struct Replacement {
  long replaced = 0;
  long put = 0;
};

Replacement replaceExterior() {
  VemRef<CVemRingImpl> first(new CVemRingImpl), second(new CVemRingImpl), hole(new CVemRingImpl);
  hole->setExteriorRing(first.get());
  hole->setExteriorRing(second.get());
  return {first->refCount(), second->refCount()};
}

Replacement replaceCollectionRing() {
  VemRef<CVemRingImpl> first(new CVemRingImpl), second(new CVemRingImpl);
  VemRef<CVemRingCollectionImpl> rings(new CVemRingCollectionImpl(1ul));
  rings->set(0, first.get());
  rings->set(0, second.get());
  return {first->refCount(), second->refCount()};
}

Replacement replaceCollectionPath() {
  VemRef<CVemPathImpl> first(new CVemPathImpl), second(new CVemPathImpl);
  VemRef<CVemPathCollectionImpl> paths(new CVemPathCollectionImpl(1ul));
  paths->set(0, first.get());
  paths->set(0, second.get());
  return {first->refCount(), second->refCount()};
}

Replacement assignPath() {
  VemRef<CVemPointCollectionImpl> first(new CVemPointCollectionImpl(1ul)), second(new CVemPointCollectionImpl(2ul));
  VemRef<CVemPathImpl> path(new CVemPathImpl(first.get()));
  {
    VemRef<CVemPathImpl> other(new CVemPathImpl(second.get()));
    *path = *other;
  }
  *path = *path;  // assigning a path to itself keeps its points
  EXPECT_EQ(VemRef<IVemPointCollection>(path->getPoints()).get(), static_cast<IVemPointCollection*>(second.get()));
  return {first->refCount(), second->refCount()};
}

}  // namespace

TEST(GeometryInterfaces, SettersReleaseWhatTheyReplace) {
  const struct {
    const char* name;
    Replacement (*run)();
  } cases[] = {
      {"exterior ring of a hole", replaceExterior},
      {"ring of a collection", replaceCollectionRing},
      {"path of a collection", replaceCollectionPath},
      {"points of an assigned path", assignPath},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Replacement r = c.run();
    EXPECT_EQ(r.replaced, 1);  // the test's own reference only
    EXPECT_EQ(r.put, 2);       // the test's and the holder's
  }
}

TEST(GeometryInterfaces, AnEnvelopeHandedOutOutlivesItsGeometry) {
  VemRef<CVemPolygonImpl> polygon(new CVemPolygonImpl(1ul));
  CVemPt square[] = {{0, 0}, {0, 2}, {3, 2}, {3, 0}, {0, 0}};
  VemRef<CVemRingImpl>(polygon->getIfsRing(0))->set(square, 5);
  VemRef<IVemEnvelope> envelope(polygon->getEnvelope());
  ASSERT_TRUE(envelope);
  VemRef<IVemEnvelope> again(polygon->getEnvelope());
  EXPECT_EQ(again, envelope);  // the same cached object, one reference per call
  polygon.reset();
  again.reset();
  EXPECT_DOUBLE_EQ(envelope->getWidth(), 3.0);
  EXPECT_DOUBLE_EQ(envelope->getHeight(), 2.0);
}
