// Span-list regions: setting, row queries, intersection, paths and the stream form.
#include <gtest/gtest.h>

#include <vector>

#include "DrawTestSupport.h"
#include "drawcore/GCurvePath.h"
#include "drawcore/GException.h"
#include "drawcore/GMemoryRecordStream.h"
#include "drawcore/GPolygon.h"
#include "drawcore/GRectMath.h"
#include "drawcore/GRegion.h"

namespace {

GRegion spanRegion(std::initializer_list<int16_t> values) {
  std::vector<int16_t> v(values);
  GRegion r;
  r.setFromSpanList(static_cast<int32_t>(v.size() / 3), v.data());
  return r;
}

std::vector<GRegionSpan> spansOf(const GRegion& r) {
  return r.hasSpans() ? std::vector<GRegionSpan>(r.spans(), r.spans() + r.spanCount()) : std::vector<GRegionSpan>();
}

bool sameSpans(const std::vector<GRegionSpan>& a, std::initializer_list<int16_t> b) {
  std::vector<int16_t> flat;
  for (const GRegionSpan& s : a) flat.insert(flat.end(), {s.y, s.left, s.right});
  return flat == std::vector<int16_t>(b);
}

}  // namespace

TEST(RectMathTest, RoundingAndIntersection) {
  EXPECT_EQ(drawcore::roundHalfAway(2.5f), 3);
  EXPECT_EQ(drawcore::roundHalfAway(-2.5f), -3);
  EXPECT_EQ(drawcore::roundHalfAway(-2.4f), -2);
  EXPECT_EQ(drawcore::roundHalfAway(1e20f), INT32_MAX);
  const GIntRect out = drawcore::roundOut({-0.5f, 0.2f, 3.1f, 4.0f});
  EXPECT_EQ(out.left, -1);
  EXPECT_EQ(out.top, 0);
  EXPECT_EQ(out.right, 4);
  EXPECT_EQ(out.bottom, 4);
  GIntRect overlap;
  EXPECT_FALSE(drawcore::intersect({0, 0, 5, 5}, {5, 0, 8, 5}, overlap));
  ASSERT_TRUE(drawcore::intersect({0, 0, 5, 5}, {3, -2, 8, 4}, overlap));
  EXPECT_EQ(overlap.left, 3);
  EXPECT_EQ(overlap.top, 0);
  EXPECT_EQ(overlap.right, 5);
  EXPECT_EQ(overlap.bottom, 4);
}

TEST(RegionTest, RectanglesAndRowClipping) {
  GRegion r;
  EXPECT_TRUE(r.isEmpty());
  EXPECT_FALSE(r.containsPoint(0, 0));
  EXPECT_FALSE(r.containsRect({0, 0, 0, 0}));
  r.setRect(3, 0, 3, 5);  // left = right: a rectangle no row is accepted by
  int32_t left = 0, right = 10;
  EXPECT_FALSE(r.clipRow(1, left, right));
  r.setRect(2, 0, 6, 4);
  left = 6, right = 9;
  EXPECT_FALSE(r.clipRow(1, left, right));  // touching the right edge
  left = 0, right = 9;
  ASSERT_TRUE(r.clipRow(1, left, right));
  EXPECT_EQ(left, 2);
  EXPECT_EQ(right, 6);
  EXPECT_FALSE(r.clipRow(4, left, right));
  GIntRect b;
  EXPECT_TRUE(r.getBounds(b));
  r.setWideOpen();
  EXPECT_TRUE(r.containsRect({-100000, -100000, 100000, 100000}));
}

TEST(RegionTest, SpanQueries) {
  GRegion r = spanRegion({2, 0, 4, 2, 6, 9, 4, 1, 8});
  EXPECT_EQ(r.bounds().left, 0);
  EXPECT_EQ(r.bounds().top, 2);
  EXPECT_EQ(r.bounds().right, 9);
  EXPECT_EQ(r.bounds().bottom, 5);
  GIntRect b;
  EXPECT_FALSE(r.getBounds(b));
  struct Case {
    int x, y;
    bool inside;
  };
  const Case points[] = {{0, 2, true}, {4, 2, false}, {8, 2, true}, {9, 2, false}, {3, 3, false}, {7, 4, true}};
  for (const Case& c : points) EXPECT_EQ(r.containsPoint(c.x, c.y), c.inside) << c.x << "," << c.y;
  EXPECT_TRUE(r.containsRect({1, 2, 3, 3}));
  EXPECT_FALSE(r.containsRect({1, 2, 3, 4}));  // row 3 has no span
  EXPECT_FALSE(r.containsRect({3, 2, 7, 3}));
  // Pieces of [0, 10) in row 2, resuming at each piece's end.
  std::vector<std::pair<int32_t, int32_t>> pieces;
  for (int32_t left = 0, right = 10; left < right;) {
    int32_t l = left, rr = right;
    if (!r.clipRow(2, l, rr)) break;
    pieces.push_back({l, rr});
    left = rr;
  }
  EXPECT_EQ(pieces, (std::vector<std::pair<int32_t, int32_t>>{{0, 4}, {6, 9}}));
  GRegion copy(r);
  EXPECT_TRUE(sameSpans(spansOf(copy), {2, 0, 4, 2, 6, 9, 4, 1, 8}));
  EXPECT_EQ(copy.spans()[3].y, GRegion::kEndMarker);
}

TEST(RegionTest, Intersections) {
  GRegion a = spanRegion({0, 0, 2, 0, 3, 5, 0, 6, 8, 1, 0, 10});
  GRegion b = spanRegion({0, 0, 10, 1, 4, 6});
  GRegion out;
  ASSERT_TRUE(out.intersect(a, b));
  // Three spans of a inside one span of b all remain.
  EXPECT_TRUE(sameSpans(spansOf(out), {0, 0, 2, 0, 3, 5, 0, 6, 8, 1, 4, 6}));
  GRegion r1, r2;
  r1.setRect(0, 0, 5, 5);
  r2.setRect(5, 0, 9, 5);
  EXPECT_FALSE(out.intersect(r1, r2));
  EXPECT_TRUE(out.isEmpty());
  r2.setRect(1, 1, 9, 9);
  ASSERT_TRUE(out.intersect(r1, r2));
  EXPECT_TRUE(out.isRect());
  EXPECT_EQ(out.bounds().left, 1);
  ASSERT_TRUE(out.intersect(a, r2));
  EXPECT_TRUE(sameSpans(spansOf(out), {1, 1, 9}));
  // In place.
  ASSERT_TRUE(a.intersectRect(GIntRect{4, 0, 7, 1}));
  EXPECT_TRUE(sameSpans(spansOf(a), {0, 4, 5, 0, 6, 7}));
  EXPECT_FALSE(a.intersectRect(GIntRect{20, 20, 30, 30}));
  EXPECT_TRUE(a.isEmpty());
}

TEST(RegionTest, FromPaths) {
  GPolygon p;
  const GFloatPoint sq[4] = {{1, 1}, {4, 1}, {4, 3}, {1, 3}};
  p.addContour(sq, 4);
  GRegion r;
  r.setFromPolygon(p, true);
  EXPECT_TRUE(sameSpans(spansOf(r), {1, 1, 4, 2, 1, 4}));
  GRegion clip;
  clip.setRect(0, 0, 3, 2);
  r.setFromPolygonClipped(p, clip, 2, true);
  EXPECT_TRUE(sameSpans(spansOf(r), {1, 1, 3}));
  GPolygon line;
  line.addContour(sq, 2);
  r.setFromPolygon(line, true);
  EXPECT_TRUE(r.isEmpty());
  // The collector grows past its first capacity: the estimate is no bound for curve paths.
  GSpanCollector collector(1);
  for (int y = 0; y < 100; ++y) collector.blitRow(y, 2, 3);
  ASSERT_EQ(collector.spans().size(), 100u);
  EXPECT_EQ(collector.spans()[99].y, 99);
  EXPECT_EQ(collector.spans()[99].right, 5);
  GCurvePath oval = GCurvePath::oval({0, 0, 40, 40});
  r.setFromCubicPath(oval, true);
  EXPECT_EQ(r.spanCount(), 40);
  EXPECT_TRUE(r.containsPoint(20, 20));
  EXPECT_FALSE(r.containsPoint(0, 0));
  GCurvePath quad;
  quad.setQuadEllipse({0, 0, 10, 10});
  r.setFromQuadPath(quad, false);
  EXPECT_EQ(r.bounds().top, 0);
  EXPECT_EQ(r.bounds().bottom, 10);
}

TEST(RegionTest, StreamFormAndCorruptRecords) {
  struct Case {
    const char* name;
    GRegion region;
    size_t bytes;
  };
  GRegion rect;
  rect.setRect(1, 2, 3, 4);
  const Case cases[] = {
      {"empty", GRegion(), 4},
      {"rectangle", rect, 20},
      {"spans", spanRegion({0, 0, 2, 3, 1, 5}), 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GMemoryRecordStream out;
    c.region.write(out);
    EXPECT_EQ(out.written().size(), c.bytes);
    GMemoryRecordStream in(out.written().data(), out.written().size());
    GRegion back = spanRegion({5, 5, 6});
    back.read(in);
    EXPECT_EQ(back.spanCount(), c.region.spanCount());
    EXPECT_EQ(back.bounds().right, c.region.bounds().right);
    EXPECT_TRUE(sameSpans(spansOf(back), {}) == !c.region.hasSpans());
  }
  const std::vector<uint8_t> empty = {0xFF, 0xFF, 0xFF, 0xFF};
  // Count 2, bounds (0, 0, 5, 1), then spans out of order; and a count the stream does not hold.
  const std::vector<uint8_t> unordered = {0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5,
                                          0, 0, 0, 1, 0, 0, 0, 3, 0, 5, 0, 0, 0, 0, 0, 2};
  const std::vector<uint8_t> huge = {0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0};
  const std::vector<uint8_t> tall = {0, 0, 0, 1,    0, 0, 0, 0, 0x80, 0, 0, 0, 0,
                                     0, 0, 5, 0x7F, 0, 0, 0, 0, 0,    0, 0, 0, 2};
  GRegion r;
  GMemoryRecordStream s0(empty.data(), empty.size());
  r.read(s0);
  EXPECT_TRUE(r.isEmpty());
  GMemoryRecordStream s1(unordered.data(), unordered.size());
  EXPECT_THROW(r.read(s1), GBadParamException);
  EXPECT_TRUE(r.isEmpty());
  GMemoryRecordStream s2(huge.data(), huge.size());
  EXPECT_THROW(r.read(s2), GOSException);
  EXPECT_TRUE(r.isEmpty());
  GMemoryRecordStream s3(tall.data(), tall.size());
  EXPECT_THROW(r.read(s3), GBadParamException);
}
