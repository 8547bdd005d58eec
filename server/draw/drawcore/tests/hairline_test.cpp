// Hairline segments, polylines, curves and rectangle outlines, clipped and stored directly.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "DrawTestSupport.h"
#include "corekit/VemRef.h"
#include "drawcore/GColorBlitters.h"
#include "drawcore/GCurvePath.h"
#include "drawcore/GException.h"
#include "drawcore/GHairline.h"
#include "drawcore/GInk.h"
#include "drawcore/GPolygon.h"
#include "drawcore/GRegion.h"

using drawtest::Call;
using drawtest::GridBlitter;
using drawtest::RecordingBlitter;

TEST(HairlineTest, PointsAndAxisLines) {
  struct Case {
    const char* name;
    GFloatPoint p0, p1;
    std::vector<Call> expected;
  };
  const Case cases[] = {
      {"a point draws its pixel", {2.5f, 3.5f}, {2.5f, 3.5f}, {{3, 2, 1, 0}}},
      {"vertical 2.2 to 5.7: rows 2 to 5", {1.5f, 2.2f}, {1.5f, 5.7f}, {{2, 1, 1, 4}}},
      {"vertical 2.4 to 2.6: row 2", {1.5f, 2.6f}, {1.5f, 2.4f}, {{2, 1, 1, 1}}},
      {"vertical 2.6 to 2.9: nothing", {1.5f, 2.6f}, {1.5f, 2.9f}, {}},
      {"horizontal", {7.2f, 4.9f}, {1.6f, 4.9f}, {{4, 2, 5, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingBlitter rec;
    drawcore::drawHairline(c.p0, c.p1, nullptr, &rec);
    EXPECT_EQ(rec.calls, c.expected);
  }
}

TEST(HairlineTest, DiagonalsTakeOnePixelPerMajorStep) {
  GridBlitter grid(6, 6);
  drawcore::drawHairline({0.5f, 0.5f}, {4.5f, 2.5f}, nullptr, &grid);
  // Rows at the column centres: 0.5, 1.0, 1.5, 2.0, 2.5.
  const std::vector<std::string> xMajor = {"#.....", ".##...", "...##.", "......", "......", "......"};
  EXPECT_EQ(grid.picture(), xMajor);
  // 45 degrees is drawn y-major: one pixel per row.
  RecordingBlitter rec;
  drawcore::drawHairline({0, 0}, {3, 3}, nullptr, &rec);
  const std::vector<Call> diagonal = {{0, 0, 1, 0}, {1, 1, 1, 0}, {2, 2, 1, 0}};
  EXPECT_EQ(rec.calls, diagonal);
}

TEST(HairlineTest, PolylinesAndCurves) {
  GPolygon p;
  const GFloatPoint two[2] = {{0.5f, 0.5f}, {0.5f, 3.5f}};
  p.addContour(two, 2);
  RecordingBlitter rec;
  drawcore::drawHairPolygon(&p, true, nullptr, &rec);
  EXPECT_EQ(rec.calls.size(), 1u);  // a closed contour of two points is one segment
  GPolygon tri;
  const GFloatPoint three[3] = {{0.5f, 0.5f}, {4.5f, 0.5f}, {0.5f, 4.5f}};
  tri.addContour(three, 3);
  GridBlitter open(6, 6), closed(6, 6);
  drawcore::drawHairPolygon(&tri, false, nullptr, &open);
  drawcore::drawHairPolygon(&tri, true, nullptr, &closed);
  EXPECT_EQ(open.at(0, 2), 0);
  EXPECT_EQ(closed.at(0, 2), 1);
  EXPECT_THROW(drawcore::drawHairPolygon(nullptr, true, nullptr, &rec), GNilParamException);
  EXPECT_THROW(drawcore::drawHairCubicPath(nullptr, true, nullptr, &rec), GNilParamException);

  // A curve's chords join without gaps: every row the oval spans has a pixel on each side.
  GCurvePath oval = GCurvePath::oval({1, 1, 19, 19});
  GridBlitter grid(21, 21);
  drawcore::drawHairCubicPath(&oval, true, nullptr, &grid);
  EXPECT_EQ(grid.strays, 0);
  for (int y = 2; y < 18; ++y) {
    int left = 0, right = 0;
    for (int x = 0; x < 10; ++x) left += grid.at(x, y) > 0;
    for (int x = 11; x < 21; ++x) right += grid.at(x, y) > 0;
    EXPECT_GT(left, 0) << y;
    EXPECT_GT(right, 0) << y;
  }
  EXPECT_EQ(grid.at(10, 10), 0);
  GCurvePath quad;
  quad.setQuadEllipse({1, 1, 19, 19});
  GridBlitter qgrid(21, 21);
  drawcore::drawHairQuadPath(&quad, true, nullptr, &qgrid);
  EXPECT_GT(qgrid.at(1, 10) + qgrid.at(2, 10), 0);
  EXPECT_EQ(qgrid.at(10, 10), 0);
}

TEST(HairlineTest, RectangleOutlines) {
  struct Case {
    const char* name;
    GFloatRect rect;
    std::vector<Call> expected;
  };
  const Case cases[] = {
      {"height 1: the top row", {1, 1, 4, 2}, {{1, 1, 3, 0}}},
      {"height 2: top and bottom rows", {1, 1, 4, 3}, {{1, 1, 3, 0}, {2, 1, 3, 0}}},
      {"width 1: one side", {1, 1, 2, 5}, {{1, 1, 1, 0}, {4, 1, 1, 0}, {2, 1, 1, 2}}},
      {"rounded outwards", {0.5f, 0.5f, 3.5f, 3.5f}, {{0, 0, 4, 0}, {3, 0, 4, 0}, {1, 0, 1, 2}, {1, 3, 1, 2}}},
      {"empty", {3, 3, 3, 9}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingBlitter rec;
    drawcore::drawHairRect(c.rect, nullptr, &rec);
    EXPECT_EQ(rec.calls, c.expected);
  }
  // Clipped by a rectangle and by spans.
  GRegion rectClip;
  rectClip.setRect(2, 0, 10, 3);
  GridBlitter grid(6, 6);
  drawcore::drawHairRect({0, 0, 5, 5}, &rectClip, &grid);
  const std::vector<std::string> cut = {"..###.", "....#.", "....#.", "......", "......", "......"};
  EXPECT_EQ(grid.picture(), cut);
  const int16_t spans[] = {0, 0, 2, 0, 3, 6, 2, 0, 1, 4, 4, 6};
  GRegion spanClip;
  spanClip.setFromSpanList(4, spans);
  GridBlitter sgrid(6, 6);
  drawcore::drawHairRect({0, 0, 5, 5}, &spanClip, &sgrid);
  const std::vector<std::string> pieces = {"##.##.", "......", "#.....", "......", "....#.", "......"};
  EXPECT_EQ(sgrid.picture(), pieces);
}

TEST(HairlineTest, ClippingSegments) {
  GRegion clip;
  clip.setRect(0, 0, 10, 10);
  // Entirely outside, though its rounded box touches the bounds: nothing.
  RecordingBlitter none;
  drawcore::drawHairline({12, 2}, {15, 2}, &clip, &none);
  drawcore::drawHairline({-5, -5}, {-1, -8}, &clip, &none);
  EXPECT_TRUE(none.calls.empty());
  // Crossing the clip: only pixels inside are drawn.
  GridBlitter grid(30, 30, -10, -10);
  drawcore::drawHairline({-5.5f, -5.5f}, {15.5f, 15.5f}, &clip, &grid);
  EXPECT_EQ(grid.strays, 0);
  int drawn = 0;
  for (int y = -10; y < 20; ++y)
    for (int x = -10; x < 20; ++x) {
      if (grid.at(x, y)) {
        EXPECT_TRUE(x >= 0 && x < 10 && y >= 0 && y < 10) << x << "," << y;
        ++drawn;
      }
    }
  EXPECT_EQ(drawn, 10);
  GRegion empty;
  drawcore::drawHairline({1, 1}, {5, 5}, &empty, &none);
  EXPECT_TRUE(none.calls.empty());
}

TEST(HairlineTest, ClipAdapterCutsRectsIntoRowPieces) {
  const int16_t spans[] = {0, 0, 2, 0, 2, 4, 0, 6, 8, 1, 3, 5};
  GRegion clip;
  clip.setFromSpanList(4, spans);
  RecordingBlitter rec;
  GRegionClipBlitter adapter(&rec, &clip);
  adapter.blitRect(0, 1, 6, 3);
  // Touching spans [0, 2) and [2, 4) both reach the target: column 2 is not lost.
  const std::vector<Call> expected = {{0, 1, 1, 0}, {0, 2, 2, 0}, {0, 6, 1, 0}, {1, 3, 2, 0}};
  EXPECT_EQ(rec.calls, expected);
  GRegion rect;
  rect.setRect(2, 1, 5, 9);
  RecordingBlitter whole;
  GRegionClipBlitter rectAdapter(&whole, &rect);
  rectAdapter.blitRect(0, 0, 10, 3);
  rectAdapter.blitRow(0, 0, 10);
  rectAdapter.blitRow(4, 0, 10);
  const std::vector<Call> clamped = {{1, 2, 3, 2}, {4, 2, 3, 0}};
  EXPECT_EQ(whole.calls, clamped);
}

TEST(HairlineTest, SolidColoursAreStoredStraightIntoThePixels) {
  std::vector<uint32_t> pixels(8 * 8, 0);
  GPixelBlock device;
  device.width = 8;
  device.height = 8;
  device.rowBytes = 32;
  device.bitsPerPixel = 32;
  device.pixels = pixels.data();
  VemRef<GInk> ink(new GInk());
  ink->setColorChannels(0xFFFF, 0xFFFF, 0, 0);
  VemRef<GISpanBlitter> blitter(drawcore::createColorBlitter(device, *ink));
  drawcore::drawHairline({0.5f, 0.5f}, {6.5f, 3.5f}, nullptr, blitter.get());
  EXPECT_EQ(pixels[0], 0xFFFF0000u);
  EXPECT_EQ(pixels[3 * 8 + 6], 0xFFFF0000u);
  // Pixels past the store are not written, even without a clip.
  drawcore::drawHairline({-20.5f, 0.5f}, {100.5f, 30.5f}, nullptr, blitter.get());
  int red = 0;
  for (uint32_t p : pixels) red += p == 0xFFFF0000u;
  EXPECT_GT(red, 7);
}

TEST(HairlineTest, NonNumbersAndFarEndsDrawOnlyInsideTheClip) {
  const int16_t spans[] = {0, 0, 4, 0, 6, 10, 1, 0, 4, 1, 6, 10};
  GRegion clip;
  clip.setFromSpanList(4, spans);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    GFloatPoint p0, p1;
  };
  const Case cases[] = {
      {"a non-number end draws nothing", {1, 0.5f}, {nan, 0.5f}},
      {"an end at the far left of the 32-bit range", {-3e9f, 0.2f}, {8.5f, 1.7f}},
      {"an end far below", {2.5f, 0.5f}, {3.5f, 4e9f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridBlitter grid(10, 2);
    drawcore::drawHairline(c.p0, c.p1, &clip, &grid);
    EXPECT_EQ(grid.strays, 0);
    for (int y = 0; y < 2; ++y)
      for (int x = 4; x < 6; ++x) EXPECT_EQ(grid.at(x, y), 0);
  }
  RecordingBlitter none;
  drawcore::drawHairline({1, 1}, {nan, 5}, nullptr, &none);
  EXPECT_TRUE(none.calls.empty());
}
