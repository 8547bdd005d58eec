// Rectangular pen sweeps, rectangle fills and frames, and convex quadrilaterals.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "DrawTestSupport.h"
#include "corekit/VemRef.h"
#include "drawcore/GColorBlitters.h"
#include "drawcore/GException.h"
#include "drawcore/GInk.h"
#include "drawcore/GPolygon.h"
#include "drawcore/GRectFill.h"
#include "drawcore/GRegion.h"

using drawtest::Call;
using drawtest::GridBlitter;
using drawtest::RecordingBlitter;

namespace {

bool covers(const GridBlitter& grid, int x, int y) { return grid.at(x, y) > 0; }

}  // namespace

TEST(PenSweepTest, AxisSegmentsAreOneRectangle) {
  struct Case {
    const char* name;
    GFloatPoint p0, p1, pen;
    std::vector<Call> expected;
  };
  const Case cases[] = {
      {"horizontal, pen 3 x 3: columns 10..22, rows 10..12", {10, 10}, {20, 10}, {3, 3}, {{10, 10, 13, 3}}},
      {"vertical, given upwards", {4, 9}, {4, 2}, {2, 1}, {{2, 4, 2, 8}}},
      {"pen 0.2 is 1 x 1", {1, 1}, {1, 1}, {0.2f, 0.2f}, {{1, 1, 1, 1}}},
      {"rounded end points", {0.5f, 1.4f}, {0.5f, 2.6f}, {1, 1}, {{1, 1, 1, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingBlitter rec;
    drawcore::drawPenSegment(c.p0, c.p1, c.pen, nullptr, &rec);
    EXPECT_EQ(rec.calls, c.expected);
  }
}

TEST(PenSweepTest, DiagonalSweepsCoverTheStartAndEndPens) {
  struct Case {
    const char* name;
    int x0, y0, x1, y1, w, h;
  };
  const Case cases[] = {
      {"right, steep", 2, 1, 6, 12, 3, 3},
      {"right, shallow", 1, 2, 14, 5, 2, 2},
      {"left, steep", 12, 1, 8, 13, 3, 2},
      {"left, shallow", 14, 2, 1, 6, 2, 3},
      {"right, pen taller than the rise", 1, 1, 9, 3, 2, 5},
      {"left, pen taller than the rise", 12, 1, 2, 3, 3, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridBlitter grid(20, 20);
    drawcore::sweepPenRect(c.x0, c.y0, c.x1, c.y1, c.w, c.h, nullptr, &grid);
    EXPECT_EQ(grid.strays, 0);
    for (int dy = 0; dy < c.h; ++dy)
      for (int dx = 0; dx < c.w; ++dx) {
        EXPECT_TRUE(covers(grid, c.x0 + dx, c.y0 + dy)) << "start pen " << dx << "," << dy;
        EXPECT_TRUE(covers(grid, c.x1 + dx, c.y1 + dy)) << "end pen " << dx << "," << dy;
      }
    // Every row from the top pen's top to the bottom pen's bottom has one run, drawn once.
    const int top = std::min(c.y0, c.y1), bottom = std::max(c.y0, c.y1) + c.h;
    for (int y = 0; y < 20; ++y) {
      int runs = 0, maxCount = 0;
      for (int x = 0; x < 20; ++x) {
        runs += covers(grid, x, y) && (x == 0 || !covers(grid, x - 1, y));
        maxCount = std::max(maxCount, grid.at(x, y));
      }
      EXPECT_EQ(runs, y >= top && y < bottom ? 1 : 0) << "row " << y;
      EXPECT_LE(maxCount, 1) << "row " << y;
    }
  }
}

TEST(PenSweepTest, PolylinesAndTheDirectStore) {
  GPolygon single;
  const GFloatPoint one[1] = {{3, 4}};
  single.addContour(one, 1);
  GRegion clip;
  clip.setRect(0, 0, 100, 100);
  RecordingBlitter rec;
  drawcore::drawPenPolygon(&single, {2, 2}, true, &clip, &rec);
  EXPECT_EQ(rec.calls, (std::vector<Call>{{4, 3, 2, 2}}));
  EXPECT_THROW(drawcore::drawPenPolygon(&single, {2, 2}, true, nullptr, &rec), GNilParamException);
  GRegion empty;
  drawcore::drawPenPolygon(&single, {2, 2}, true, &empty, &rec);
  EXPECT_EQ(rec.calls.size(), 1u);
  // A solid colour goes into the pixels, and only into the pixels of the store.
  std::vector<uint32_t> pixels(10 * 10, 0);
  GPixelBlock device;
  device.width = device.height = 10;
  device.rowBytes = 40;
  device.bitsPerPixel = 32;
  device.pixels = pixels.data();
  VemRef<GInk> ink(new GInk());
  VemRef<GISpanBlitter> blitter(drawcore::createColorBlitter(device, *ink));
  drawcore::sweepPenRect(-5, -6, 12, 14, 3, 3, nullptr, blitter.get());
  EXPECT_EQ(pixels[5 * 10 + 5], 0xFF000000u);
  EXPECT_EQ(pixels[9 * 10 + 0], 0u);
}

TEST(RectFillTest, RoundingAndClips) {
  struct Case {
    const char* name;
    GFloatRect rect;
    bool atLeastOne;
    std::vector<Call> expected;
  };
  const Case cases[] = {
      {"too small: nothing", {1.2f, 1.2f, 1.4f, 1.4f}, false, {}},
      {"too small, at least one pixel", {1.2f, 1.2f, 1.4f, 1.4f}, true, {{1, 1, 1, 1}}},
      {"halves away from zero", {-0.5f, 0.5f, 2.5f, 3.4f}, false, {{1, -1, 4, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingBlitter rec;
    drawcore::fillRect(c.rect, nullptr, &rec, c.atLeastOne);
    EXPECT_EQ(rec.calls, c.expected);
  }
  GRegion rect;
  rect.setRect(2, 2, 4, 9);
  RecordingBlitter r1;
  drawcore::fillIntRect(0, 0, 10, 5, &rect, &r1);
  EXPECT_EQ(r1.calls, (std::vector<Call>{{2, 2, 2, 3}}));
  // Spans: a rectangle inside one span goes out whole, another is cut row by row.
  const int16_t spans[] = {0, 0, 3, 0, 3, 6, 1, 0, 6, 2, 1, 2};
  GRegion region;
  region.setFromSpanList(4, spans);
  RecordingBlitter r2;
  drawcore::fillIntRect(1, 1, 5, 2, &region, &r2);
  EXPECT_EQ(r2.calls, (std::vector<Call>{{1, 1, 4, 1}}));
  RecordingBlitter r3;
  drawcore::fillIntRect(0, 0, 8, 8, &region, &r3);
  EXPECT_EQ(r3.calls, (std::vector<Call>{{0, 0, 3, 0}, {0, 3, 3, 0}, {1, 0, 6, 0}, {2, 1, 1, 0}}));
}

TEST(RectFillTest, Frames) {
  GridBlitter grid(12, 12);
  drawcore::drawRectFrame({2, 2, 9, 8}, 2, 2, nullptr, &grid);
  const std::vector<std::string> frame = {"............", ".#########..", ".#########..", ".##.....##..",
                                          ".##.....##..", ".##.....##..", ".##.....##..", ".#########..",
                                          ".#########..", "............", "............", "............"};
  EXPECT_EQ(grid.picture(), frame);
  // A pen larger than the rectangle fills the outer rectangle.
  RecordingBlitter rec;
  drawcore::drawRectFrame({4, 4, 6, 6}, 6, 6, nullptr, &rec);
  EXPECT_EQ(rec.calls, (std::vector<Call>{{1, 1, 8, 8}}));
  // Clipped to a rectangle: the bands are cut to it.
  GRegion clip;
  clip.setRect(0, 0, 5, 12);
  GridBlitter cut(12, 12);
  drawcore::drawRectFrame({2, 2, 9, 8}, 2, 2, &clip, &cut);
  EXPECT_EQ(cut.picture()[1], ".####.......");
  EXPECT_EQ(cut.picture()[4], ".##.........");
}

TEST(ConvexQuadTest, ShapesAndClips) {
  struct Case {
    const char* name;
    GFloatPoint points[4];
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"axis-aligned rectangle",
       {{0, 0}, {4, 0}, {4, 3}, {0, 3}},
       {"####..", "####..", "####..", "......", "......", "......"}},
      // Row centres cross the edges at halves, which round up.
      {"diamond", {{3, 0}, {6, 3}, {3, 6}, {0, 3}}, {"...#..", "..###.", ".#####", ".#####", "..###.", "...#.."}},
      {"triangle with a repeated point",
       {{0, 0}, {4, 0}, {4, 0}, {0, 4}},
       {"####..", "###...", "##....", "#.....", "......", "......"}},
      // Two sides cross: the walk stops where the first edges end instead of going on below the
      // shape with edges that do not start there.
      {"self-intersecting order",
       {{0, 0}, {4, 4}, {4, 0}, {0, 4}},
       {"#.....", "##....", "###...", "####..", "......", "......"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridBlitter grid(6, 8);
    drawcore::fillConvexQuad(c.points, nullptr, &grid);
    std::vector<std::string> picture = grid.picture();
    EXPECT_EQ(grid.strays, 0);
    EXPECT_EQ(std::vector<std::string>(picture.begin(), picture.begin() + 6), c.expected);
    EXPECT_EQ(picture[6] + picture[7], "............");
  }
  const GFloatPoint rect[4] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
  GRegion clip;
  clip.setRect(2, 3, 5, 5);
  RecordingBlitter rec;
  drawcore::fillConvexQuad(rect, &clip, &rec);
  EXPECT_EQ(rec.calls, (std::vector<Call>{{3, 2, 3, 0}, {4, 2, 3, 0}}));
}

TEST(RectFillTest, FarAndNonNumberInputStaysInsideTheClip) {
  // A clip of two spans a row; every run must lie in it.
  const int16_t spans[] = {0, 0, 4, 0, 6, 10, 1, 0, 4, 1, 6, 10, 2, 0, 4, 2, 6, 10};
  GRegion clip;
  clip.setFromSpanList(6, spans);
  struct Case {
    const char* name;
    void (*draw)(GRegion*, GISpanBlitter*);
  };
  const Case cases[] = {
      // Rows far outside the clip are not walked one by one (this would take billions of rows).
      {"pen sweep over two billion rows",
       [](GRegion* c, GISpanBlitter* b) { drawcore::sweepPenRect(0, -2000000000, 9, 2000000000, 2, 2, c, b); }},
      {"pen sweep to the left",
       [](GRegion* c, GISpanBlitter* b) { drawcore::sweepPenRect(9, -5, 0, 3000, 3, 1, c, b); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridBlitter grid(10, 3);
    c.draw(&clip, &grid);
    EXPECT_EQ(grid.strays, 0);
    for (int y = 0; y < 3; ++y)
      for (int x = 4; x < 6; ++x) EXPECT_EQ(grid.at(x, y), 0) << x << "," << y;
  }
}

TEST(ConvexQuadTest, ANonNumberCornerKeepsTheClip) {
  // As for curve fills: the other corners lie inside the clip (columns 2..7), the non-number's
  // edges cross at column 0, and the clip must still cut them.
  const int16_t spans[] = {0, 2, 8, 1, 2, 8, 2, 2, 8, 3, 2, 8};
  GRegion clip;
  clip.setFromSpanList(4, spans);
  const GFloatPoint quad[4] = {{3, 0}, {std::numeric_limits<float>::quiet_NaN(), 1}, {6, 3}, {3, 3}};
  GridBlitter grid(10, 4);
  drawcore::fillConvexQuad(quad, &clip, &grid);
  EXPECT_EQ(grid.strays, 0);
  for (int y = 0; y < 4; ++y) EXPECT_EQ(grid.at(0, y) + grid.at(1, y) + grid.at(8, y), 0) << y;
}
