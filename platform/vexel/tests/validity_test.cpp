// Polygon validity on creation: the exact test on the grid settles most shapes without
// GEOS, so its verdicts must be GEOS's own, for named touching and crossing cases and for
// random ring sets full of shared points, shared edges and overlaps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ShapeReadBack.h"
#include "vemtest/GeosPolygonal.h"
#include "vemtest/RandomPolygons.h"
#include "vexel/Vexel.h"

namespace {

using Ring = std::vector<double>;  // x, y pairs, closed

class ValidityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    geos = GEOS_init_r();
    ASSERT_EQ(VexelCoordRefCreate(&ref), VEXEL_SUCCESS);
    const double world[4] = {-10, -10, 60, 60};
    ASSERT_EQ(VexelCoordRefSetXYByEnvelope(ref, world), VEXEL_SUCCESS);
    ASSERT_EQ(VexelShapeCreate(ref, &shape), VEXEL_SUCCESS);
  }
  void TearDown() override {
    VexelShapeFree(shape);
    VexelCoordRefFree(ref);
    GEOS_finish_r(geos);
  }

  long generate(const std::vector<Ring>& rings) {
    std::vector<double> xy;
    std::vector<long> offsets;
    for (const Ring& r : rings) {
      offsets.push_back(static_cast<long>(xy.size() / 2));
      xy.insert(xy.end(), r.begin(), r.end());
    }
    return VexelShapeGeneratePolygon(static_cast<long>(xy.size() / 2), static_cast<long>(offsets.size()),
                                     offsets.data(), xy.data(), nullptr, nullptr, shape);
  }

  // The shape read back as parts of rings.
  vemtest::LatticeShape readBack() { return readLatticeShape(shape); }

  GEOSContextHandle_t geos = nullptr;
  VexelCoordRef ref = nullptr;
  VexelShape shape = nullptr;
};

Ring box(double x0, double y0, double x1, double y1) { return {x0, y0, x0, y1, x1, y1, x1, y0, x0, y0}; }

// The square from cell 0 to cell 2^30 on both axes of the fixture's grid (1e7 cells per
// unit from -45), wound round counter-clockwise `turns` times.
Ring woundSquare(int turns) {
  const double low = -45, high = -45 + 1073741824 / 1e7;
  Ring r;
  for (int t = 0; t < turns; ++t) r.insert(r.end(), {low, low, high, low, high, high, low, high});
  r.insert(r.end(), {low, low});
  return r;
}

// A comb of `teeth` long thin teeth: every tooth's box spans most of the comb, which
// defeats the bounding boxes the exact test relies on.
Ring comb(int teeth) {
  Ring r = {0, 0};
  for (int t = 0; t < teeth; ++t) {
    double y = 2.0 * t / teeth * 20;
    r.insert(r.end(), {40, y, 40, y + 10.0 / teeth, 0.5, y + 10.0 / teeth, 0.5, y + 20.0 / teeth});
  }
  r.insert(r.end(), {0, 20, 0, 0});
  return r;
}

// `count` unit squares stacked up from x = 0, one far to the right, and `extra` rings: most
// chains share one least x, where the exact test's sort of the chains by least x cannot
// spread them over its buckets. In the order given, the far square would end the sweep of
// each stacked square's chains before it reached the extra rings.
std::vector<Ring> stackedSquares(int count, std::vector<Ring> extra) {
  std::vector<Ring> rings;
  for (int k = 0; k < count; ++k) rings.push_back(box(0, 1.2 * k, 1, 1.2 * k + 1));
  rings.push_back(box(50, 0, 51, 1));
  rings.insert(rings.end(), extra.begin(), extra.end());
  return rings;
}

}  // namespace

TEST_F(ValidityTest, TouchesAndCrossingsAreJudgedAsGeosJudgesThem) {
  struct Case {
    const char* name;
    std::vector<Ring> rings;
    long code;
  } cases[] = {
      {"hole touching its shell at a vertex", {box(0, 0, 10, 10), {0, 5, 4, 3, 4, 7, 0, 5}}, VEXEL_SUCCESS},
      {"hole touching its shell inside an edge", {box(0, 0, 10, 10), {5, 0, 7, 4, 3, 4, 5, 0}}, VEXEL_SUCCESS},
      {"two holes touching at a point", {box(0, 0, 10, 10), box(2, 2, 5, 5), box(5, 5, 8, 8)}, VEXEL_SUCCESS},
      {"island in a hole", {box(0, 0, 10, 10), box(2, 2, 8, 8), box(4, 4, 6, 6)}, VEXEL_SUCCESS},
      {"shells touching at a corner", {box(0, 0, 5, 5), box(5, 5, 10, 10)}, VEXEL_SUCCESS},
      {"comb past the exact test's budget", {comb(400)}, VEXEL_SUCCESS},
      {"hole sharing an edge with its shell", {box(0, 0, 10, 10), box(0, 2, 4, 6)}, VEXEL_SELF_INTERSECTING},
      {"hole crossing its shell", {box(0, 0, 10, 10), box(-2, 2, 4, 6)}, VEXEL_OUTER_SHELLS_OVERLAP},
      {"holes sharing an edge", {box(0, 0, 10, 10), box(2, 2, 5, 5), box(5, 2, 8, 5)}, VEXEL_SELF_INTERSECTING},
      {"two holes cutting the shell apart",
       {box(0, 0, 10, 10), {0, 5, 5, 2, 5, 8, 0, 5}, {10, 5, 5, 8, 5, 2, 10, 5}},
       VEXEL_SELF_INTERSECTING},
      {"ring touching itself", {{0, 0, 0, 10, 5, 5, 10, 10, 10, 0, 5, 5, 0, 0}}, VEXEL_SELF_INTERSECTING},
      {"ring running back along itself", {{0, 0, 0, 10, 10, 10, 10, 0, 5, 0, 12, 0, 0, 0}}, VEXEL_SELF_INTERSECTING},
      // Along an axis, running straight back looks like a quarter turn of the heading; the
      // spike touches no segment but the two it lies along.
      {"ring running back along an axis", {{0, 0, 5, 5, 10, 5, 7, 5, 6, 6, 0, 10, 0, 0}}, VEXEL_SELF_INTERSECTING},
      {"ring running back along an axis at its first point",
       {{10, 5, 7, 5, 6, 6, 0, 10, 0, 0, 5, 5, 10, 5}},
       VEXEL_SELF_INTERSECTING},
      {"shells sharing an edge", {box(0, 0, 5, 5), box(5, 0, 10, 5)}, VEXEL_OUTER_SHELLS_OVERLAP},
      // Twice its area is 2^64 grid cells squared, which a sum kept in 64 bits would take
      // for no area at all.
      {"square of 2^30 cells a side wound round eight times", {woundSquare(8)}, VEXEL_SELF_INTERSECTING},
      {"overlapping shells", {box(0, 0, 6, 6), box(4, 4, 10, 10)}, VEXEL_OUTER_SHELLS_OVERLAP},
      {"squares stacked on one least x", stackedSquares(40, {}), VEXEL_SUCCESS},
      {"squares stacked on one least x, two overlapping", stackedSquares(40, {box(0.5, 30.5, 1.5, 31.5)}),
       VEXEL_OUTER_SHELLS_OVERLAP},
      {"squares side by side, two overlapping",
       {box(0, 0, 1, 1), box(2, 0, 3, 1), box(4, 0, 5, 1), box(6, 0, 7, 1), box(6.5, 0.5, 7.5, 1.5)},
       VEXEL_OUTER_SHELLS_OVERLAP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(generate(c.rings), c.code);
  }
}

// The test's working lists are kept per thread from one shape to the next, and freed once a
// shape has made them large: neither may leave anything behind for the next shape.
TEST_F(ValidityTest, ListsKeptFromALargeShapeDoNotCarryOverToTheNext) {
  Ring circle;
  const int points = 100000;
  for (int i = 0; i < points; ++i) {
    double a = -2.0 * M_PI * i / points;
    circle.insert(circle.end(), {25 + 30 * std::cos(a), 25 + 30 * std::sin(a)});
  }
  circle.insert(circle.end(), {circle[0], circle[1]});
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_EQ(generate({circle}), VEXEL_SUCCESS);
    EXPECT_EQ(generate({box(0, 0, 6, 6), box(4, 4, 10, 10)}), VEXEL_OUTER_SHELLS_OVERLAP);
    ASSERT_EQ(generate({box(0, 0, 10, 10), box(2, 2, 8, 8)}), VEXEL_SUCCESS);
    vemtest::LatticeShape back = readBack();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].size(), 2u);
  }
}

TEST_F(ValidityTest, RandomRingSetsAreAcceptedOnlyWhenGeosFindsThemValid) {
  const char* asked = std::getenv("VEM_RANDOM_CLIP_CASES");
  int cases = asked ? std::atoi(asked) : 2000;
  int accepted = 0;
  for (int seed = 0; seed < cases; ++seed) {
    vemtest::RandomPolygons random(geos, static_cast<uint32_t>(seed) + 1000000u, 16);
    // The rings of a valid shape, some of another laid over them, and one vertex moved
    // onto a vertex of another ring: shared points, shared edges, crossings and overlaps.
    std::vector<vemtest::LatticeRing> rings;
    for (const auto& polygon : random.shape()) rings.insert(rings.end(), polygon.begin(), polygon.end());
    for (const auto& polygon : random.shape())
      if (random.pick(2)) rings.push_back(polygon.front());
    if (rings.size() > 1 && random.pick(2)) {
      auto& moved = rings[random.pick(static_cast<int>(rings.size()))];
      const auto& other = rings[random.pick(static_cast<int>(rings.size()))];
      size_t at = random.pick(static_cast<int>(moved.size()) - 1);
      moved[at] = other[random.pick(static_cast<int>(other.size()))];
      if (at == 0) moved.back() = moved.front();
    }
    std::vector<Ring> flat;
    std::string wkt;
    for (const auto& r : rings) {
      flat.emplace_back();
      for (const auto& p : r) flat.back().insert(flat.back().end(), {p.x, p.y});
      wkt += vemtest::latticeRingWkt(r);
    }
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + wkt);
    if (generate(flat) != VEXEL_SUCCESS) continue;
    ++accepted;
    vemtest::LatticeShape back = readBack();
    vemtest::GeosGeometry g = vemtest::geosFromWkt(geos, vemtest::latticeShapeWkt(back));
    ASSERT_TRUE(g);
    EXPECT_EQ(GEOSisValid_r(geos, g.get()), 1);
    size_t ringsBack = 0;
    for (const auto& polygon : back) ringsBack += polygon.size();
    EXPECT_EQ(ringsBack, rings.size());  // no ring dropped on the way
    if (HasFailure()) break;
  }
  EXPECT_GT(accepted, cases / 10);
}
