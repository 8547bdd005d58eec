// Clipping polygon shapes to rectangles, judged by GEOS: random polygons with holes on a
// lattice, whose edges run along the rectangles and touch them, must come back valid,
// with the area and the parts and rings of GEOS's own intersection.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "ShapeReadBack.h"
#include "vemtest/GeosPolygonal.h"
#include "vemtest/RandomPolygons.h"
#include "vexel/Vexel.h"

namespace {

using vemtest::GeosGeometry;
using vemtest::LatticeShape;

struct Flat {
  std::vector<double> xy;
  std::vector<long> offsets;
};

Flat flatten(const LatticeShape& shape) {
  Flat f;
  for (const auto& polygon : shape)
    for (const auto& ring : polygon) {
      f.offsets.push_back(static_cast<long>(f.xy.size() / 2));
      for (const auto& p : ring) f.xy.insert(f.xy.end(), {p.x, p.y});
    }
  return f;
}

// The shape's parts as MULTIPOLYGON text.
std::string shapeWkt(VexelShape s) { return vemtest::latticeShapeWkt(readLatticeShape(s)); }

// How many random cases: VEM_RANDOM_CLIP_CASES overrides the default for a longer run by hand.
int caseCount(int usual) {
  const char* asked = std::getenv("VEM_RANDOM_CLIP_CASES");
  return asked ? std::atoi(asked) : usual;
}

}  // namespace

TEST(VexelClip, RandomPolygonsWithHolesMatchGeosIntersections) {
  GEOSContextHandle_t geos = GEOS_init_r();
  VexelCoordRef ref = nullptr;
  ASSERT_EQ(VexelCoordRefCreate(&ref), VEXEL_SUCCESS);
  const double world[4] = {-10, -10, 60, 60};  // 1e7 cells per unit: crossings are rounded by 5e-8 at most
  ASSERT_EQ(VexelCoordRefSetXYByEnvelope(ref, world), VEXEL_SUCCESS);
  VexelShape shape = nullptr, clipped = nullptr;
  ASSERT_EQ(VexelShapeCreate(ref, &shape), VEXEL_SUCCESS);
  ASSERT_EQ(VexelShapeCreate(ref, &clipped), VEXEL_SUCCESS);

  int cases = caseCount(2000);
  for (int seed = 0; seed < cases; ++seed) {
    vemtest::RandomPolygons random(geos, static_cast<uint32_t>(seed));
    LatticeShape polygon = random.shape();
    auto rect = random.rectangle(polygon);
    std::string wkt = vemtest::latticeShapeWkt(polygon);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + wkt + " clipped to " + std::to_string(rect[0]) + " " +
                 std::to_string(rect[1]) + " " + std::to_string(rect[2]) + " " + std::to_string(rect[3]));
    Flat flat = flatten(polygon);
    ASSERT_EQ(VexelShapeGeneratePolygon(static_cast<long>(flat.xy.size() / 2), static_cast<long>(flat.offsets.size()),
                                        flat.offsets.data(), flat.xy.data(), nullptr, nullptr, shape),
              VEXEL_SUCCESS);
    ASSERT_EQ(VexelShapeClip(shape, rect.data(), clipped), VEXEL_SUCCESS);

    GeosGeometry input = vemtest::geosFromWkt(geos, wkt);
    GeosGeometry box(GEOSGeom_createRectangle_r(geos, rect[0], rect[1], rect[2], rect[3]), {geos});
    GeosGeometry expected(GEOSIntersection_r(geos, input.get(), box.get()), {geos});
    ASSERT_TRUE(expected);
    double expectedArea = vemtest::geosAreaOf(geos, expected.get());
    long parts = 0;
    VexelShapeGetNumParts(clipped, &parts, nullptr);
    if (parts == 0) {
      EXPECT_EQ(expectedArea, 0.0);
      continue;
    }
    ASSERT_TRUE(VexelShapeIsPolygon(clipped));
    GeosGeometry got = vemtest::geosFromWkt(geos, shapeWkt(clipped));
    ASSERT_TRUE(got);
    EXPECT_EQ(GEOSisValid_r(geos, got.get()), 1);
    EXPECT_NEAR(vemtest::geosAreaOf(geos, got.get()), expectedArea, 1e-6 * (1 + expectedArea));
    vemtest::PolygonalCounts want = vemtest::polygonalCounts(geos, expected.get());
    vemtest::PolygonalCounts have = vemtest::polygonalCounts(geos, got.get());
    EXPECT_EQ(have.polygons, want.polygons);
    EXPECT_EQ(have.rings, want.rings);
    if (HasFailure()) break;
  }
  VexelShapeFree(shape);
  VexelShapeFree(clipped);
  VexelCoordRefFree(ref);
  GEOS_finish_r(geos);
}
