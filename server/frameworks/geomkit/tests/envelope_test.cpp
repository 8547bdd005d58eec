// Envelopes: growth, intersection, conversion to a polygon, and the cached envelope of
// geometries following their edits and read from several threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "GeometryTestUtil.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemEnvelopeMixin.h"
#include "geomkit/CVemMultiPointImpl.h"
#include "geomkit/CVemPolylineImpl.h"

namespace {

VemRef<CVemEnvelopeImpl> box(double x0, double y0, double x1, double y1) {
  VemRef<CVemEnvelopeImpl> e(new CVemEnvelopeImpl);
  e->set(x0, y0, x1, y1);
  return e;
}

}  // namespace

TEST(Envelope, EmptyGrowsByAddedPointsAndEnvelopes) {
  VemRef<CVemEnvelopeImpl> e(new CVemEnvelopeImpl);
  EXPECT_DOUBLE_EQ(e->getWidth(), -2e40);
  e->add(CVemPt(3, 4));
  EXPECT_DOUBLE_EQ(e->getX(), 3);
  EXPECT_DOUBLE_EQ(e->getWidth(), 0);  // one point: a degenerate box
  e->add(CVemPt(-1, 10));
  EXPECT_DOUBLE_EQ(e->getX(), -1);
  EXPECT_DOUBLE_EQ(e->getY(), 4);
  EXPECT_DOUBLE_EQ(e->getWidth(), 4);
  EXPECT_DOUBLE_EQ(e->getHeight(), 6);
  e->add(*box(0, -5, 20, 5));
  EXPECT_DOUBLE_EQ(e->getY(), -5);
  EXPECT_DOUBLE_EQ(e->getX() + e->getWidth(), 20);
  EXPECT_DOUBLE_EQ(e->getY() + e->getHeight(), 10);
}

TEST(Envelope, SettersGrowAndClone) {
  VemRef<CVemEnvelopeImpl> e = box(0, 0, 100, 100);
  e->setX(10);
  EXPECT_DOUBLE_EQ(e->getWidth(), 90);
  e->setHeight(5);
  EXPECT_DOUBLE_EQ(e->getY() + e->getHeight(), 5);
  EXPECT_DOUBLE_EQ(e->grow(5.0), 5.0);
  EXPECT_DOUBLE_EQ(e->getWidth(), 90);
  VemRef<IVemObject> copy(e->clone());
  IVemEnvelope* c = static_cast<IVemEnvelope*>(static_cast<IVemObject*>(copy.get()));
  e->setX(0);
  EXPECT_DOUBLE_EQ(c->getX(), 10);
  EXPECT_DOUBLE_EQ(c->getWidth(), 90);
}

TEST(Envelope, IntersectsCountsTouchingEdgesAndCorners) {
  struct Case {
    const char* name;
    double other[4];
    int expected;
  } cases[] = {
      {"overlap", {5, 5, 15, 15}, 1}, {"shared edge", {10, 0, 20, 10}, 1},    {"shared corner", {10, 10, 20, 20}, 1},
      {"inside", {2, 2, 3, 3}, 1},    {"left of it", {-5, 0, -0.001, 10}, 0}, {"above it", {0, 10.5, 10, 12}, 0},
  };
  VemRef<CVemEnvelopeImpl> e = box(0, 0, 10, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CVemEnvelopeImpl> o = box(c.other[0], c.other[1], c.other[2], c.other[3]);
    EXPECT_EQ(e->intersects(*o), c.expected);
    EXPECT_EQ(o->intersects(*e), c.expected);
  }
}

TEST(Envelope, ToPolygonIsOneClockwiseRing) {
  VemRef<IVemPolygon> polygon(box(1, 2, 3, 4)->toPolygon());
  ASSERT_TRUE(polygon);
  ASSERT_EQ(polygon->getPartCount(), 1);
  VemRef<IVemRing> ring(polygon->getRing(0));
  std::vector<CVemPt> pts = pointsOfGeometry(ring.get());
  expectPoints(pts, {{1, 2}, {1, 4}, {3, 4}, {3, 2}, {1, 2}});
  EXPECT_FALSE(ring->isInterior());
  EXPECT_EQ(geosIsCCW(pts), 0);
  EXPECT_DOUBLE_EQ(geosArea(polygonRingsWkt(polygon.get())), 4.0);
}

TEST(Envelope, FindMinMaxOverArraysAndCollections) {
  CVemPt pts[] = {{3, -1}, {-2, 5}, {7, 0}, {1, -4}};
  CVemPt min, max;
  FindMinMax(pts, 4, min, max);
  EXPECT_DOUBLE_EQ(min.x, -2);
  EXPECT_DOUBLE_EQ(min.y, -4);
  EXPECT_DOUBLE_EQ(max.x, 7);
  EXPECT_DOUBLE_EQ(max.y, 5);
  FindMinMax(pts, 0, min, max);
  EXPECT_DOUBLE_EQ(min.x, 0);
  EXPECT_DOUBLE_EQ(max.y, 0);
  VemRef<CVemPointCollectionImpl> points(new CVemPointCollectionImpl(pts, 4, 0));
  FindMinMax2(points.get(), min, max);
  EXPECT_DOUBLE_EQ(min.y, -4);
  EXPECT_DOUBLE_EQ(max.x, 7);
}

TEST(CachedEnvelope, IsSharedAndFollowsEdits) {
  // A multipoint without points has the single point (0, 0) as its envelope.
  VemRef<CVemMultiPointImpl> empty(new CVemMultiPointImpl);
  VemRef<IVemEnvelope> none(empty->getEnvelope());
  EXPECT_DOUBLE_EQ(none->getX(), 0);
  EXPECT_DOUBLE_EQ(none->getWidth(), 0);

  CVemPt pts[] = {{0, 0}, {2, 1}};
  VemRef<CVemMultiPointImpl> mp(new CVemMultiPointImpl(pts, 2, 0));
  VemRef<IVemEnvelope> before(mp->getEnvelope());
  VemRef<IVemEnvelope> again(mp->getEnvelope());
  EXPECT_EQ(before.get(), again.get());
  EXPECT_DOUBLE_EQ(before->getWidth(), 2);

  CVemPt more[] = {{-3, 9}};
  VemRef<CVemMultiPointImpl> other(new CVemMultiPointImpl(more, 1, 0));
  EXPECT_EQ(mp->addPoint(other.get()), 1);
  EXPECT_DOUBLE_EQ(before->getX(), -3);  // the earlier holder sees the rebuilt bounds
  EXPECT_DOUBLE_EQ(before->getY() + before->getHeight(), 9);
  EXPECT_EQ(mp->addPoint(nullptr), 0);

  // A vertex moved through the shared point collection shows after invalidateEnvelope.
  CVemPt line[] = {{0, 0}, {1, 1}, {2, 0}};
  unsigned long start = 0;
  VemRef<CVemPolylineImpl> polyline(new CVemPolylineImpl(line, 3, 1, &start, 0.0));
  VemRef<IVemEnvelope> lineBox(polyline->getEnvelope());
  EXPECT_DOUBLE_EQ(lineBox->getHeight(), 1);
  VemRef<CVemPathImpl> path(polyline->getIfsPath(0));
  VemRef<CVemPointCollectionImpl> vertices(path->getIfsPoints2());
  CVemPt moved(1, 7);
  vertices->set(1, moved);
  polyline->invalidateEnvelope();
  EXPECT_DOUBLE_EQ(lineBox->getHeight(), 7);
  VemRef<IVemEnvelope> pathBox(path->getEnvelope());
  EXPECT_DOUBLE_EQ(pathBox->getHeight(), 7);
}

TEST(CachedEnvelope, PolygonFollowsRingEditsAndGeneralize) {
  CVemPt square[] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  unsigned long start = 0;
  VemRef<CVemPolygonImpl> polygon(new CVemPolygonImpl(square, 4, 1, &start, 0, nullptr, 0.0));
  VemRef<IVemEnvelope> e(polygon->getEnvelope());
  EXPECT_DOUBLE_EQ(e->getWidth(), 10);
  VemRef<CVemRingImpl> ring(polygon->getIfsRing(0));
  CVemPt bigger[] = {{0, 0}, {0, 30}, {30, 30}, {30, 0}};
  ring->set(bigger, 4);
  polygon->invalidateEnvelope();
  EXPECT_DOUBLE_EQ(e->getWidth(), 30);
  polygon->generalize(100.0);  // everything snaps to (0, 0)
  EXPECT_DOUBLE_EQ(e->getWidth(), 0);
}

// A coordinate system's horizon polygon is read by every thread projecting with that
// system, and its envelope and its rings' envelopes are built on the first read. Threads
// that read a fresh polygon at once must all get the one complete cached envelope.
TEST(CachedEnvelope, ThreadsReadingAFreshGeometryShareOneCompleteEnvelope) {
  constexpr int kThreads = 8;
  constexpr int kRings = 200;
  std::vector<CVemPt> pts;
  std::vector<unsigned long> offsets;
  for (int r = 0; r < kRings; ++r) {
    offsets.push_back(pts.size());
    double x = 3.0 * r;
    pts.insert(pts.end(), {{x, 0}, {x, 2}, {x + 2, 2}, {x + 2, 0}, {x, 0}});
  }
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE(round);
    VemRef<CVemPolygonImpl> polygon(
        new CVemPolygonImpl(pts.data(), pts.size(), offsets.size(), offsets.data(), 0, nullptr, 0.0));
    std::atomic<int> waiting{kThreads};
    std::vector<VemRef<IVemEnvelope>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&, t] {
        --waiting;
        while (waiting > 0) std::this_thread::yield();  // all start reading together
        seen[t] = VemRef<IVemEnvelope>(polygon->getEnvelope());
      });
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
      ASSERT_TRUE(seen[t]);
      EXPECT_EQ(seen[t], seen[0]);
      EXPECT_DOUBLE_EQ(seen[t]->getX(), 0.0);
      EXPECT_DOUBLE_EQ(seen[t]->getWidth(), 3.0 * kRings - 1.0);
      EXPECT_DOUBLE_EQ(seen[t]->getHeight(), 2.0);
    }
  }
}
