// Clipping rings handed over in arrays of their own (VexelShapeClipRingArrays): the rings it
// writes must be, point for point, those of the shape made from the same rings filtered by
// the caller (VexelShapeGeneratePolygon, then VexelShapeClip), on the random polygons the
// clip tests judge by GEOS, with points the filter leaves out and rings it drops; and bad
// arguments and bad rings give the codes the shape calls give, with nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ShapeReadBack.h"
#include "vemtest/RandomPolygons.h"
#include "vexel/Vexel.h"

namespace {

using vemtest::LatticePoint;
using vemtest::LatticeRing;
using vemtest::LatticeShape;

// A ring of the result: its points as x, y pairs and whether it is a hole.
struct OutRing {
  std::vector<double> xy;
  bool hole;
  bool operator==(const OutRing& o) const { return xy == o.xy && hole == o.hole; }
};

// What the room handed to the library gathered; `refuseAt` makes the room for that ring null.
struct Gathered {
  std::vector<OutRing> rings;
  long refuseAt = -1;
};

double* gather(void* context, long numPoints, int hole) {
  auto& g = *static_cast<Gathered*>(context);
  if (static_cast<long>(g.rings.size()) == g.refuseAt) return nullptr;
  g.rings.push_back({std::vector<double>(2 * static_cast<size_t>(numPoints)), hole != 0});
  return g.rings.back().xy.data();
}

// The filter a caller applies before handing a ring to VexelShapeGeneratePolygon, written
// out on its own: points within `step` of the last kept left out, closed by the first.
std::vector<double> filtered(const LatticeRing& ring, double step) {
  std::vector<double> xy;
  if (ring.empty()) return xy;
  LatticePoint last = ring[0];
  xy = {last.x, last.y};
  for (size_t i = 1; i < ring.size(); ++i)
    if (std::fabs(ring[i].x - last.x) > step || std::fabs(ring[i].y - last.y) > step) {
      last = ring[i];
      xy.insert(xy.end(), {last.x, last.y});
    }
  if (last.x != ring[0].x || last.y != ring[0].y) xy.insert(xy.end(), {ring[0].x, ring[0].y});
  return xy;
}

class RingArrayClip : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(VexelCoordRefCreate(&m_ref), VEXEL_SUCCESS);
    ASSERT_EQ(VexelCoordRefSetXYByEnvelope(m_ref, kWorld), VEXEL_SUCCESS);
    ASSERT_EQ(VexelShapeCreate(m_ref, &m_shape), VEXEL_SUCCESS);
    ASSERT_EQ(VexelShapeCreate(m_ref, &m_clipped), VEXEL_SUCCESS);
    double units = 0;
    ASSERT_EQ(VexelCoordRefGetXY(m_ref, nullptr, nullptr, &units), VEXEL_SUCCESS);
    m_step = 1.0 / units;
  }
  void TearDown() override {
    VexelShapeFree(m_shape);
    VexelShapeFree(m_clipped);
    VexelCoordRefFree(m_ref);
  }

  // The new call's code and rings.
  long clipArrays(const std::vector<LatticeRing>& rings, const std::array<double, 4>& rect, Gathered& out) {
    std::vector<const double*> starts;
    std::vector<long> counts;
    for (const LatticeRing& r : rings) {
      starts.push_back(r.empty() ? nullptr : &r[0].x);
      counts.push_back(static_cast<long>(r.size()));
    }
    return VexelShapeClipRingArrays(m_ref, static_cast<long>(rings.size()), starts.data(), counts.data(), m_step,
                                    rect.data(), gather, &out);
  }

  // The shape path's code and rings: filtered by the caller, rings of fewer than four points
  // left out, made into a shape and clipped.
  long clipShape(const std::vector<LatticeRing>& rings, const std::array<double, 4>& rect, std::vector<OutRing>& out) {
    std::vector<double> xy;
    std::vector<long> offsets;
    for (const LatticeRing& r : rings) {
      std::vector<double> kept = filtered(r, m_step);
      if (kept.size() < 8) continue;
      offsets.push_back(static_cast<long>(xy.size() / 2));
      xy.insert(xy.end(), kept.begin(), kept.end());
    }
    long code = VexelShapeGeneratePolygon(static_cast<long>(xy.size() / 2), static_cast<long>(offsets.size()),
                                          offsets.data(), xy.data(), nullptr, nullptr, m_shape);
    if (code == VEXEL_SUCCESS) code = VexelShapeClip(m_shape, rect.data(), m_clipped);
    if (code != VEXEL_SUCCESS) return code;
    for (const auto& polygon : readLatticeShape(m_clipped))
      for (size_t k = 0; k < polygon.size(); ++k) {
        out.push_back({{}, k > 0});
        for (const LatticePoint& p : polygon[k]) out.back().xy.insert(out.back().xy.end(), {p.x, p.y});
      }
    return VEXEL_SUCCESS;
  }

  void expectSameAsShapePath(const std::vector<LatticeRing>& rings, const std::array<double, 4>& rect) {
    Gathered got;
    std::vector<OutRing> want;
    long wantCode = clipShape(rings, rect, want);
    ASSERT_EQ(clipArrays(rings, rect, got), wantCode);
    if (wantCode != VEXEL_SUCCESS) {
      EXPECT_TRUE(got.rings.empty());
      return;
    }
    ASSERT_EQ(got.rings.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) EXPECT_TRUE(got.rings[k] == want[k]) << "ring " << k;
  }

  static constexpr double kWorld[4] = {-10, -10, 60, 60};
  VexelCoordRef m_ref = nullptr;
  VexelShape m_shape = nullptr, m_clipped = nullptr;
  double m_step = 0;
};

}  // namespace

// Random valid polygons, their sides cut into up to 16 pieces, rings turned round or in
// reverse order, with points the filter leaves out (a fraction of a step off the point
// before, or wandering away by less than a step each time) and tiny rings it drops, clipped
// to rectangles on and off the lattice.
TEST_F(RingArrayClip, RandomPolygonsComeBackAsTheirShapesClipped) {
  const char* asked = std::getenv("VEM_RANDOM_CLIP_CASES");
  int cases = asked ? std::atoi(asked) : 1500;
  GEOSContextHandle_t geos = GEOS_init_r();
  for (int seed = 0; seed < cases && !HasFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    vemtest::RandomPolygons random(geos, static_cast<uint32_t>(seed) + 9000000u);
    LatticeShape shape = random.shape();
    std::array<double, 4> rect = random.rectangle(shape);
    std::mt19937 noise(static_cast<uint32_t>(seed));
    auto fraction = [&] { return std::uniform_real_distribution<double>(-0.9, 0.9)(noise); };
    std::vector<LatticeRing> rings;
    int pieces = 1 << (seed % 5);
    for (const auto& polygon : shape)
      for (const LatticeRing& ring : polygon) {
        LatticeRing given;
        for (size_t i = 0; i + 1 < ring.size(); ++i)
          for (int k = 0; k < pieces; ++k) {
            LatticePoint p{ring[i].x + (ring[i + 1].x - ring[i].x) * k / pieces,
                           ring[i].y + (ring[i + 1].y - ring[i].y) * k / pieces};
            given.push_back(p);
            // Points within a step of the one before: left out by the filter, a few in a row
            // wandering off by almost a step each, so that some are kept after all.
            for (int extra = static_cast<int>(noise() % 4); extra > 0; --extra) {
              p = {p.x + fraction() * m_step, p.y + fraction() * m_step};
              given.push_back(p);
            }
          }
        given.push_back(given.front());
        if (seed % 2) std::reverse(given.begin(), given.end());
        rings.push_back(given);
      }
    if (seed % 3 == 0) std::reverse(rings.begin(), rings.end());
    if (seed % 4 == 0) {
      // A ring within a step of one point: the filter keeps its first point alone, so it is left out,
      // wherever it stands, even beyond the grid.
      double x = seed % 8 ? 20.0 : 1e30;
      rings.insert(rings.begin() + static_cast<long>(noise() % (rings.size() + 1)),
                   LatticeRing{{x, 20}, {x + 0.5 * m_step, 20}, {x, 20 + 0.5 * m_step}, {x, 20}});
    }
    expectSameAsShapePath(rings, rect);
    expectSameAsShapePath(rings, {rect[0] - 0.3, rect[1] - 0.45, rect[2] + 0.15, rect[3] + 0.05});
  }
  GEOS_finish_r(geos);
}

// Rings the library refuses give the shape path's codes, and nothing is written; rings the
// filter leaves too short are left out, as the caller filtering them would leave them out.
TEST_F(RingArrayClip, BadAndShortRingsGiveWhatTheShapePathGives) {
  const LatticeRing square = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
  struct Case {
    const char* name;
    std::vector<LatticeRing> rings;
  } cases[] = {
      {"a bow tie", {{{0, 0}, {4, 4}, {4, 0}, {0, 4}, {0, 0}}}},
      {"overlapping shells", {square, {{5, 5}, {5, 15}, {15, 15}, {15, 5}, {5, 5}}}},
      {"a ring beyond the grid", {square, {{1e30, 0}, {1e30, 10}, {2e30, 10}, {1e30, 0}}}},
      {"a ring flat on a line", {square, {{2, 2}, {4, 4}, {6, 6}, {2, 2}}}},
      {"no rings at all", {}},
      {"only empty rings and rings the filter drops", {{}, {{5, 5}, {5, 5}, {5, 5}}}},
      {"a ring the filter leaves with three points, its closing one counted",
       {square, {{2, 2}, {3, 3}, {3, 3 + 1e-8}, {2, 2}}}},
      {"a ring the filter leaves with four points, two of them in one cell", {square, {{2, 2}, {3, 3}, {2, 2 + 1e-8}}}},
      {"a ring closed by its first point after the filter", {square, {{2, 2}, {3, 3}, {3, 2}, {2, 2 + 1e-8}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectSameAsShapePath(c.rings, {-1, -1, 5, 5});
  }
}

TEST_F(RingArrayClip, BadArgumentsGiveCodesAndWriteNothing) {
  const LatticeRing square = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
  const double* ring = &square[0].x;
  const double* nullRing = nullptr;
  long five = 5, minusOne = -1;
  const double rect[4] = {-1, -1, 5, 5};
  const double inverted[4] = {5, -1, -1, 5};
  const double infinite[4] = {-1, -1, std::numeric_limits<double>::infinity(), 5};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Gathered out;
  struct Case {
    const char* name;
    long code, expected;
  } cases[] = {
      {"no grid", VexelShapeClipRingArrays(nullptr, 1, &ring, &five, 0, rect, gather, &out),
       VEXEL_INVALID_COORDREF_OBJECT},
      {"a negative ring count", VexelShapeClipRingArrays(m_ref, -1, &ring, &five, 0, rect, gather, &out),
       VEXEL_INVALID_NUM_PARTS},
      {"no ring list", VexelShapeClipRingArrays(m_ref, 1, nullptr, &five, 0, rect, gather, &out),
       VEXEL_INVALID_POINTER},
      {"no count list", VexelShapeClipRingArrays(m_ref, 1, &ring, nullptr, 0, rect, gather, &out),
       VEXEL_INVALID_POINTER},
      {"a negative point count", VexelShapeClipRingArrays(m_ref, 1, &ring, &minusOne, 0, rect, gather, &out),
       VEXEL_INVALID_PARAM_VALUE},
      {"a null ring with points", VexelShapeClipRingArrays(m_ref, 1, &nullRing, &five, 0, rect, gather, &out),
       VEXEL_INVALID_POINTER},
      {"a negative step", VexelShapeClipRingArrays(m_ref, 1, &ring, &five, -1, rect, gather, &out),
       VEXEL_INVALID_PARAM_VALUE},
      {"a step that is no number", VexelShapeClipRingArrays(m_ref, 1, &ring, &five, nan, rect, gather, &out),
       VEXEL_INVALID_PARAM_VALUE},
      {"no rectangle", VexelShapeClipRingArrays(m_ref, 1, &ring, &five, 0, nullptr, gather, &out),
       VEXEL_INVALID_POINTER},
      {"an inverted rectangle", VexelShapeClipRingArrays(m_ref, 1, &ring, &five, 0, inverted, gather, &out),
       VEXEL_INVALID_ENVELOPE},
      {"an infinite rectangle", VexelShapeClipRingArrays(m_ref, 1, &ring, &five, 0, infinite, gather, &out),
       VEXEL_INVALID_ENVELOPE},
      {"no room", VexelShapeClipRingArrays(m_ref, 1, &ring, &five, 0, rect, nullptr, &out), VEXEL_INVALID_POINTER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.code, c.expected);
  }
  EXPECT_TRUE(out.rings.empty());
}

// Room refused for a ring stops the call with VEXEL_OUT_OF_MEMORY; the rings before it were
// written whole.
TEST_F(RingArrayClip, RefusedRoomStopsTheCall) {
  // A shell with two holes, all three inside the rectangle: three rings to write.
  std::vector<LatticeRing> rings = {{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}},
                                    {{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}},
                                    {{5, 5}, {6, 5}, {6, 6}, {5, 6}, {5, 5}}};
  Gathered all;
  ASSERT_EQ(clipArrays(rings, {-1, -1, 20, 20}, all), VEXEL_SUCCESS);
  ASSERT_EQ(all.rings.size(), 3u);
  EXPECT_FALSE(all.rings[0].hole);
  EXPECT_TRUE(all.rings[1].hole && all.rings[2].hole);
  Gathered refused;
  refused.refuseAt = 2;
  EXPECT_EQ(clipArrays(rings, {-1, -1, 20, 20}, refused), VEXEL_OUT_OF_MEMORY);
  ASSERT_EQ(refused.rings.size(), 2u);
  EXPECT_TRUE(refused.rings[0] == all.rings[0] && refused.rings[1] == all.rings[1]);
}
