// geomkit's own buffers of multipoints, polylines and polygons, judged by GEOS: the area
// between our outline and GEOS's buffer of the same input (within what the chords of the
// arcs may cut off), validity, orientation and the number of rings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "GeometryTestUtil.h"
#include "geomkit/CVemMultiPointImpl.h"
#include "geomkit/CVemPolylineImpl.h"
#include "geomkit/VemNativeBuffer.h"
#include "vemtest/GeosPolygonal.h"
#include "vemtest/RandomPolygons.h"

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

// GEOS's buffer of the input at distance r with fine arcs, its holes filled (ours traces
// outer boundaries only).
GeosGeometry filledGeosBuffer(const GEOSGeometry* input, double r) {
  GEOSContextHandle_t geos = testGeos();
  GeosGeometry exact(GEOSBuffer_r(geos, input, r, 64), vemtest::GeosFree{geos});
  if (!exact) return exact;
  std::vector<GEOSGeometry*> shells;
  for (int i = 0; i < GEOSGetNumGeometries_r(geos, exact.get()); ++i) {
    const GEOSGeometry* part = GEOSGetGeometryN_r(geos, exact.get(), i);
    if (GEOSisEmpty_r(geos, part) != 1)
      shells.push_back(
          GEOSGeom_createPolygon_r(geos, GEOSGeom_clone_r(geos, GEOSGetExteriorRing_r(geos, part)), nullptr, 0));
  }
  GeosGeometry shellList(
      GEOSGeom_createCollection_r(geos, GEOS_MULTIPOLYGON, shells.data(), static_cast<unsigned>(shells.size())),
      vemtest::GeosFree{geos});
  return GeosGeometry(GEOSUnaryUnion_r(geos, shellList.get()), vemtest::GeosFree{geos});
}

double areaOf(GEOSGeometry* g) {
  double area = -1;
  if (g) GEOSArea_r(testGeos(), g, &area);
  GEOSGeom_destroy_r(testGeos(), g);
  return area;
}

// Our buffer judged by GEOS's buffers of the same input: valid, clockwise, and lying
// between GEOS's buffer at d - `inward` and its buffer at d + t / 2 and a little more
// (holes filled). Chords cut at most `inward` off the arcs (t for outlines; a circle's
// chords a little more, as its chord count is rounded down).
void expectLikeGeosBuffer(IVemPolygon* ours, const std::string& inputWkt, double d, double t, double inward = -1) {
  ASSERT_TRUE(ours);
  if (inward < 0) inward = t;
  GEOSContextHandle_t geos = testGeos();
  std::string oursWkt = shellsWkt(ours);
  GeosGeometry mine = geosFromWkt(geos, oursWkt), input = geosFromWkt(geos, inputWkt);
  ASSERT_TRUE(mine && input) << oursWkt;
  EXPECT_EQ(GEOSisValid_r(geos, mine.get()), 1) << oursWkt;
  expectRingOrientation(ours);
  // GEOS's 64 chords a quarter circle cut up to d (1 - cos(pi / 256)) off its arcs.
  GeosGeometry inner = filledGeosBuffer(input.get(), d - inward),
               outer = filledGeosBuffer(input.get(), d + t / 2 + 2 * d * (1 - std::cos(M_PI / 256)));
  ASSERT_TRUE(inner && outer);
  double size = areaOf(GEOSGeom_clone_r(geos, outer.get()));
  EXPECT_LE(areaOf(GEOSDifference_r(geos, inner.get(), mine.get())), 1e-9 * size) << oursWkt;
  EXPECT_LE(areaOf(GEOSDifference_r(geos, mine.get(), outer.get())), 1e-9 * size) << oursWkt;
  // Pieces that the band between the two only joins or parts may go either way.
  EXPECT_GE(ours->getPartCount(), vemtest::polygonalCounts(geos, outer.get()).polygons) << oursWkt;
  EXPECT_LE(ours->getPartCount(), vemtest::polygonalCounts(geos, inner.get()).polygons) << oursWkt;
}

// How far a circle's chords cut into it (at most a little more than t, see above).
double circleInward(double d, double t) {
  int chords = std::max(3, static_cast<int>(M_PI / std::acos(1 - t / d)));
  return d * (1 - std::cos(M_PI / chords));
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
      // Nonagons whose left sides lie on one line: the start vertex lies on the other
      // circle, and the trace comes back to the start along that circle.
      {"circles whose sides lie on one line", {{-0.6, 33.47150963701452}, {-0.6, 34.53124404230887}}, 9.5, 0.475, 1},
      // Triangles (t = d / 2): the crossing lies on the segment that closes the first.
      {"overlapping triangles", {{-41, -10.455674336236086}, {-45, -6.407330225852142}}, 4.5, 2.25, 1},
      // Their sides on one line: a crossing added beside a vertex a hair back along it.
      {"triangles whose sides lie on one line", {{-33, 0.8951728298766923}, {-33, -8.87528184142915}}, 16.1, 8.05, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<IVemMultiPoint> points = multipointOf(c.points);
    VemRef<IVemPolygon> b(multiPointBuffer(points.get(), c.d, c.t));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getPartCount(), c.rings);
    expectLikeGeosBuffer(b.get(), multipointWkt(c.points), c.d, c.t, circleInward(c.d, c.t));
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
      {"a path running back along itself", {{{0, 0}, {50, 0}, {20, 0}}}, 4, 0.01},
      {"a path curling into itself", {{{31, 37}, {30, 35}, {33, 35}, {31, 36}}}, 0.3, 0.01},
      // Its end caps equally far left: the walk starts on the first and crosses its own way.
      {"a path whose ends lie one above the other",
       {{{-46.1, 22.030698740441764},
         {-6.4, -21.255951337363634},
         {35.9, 38.70969651375381},
         {-46.1, 40.55827464832139}}},
       9.7,
       0.485},
      {"a closed line running straight through its ends",
       {{{9, 30}, {9, 12}, {7, 9}, {-4, 10}, {9, 32}, {9, 30}}},
       0.3,
       0.01},
      {"a closed line running counter-clockwise", {{{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}}}, 5, 0.01},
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

// A comb of three teeth 5 wide with gaps 5 wide between them, clockwise: a buffer of 1 keeps the
// gaps open, one of 3 closes them.
const Ring kComb = {{0, 0},  {0, 20}, {5, 20},  {5, 5},   {10, 5}, {10, 20}, {15, 20},
                    {15, 5}, {20, 5}, {20, 20}, {25, 20}, {25, 0}, {0, 0}};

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
      {"a comb", {{kComb}}, 1, 0.01},
      {"a comb whose gaps close", {{kComb}}, 3, 0.01},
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

TEST(NativeBuffer, RandomShapesBufferLikeGeos) {
  // Polygons with holes on a small lattice (rings meet at lattice points, circles of equal
  // radius touch), their rings as closed lines, as open lines (the ring without its first
  // point) and their vertices as multipoints.
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    vemtest::RandomPolygons random(testGeos(), seed);
    vemtest::LatticeShape shape = random.shape();
    PolygonParts parts;
    std::vector<Path> rings, openPaths;
    std::vector<CVemPt> vertices;
    for (const vemtest::LatticePolygon& polygon : shape) {
      parts.emplace_back();
      for (const vemtest::LatticeRing& lattice : polygon) {
        Ring ring;
        for (const vemtest::LatticePoint& p : lattice) ring.push_back({p.x, p.y});
        parts.back().push_back(ring);
        rings.push_back(ring);
        openPaths.push_back(Path(ring.begin() + 1, ring.end() - 1));
        vertices.insert(vertices.end(), ring.begin(), ring.end() - 1);
      }
    }
    double d = 0.3 + seed % 7, t = 0.01;
    VemRef<CVemPolygonImpl> polygon = polygonOfParts(parts);
    VemRef<IVemPolygon> fromPolygon(polygonBuffer(polygon.get(), d, t));
    expectLikeGeosBuffer(fromPolygon.get(), partsWkt(parts), d, t);
    VemRef<IVemPolygon> fromLines(polylineBuffer(polylineOf(rings).get(), d, t));
    expectLikeGeosBuffer(fromLines.get(), multilineWkt(rings), d, t);
    VemRef<IVemPolygon> fromOpenLines(polylineBuffer(polylineOf(openPaths).get(), d, t));
    expectLikeGeosBuffer(fromOpenLines.get(), multilineWkt(openPaths), d, t);
    VemRef<IVemPolygon> fromPoints(multiPointBuffer(multipointOf(vertices).get(), d, t));
    expectLikeGeosBuffer(fromPoints.get(), multipointWkt(vertices), d, t, circleInward(d, t));
  }
}

TEST(NativeBuffer, PointsApartGiveOneRingEachAndPointsCloseShareOne) {
  struct Case {
    const char* name;
    double gap;
    int rings;
  } cases[] = {{"100 apart", 100, 2}, {"5 apart", 5, 1}, {"20 apart, touching", 20, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<IVemPolygon> b(multiPointBuffer(multipointOf({{0, 0}, {c.gap, 0}}).get(), 10, 1));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getPartCount(), c.rings);
  }
}

TEST(NativeBuffer, CirclesAreHexagonsAtATenthOfTheirRadius) {
  // k = acos(0.9), six chords from one step clockwise of (x + 10, y); the ring closes with
  // its first point.
  VemRef<IVemPolygon> b(multiPointBuffer(multipointOf({{3, 4}}).get(), 10, 1));
  ASSERT_TRUE(b);
  ASSERT_EQ(b->getPartCount(), 1);
  VemRef<IVemRing> ring(b->getRing(0));
  std::vector<CVemPt> pts = pointsOfGeometry(ring.get());
  ASSERT_EQ(pts.size(), 7u);
  std::vector<CVemPt> want;
  for (int i = 1; i <= 6; ++i) want.push_back({3 + 10 * std::cos(-i * M_PI / 3), 4 + 10 * std::sin(-i * M_PI / 3)});
  // The traced ring starts after the leftmost vertex (x = -7): the fourth of the circle.
  for (size_t i = 0; i < 6; ++i) {
    const CVemPt& w = want[(i + 3) % 6];
    EXPECT_NEAR(pts[i].x, w.x, 1e-9) << i;
    EXPECT_NEAR(pts[i].y, w.y, 1e-9) << i;
  }
  EXPECT_EQ(pts[6].x, pts[0].x);
  EXPECT_EQ(pts[6].y, pts[0].y);
}

TEST(NativeBuffer, SquareCornersGetArcsOfTheToleranceStep) {
  // With d = 1 the corner arcs are quarter circles: t = 0.1 gives a step of 2 acos(0.9),
  // about 0.902, so one point inside each arc; t = 1e-7 puts k above 0.999999, which is
  // taken as 0: a step of pi and no point inside.
  struct Case {
    const char* name;
    double t;
    size_t vertices;
  } cases[] = {{"t = 0.1", 0.1, 12}, {"t = 1e-7", 1e-7, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CVemPolygonImpl> square = polygonOfParts({{{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}}});
    VemRef<IVemPolygon> b(polygonBuffer(square.get(), 1, c.t));
    ASSERT_TRUE(b);
    ASSERT_EQ(b->getPartCount(), 1);
    VemRef<IVemRing> ring(b->getRing(0));
    std::vector<CVemPt> pts = pointsOfGeometry(ring.get());
    ASSERT_EQ(pts.size(), c.vertices + 1);  // closed
    VemRef<IVemEnvelope> box(ring->getEnvelope());
    EXPECT_DOUBLE_EQ(box->getX(), -1);
    EXPECT_DOUBLE_EQ(box->getY(), -1);
    EXPECT_DOUBLE_EQ(box->getWidth(), 12);
    EXPECT_DOUBLE_EQ(box->getHeight(), 12);
    for (const CVemPt& p : pts) {
      // Every vertex lies on the outline at distance 1: on a side or on a corner's arc.
      double dx = std::fmax(std::fmax(-p.x, p.x - 10), 0.0), dy = std::fmax(std::fmax(-p.y, p.y - 10), 0.0);
      EXPECT_NEAR(std::hypot(dx, dy), 1.0, 1e-12) << p.x << " " << p.y;
    }
  }
}

TEST(NativeBuffer, APolygonWithAHoleBuffersToAPolygonWithoutIt) {
  VemRef<CVemPolygonImpl> holed = polygonOfParts(
      {{{{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}}, {{20, 20}, {80, 20}, {80, 80}, {20, 80}, {20, 20}}}});
  VemRef<IVemPolygon> b(polygonBuffer(holed.get(), 5, 0.01));
  ASSERT_TRUE(b);
  ASSERT_EQ(b->getPartCount(), 1);
  VemRef<IVemRing> ring(b->getRing(0));
  EXPECT_FALSE(ring->isInterior());
  // The square grown by 5 with round corners, the hole filled.
  EXPECT_NEAR(polygonArea(b.get()), 110 * 110 - 100 + 25 * M_PI, 0.01 * 4 * 2 * M_PI * 5);
}

TEST(NativeBuffer, AStadiumRoundsBothEndsOfASegment) {
  VemRef<IVemPolygon> b(polylineBuffer(polylineOf({{{0, 0}, {100, 0}}}).get(), 10, 0.1));
  ASSERT_TRUE(b);
  ASSERT_EQ(b->getPartCount(), 1);
  VemRef<IVemRing> ring(b->getRing(0));
  int onSides = 0;
  for (const CVemPt& p : pointsOfGeometry(ring.get())) {
    double along = std::fmin(std::fmax(p.x, 0.0), 100.0);
    EXPECT_NEAR(std::hypot(p.x - along, p.y), 10, 1e-9) << p.x << " " << p.y;
    if (std::fabs(std::fabs(p.y) - 10) < 1e-9 && p.x >= 0 && p.x <= 100) ++onSides;
  }
  EXPECT_EQ(onSides, 4);  // the ends of both straight sides (the ring starts and ends on a cap)
}

TEST(NativeBuffer, NothingToBufferGivesNull) {
  VemRef<IVemMultiPoint> point = multipointOf({{0, 0}});
  VemRef<IVemPolyline> line = polylineOf({{{0, 0}, {10, 0}}});
  VemRef<CVemPolygonImpl> square = polygonOfParts({{{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}}});
  EXPECT_EQ(multiPointBuffer(nullptr, 1, 0.1), nullptr);
  EXPECT_EQ(polylineBuffer(nullptr, 1, 0.1), nullptr);
  EXPECT_EQ(polygonBuffer(nullptr, 1, 0.1), nullptr);
  EXPECT_EQ(multiPointBuffer(multipointOf({}).get(), 1, 0.1), nullptr);
  VemRef<IVemPolyline> noPaths(new CVemPolylineImpl(nullptr, 0, 0, nullptr, 0.0));
  EXPECT_EQ(polylineBuffer(noPaths.get(), 1, 0.1), nullptr);
  // A ring of two points has no outline.
  VemRef<CVemPolygonImpl> sliver = polygonOfParts({{{{0, 0}, {5, 5}, {0, 0}}}});
  EXPECT_EQ(polygonBuffer(sliver.get(), 1, 0.1), nullptr);
  // Distances are positive and the tolerance lies between 0 and 2 d.
  struct Case {
    const char* name;
    double d, t;
  } cases[] = {{"zero distance", 0, 0.1},           {"negative distance", -1, 0.1},  {"zero tolerance", 1, 0},
               {"tolerance of 2 d", 1, 2},          {"negative tolerance", 1, -0.1}, {"no number", NAN, 0.1},
               {"infinite distance", INFINITY, 0.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(multiPointBuffer(point.get(), c.d, c.t), nullptr);
    EXPECT_EQ(polylineBuffer(line.get(), c.d, c.t), nullptr);
    EXPECT_EQ(polygonBuffer(square.get(), c.d, c.t), nullptr);
  }
}

TEST(NativeBuffer, CirclesKeepAnAreaWhateverTheTolerance) {
  // A tolerance of d or more would give one or two chords (no area), one so small that
  // 1 - t / d rounds to 1 infinitely many: at least a triangle, at most the finest step of
  // the outlines' arcs.
  struct Case {
    const char* name;
    double t;
    int minPoints, maxPoints;
  } cases[] = {{"t = 1.5 d", 15, 4, 4}, {"t = d", 10, 4, 4}, {"t rounding away", 1e-20, 2000, 2300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<IVemPolygon> b(multiPointBuffer(multipointOf({{0, 0}}).get(), 10, c.t));
    ASSERT_TRUE(b);
    VemRef<IVemRing> ring(b->getRing(0));
    int n = static_cast<int>(pointsOfGeometry(ring.get()).size());
    EXPECT_GE(n, c.minPoints);
    EXPECT_LE(n, c.maxPoints);
    EXPECT_GT(polygonArea(b.get()), 0);
  }
}

TEST(NativeBuffer, APathThatDoesNotMoveBuffersAsItsPoint) {
  VemRef<IVemPolygon> b(polylineBuffer(polylineOf({{{5, 5}, {5, 5}, {5, 5}}}).get(), 2, 0.01));
  expectLikeGeosBuffer(b.get(), "POINT(5 5)", 2, 0.01, circleInward(2, 0.01));
}

TEST(NativeBuffer, RandomPointSetsAndPathsBufferLikeGeos) {
  // Points anywhere (one set in three on whole numbers, where sides of circles line up),
  // as a multipoint and as one path, at distances from 0.1 to 20 and tolerances from d / 2
  // (triangles for circles) down to d / 20000.
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coordinate(-50, 50);
    int n = 2 + static_cast<int>(random() % 30);
    std::vector<CVemPt> pts;
    for (int i = 0; i < n; ++i) {
      double x = coordinate(random);
      pts.push_back({seed % 3 ? std::round(x) : x, coordinate(random)});
    }
    double d = 0.1 + (random() % 100) / 5.0, t = d * std::pow(10, -static_cast<double>(random() % 5)) / 2;
    {
      SCOPED_TRACE("multipoint");
      VemRef<IVemPolygon> fromPoints(multiPointBuffer(multipointOf(pts).get(), d, t));
      expectLikeGeosBuffer(fromPoints.get(), multipointWkt(pts), d, t, circleInward(d, t));
    }
    SCOPED_TRACE("path");
    VemRef<IVemPolygon> fromPath(polylineBuffer(polylineOf({pts}).get(), d, t));
    expectLikeGeosBuffer(fromPath.get(), multilineWkt({pts}), d, t);
  }
}
