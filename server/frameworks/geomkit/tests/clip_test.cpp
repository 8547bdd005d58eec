// Rectangle clipping of rings and polygons, checked against GEOS's intersections: areas,
// validity, and the polygons and rings left.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "GeometryTestUtil.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemClipRegion.h"
#include "geomkit/CVemClipShape.h"
#include "vemtest/GeosPolygonal.h"
#include "vemtest/Geosop.h"
#include "vemtest/RandomPolygons.h"

using vemtest::geosop;

namespace {

VemRef<CVemPolygonImpl> polygonOf(std::vector<std::vector<CVemPt>> rings) {
  std::vector<CVemPt> pts;
  std::vector<unsigned long> parts;
  for (auto& r : rings) {
    parts.push_back(pts.size());
    pts.insert(pts.end(), r.begin(), r.end());
  }
  return VemRef<CVemPolygonImpl>(
      new CVemPolygonImpl(pts.data(), pts.size(), parts.size(), parts.data(), 0, nullptr, 0.0));
}

double signedArea(IVemPolygon* polygon) {
  double x, y, area;
  polygon->getCentroid(x, y, area);
  return area;
}

std::string rectWkt(double x0, double y0, double x1, double y1) {
  return "POLYGON(" + ringWkt({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}}) + ")";
}

// A clockwise star of n points around (cx, cy), alternating radii r and r / 2.
std::vector<CVemPt> star(double cx, double cy, double r, int n) {
  std::vector<CVemPt> pts;
  for (int i = 0; i < n; ++i) {
    double a = -2.0 * M_PI * i / n;
    double radius = i % 2 ? r / 2 : r;
    pts.emplace_back(cx + radius * std::cos(a), cy + radius * std::sin(a));
  }
  pts.push_back(pts.front());
  return pts;
}

}  // namespace

TEST(ClipRegion, ArgumentOrderAndOutcodes) {
  CVemClipRegion region(0, 10, 20, 30);
  EXPECT_EQ(region.getMinY(), 20);
  EXPECT_EQ(region.getMaxX(), 10);
  EXPECT_EQ(region.OutCode(CVemPt(5, 25)), 0);
  EXPECT_EQ(region.OutCode(CVemPt(0, 30)), 0);  // bounds are inside
  EXPECT_EQ(region.OutCode(CVemPt(-1, 19)), 1 | 4);
  EXPECT_EQ(region.OutCode(CVemPt(11, 31)), 2 | 8);
  CVemPt out;
  int edge = -1;
  ASSERT_EQ(region.clip(CVemPt(-5, 25), region.OutCode(CVemPt(-5, 25)), CVemPt(5, 25), out, edge), 1);
  EXPECT_EQ(edge, 0);
  EXPECT_DOUBLE_EQ(out.x, 0);
  // Off the corner: crossing the line x = 0 outside the y bounds, then nothing.
  EXPECT_EQ(region.clip(CVemPt(-5, 40), region.OutCode(CVemPt(-5, 40)), CVemPt(1, 45), out, edge), 0);
}

TEST(ClipRegion, SquareOverTheCornerGivesTheClockwiseQuarter) {
  VemRef<CVemPolygonImpl> square = polygonOf({{{-5, -5}, {-5, 5}, {5, 5}, {5, -5}, {-5, -5}}});
  CVemClipRegion region(0, 10, 0, 10);
  VemRef<IVemPolygon> clipped(region.clip(square.get()));
  ASSERT_TRUE(clipped);
  ASSERT_EQ(clipped->getPartCount(), 1);
  VemRef<IVemRing> ring(clipped->getRing(0));
  std::vector<CVemPt> pts = pointsOfGeometry(ring.get());
  expectPoints(pts, {{0, 5}, {5, 5}, {5, 0}, {0, 0}, {0, 5}});
  EXPECT_EQ(geosIsCCW(pts), 0);
  EXPECT_FALSE(ring->isInterior());
  EXPECT_DOUBLE_EQ(signedArea(clipped.get()), 25);
}

TEST(ClipRegion, RingsInsideOutsideAndAround) {
  CVemClipRegion region(0, 10, 0, 10);
  struct Case {
    const char* name;
    std::vector<CVemPt> ring;
    bool kept;
    std::vector<CVemPt> expected;
  } cases[] = {
      {"inside: kept as it is", {{2, 2}, {2, 4}, {5, 4}, {2, 2}}, true, {{2, 2}, {2, 4}, {5, 4}, {2, 2}}},
      {"outside: vanishes", {{20, 20}, {20, 30}, {30, 30}, {20, 20}}, false, {}},
      {"along an outer edge: vanishes", {{-5, 0}, {-5, 10}, {-1, 10}, {-5, 0}}, false, {}},
      {"around the rectangle: the rectangle",
       {{-5, -5}, {-5, 20}, {20, 20}, {20, -5}, {-5, -5}},
       true,
       {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CVemRingImpl> ring(new CVemRingImpl(c.ring.data(), c.ring.size(), 0));
    VemRef<CVemRingCollectionImpl> rings(region.clip(ring.get()));
    ASSERT_EQ(static_cast<bool>(rings), c.kept);
    if (!c.kept) continue;
    ASSERT_EQ(rings->getCount(), 1);
    VemRef<IVemRing> piece(rings->get(0));
    expectPoints(pointsOfGeometry(piece.get()), c.expected);
  }
  EXPECT_EQ(region.clip(static_cast<IVemRing*>(nullptr)), nullptr);
  EXPECT_EQ(region.clip(static_cast<IVemPolygon*>(nullptr)), nullptr);
  EXPECT_EQ(region.clipPolygon(static_cast<CVemPt*>(nullptr), 0, 0), nullptr);
}

TEST(ClipRegion, HolesStayHoles) {
  VemRef<CVemPolygonImpl> polygon =
      polygonOf({{{-5, -5}, {-5, 15}, {15, 15}, {15, -5}}, {{2, 2}, {6, 2}, {6, 6}, {2, 6}}});
  CVemClipRegion region(0, 10, 0, 10);
  VemRef<IVemPolygon> clipped(region.clip(polygon.get()));
  ASSERT_TRUE(clipped);
  ASSERT_EQ(clipped->getPartCount(), 2);
  VemRef<IVemRing> hole(clipped->getRing(1));
  EXPECT_TRUE(hole->isInterior());
  EXPECT_DOUBLE_EQ(signedArea(clipped.get()), 100 - 16);

  // A hole cut by the rectangle's border is no hole of what is left but a notch in its
  // outline: the hole's piece is walked with the border, clockwise.
  VemRef<CVemPolygonImpl> cut =
      polygonOf({{{-5, -5}, {-5, 15}, {15, 15}, {15, -5}}, {{-2, 2}, {3, 2}, {3, 6}, {-2, 6}}});
  VemRef<IVemPolygon> cutClipped(region.clip(cut.get()));
  ASSERT_TRUE(cutClipped);
  ASSERT_EQ(cutClipped->getPartCount(), 1);
  VemRef<IVemRing> notched(cutClipped->getRing(0));
  EXPECT_FALSE(notched->isInterior());
  expectPoints(pointsOfGeometry(notched.get()),
               {{0, 2}, {3, 2}, {3, 6}, {0, 6}, {0, 10}, {10, 10}, {10, 0}, {0, 0}, {0, 2}});
  EXPECT_DOUBLE_EQ(signedArea(cutClipped.get()), 100 - 12);
}

TEST(ClipRegion, AreasMatchGeosIntersections) {
  struct Case {
    const char* name;
    std::vector<CVemPt> ring;
    double rect[4];
  } cases[] = {
      {"star over one side", star(0, 0, 10, 16), {-20, -20, 4, 20}},
      {"star over a corner", star(0, 0, 10, 24), {2, 3, 30, 30}},
      {"star inside a small window", star(0, 0, 10, 12), {-3, -3, 3, 3}},
      {"concave U across the window",
       {{0, 0}, {0, 10}, {3, 10}, {3, 3}, {7, 3}, {7, 10}, {10, 10}, {10, 0}, {0, 0}},
       {-1, 5, 11, 8}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CVemPolygonImpl> polygon = polygonOf({c.ring});
    CVemClipRegion region(c.rect[0], c.rect[2], c.rect[1], c.rect[3]);
    VemRef<IVemPolygon> clipped(region.clip(polygon.get()));
    ASSERT_TRUE(clipped);
    double expected =
        geosIntersectionArea("POLYGON(" + ringWkt(c.ring) + ")", rectWkt(c.rect[0], c.rect[1], c.rect[2], c.rect[3]));
    EXPECT_NEAR(signedArea(clipped.get()), expected, 1e-9 * (1 + expected));
    EXPECT_NEAR(geosArea(polygonRingsWkt(clipped.get())), expected, 1e-9 * (1 + expected));
    for (int i = 0; i < clipped->getPartCount(); ++i) {
      VemRef<IVemRing> piece(clipped->getRing(i));
      EXPECT_EQ(geosIsCCW(pointsOfGeometry(piece.get())), 0) << "ring " << i << " must run clockwise";
    }
  }
}

TEST(ClipRegion, ConcaveRingSplitsIntoSeparateRings) {
  // The U cut by a horizontal band leaves its two legs.
  VemRef<CVemPolygonImpl> u =
      polygonOf({{{0, 0}, {0, 10}, {3, 10}, {3, 3}, {7, 3}, {7, 10}, {10, 10}, {10, 0}, {0, 0}}});
  CVemClipRegion region(-1, 11, 5, 8);
  VemRef<IVemPolygon> clipped(region.clip(u.get()));
  ASSERT_TRUE(clipped);
  EXPECT_EQ(clipped->getPartCount(), 2);
  EXPECT_DOUBLE_EQ(signedArea(clipped.get()), 2 * 3 * 3);
}

TEST(ClipRegion, PointInRing) {
  std::vector<CVemPt> square = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
  EXPECT_EQ(isInside(square.data(), 5, CVemPt(5, 5)), 1);
  EXPECT_EQ(isInside(square.data(), 5, CVemPt(15, 5)), 0);
  EXPECT_EQ(isInside(square.data(), 5, CVemPt(5, -1)), 0);
}

TEST(ClipRegion, HolesNotchesTouchesAndRepeatedPointsMatchGeosIntersections) {
  const std::vector<CVemPt> frame = {{-20, -20}, {-20, 20}, {20, 20}, {20, -20}, {-20, -20}};
  struct Case {
    const char* name;
    std::vector<std::vector<CVemPt>> rings;  // a clockwise shell, then counter-clockwise holes
    double rect[4] = {0, 0, 10, 10};         // min x, min y, max x, max y
  } cases[] = {
      // The shell crosses only the left edge: leaving the last crossing, the border must
      // be followed all the way round to the first.
      {"notch from one side",
       {{{-10, -10}, {-10, 4}, {5, 4}, {5, 6}, {-10, 6}, {-10, 20}, {20, 20}, {20, -10}, {-10, -10}}}},
      {"hole over a corner", {frame, {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}, {-5, -5}}}},
      {"hole across the window", {frame, {{-5, 2}, {15, 2}, {15, 5}, {-5, 5}, {-5, 2}}}},
      {"hole into one side", {frame, {{-5, 2}, {5, 2}, {5, 5}, {-5, 5}, {-5, 2}}}},
      // A repeated vertex makes a zero-length segment that the walk skips.
      {"inside with a repeated point", {{{2, 2}, {2, 4}, {2, 4}, {5, 4}, {2, 2}}}},
      {"hole inside with a repeated point", {frame, {{2, 2}, {5, 2}, {5, 2}, {5, 4}, {2, 2}}}},
      // Rings touching the border at a vertex from outside enter and leave at one point.
      {"shell around the window touching its side",
       {{{-10, -10}, {-10, 4}, {0, 5}, {-10, 6}, {-10, 20}, {20, 20}, {20, -10}, {-10, -10}}}},
      {"hole touching the side from outside", {frame, {{-5, 2}, {0, 5}, {-5, 8}, {-5, 2}}}},
      {"shell around the window touching a corner where it starts",
       {{{25, 0}, {13, -5}, {25, -23}, {-19, -26}, {-27, 17}, {4, 39}, {26, 24}, {33, 13}, {25, 0}}},
       {23, 0, 25, 11}},
      {"shell around the window touching the corner the inside test used to take",
       {{{37, 0}, {11, -26}, {0, -30}, {-8, -20}, {-19, -19}, {-16, 0}, {-27, 27}, {-13, 32}, {19, 8}, {37, 0}}},
       {-8, -20, 11, -3}},
      {"shell passing through a border vertex into the window",
       {{{28, 0}, {34, -14}, {20, -20}, {12, -30}, {-15, -37}, {-39, 0}, {-9, 22}, {28, 0}}},
       {-10, -28, 20, -8}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CVemPolygonImpl> polygon = polygonOf(c.rings);
    std::string wkt = "POLYGON(";
    for (size_t i = 0; i < c.rings.size(); ++i) wkt += (i ? "," : "") + ringWkt(c.rings[i]);
    wkt += ")";
    double expected = geosIntersectionArea(wkt, rectWkt(c.rect[0], c.rect[1], c.rect[2], c.rect[3]));
    ASSERT_GE(expected, 0);  // -1 when GEOS cannot read the polygon
    CVemClipRegion region(c.rect[0], c.rect[2], c.rect[1], c.rect[3]);
    VemRef<IVemPolygon> clipped(region.clip(polygon.get()));
    ASSERT_TRUE(clipped);
    EXPECT_NEAR(signedArea(clipped.get()), expected, 1e-9);
    // Holes come back counter-clockwise and marked interior, shells clockwise.
    expectRingOrientation(clipped.get());
  }

  // A ring outside that only touches the border at a vertex leaves nothing.
  VemRef<CVemPolygonImpl> touching = polygonOf({{{-10, 0}, {-10, 10}, {0, 5}, {-10, 0}}});
  CVemClipRegion region(0, 10, 0, 10);
  EXPECT_FALSE(VemRef<IVemPolygon>(region.clip(touching.get())));
}

TEST(ClipRegion, HolesReachingTheBorderJoinTheOutline) {
  const std::vector<CVemPt> frame = {{-20, -20}, {-20, 20}, {20, 20}, {20, -20}, {-20, -20}};
  struct Case {
    const char* name;
    std::vector<std::vector<CVemPt>> rings;  // clockwise shells, counter-clockwise holes
    int shells, holes;                       // no shell: nothing left, the clip gives null
    double area;
  } cases[] = {
      {"the rectangle inside a hole", {frame, {{-15, -15}, {15, -15}, {15, 15}, {-15, 15}, {-15, -15}}}, 0, 0, 0},
      {"a hole the rectangle's size", {frame, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}}, 0, 0, 0},
      {"a polygon sharing a side with the border from outside",
       {{{-5, 0}, {-5, 10}, {0, 10}, {0, 0}, {-5, 0}}},
       0,
       0,
       0},
      {"a polygon touching a corner from outside", {{{-5, -5}, {-5, 0}, {0, 0}, {0, -5}, {-5, -5}}}, 0, 0, 0},
      {"a polygon running along the border outside", {{{-5, 2}, {-5, 8}, {0, 8}, {0, 2}, {-5, 2}}}, 0, 0, 0},
      {"a hole crossing from side to side", {frame, {{-5, 3}, {15, 3}, {15, 6}, {-5, 6}, {-5, 3}}}, 2, 0, 70},
      // A C-shaped hole opening to the left cuts off the rectangle's part in its mouth.
      {"a hole cutting off a piece against the border",
       {frame, {{-5, 2}, {8, 2}, {8, 8}, {-5, 8}, {-5, 6}, {6, 6}, {6, 4}, {-5, 4}, {-5, 2}}},
       2,
       0,
       64},
      {"a hole with a side on the border", {frame, {{2, 0}, {5, 0}, {5, 3}, {2, 3}, {2, 0}}}, 1, 0, 91},
      {"a hole with a corner on the rectangle's corner", {frame, {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}}, 1, 0, 84},
      {"a hole touching the border at a vertex", {frame, {{5, 0}, {7, 3}, {3, 3}, {5, 0}}}, 1, 1, 94},
      {"two holes notching one side",
       {frame, {{-2, 2}, {3, 2}, {3, 4}, {-2, 4}, {-2, 2}}, {{-2, 6}, {3, 6}, {3, 8}, {-2, 8}, {-2, 6}}},
       1,
       0,
       88},
      {"an island in a hole across the border",
       {frame, {{-5, 2}, {6, 2}, {6, 8}, {-5, 8}, {-5, 2}}, {{2, 4}, {2, 6}, {4, 6}, {4, 4}, {2, 4}}},
       2,
       0,
       68},
      {"a shell along the border inside", {{{0, 0}, {0, 10}, {4, 10}, {4, 0}, {0, 0}}}, 1, 0, 40},
      {"the rectangle itself", {{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}}, 1, 0, 100},
  };
  CVemClipRegion region(0, 10, 0, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<IVemPolygon> clipped(region.clip(polygonOf(c.rings).get()));
    if (c.shells == 0) {
      EXPECT_FALSE(clipped);
      continue;
    }
    ASSERT_TRUE(clipped);
    int shells = 0, holes = 0;
    for (int i = 0; i < clipped->getPartCount(); ++i) {
      VemRef<IVemRing> ring(clipped->getRing(i));
      (ring->isInterior() ? holes : shells)++;
    }
    EXPECT_EQ(shells, c.shells);
    EXPECT_EQ(holes, c.holes);
    EXPECT_DOUBLE_EQ(signedArea(clipped.get()), c.area);
    expectRingOrientation(clipped.get());
    std::string wkt = nestedPolygonWkt(clipped.get());
    ASSERT_FALSE(wkt.empty()) << "a hole outside every shell";
    EXPECT_EQ(geosop(wkt, "isValid"), "true") << wkt;
  }
}

// Random polygons with holes (GEOS-valid, on a small lattice, with rectangles often through
// their vertices) against GEOS's intersection with the rectangle. GEOS's own rectangle clip
// is no judge here: with a hole's vertex on the rectangle's corner or a hole's side on the
// border it returns a hole's piece instead of the polygon around it, or a triangle for a
// polygon of area 131. VEM_RANDOM_CLIP_CASES sets the count for a longer run by hand.
TEST(ClipRegion, RandomPolygonsWithHolesMatchGeosIntersections) {
  GEOSContextHandle_t geos = testGeos();
  const char* asked = std::getenv("VEM_RANDOM_CLIP_CASES");
  int cases = asked ? std::atoi(asked) : 3000;
  for (int seed = 0; seed < cases; ++seed) {
    vemtest::RandomPolygons random(geos, static_cast<uint32_t>(seed) + 7000000u, seed % 2 ? 40 : 12);
    vemtest::LatticeShape shape = random.shape();
    auto rect = random.rectangle(shape);
    std::string wkt = vemtest::latticeShapeWkt(shape);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + wkt + " clipped to " + std::to_string(rect[0]) + " " +
                 std::to_string(rect[1]) + " " + std::to_string(rect[2]) + " " + std::to_string(rect[3]));
    std::vector<std::vector<CVemPt>> rings;
    for (const auto& polygon : shape)
      for (const auto& ring : polygon) {
        rings.emplace_back();
        for (const auto& p : ring) rings.back().emplace_back(p.x, p.y);
      }
    CVemClipRegion region(rect[0], rect[2], rect[1], rect[3]);
    VemRef<IVemPolygon> clipped(region.clip(polygonOf(rings).get()));

    vemtest::GeosGeometry input = vemtest::geosFromWkt(geos, wkt);
    vemtest::GeosGeometry box(GEOSGeom_createRectangle_r(geos, rect[0], rect[1], rect[2], rect[3]), {geos});
    vemtest::GeosGeometry expected(GEOSIntersection_r(geos, input.get(), box.get()), {geos});
    ASSERT_TRUE(expected);
    double expectedArea = vemtest::geosAreaOf(geos, expected.get());
    if (!clipped) {
      EXPECT_EQ(expectedArea, 0.0);
      if (HasFailure()) break;
      continue;
    }
    std::string nested = nestedPolygonWkt(clipped.get());
    ASSERT_FALSE(nested.empty()) << "a hole outside every shell";
    vemtest::GeosGeometry got = vemtest::geosFromWkt(geos, nested);
    ASSERT_TRUE(got);
    EXPECT_EQ(GEOSisValid_r(geos, got.get()), 1) << nested;
    EXPECT_NEAR(vemtest::geosAreaOf(geos, got.get()), expectedArea, 1e-9 * (1 + expectedArea));
    EXPECT_NEAR(signedArea(clipped.get()), expectedArea, 1e-9 * (1 + expectedArea));
    vemtest::PolygonalCounts want = vemtest::polygonalCounts(geos, expected.get());
    vemtest::PolygonalCounts have = vemtest::polygonalCounts(geos, got.get());
    EXPECT_EQ(have.polygons, want.polygons) << nested;
    EXPECT_EQ(have.rings, want.rings) << nested;
    if (HasFailure()) break;
  }
}
