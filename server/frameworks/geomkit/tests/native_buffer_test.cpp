// geomkit's own buffers of multipoints, polylines and polygons, judged by GEOS: the area
// between our outline and GEOS's buffer of the same input (within what the chords of the
// arcs may cut off), validity, orientation and the number of rings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GeometryTestUtil.h"
#include "geomkit/CVemMultiPointImpl.h"
#include "geomkit/CVemPolylineImpl.h"
#include "geomkit/VemNativeBuffer.h"
#include "vemtest/GeosPolygonal.h"

using vemtest::geosFromWkt;
using vemtest::GeosGeometry;

namespace {

using Path = std::vector<CVemPt>;

VemRef<IVemMultiPoint> multipointOf(std::vector<CVemPt> pts) {
  return VemRef<IVemMultiPoint>(new CVemMultiPointImpl(pts.data(), pts.size(), 0));
}

VemRef<IVemPolyline> polylineOf(const std::vector<Path>& paths) {
  std::vector<CVemPt> pts;
  std::vector<unsigned long> offsets;
  for (const Path& p : paths) {
    offsets.push_back(pts.size());
    pts.insert(pts.end(), p.begin(), p.end());
  }
  return VemRef<IVemPolyline>(new CVemPolylineImpl(pts.data(), pts.size(), offsets.size(), offsets.data(), 0.0));
}

std::string multipointWkt(const std::vector<CVemPt>& pts) {
  std::string wkt = "MULTIPOINT(";
  for (size_t i = 0; i < pts.size(); ++i) wkt += (i ? "," : "") + ringWkt({pts[i]});
  return wkt + ")";
}

std::string multilineWkt(const std::vector<Path>& paths) {
  std::string wkt = "MULTILINESTRING(";
  for (size_t i = 0; i < paths.size(); ++i) wkt += (i ? "," : "") + ringWkt(paths[i]);
  return wkt + ")";
}

// Every ring of the result as one polygon of a multipolygon: the rings are outer
// boundaries that must neither cross nor nest.
std::string shellsWkt(IVemPolygon* polygon) {
  std::string wkt = "MULTIPOLYGON(";
  for (int i = 0; i < polygon->getPartCount(); ++i) {
    VemRef<IVemRing> ring(polygon->getRing(i));
    wkt += (i ? ",((" : "((") + ringWkt(pointsOfGeometry(ring.get())).substr(1) + ")";
  }
  return wkt + ")";
}

// What GEOS says of our buffer against its own buffer of the input at distance d.
void expectLikeGeosBuffer(IVemPolygon* ours, const std::string& inputWkt, double d, double t) {
  ASSERT_TRUE(ours);
  GEOSContextHandle_t geos = testGeos();
  std::string oursWkt = shellsWkt(ours);
  GeosGeometry mine = geosFromWkt(geos, oursWkt), input = geosFromWkt(geos, inputWkt);
  ASSERT_TRUE(mine && input) << oursWkt;
  EXPECT_EQ(GEOSisValid_r(geos, mine.get()), 1) << oursWkt;
  expectRingOrientation(ours);
  // GEOS's buffer with fine arcs stands for the exact one; its holes are filled, since
  // ours traces outer boundaries only.
  GeosGeometry exact(GEOSBuffer_r(geos, input.get(), d, 64), vemtest::GeosFree{geos});
  ASSERT_TRUE(exact);
  std::vector<GEOSGeometry*> shells;
  for (int i = 0; i < GEOSGetNumGeometries_r(geos, exact.get()); ++i) {
    const GEOSGeometry* part = GEOSGetGeometryN_r(geos, exact.get(), i);
    shells.push_back(
        GEOSGeom_createPolygon_r(geos, GEOSGeom_clone_r(geos, GEOSGetExteriorRing_r(geos, part)), nullptr, 0));
  }
  GeosGeometry shellList(
      GEOSGeom_createCollection_r(geos, GEOS_MULTIPOLYGON, shells.data(), static_cast<unsigned>(shells.size())),
      vemtest::GeosFree{geos});
  GeosGeometry outer(GEOSUnaryUnion_r(geos, shellList.get()), vemtest::GeosFree{geos});
  ASSERT_TRUE(outer);
  EXPECT_EQ(ours->getPartCount(), vemtest::polygonalCounts(geos, outer.get()).polygons) << oursWkt;
  double perimeter = 0, area = 0, apart = -1;
  GEOSLength_r(geos, outer.get(), &perimeter);
  GEOSArea_r(geos, outer.get(), &area);
  GeosGeometry difference(GEOSSymDifference_r(geos, mine.get(), outer.get()), vemtest::GeosFree{geos});
  ASSERT_TRUE(difference);
  GEOSArea_r(geos, difference.get(), &apart);
  // Each chord lies within t of its arc: the outlines differ by at most a band of width
  // t along the boundary.
  EXPECT_LE(apart, t * perimeter + 1e-9 * area) << oursWkt;
}

}  // namespace

TEST(NativeBuffer, MultipointsBufferLikeGeos) {
  struct Case {
    const char* name;
    std::vector<CVemPt> points;
    double d, t;
    int rings;
  } cases[] = {
      {"one point", {{5, 5}}, 1, 0.01, 1},
      {"two points 100 apart", {{0, 0}, {100, 0}}, 10, 0.01, 2},
      {"two points 5 apart", {{0, 0}, {5, 0}}, 10, 0.01, 1},
      {"a row that joins", {{0, 0}, {15, 0}, {30, 0}, {45, 3}}, 10, 0.01, 1},
      {"a ring of points round a gap",
       {{0, 0}, {15, 0}, {30, 0}, {30, 15}, {30, 30}, {15, 30}, {0, 30}, {0, 15}},
       9,
       0.01,
       1},
      {"a point inside a ring of points",
       {{15, 15}, {0, 0}, {15, 0}, {30, 0}, {30, 15}, {30, 30}, {15, 30}, {0, 30}, {0, 15}},
       9,
       0.01,
       1},
      {"two clusters", {{0, 0}, {3, 4}, {100, 100}, {104, 97}}, 5, 0.05, 2},
      {"a repeated point", {{1, 1}, {1, 1}, {7, 1}}, 2, 0.01, 2},
      {"coarse arcs", {{0, 0}, {12, 5}}, 10, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<IVemMultiPoint> points = multipointOf(c.points);
    VemRef<IVemPolygon> b(multiPointBuffer(points.get(), c.d, c.t));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getPartCount(), c.rings);
    expectLikeGeosBuffer(b.get(), multipointWkt(c.points), c.d, c.t);
  }
}

TEST(NativeBuffer, PolylinesBufferLikeGeos) {
  struct Case {
    const char* name;
    std::vector<Path> paths;
    double d, t;
  } cases[] = {
      {"two points", {{{0, 0}, {100, 0}}}, 10, 0.01},
      {"a right turn", {{{0, 0}, {0, 50}, {50, 50}}}, 5, 0.01},
      {"a left turn", {{{0, 0}, {0, 50}, {-50, 50}}}, 5, 0.01},
      {"a sharp turn", {{{0, 0}, {50, 50}, {0, 55}}}, 5, 0.01},
      {"a zigzag", {{{0, 0}, {10, 20}, {20, 0}, {30, 20}, {40, 0}}}, 3, 0.01},
      {"a zigzag wider than its teeth", {{{0, 0}, {10, 20}, {20, 0}, {30, 20}, {40, 0}}}, 8, 0.01},
      {"a closed line", {{{0, 0}, {0, 40}, {40, 40}, {40, 0}, {0, 0}}}, 5, 0.01},
      {"a closed line that fills", {{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}}, 6, 0.01},
      {"a line crossing itself", {{{0, 0}, {40, 40}, {40, 0}, {0, 40}}}, 3, 0.01},
      {"a spiral", {{{0, 0}, {30, 0}, {30, 30}, {-10, 30}, {-10, -10}, {40, -10}}}, 2, 0.01},
      {"repeated points", {{{0, 0}, {0, 0}, {20, 0}, {20, 0}, {20, 10}}}, 2, 0.01},
      {"two paths apart", {{{0, 0}, {10, 0}}, {{0, 50}, {10, 50}}}, 3, 0.01},
      {"two paths crossing", {{{0, 0}, {20, 20}}, {{0, 20}, {20, 0}}}, 3, 0.01},
      {"a short segment at a sharp turn", {{{0, 0}, {40, 0}, {41, 1}, {0, 3}}}, 2, 0.01},
      {"coarse arcs", {{{0, 0}, {30, 10}, {60, 0}}}, 10, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<IVemPolyline> line = polylineOf(c.paths);
    VemRef<IVemPolygon> b(polylineBuffer(line.get(), c.d, c.t));
    expectLikeGeosBuffer(b.get(), multilineWkt(c.paths), c.d, c.t);
  }
}

namespace {

Ring box(double x0, double y0, double x1, double y1, bool clockwise = true) {
  if (clockwise) return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

}  // namespace

TEST(NativeBuffer, PolygonsBufferLikeGeos) {
  struct Case {
    const char* name;
    PolygonParts parts;
    double d, t;
  } cases[] = {
      {"a square", {{box(0, 0, 10, 10)}}, 1, 0.01},
      {"a square with a hole", {{box(0, 0, 100, 100), box(20, 20, 80, 80, false)}}, 5, 0.01},
      {"an L with a reflex corner", {{{{0, 0}, {0, 30}, {10, 30}, {10, 10}, {30, 10}, {30, 0}, {0, 0}}}}, 3, 0.01},
      {"an L whose notch fills", {{{{0, 0}, {0, 30}, {10, 30}, {10, 10}, {30, 10}, {30, 0}, {0, 0}}}}, 15, 0.01},
      {"a comb",
       {{{{0, 0},
          {0, 20},
          {5, 20},
          {5, 5},
          {10, 5},
          {10, 20},
          {15, 20},
          {15, 5},
          {20, 5},
          {20, 20},
          {25, 20},
          {25, 0},
          {0, 0}}}},
       1,
       0.01},
      {"a comb whose gaps close",
       {{{{0, 0},
          {0, 20},
          {5, 20},
          {5, 5},
          {10, 5},
          {10, 20},
          {15, 20},
          {15, 5},
          {20, 5},
          {20, 20},
          {25, 20},
          {25, 0},
          {0, 0}}}},
       3,
       0.01},
      {"a narrow inlet",
       {{{{0, 0}, {0, 40}, {19, 40}, {19.5, 2}, {20.5, 2}, {21, 40}, {40, 40}, {40, 0}, {0, 0}}}},
       2,
       0.01},
      {"a star",
       {{{{0, 10}, {4, 4}, {10, 3}, {5, -1}, {7, -8}, {0, -4}, {-7, -8}, {-5, -1}, {-10, 3}, {-4, 4}, {0, 10}}}},
       1,
       0.01},
      {"two squares that join", {{box(0, 0, 10, 10)}, {box(12, 0, 22, 10)}}, 2, 0.01},
      {"two squares apart", {{box(0, 0, 10, 10)}, {box(30, 0, 40, 10)}}, 2, 0.01},
      {"a square inside the buffer of a ring",
       {{box(0, 0, 100, 100), box(10, 10, 90, 90, false)}, {box(40, 40, 60, 60)}},
       2,
       0.01},
      {"a repeated vertex", {{{{0, 0}, {0, 10}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}}}, 1, 0.01},
      {"collinear vertices", {{{{0, 0}, {0, 5}, {0, 10}, {5, 10}, {10, 10}, {10, 0}, {0, 0}}}}, 1, 0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CVemPolygonImpl> polygon = polygonOfParts(c.parts);
    VemRef<IVemPolygon> b(polygonBuffer(polygon.get(), c.d, c.t));
    expectLikeGeosBuffer(b.get(), partsWkt(c.parts), c.d, c.t);
  }
}
