// Rectangle clipping of rings and polygons, checked against GEOS's intersection areas.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GeometryTestUtil.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemClipRegion.h"
#include "geomkit/CVemClipShape.h"

namespace {

VemRef<CVemPolygonImpl> polygonOf(std::vector<std::vector<CVemPt>> rings) {
  std::vector<CVemPt> pts;
  std::vector<unsigned long> parts;
  for (auto& r : rings) {
    parts.push_back(pts.size());
    pts.insert(pts.end(), r.begin(), r.end());
  }
  return VemRef<CVemPolygonImpl>(new CVemPolygonImpl(pts.data(), pts.size(), parts.size(), parts.data(), 0, nullptr, 0.0));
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
      {"around the rectangle: the rectangle", {{-5, -5}, {-5, 20}, {20, 20}, {20, -5}, {-5, -5}}, true,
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

  // A hole cut by the rectangle is linked to no exterior and stays interior.
  VemRef<CVemPolygonImpl> cut = polygonOf({{{-5, -5}, {-5, 15}, {15, 15}, {15, -5}}, {{-2, 2}, {3, 2}, {3, 6}, {-2, 6}}});
  VemRef<IVemPolygon> cutClipped(region.clip(cut.get()));
  ASSERT_TRUE(cutClipped);
  VemRef<IVemRing> cutHole(cutClipped->getRing(1));
  EXPECT_TRUE(cutHole->isInterior());
  VemRef<IVemRing> noExterior(cutHole->getExterior());
  EXPECT_FALSE(noExterior);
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
      {"concave U across the window", {{0, 0}, {0, 10}, {3, 10}, {3, 3}, {7, 3}, {7, 10}, {10, 10}, {10, 0}, {0, 0}},
       {-1, 5, 11, 8}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CVemPolygonImpl> polygon = polygonOf({c.ring});
    CVemClipRegion region(c.rect[0], c.rect[2], c.rect[1], c.rect[3]);
    VemRef<IVemPolygon> clipped(region.clip(polygon.get()));
    ASSERT_TRUE(clipped);
    double expected = geosIntersectionArea("POLYGON(" + ringWkt(c.ring) + ")",
                                           rectWkt(c.rect[0], c.rect[1], c.rect[2], c.rect[3]));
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
      {"hole around the window", {frame, {{-15, -15}, {15, -15}, {15, 15}, {-15, 15}, {-15, -15}}}},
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
