// Scanline filling: edge setup, the two fill rules, curve splitting and clipping to regions.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "DrawTestSupport.h"
#include "drawcore/GCurvePath.h"
#include "drawcore/GException.h"
#include "drawcore/GPolygon.h"
#include "drawcore/GRegion.h"
#include "drawcore/GScanFill.h"

using drawtest::Call;
using drawtest::GridBlitter;
using drawtest::RecordingBlitter;

namespace {

GPolygon polygonOf(std::initializer_list<std::vector<GFloatPoint>> contours) {
  GPolygon p;
  for (const auto& c : contours) p.addContour(c.data(), static_cast<int32_t>(c.size()));
  return p;
}

std::vector<GFloatPoint> square(float l, float t, float r, float b, bool clockwise = true) {
  if (clockwise) return {{l, t}, {r, t}, {r, b}, {l, b}};
  return {{l, t}, {l, b}, {r, b}, {r, t}};
}

}  // namespace

TEST(ScanFillTest, LineEdgeRowsFollowTheRowCentres) {
  struct Case {
    const char* name;
    float y0, y1;
    bool crosses;
    int top, rows, winding;
  };
  const Case cases[] = {
      {"0.5 to 3.5 crosses rows 1 to 3", 0.5f, 3.5f, true, 1, 3, 1},
      {"0.4 to 0.6 crosses row 0", 0.4f, 0.6f, true, 0, 1, 1},
      {"0.6 to 1.4 crosses none", 0.6f, 1.4f, false, 0, 0, 0},
      {"horizontal", 2.0f, 2.0f, false, 0, 0, 0},
      {"given upwards turns round", 3.5f, 0.5f, true, 1, 3, -1},
      {"far rows held to the device range", -1e9f, 1e9f, true, -32768, 65535, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GEdge e{};
    ASSERT_EQ(drawcore::setLineEdge(e, 0, c.y0, 0, c.y1, 1, nullptr), c.crosses);
    if (!c.crosses) continue;
    EXPECT_EQ(e.top, c.top);
    EXPECT_EQ(e.rowCount, c.rows);
    EXPECT_EQ(e.winding, c.winding);
  }
  // The crossing of the first row centre: x 0 at y 0, slope 2, at y 1.5 x = 3, plus 0.5.
  GEdge e{};
  ASSERT_TRUE(drawcore::setLineEdge(e, 0, 0, 8, 4, 1, nullptr));
  EXPECT_EQ(e.x, static_cast<int32_t>(1.5 * 65536));
  EXPECT_EQ(e.dx, 2 * 65536);
  // Clip rows: the edge is clamped to them, or rejected when it misses them.
  const GIntRect clip = {0, 2, 10, 3};
  ASSERT_TRUE(drawcore::setLineEdge(e, 0, 0, 8, 4, 1, &clip));
  EXPECT_EQ(e.top, 2);
  EXPECT_EQ(e.rowCount, 1);
  EXPECT_EQ(e.x, static_cast<int32_t>(5.5 * 65536));
  const GIntRect below = {0, 10, 10, 20};
  EXPECT_FALSE(drawcore::setLineEdge(e, 0, 0, 8, 4, 1, &below));
  // A crossing beyond 32767 is clamped there and the edge runs vertically.
  ASSERT_TRUE(drawcore::setLineEdge(e, 40000, 0, 50000, 4, 1, nullptr));
  EXPECT_EQ(e.x >> 16, 32767);
  EXPECT_EQ(e.dx, 0);
  ASSERT_TRUE(drawcore::setLineEdge(e, -40000, 0, -50000, 4, 1, nullptr));
  EXPECT_EQ(e.x >> 16, -32768);
}

TEST(ScanFillTest, SteepEdgesStayInTheDeviceRange) {
  // Starts inside the range and steps far beyond it: the crossings stay at the limit, where a
  // plain 32-bit add would wrap round to the other side.
  GPolygon p = polygonOf({{{0, 0}, {32000, 0}, {1e7f, 400}, {0, 400}}});
  RecordingBlitter rec;
  drawcore::fillPolygon(&p, true, nullptr, &rec);
  ASSERT_EQ(rec.calls.size(), 400u);
  for (const Call& c : rec.calls) {
    EXPECT_EQ(c.x, 0);
    EXPECT_GE(c.width, 32000);
    EXPECT_LE(c.x + c.width, 32767);
  }
}

TEST(ScanFillTest, EdgeFromHalfToThreeAndAHalfFillsRowsOneToThree) {
  GPolygon p = polygonOf({square(1, 0.5f, 4, 3.5f)});
  GridBlitter grid(6, 6);
  drawcore::fillPolygon(&p, true, nullptr, &grid);
  const std::vector<std::string> expected = {"......", ".###..", ".###..", ".###..", "......", "......"};
  EXPECT_EQ(grid.picture(), expected);
  GPolygon thin = polygonOf({square(1, 0.6f, 4, 1.4f)});
  GridBlitter none(6, 6);
  drawcore::fillPolygon(&thin, true, nullptr, &none);
  EXPECT_EQ(none.total(), 0);
}

TEST(ScanFillTest, FillRulesOnOverlappingSquares) {
  struct Case {
    const char* name;
    bool sameDirection, nonZero;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"same direction, non-zero: the union", true, true, {"####..", "####..", "######", "######", "..####", "..####"}},
      {"same direction, even-odd: a hole", true, false, {"####..", "####..", "##..##", "##..##", "..####", "..####"}},
      {"opposite directions, non-zero: a hole",
       false,
       true,
       {"####..", "####..", "##..##", "##..##", "..####", "..####"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GPolygon p = polygonOf({square(0, 0, 4, 4), square(2, 2, 6, 6, c.sameDirection)});
    GridBlitter grid(6, 6);
    drawcore::fillPolygon(&p, c.nonZero, nullptr, &grid);
    EXPECT_EQ(grid.picture(), c.expected);
    EXPECT_EQ(grid.strays, 0);
  }
}

TEST(ScanFillTest, DegenerateInputDrawsNothing) {
  GPolygon twoPoints = polygonOf({{{0, 0}, {5, 5}}});
  GPolygon flat = polygonOf({{{0, 1}, {5, 1}, {9, 1.2f}}});
  // Two crossings at one column give no run; an odd last crossing is ignored by even-odd.
  GPolygon sliver = polygonOf({{{2, 0}, {2, 4}, {2.2f, 2}}});
  GPolygon empty;
  for (const GPolygon* p : {&twoPoints, &flat, &sliver, &empty}) {
    RecordingBlitter rec;
    drawcore::fillPolygon(p, true, nullptr, &rec);
    drawcore::fillPolygon(p, false, nullptr, &rec);
    EXPECT_TRUE(rec.calls.empty());
  }
  EXPECT_THROW(drawcore::fillQuadPath(nullptr, true, nullptr, nullptr), GNilParamException);
  GRegion emptyClip;
  GPolygon sq = polygonOf({square(0, 0, 4, 4)});
  RecordingBlitter rec;
  drawcore::fillPolygon(&sq, true, &emptyClip, &rec);
  EXPECT_TRUE(rec.calls.empty());
}

TEST(ScanFillTest, RegionClipDrawsEveryColumnOfTouchingSpansOnce) {
  // Row 0 holds [2, 5) and [5, 8): a run over both comes out as [2, 5) and [5, 8), column 5
  // included (searching on one column past each piece would lose it).
  const int16_t spans[] = {0, 2, 5, 0, 5, 8, 1, 0, 3, 1, 6, 9};
  GRegion clip;
  clip.setFromSpanList(4, spans);
  GPolygon p = polygonOf({square(0, 0, 10, 2)});
  RecordingBlitter rec;
  drawcore::fillPolygon(&p, true, &clip, &rec);
  const std::vector<Call> expected = {{0, 2, 3, 0}, {0, 5, 3, 0}, {1, 0, 3, 0}, {1, 6, 3, 0}};
  EXPECT_EQ(rec.calls, expected);
}

TEST(ScanFillTest, RectangleClipClampsRunsAndRows) {
  GRegion clip;
  clip.setRect(2, 1, 5, 3);
  GPolygon p = polygonOf({square(0, 0, 10, 10)});
  RecordingBlitter rec;
  drawcore::fillPolygon(&p, true, &clip, &rec);
  const std::vector<Call> expected = {{1, 2, 3, 0}, {2, 2, 3, 0}};
  EXPECT_EQ(rec.calls, expected);
  // A clip above the shape draws nothing.
  GRegion above;
  above.setRect(0, -10, 10, -5);
  RecordingBlitter none;
  drawcore::fillPolygon(&p, true, &above, &none);
  EXPECT_TRUE(none.calls.empty());
}

TEST(ScanFillTest, QuadraticSplitAndCurveFills) {
  const GFloatPoint q[3] = {{0, 0}, {2, 4}, {4, 0}};
  GFloatPoint out[5];
  ASSERT_TRUE(drawcore::chopQuadAtYExtremum(q, out));
  EXPECT_FLOAT_EQ(out[2].x, 2);
  EXPECT_FLOAT_EQ(out[1].y, 2);
  EXPECT_FLOAT_EQ(out[2].y, 2);
  EXPECT_FLOAT_EQ(out[3].y, 2);
  const GFloatPoint monotonic[3] = {{0, 0}, {2, 1}, {4, 3}};
  EXPECT_FALSE(drawcore::chopQuadAtYExtremum(monotonic, out));

  // A contour of exactly 3 points (on, control, on) is filled; one of 2 points is not.
  GCurvePath path;
  const GFloatPoint tri[3] = {{0, 0}, {8, 8}, {0, 16}};
  const uint32_t bits[1] = {0x40000000};
  path.addContour(tri, 3, bits);
  GridBlitter grid(10, 18);
  drawcore::fillQuadPath(&path, true, nullptr, &grid);
  EXPECT_EQ(grid.strays, 0);
  EXPECT_EQ(grid.at(0, 8), 1);
  EXPECT_EQ(grid.at(3, 8), 1);
  EXPECT_EQ(grid.at(5, 8), 0);  // the curve peaks at x 4
  EXPECT_EQ(grid.at(0, 0), 0);
  GCurvePath two;
  two.addContour(tri, 2, nullptr);
  RecordingBlitter rec;
  drawcore::fillQuadPath(&two, true, nullptr, &rec);
  EXPECT_TRUE(rec.calls.empty());
}

TEST(ScanFillTest, CubicSplitsKeepTheJointFlat) {
  // Control points overshoot both ends in y: two turns, three pieces.
  const GFloatPoint c[4] = {{0, 5}, {3, -5}, {6, 15}, {9, 5}};
  GFloatPoint out[10];
  ASSERT_EQ(drawcore::chopCubicAtYExtrema(c, out), 2);
  EXPECT_EQ(out[2].y, out[3].y);
  EXPECT_EQ(out[3].y, out[4].y);
  EXPECT_EQ(out[5].y, out[6].y);
  EXPECT_EQ(out[6].y, out[7].y);
  EXPECT_EQ(out[9], c[3]);
  EXPECT_LT(out[3].y, 5);
  EXPECT_GT(out[6].y, 5);
  const GFloatPoint once[4] = {{0, 0}, {3, 10}, {6, 10}, {9, 0}};
  EXPECT_EQ(drawcore::chopCubicAtYExtrema(once, out), 1);
  EXPECT_NEAR(out[3].y, 7.5f, 1e-4);
  const GFloatPoint flat[4] = {{0, 0}, {3, 1}, {6, 2}, {9, 3}};
  EXPECT_EQ(drawcore::chopCubicAtYExtrema(flat, out), 0);
  EXPECT_EQ(drawcore::chopCubicAtXExtrema(once, out), 0);

  // The cubic ellipse fills a disc: symmetric, within its box.
  GCurvePath oval = GCurvePath::oval({0, 0, 20, 20});
  GridBlitter grid(20, 20);
  drawcore::fillCubicPath(&oval, true, nullptr, &grid);
  EXPECT_EQ(grid.strays, 0);
  EXPECT_EQ(grid.at(10, 10), 1);
  EXPECT_EQ(grid.at(0, 0), 0);
  EXPECT_EQ(grid.at(0, 10), 1);
  EXPECT_EQ(grid.at(19, 10), 1);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) EXPECT_EQ(grid.at(x, y), grid.at(19 - x, y)) << x << "," << y;
  GFloatRect exact, loose;
  ASSERT_TRUE(drawcore::getCubicPathBounds(oval, true, exact));
  ASSERT_TRUE(drawcore::getCubicPathBounds(oval, false, loose));
  EXPECT_NEAR(exact.left, 0, 1e-3);
  EXPECT_NEAR(exact.bottom, 20, 1e-3);
}

TEST(ScanFillTest, CurveFillSkipsAClipThatContainsIt) {
  GCurvePath oval = GCurvePath::oval({2, 2, 8, 8});
  GRegion inside;
  const int16_t spans[] = {0, 0, 10, 1, 0, 10, 2, 0, 10, 3, 0, 10, 4, 0, 10,
                           5, 0, 10, 6, 0, 10, 7, 0, 10, 8, 0, 10, 9, 0, 10};
  inside.setFromSpanList(10, spans);
  RecordingBlitter clipped, plain;
  drawcore::fillCubicPath(&oval, true, &inside, &clipped);
  drawcore::fillCubicPath(&oval, true, nullptr, &plain);
  EXPECT_EQ(clipped.calls, plain.calls);
  EXPECT_FALSE(plain.calls.empty());
}

TEST(ScanFillTest, EvenOddIgnoresAnOddLastCrossing) {
  // Three prepared edges (an open shape, as a clipped outline can leave): each row pairs the
  // first two crossings and drops the third.
  GEdge edges[3] = {};
  ASSERT_TRUE(drawcore::setLineEdge(edges[0], 1, 0, 1, 2, 1, nullptr));
  ASSERT_TRUE(drawcore::setLineEdge(edges[1], 4, 2, 4, 0, 1, nullptr));
  ASSERT_TRUE(drawcore::setLineEdge(edges[2], 6, 0, 6, 2, 1, nullptr));
  edges[0].next = &edges[1];
  edges[1].next = &edges[2];
  RecordingBlitter rec;
  drawcore::fillEdgeList(3, edges, false, nullptr, &rec);
  EXPECT_EQ(rec.calls, (std::vector<Call>{{0, 1, 3, 0}, {1, 1, 3, 0}}));
}

TEST(ScanFillTest, CurvePathWithANonNumberKeepsItsClip) {
  // The clip holds columns 2..7. The path's other points lie inside it, so its bounds (which pass
  // over the non-number) would let the fill drop the clip; but the point still makes edges, whose
  // crossings land at column 0, and the clip must cut them.
  const int16_t spans[] = {0, 2, 8, 1, 2, 8, 2, 2, 8, 3, 2, 8};
  GRegion clip;
  clip.setFromSpanList(4, spans);
  const GFloatPoint points[4] = {{3, 0}, {std::numeric_limits<float>::quiet_NaN(), 1}, {6, 3}, {3, 3}};
  GCurvePath path;
  path.addContour(points, 4, nullptr);
  GridBlitter grid(10, 4);
  drawcore::fillCubicPath(&path, true, &clip, &grid);
  EXPECT_EQ(grid.strays, 0);
  for (int y = 0; y < 4; ++y) EXPECT_EQ(grid.at(0, y) + grid.at(1, y) + grid.at(8, y), 0) << y;
}
