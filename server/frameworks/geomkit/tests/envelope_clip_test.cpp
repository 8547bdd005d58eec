// A polygon clipped to an envelope (CVemPolygonImpl::clip) hands its rings' arrays to the
// shape library and takes the result's rings back in place; it must give, ring for ring and
// point for point, with the same holes, what the general path gives: the polygon converted
// into a shape, clipped, and converted back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "GeometryTestUtil.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemEnvelopeImpl.h"
#include "geomkit/VemShapeBridge.h"
#include "vemtest/RandomPolygons.h"
#include "vexel/Vexel.h"

namespace {

VemRef<CVemPolygonImpl> polygonOf(const std::vector<std::vector<CVemPt>>& rings) {
  std::vector<CVemPt> pts;
  std::vector<unsigned long> parts;
  for (const auto& r : rings) {
    parts.push_back(pts.size());
    pts.insert(pts.end(), r.begin(), r.end());
  }
  return VemRef<CVemPolygonImpl>(
      new CVemPolygonImpl(pts.data(), pts.size(), parts.size(), parts.data(), 0, nullptr, 0.0));
}

VemRef<CVemEnvelopeImpl> envelopeOf(const std::array<double, 4>& rect) {
  VemRef<CVemEnvelopeImpl> e(new CVemEnvelopeImpl);
  e->setX(rect[0]);
  e->setY(rect[1]);
  e->setWidth(rect[2] - rect[0]);
  e->setHeight(rect[3] - rect[1]);
  return e;
}

// The grid the clip works on and its step, in coordinate units.
double gridStep(IVemPolygon* polygon, IVemEnvelope* envelope) {
  VemRef<IVemEnvelope> own(polygon->getEnvelope());
  std::array<double, 4> world = envelopeUnion(envelope, own.get());
  VexelCoordRef ref = nullptr;
  double units = 0;
  VexelCoordRefCreate(&ref);
  VexelCoordRefSetXYByEnvelope(ref, world.data());
  VexelCoordRefGetXY(ref, nullptr, nullptr, &units);
  VexelCoordRefFree(ref);
  return 1.0 / units;
}

// The general path: the polygon as a shape on the grid for both, clipped, converted back.
VemRef<IVemGeometry> clippedThroughShape(IVemPolygon* polygon, IVemEnvelope* envelope) {
  VemRef<IVemEnvelope> own(polygon->getEnvelope());
  std::array<double, 4> world = envelopeUnion(envelope, own.get());
  const double box[4] = {envelope->getX(), envelope->getY(), envelope->getX() + envelope->getWidth(),
                         envelope->getY() + envelope->getHeight()};
  VexelCoordRef ref = nullptr;
  VexelShape shape = nullptr, clipped = nullptr;
  VexelCoordRefCreate(&ref);
  VexelCoordRefSetXYByEnvelope(ref, world.data());
  VexelShapeCreate(ref, &shape);
  VexelShapeCreate(ref, &clipped);
  VemRef<IVemGeometry> result;
  if (ConvertToVexelShape(polygon, shape) == VEXEL_SUCCESS && VexelShapeClip(shape, box, clipped) == VEXEL_SUCCESS)
    result.reset(ConvertFromVexelShape(clipped));
  VexelShapeFree(clipped);
  VexelShapeFree(shape);
  VexelCoordRefFree(ref);
  return result;
}

// Both paths give the same rings, points and holes, or both nothing.
void expectSameAsShapePath(IVemPolygon* polygon, IVemEnvelope* envelope) {
  VemRef<IVemGeometry> want = clippedThroughShape(polygon, envelope);
  VemRef<IVemGeometry> got(polygon->clip(envelope));
  ASSERT_EQ(!got, !want);
  if (!want) return;
  VemRef<IVemPolygon> a = VemRef<IVemPolygon>::query(got.get(), IID_IVemPolygon);
  VemRef<IVemPolygon> b = VemRef<IVemPolygon>::query(want.get(), IID_IVemPolygon);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->getPartCount(), b->getPartCount());
  for (int k = 0; k < a->getPartCount(); ++k) {
    SCOPED_TRACE("ring " + std::to_string(k));
    VemRef<IVemRing> ra(a->getRing(k)), rb(b->getRing(k));
    EXPECT_EQ(ra->isInterior(), rb->isInterior());
    VemRef<IVemPointCollection> pa(ra->getPoints()), pb(rb->getPoints());
    ASSERT_EQ(pa->getCount(), pb->getCount());
    for (int i = 0; i < pa->getCount(); ++i) {
      double ax, ay, bx, by;
      pa->getXY(i, ax, ay);
      pb->getXY(i, bx, by);
      ASSERT_TRUE(ax == bx && ay == by) << "point " << i << ": " << ax << " " << ay << " against " << bx << " " << by;
    }
  }
}

// A random valid polygon with holes (rings turned round or in reverse order now and then),
// with points within a grid step of the one before, which both paths leave out, clipped to
// a rectangle on or off its lattice.
void expectSeedSameAsShapePath(GEOSContextHandle_t geos, uint32_t seed) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  vemtest::RandomPolygons random(geos, seed, seed % 2 ? 40 : 12);
  vemtest::LatticeShape shape = random.shape();
  std::array<double, 4> rect = random.rectangle(shape);
  if (seed % 3 == 1) rect = {rect[0] - 0.3, rect[1] - 0.45, rect[2] + 0.15, rect[3] + 0.05};
  VemRef<CVemEnvelopeImpl> envelope = envelopeOf(rect);
  std::vector<std::vector<CVemPt>> rings;
  for (const auto& polygon : shape)
    for (const auto& ring : polygon) {
      rings.emplace_back();
      for (const auto& p : ring) rings.back().emplace_back(p.x, p.y);
    }
  double step = gridStep(polygonOf(rings).get(), envelope.get());
  std::mt19937 noise(seed);
  std::uniform_real_distribution<double> fraction(-0.9, 0.9);
  for (auto& ring : rings) {
    std::vector<CVemPt> given;
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
      given.push_back(ring[i]);
      for (int extra = static_cast<int>(noise() % 3); extra > 0; --extra)
        given.emplace_back(given.back().x + fraction(noise) * step, given.back().y + fraction(noise) * step);
    }
    given.push_back(given.front());
    if (seed % 2) std::reverse(given.begin(), given.end());
    ring = given;
  }
  if (seed % 5 == 0) std::reverse(rings.begin(), rings.end());
  expectSameAsShapePath(polygonOf(rings).get(), envelope.get());
}

}  // namespace

TEST(EnvelopeClip, RandomPolygonsGiveWhatTheShapePathGives) {
  const char* asked = std::getenv("VEM_RANDOM_CLIP_CASES");
  int cases = asked ? std::atoi(asked) : 1000;
  for (int seed = 0; seed < cases && !::testing::Test::HasFailure(); ++seed)
    expectSeedSameAsShapePath(testGeos(), static_cast<uint32_t>(seed) + 11000000u);
}

// Each thread keeps the lists of its calls: threads clipping at once, each through lists it
// has used for other polygons, must each get what the shape path gives.
TEST(EnvelopeClip, ThreadsClippingAtOnceGiveWhatTheShapePathGives) {
  std::vector<std::thread> threads;
  for (uint32_t t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      GEOSContextHandle_t geos = GEOS_init_r();
      for (uint32_t seed = 150 * t; seed < 150 * (t + 1) && !::testing::Test::HasFailure(); ++seed)
        expectSeedSameAsShapePath(geos, seed + 12000000u);
      GEOS_finish_r(geos);
    });
  for (std::thread& thread : threads) thread.join();
}

// Rings the library cannot take as one polygon go the general way (overlapping shells are
// united ring by ring); rings the filter leaves too short are left out wherever they stand.
TEST(EnvelopeClip, RingsTheLibraryRefusesGiveWhatTheShapePathGives) {
  const std::vector<CVemPt> square = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
  const std::vector<CVemPt> hole = {{2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}};
  struct Case {
    const char* name;
    std::vector<std::vector<CVemPt>> rings;
  } cases[] = {
      {"overlapping shells", {square, {{5, 5}, {5, 15}, {15, 15}, {15, 5}, {5, 5}}}},
      {"a shell and a hole crossing it", {square, {{8, 8}, {12, 8}, {12, 9}, {8, 9}, {8, 8}}}},
      {"a bow tie", {{{0, 0}, {4, 4}, {4, 0}, {0, 4}, {0, 0}}}},
      {"a ring of one point first", {{{3, 3}, {3, 3}, {3, 3}}, square, hole}},
      {"a ring of two points last", {square, hole, {{3, 3}, {6, 6}, {3, 3}}}},
      {"an empty ring between", {square, {}, hole}},
      {"holes touching at a vertex", {square, hole, {{4, 4}, {6, 4}, {6, 6}, {4, 6}, {4, 4}}}},
  };
  VemRef<CVemEnvelopeImpl> envelope = envelopeOf({-1, -1, 3, 7});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectSameAsShapePath(polygonOf(c.rings).get(), envelope.get());
  }
}
