// Clipping polygon shapes to rectangles, judged by GEOS: random polygons with holes on a
// lattice, whose edges run along the rectangles and touch them, named cases of rings on
// the border, and crossings whose rounding to the grid would bring rings together must
// come back valid, with the area and the parts and rings of GEOS's own intersection.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "ShapeReadBack.h"
#include "vemtest/GeosPolygonal.h"
#include "vemtest/RandomPolygons.h"
#include "vexel/Vexel.h"

namespace {

using vemtest::GeosGeometry;
using vemtest::LatticeShape;

using vemtest::LatticeRing;

struct Flat {
  std::vector<double> xy;
  std::vector<long> offsets;
};

Flat flatten(const std::vector<LatticeRing>& rings) {
  Flat f;
  for (const auto& ring : rings) {
    f.offsets.push_back(static_cast<long>(f.xy.size() / 2));
    for (const auto& p : ring) f.xy.insert(f.xy.end(), {p.x, p.y});
  }
  return f;
}

std::vector<LatticeRing> ringsOf(const LatticeShape& shape) {
  std::vector<LatticeRing> rings;
  for (const auto& polygon : shape) rings.insert(rings.end(), polygon.begin(), polygon.end());
  return rings;
}

// Every side cut into `pieces` equal parts, a power of two: the new points lie exactly on
// the side and on the grid, so the polygon stays the same while its rings run in long
// chains of segments heading one way.
LatticeShape densified(const LatticeShape& shape, int pieces) {
  LatticeShape dense = shape;
  for (auto& polygon : dense)
    for (auto& ring : polygon) {
      LatticeRing cut;
      for (size_t i = 0; i + 1 < ring.size(); ++i)
        for (int k = 0; k < pieces; ++k)
          cut.push_back({ring[i].x + (ring[i + 1].x - ring[i].x) * k / pieces,
                         ring[i].y + (ring[i + 1].y - ring[i].y) * k / pieces});
      cut.push_back(cut.front());
      ring = cut;
    }
  return dense;
}

// The shape's parts as MULTIPOLYGON text.
std::string shapeWkt(VexelShape s) { return vemtest::latticeShapeWkt(readLatticeShape(s)); }

// How many random cases: VEM_RANDOM_CLIP_CASES overrides the default for a longer run by hand.
int caseCount(int usual) {
  const char* asked = std::getenv("VEM_RANDOM_CLIP_CASES");
  return asked ? std::atoi(asked) : usual;
}

// A grid for the lattice polygons and GEOS to judge the clips: each clip must come back
// valid, with GEOS's area and its count of polygons and rings.
class ClipJudge {
 public:
  // world: the envelope the grid is set by.
  explicit ClipJudge(const double* world) : m_geos(GEOS_init_r()) {
    EXPECT_EQ(VexelCoordRefCreate(&m_ref), VEXEL_SUCCESS);
    EXPECT_EQ(VexelCoordRefSetXYByEnvelope(m_ref, world), VEXEL_SUCCESS);
    EXPECT_EQ(VexelShapeCreate(m_ref, &m_shape), VEXEL_SUCCESS);
    EXPECT_EQ(VexelShapeCreate(m_ref, &m_clipped), VEXEL_SUCCESS);
    EXPECT_EQ(VexelShapeCreate(m_ref, &m_union), VEXEL_SUCCESS);
  }
  ~ClipJudge() {
    VexelShapeFree(m_shape);
    VexelShapeFree(m_clipped);
    VexelShapeFree(m_union);
    VexelCoordRefFree(m_ref);
    GEOS_finish_r(m_geos);
  }
  ClipJudge(const ClipJudge&) = delete;
  ClipJudge& operator=(const ClipJudge&) = delete;

  GEOSContextHandle_t geos() const { return m_geos; }

  // Clips the polygon to the rectangle (min x, min y, max x, max y) and checks the result
  // against GEOS's intersection; `areaSlack` allows for crossings rounded to the grid.
  void expectMatchesGeos(const LatticeShape& polygon, const std::array<double, 4>& rect, double areaSlack) {
    expectRingsMatchGeos(ringsOf(polygon), polygon, rect, areaSlack);
  }

  // The same with the polygon's rings handed to the library as `given` (turned round, in
  // another order); with `throughOverlay`, the shape clipped is the polygon's union with
  // itself, which comes without the proof made on creation.
  void expectRingsMatchGeos(const std::vector<LatticeRing>& given, const LatticeShape& polygon,
                            const std::array<double, 4>& rect, double areaSlack, bool throughOverlay = false) {
    std::string wkt = vemtest::latticeShapeWkt(polygon);
    SCOPED_TRACE(wkt + " clipped to " + std::to_string(rect[0]) + " " + std::to_string(rect[1]) + " " +
                 std::to_string(rect[2]) + " " + std::to_string(rect[3]));
    Flat flat = flatten(given);
    ASSERT_EQ(VexelShapeGeneratePolygon(static_cast<long>(flat.xy.size() / 2), static_cast<long>(flat.offsets.size()),
                                        flat.offsets.data(), flat.xy.data(), nullptr, nullptr, m_shape),
              VEXEL_SUCCESS);
    VexelShape clipped = m_shape;
    if (throughOverlay) {
      ASSERT_EQ(VexelShapeUnion(m_shape, m_shape, m_union), VEXEL_SUCCESS);
      clipped = m_union;
    }
    ASSERT_EQ(VexelShapeClip(clipped, rect.data(), m_clipped), VEXEL_SUCCESS);

    GeosGeometry input = vemtest::geosFromWkt(m_geos, wkt);
    GeosGeometry box(GEOSGeom_createRectangle_r(m_geos, rect[0], rect[1], rect[2], rect[3]), {m_geos});
    GeosGeometry expected(GEOSIntersection_r(m_geos, input.get(), box.get()), {m_geos});
    ASSERT_TRUE(expected);
    double expectedArea = vemtest::geosAreaOf(m_geos, expected.get());
    long parts = 0;
    VexelShapeGetNumParts(m_clipped, &parts, nullptr);
    if (parts == 0) {
      EXPECT_EQ(expectedArea, 0.0);
      return;
    }
    ASSERT_TRUE(VexelShapeIsPolygon(m_clipped));
    std::string clippedWkt = shapeWkt(m_clipped);
    SCOPED_TRACE("gave " + clippedWkt);
    GeosGeometry got = vemtest::geosFromWkt(m_geos, clippedWkt);
    ASSERT_TRUE(got);
    EXPECT_EQ(GEOSisValid_r(m_geos, got.get()), 1);
    EXPECT_NEAR(vemtest::geosAreaOf(m_geos, got.get()), expectedArea, areaSlack * (1 + expectedArea));
    vemtest::PolygonalCounts want = vemtest::polygonalCounts(m_geos, expected.get());
    vemtest::PolygonalCounts have = vemtest::polygonalCounts(m_geos, got.get());
    EXPECT_EQ(have.polygons, want.polygons);
    EXPECT_EQ(have.rings, want.rings);
  }

  // The random polygon and rectangle of one seed.
  void expectSeedMatchesGeos(uint32_t seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    vemtest::RandomPolygons random(m_geos, seed);
    LatticeShape polygon = random.shape();
    expectMatchesGeos(polygon, random.rectangle(polygon), 1e-6);
  }

 private:
  GEOSContextHandle_t m_geos;
  VexelCoordRef m_ref = nullptr;
  VexelShape m_shape = nullptr, m_clipped = nullptr, m_union = nullptr;
};

// 1e7 cells per unit: crossings are rounded by 5e-8 at most.
const double kLatticeWorld[4] = {-10, -10, 60, 60};
// One cell per unit: a rounded crossing moves by up to half a unit.
const double kCoarseWorld[4] = {-2e8, -2e8, 2e8, 2e8};

}  // namespace

TEST(VexelClip, RandomPolygonsWithHolesMatchGeosIntersections) {
  ClipJudge judge(kLatticeWorld);
  int cases = caseCount(2000);
  for (int seed = 0; seed < cases && !::testing::Test::HasFailure(); ++seed)
    judge.expectSeedMatchesGeos(static_cast<uint32_t>(seed));
}

// The library keeps its working lists per thread from one call to the next: threads clipping
// at once, each through lists it has already used for other shapes, must each get what GEOS
// gets.
TEST(VexelClip, ThreadsClippingAtOnceMatchGeosIntersections) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      ClipJudge judge(kLatticeWorld);
      for (int seed = 250 * t; seed < 250 * (t + 1) && !::testing::Test::HasFailure(); ++seed)
        judge.expectSeedMatchesGeos(static_cast<uint32_t>(seed) + 5000000u);
    });
  for (std::thread& thread : threads) thread.join();
}

// Seeds whose rectangles put a hole's vertex on a corner, a hole's side on the border,
// and holes that touch: GEOS's own rectangle clip gets these wrong.
TEST(VexelClip, SeedsWithVerticesAndSidesOnTheBorderMatchGeosIntersections) {
  ClipJudge judge(kLatticeWorld);
  for (uint32_t seed : {2849u, 18771u, 65467u}) judge.expectSeedMatchesGeos(seed);
}

TEST(VexelClip, HolesAndShellsOnTheBorderMatchGeosIntersections) {
  const vemtest::LatticeRing frame = {{-20, -20}, {-20, 20}, {20, 20}, {20, -20}, {-20, -20}};
  struct Case {
    const char* name;
    LatticeShape polygon;  // clockwise shells, counter-clockwise holes
    std::array<double, 4> rect = {0, 0, 10, 10};
  } cases[] = {
      {"the rectangle inside a hole", {{frame, {{-15, -15}, {15, -15}, {15, 15}, {-15, 15}, {-15, -15}}}}},
      {"the rectangle inside the shell", {{frame}}},
      {"a hole the rectangle's size", {{frame, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}}}},
      {"a polygon sharing a side with the border from outside", {{{{-5, 0}, {-5, 10}, {0, 10}, {0, 0}, {-5, 0}}}}},
      {"a polygon touching a corner from outside", {{{{-5, -5}, {-5, 0}, {0, 0}, {0, -5}, {-5, -5}}}}},
      {"a polygon touching a side from outside", {{{{-5, 2}, {-5, 8}, {0, 5}, {-5, 2}}}}},
      {"a hole crossing from side to side", {{frame, {{-5, 3}, {15, 3}, {15, 6}, {-5, 6}, {-5, 3}}}}},
      {"a hole cutting off a piece against the border",
       {{frame, {{-5, 2}, {8, 2}, {8, 8}, {-5, 8}, {-5, 6}, {6, 6}, {6, 4}, {-5, 4}, {-5, 2}}}}},
      {"a hole with a side on the border", {{frame, {{2, 0}, {5, 0}, {5, 3}, {2, 3}, {2, 0}}}}},
      {"a hole with a corner on the rectangle's corner", {{frame, {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}}}},
      {"a hole touching the border at a vertex", {{frame, {{5, 0}, {7, 3}, {3, 3}, {5, 0}}}}},
      {"a hole touching two sides at vertices", {{frame, {{0, 5}, {5, 2}, {10, 5}, {5, 8}, {0, 5}}}}},
      {"a hole touching a side and crossing another", {{frame, {{5, 0}, {12, 4}, {12, 6}, {3, 4}, {5, 0}}}}},
      {"a hole crossing the corner", {{frame, {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}, {-5, -5}}}}},
      {"two holes notching one side",
       {{frame, {{-2, 2}, {3, 2}, {3, 4}, {-2, 4}, {-2, 2}}, {{-2, 6}, {3, 6}, {3, 8}, {-2, 8}, {-2, 6}}}}},
      {"an island in a hole across the border",
       {{frame, {{-5, 2}, {6, 2}, {6, 8}, {-5, 8}, {-5, 2}}}, {{{2, 4}, {2, 6}, {4, 6}, {4, 4}, {2, 4}}}}},
      {"holes inside the rectangle, one in each piece of a split shell",
       {{frame,
         {{-5, 4}, {15, 4}, {15, 5}, {-5, 5}, {-5, 4}},
         {{2, 1}, {3, 1}, {3, 2}, {2, 1}},
         {{2, 7}, {3, 7}, {3, 8}, {2, 7}}}}},
      {"a shell along the border inside", {{{{0, 0}, {0, 10}, {4, 10}, {4, 0}, {0, 0}}}}},
      {"a shell touching the border at a vertex from inside", {{{{2, 2}, {0, 5}, {2, 8}, {6, 5}, {2, 2}}}}},
      {"a shell touching two sides from inside", {{{{0, 5}, {5, 10}, {10, 5}, {5, 0}, {0, 5}}}}},
      {"the rectangle itself", {{{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}}}},
      {"a shell through a corner", {{{{-5, -5}, {-5, 5}, {5, 5}, {5, -5}, {-5, -5}}}}},
      {"a notch from one side reaching round",
       {{{{-10, -10}, {-10, 4}, {5, 4}, {5, 6}, {-10, 6}, {-10, 20}, {20, 20}, {20, -10}, {-10, -10}}}}},
  };
  ClipJudge judge(kLatticeWorld);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    judge.expectMatchesGeos(c.polygon, c.rect, 1e-6);
    // The same rings in long chains: the walk passes whole stretches inside, beyond a side
    // or along the border at once.
    SCOPED_TRACE("every side in 32 pieces");
    judge.expectMatchesGeos(densified(c.polygon, 32), c.rect, 1e-6);
  }
}

// Random polygons with every side cut into up to 128 pieces, so that chains of many
// segments cross the border, run along it and start or end on it; handed over turned round
// or in reverse order (the library turns and orders them back, chains with them), and
// clipped also as an overlay result, whose chains the clip cuts itself. Rectangles off the
// lattice make crossings that are rounded to the grid.
TEST(VexelClip, RandomPolygonsInLongChainsMatchGeosIntersections) {
  ClipJudge judge(kLatticeWorld);
  int cases = caseCount(500);
  for (int seed = 0; seed < cases && !::testing::Test::HasFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    vemtest::RandomPolygons random(judge.geos(), static_cast<uint32_t>(seed) + 3000000u);
    LatticeShape polygon = densified(random.shape(), 2 << (seed % 7));
    std::vector<LatticeRing> given = ringsOf(polygon);
    if (seed % 2 != 0)
      for (LatticeRing& r : given) std::reverse(r.begin(), r.end());
    if (seed % 3 == 0) std::reverse(given.begin(), given.end());
    std::array<double, 4> rect = random.rectangle(polygon);
    std::array<double, 4> offLattice = {rect[0] - 0.3, rect[1] - 0.45, rect[2] + 0.15, rect[3] + 0.05};
    judge.expectRingsMatchGeos(given, polygon, rect, 1e-6);
    judge.expectRingsMatchGeos(given, polygon, offLattice, 1e-6);
    judge.expectRingsMatchGeos(given, polygon, offLattice, 1e-6, true);
  }
}

// On a grid of one cell per unit, the shell's side from (-900, 0) crosses the right side
// at y = 333.4, which rounds to 333: the piece ending there would pass 0.001 below the
// hole's top vertex (-897, 1), which lies 0.0002 below the side, and so cross the hole.
// The clip must not let the rings meet.
TEST(VexelClip, RoundedCrossingsDoNotBringRingsTogether) {
  LatticeShape polygon = {{{{-900, 0}, {4100, 1667}, {4100, -1000}, {-900, -1000}, {-900, 0}},
                           {{-898, -50}, {-880, -50}, {-897, 1}, {-898, -50}}}};
  ClipJudge judge(kCoarseWorld);
  // Rounding moves area by a fraction of a cell per crossing.
  const double slack = 1e-3;
  judge.expectMatchesGeos(polygon, {-1000, -500, 100, 1000}, slack);
  // The same with the hole outside: the rounded crossing alone.
  judge.expectMatchesGeos(polygon, {-850, -500, 100, 1000}, slack);
}
