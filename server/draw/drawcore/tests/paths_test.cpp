// Polygons and curve paths: bounds, segment iteration, ellipse and arc builders, copying,
// transformation and the stream record, with short and corrupt streams.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#include "drawcore/GCurveIterator.h"
#include "drawcore/GCurvePath.h"
#include "drawcore/GException.h"
#include "drawcore/GFloatMatrix.h"
#include "drawcore/GMemoryRecordStream.h"
#include "drawcore/GPathGeometry.h"
#include "drawcore/GPolygon.h"

namespace {

using Points = std::vector<GFloatPoint>;

// The segments of `contour` as `next` (GCurveIterator::nextQuadSegment or nextCubicSegment) walks them.
std::vector<GCurveSegment> segmentsOf(const GCurveContour& contour, bool closed,
                                      bool (GCurveIterator::*next)(GCurveSegment&)) {
  std::vector<GCurveSegment> segments;
  GCurveIterator it;
  it.begin(contour, closed);
  GCurveSegment s;
  while ((it.*next)(s)) segments.push_back(s);
  return segments;
}

GCurveContour contourOf(Points points, std::vector<uint32_t> bits) {
  GCurveContour c;
  c.points = std::move(points);
  c.curveBits = std::move(bits);
  return c;
}

void expectRect(const GFloatRect& r, float left, float top, float right, float bottom) {
  EXPECT_FLOAT_EQ(r.left, left);
  EXPECT_FLOAT_EQ(r.top, top);
  EXPECT_FLOAT_EQ(r.right, right);
  EXPECT_FLOAT_EQ(r.bottom, bottom);
}

template <class Path>
std::vector<uint8_t> bytesOf(const Path& path) {
  GMemoryRecordStream out;
  path.write(out);
  return out.written();
}

uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

}  // namespace

TEST(CurvePathTest, BoundsExactAndByControlPoints) {
  // (0,0) on, (5,10) control, (10,0) on.
  const GFloatPoint points[] = {{0, 0}, {5, 10}, {10, 0}};
  const uint32_t bits[] = {0x40000000};
  GCurvePath path;
  path.addContour(points, 3, bits);
  GFloatRect r;
  path.getBounds(r, true);
  expectRect(r, 0, 0, 10, 5);
  path.getBounds(r, false);
  expectRect(r, 0, 0, 10, 10);

  // An empty path, and one of empty contours, report 2^31 on all sides.
  for (int contours : {0, 2}) {
    GCurvePath empty;
    for (int i = 0; i < contours; ++i) empty.addContour(nullptr, 0, nullptr);
    for (bool exact : {false, true}) {
      empty.getBounds(r, exact);
      expectRect(r, 2147483648.0f, 2147483648.0f, 2147483648.0f, 2147483648.0f);
    }
  }
}

TEST(CurvePathTest, QuadExtremum) {
  struct Case {
    const char* name;
    float a, b, c, t;
  };
  const Case cases[] = {
      {"control above both ends", 0, 10, 0, 0.5f}, {"control below", 4, -4, 0, 8.0f / 12},
      {"monotonic increasing", 0, 5, 10, 0},       {"monotonic decreasing", 10, 5, 0, 0},
      {"control equals start", 3, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(drawcore::quadExtremum(c.a, c.b, c.c), c.t);
  }
  float x = 3, y = 4;
  drawcore::setVectorLength(x, y, 10);
  EXPECT_FLOAT_EQ(x, 6);
  EXPECT_FLOAT_EQ(y, 8);
}

TEST(CurveIteratorTest, QuadraticSegments) {
  struct Case {
    const char* name;
    GCurveContour contour;
    bool closed;
    std::vector<std::vector<GFloatPoint>> expected;
  };
  const Case cases[] = {
      {"lines, open", contourOf({{0, 0}, {1, 0}, {1, 1}}, {}), false, {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}}},
      {"lines, closed",
       contourOf({{0, 0}, {1, 0}, {1, 1}}, {}),
       true,
       {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 0}}}},
      {"one curve, closed",
       contourOf({{0, 0}, {5, 10}, {10, 0}}, {0x40000000}),
       true,
       {{{0, 0}, {5, 10}, {10, 0}}, {{10, 0}, {0, 0}}}},
      {"two controls imply the midpoint",
       contourOf({{0, 0}, {2, 4}, {6, 4}, {8, 0}}, {0x60000000}),
       false,
       {{{0, 0}, {2, 4}, {4, 4}}, {{4, 4}, {6, 4}, {8, 0}}}},
      {"starting on a control",
       contourOf({{5, 10}, {10, 0}, {0, 0}}, {0x80000000}),
       true,
       {{{10, 0}, {0, 0}}, {{0, 0}, {5, 10}, {10, 0}}}},
      {"a single point has no segment", contourOf({{1, 1}}, {}), true, {}},
      {"no points", contourOf({}, {}), true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<GCurveSegment> segments = segmentsOf(c.contour, c.closed, &GCurveIterator::nextQuadSegment);
    ASSERT_EQ(segments.size(), c.expected.size());
    for (size_t i = 0; i < segments.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_EQ(static_cast<size_t>(segments[i].kind), c.expected[i].size());
      for (size_t p = 0; p < c.expected[i].size(); ++p) EXPECT_EQ(segments[i].points[p], c.expected[i][p]) << p;
    }
  }
}

TEST(CurveIteratorTest, QuadEllipseGivesEightCurvesBetweenMidpoints) {
  GCurvePath path;
  path.setQuadEllipse({0, 0, 100, 50});
  ASSERT_EQ(path.contourCount(), 1);
  const GCurveContour& c = path.contours()[0];
  ASSERT_EQ(c.count(), 8);
  EXPECT_EQ(c.curveBits, std::vector<uint32_t>{0xFF000000});
  const std::vector<GCurveSegment> segments = segmentsOf(c, true, &GCurveIterator::nextQuadSegment);
  ASSERT_EQ(segments.size(), 8u);
  // Segment i bends round control point i + 1; the last one round point 0.
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const GFloatPoint& prev = c.points[i];
    const GFloatPoint& p = c.points[(i + 1) % 8];
    const GFloatPoint& q = c.points[(i + 2) % 8];
    EXPECT_EQ(segments[i].kind, GCurveSegment::kQuad);
    EXPECT_EQ(segments[i].points[0], (GFloatPoint{(prev.x + p.x) / 2, (prev.y + p.y) / 2}));
    EXPECT_EQ(segments[i].points[1], p);
    EXPECT_EQ(segments[i].points[2], (GFloatPoint{(p.x + q.x) / 2, (p.y + q.y) / 2}));
  }
  // The first point is (left, cy - ky) with the float 0.2071, not (sqrt(2) - 1) / 2.
  EXPECT_FLOAT_EQ(c.points[0].y, 25 - 50 * 0.2071f);
  GFloatRect r;
  path.getBounds(r, true);
  EXPECT_NEAR(r.left, 0, 0.01);
  EXPECT_NEAR(r.right, 100, 0.01);
  EXPECT_NEAR(r.top, 0, 0.01);
  EXPECT_NEAR(r.bottom, 50, 0.01);
}

TEST(CurveIteratorTest, CubicEllipseGivesFourQuarterArcs) {
  const GCurvePath path = GCurvePath::oval({-10, -20, 10, 20});
  const GCurveContour& c = path.contours()[0];
  ASSERT_EQ(c.count(), 12);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(c.isControl(i), i % 3 != 0) << i;
  const std::vector<GCurveSegment> segments = segmentsOf(c, true, &GCurveIterator::nextCubicSegment);
  ASSERT_EQ(segments.size(), 4u);
  const GFloatPoint ends[] = {{-10, 0}, {0, -20}, {10, 0}, {0, 20}, {-10, 0}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(segments[i].kind, GCurveSegment::kCubic);
    EXPECT_EQ(segments[i].points[0], ends[i]);
    EXPECT_EQ(segments[i].points[3], ends[i + 1]);
  }
  // Lines in a cubic walk, and leading control points skipped.
  const GCurveContour mixed = contourOf({{9, 9}, {0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 0}}, {0x98000000});
  const std::vector<GCurveSegment> walked = segmentsOf(mixed, false, &GCurveIterator::nextCubicSegment);
  ASSERT_EQ(walked.size(), 2u);
  EXPECT_EQ(walked[0].kind, GCurveSegment::kLine);
  EXPECT_EQ(walked[0].points[1], (GFloatPoint{1, 0}));
  EXPECT_EQ(walked[1].kind, GCurveSegment::kCubic);
  EXPECT_EQ(walked[1].points[3], (GFloatPoint{4, 0}));
}

TEST(CurvePathTest, Arcs) {
  struct Case {
    const char* name;
    float start, sweep;
    bool pie;
    int points;
  };
  const Case cases[] = {
      {"sweep 90: 2 segments", 0, 90, false, 4},
      {"with pie: the centre too", 0, 90, true, 5},
      {"a tiny sweep: 1 segment", 0, 0.0002f, false, 3},
      {"sweep 0: empty", 0, 0, false, 0},
      {"sweep 400: a full circle of 8", 0, 400, false, 10},
      {"sweep 45: 1 segment", 30, 45, false, 3},
      {"sweep 45.01: 2 segments", 30, 45.01f, false, 4},
  };
  const GFloatRect rect = {0, 0, 200, 100};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GCurvePath path;
    path.setArc(rect, c.start, c.sweep, c.pie);
    if (c.points == 0) {
      EXPECT_EQ(path.contourCount(), 0);
      continue;
    }
    ASSERT_EQ(path.contourCount(), 1);
    const GCurveContour& contour = path.contours()[0];
    ASSERT_EQ(contour.count(), c.points);
    const int segments = c.points - 2 - (c.pie ? 1 : 0);
    for (int i = 0; i < c.points; ++i) EXPECT_EQ(contour.isControl(i), i >= 1 && i <= segments) << i;
    // Every on-curve point of the arc lies on the ellipse.
    for (int i : {0, segments + 1}) {
      const GFloatPoint p = contour.points[i];
      EXPECT_NEAR(std::pow((p.x - 100) / 100, 2) + std::pow((p.y - 50) / 50, 2), 1, 1e-5) << i;
    }
    if (c.pie) {
      EXPECT_EQ(contour.points.back(), (GFloatPoint{100, 50}));
    }
  }
  // 0 degrees is the top of the ellipse and angles grow clockwise with y downwards.
  GCurvePath quarter;
  quarter.setArc(rect, 0, 90, false);
  EXPECT_NEAR(quarter.contours()[0].points[0].x, 100, 1e-4);
  EXPECT_NEAR(quarter.contours()[0].points[0].y, 0, 1e-4);
  EXPECT_NEAR(quarter.contours()[0].points[3].x, 200, 1e-4);
  EXPECT_NEAR(quarter.contours()[0].points[3].y, 50, 1e-4);
  // A negative sweep is the same arc as the positive one from its other end.
  GCurvePath backwards;
  backwards.setArc(rect, 0, -90, false);
  GCurvePath forwards;
  forwards.setArc(rect, -90, 90, false);
  EXPECT_EQ(backwards, forwards);
  // The quadratic arcs bulge a little beyond the ellipse (0.15% of the radius at 45 degrees), and
  // their exact bounds say so, where the control points reach much further.
  GCurvePath full;
  full.setArc(rect, 10, 360, false);
  GFloatRect r;
  full.getBounds(r, true);
  EXPECT_NEAR(r.left, 0, 0.2);
  EXPECT_NEAR(r.right, 200, 0.2);
  EXPECT_NEAR(r.top, 0, 0.1);
  EXPECT_NEAR(r.bottom, 100, 0.1);
  full.getBounds(r, false);
  EXPECT_LT(r.left, -3);
}

TEST(CurvePathTest, CopiesOnlyIntoAnEmptyPathAndClears) {
  GCurvePath path;
  path.setArc({0, 0, 200, 100}, 30, 120, true);
  path.addContour(nullptr, 0, nullptr);
  GCurvePath copy;
  path.copyTo(copy);
  EXPECT_EQ(copy, path);  // points and control marks
  // A target that holds contours is refused and keeps them.
  GCurvePath oval = GCurvePath::oval({0, 0, 10, 10});
  EXPECT_THROW(path.copyTo(oval), GBadParamException);
  EXPECT_EQ(oval, GCurvePath::oval({0, 0, 10, 10}));
  EXPECT_EQ(copy.clear(), 2);
  EXPECT_EQ(copy.contourCount(), 0);
  EXPECT_EQ(path.contourCount(), 2);
}

TEST(PolygonTest, BoundsTransformCopyAndClear) {
  GPolygon polygon;
  GFloatRect r = {1, 2, 3, 4};
  polygon.getBounds(r);
  expectRect(r, 1, 2, 3, 4);  // empty: untouched
  polygon.addContour(nullptr, 0);
  const GFloatPoint a[] = {{5, 5}, {-1, 7}, {3, -2}};
  const GFloatPoint b[] = {{10, 0}};
  polygon.addContour(a, 3);
  polygon.addContour(b, 1);
  polygon.getBounds(r);
  expectRect(r, -1, -2, 10, 7);

  GPolygon copy;
  polygon.copyTo(copy);
  EXPECT_EQ(copy, polygon);
  EXPECT_THROW(polygon.copyTo(copy), GBadParamException);

  GFloatMatrix m;
  m.setScale(2, -1);
  m.postTranslate(1, 1);
  copy.transform(m);
  copy.getBounds(r);
  expectRect(r, -1, -6, 21, 3);
  EXPECT_EQ(copy.clear(), 3);
  EXPECT_EQ(copy.contourCount(), 0);
}

TEST(PolygonTest, StreamRoundTripAndLayout) {
  GPolygon polygon;
  const GFloatPoint a[] = {{0.5f, -1.25f}, {1e10f, 3}};
  polygon.addContour(a, 2);
  polygon.addContour(nullptr, 0);
  const std::vector<uint8_t> bytes = bytesOf(polygon);
  // count 2; count 2 and four floats; count 0.
  ASSERT_EQ(bytes.size(), 4u + 4 + 16 + 4);
  EXPECT_EQ(be32(bytes, 0), 2u);
  EXPECT_EQ(be32(bytes, 4), 2u);
  EXPECT_EQ(be32(bytes, 8), 0x3F000000u);  // 0.5
  EXPECT_EQ(be32(bytes, 24), 0u);

  GMemoryRecordStream in(bytes.data(), bytes.size());
  GPolygon back;
  back.read(in);
  EXPECT_EQ(back, polygon);
  EXPECT_EQ(back.contours()[1].points.size(), 0u);
  EXPECT_EQ(in.remaining(), 0u);
}

TEST(CurvePathTest, StreamRoundTripKeepsContoursInStep) {
  // A contour without curve bits before one with them: its bit word is written as zero, so the
  // reader (which always takes the bit words) reads the second contour from the right place.
  GCurvePath path;
  const GFloatPoint lines[] = {{0, 0}, {1, 0}, {1, 1}};
  const GFloatPoint curve[] = {{0, 0}, {5, 10}, {10, 0}};
  const uint32_t bits[] = {0x40000000};
  path.addContour(lines, 3, nullptr);
  path.addContour(nullptr, 0, nullptr);
  path.addContour(curve, 3, bits);
  const std::vector<uint8_t> bytes = bytesOf(path);
  ASSERT_EQ(bytes.size(), 4u + (4 + 24 + 4) + 4 + (4 + 24 + 4));
  EXPECT_EQ(be32(bytes, 36), 0u);           // the empty contour: its count alone
  EXPECT_EQ(be32(bytes, 32), 0u);           // the first contour's bit word
  EXPECT_EQ(be32(bytes, 68), 0x40000000u);  // the last contour's

  GMemoryRecordStream in(bytes.data(), bytes.size());
  GCurvePath back;
  back.read(in);
  EXPECT_EQ(back, path);
  EXPECT_TRUE(back.contours()[0].curveBits.empty());
  EXPECT_EQ(in.remaining(), 0u);

  // 33 points need two bit words.
  Points many(33, GFloatPoint{1, 2});
  const uint32_t twoWords[] = {0x80000000, 0x80000000};
  GCurvePath long33;
  long33.addContour(many.data(), 33, twoWords);
  const std::vector<uint8_t> longBytes = bytesOf(long33);
  EXPECT_EQ(longBytes.size(), 4u + 4 + 33 * 8 + 8);
  GMemoryRecordStream longIn(longBytes.data(), longBytes.size());
  GCurvePath longBack;
  longBack.read(longIn);
  EXPECT_EQ(longBack, long33);
  EXPECT_TRUE(longBack.contours()[0].isControl(32));
  EXPECT_FALSE(longBack.contours()[0].isControl(31));
}

TEST(PathStreamTest, ShortAndCorruptStreamsAreRefused) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool curves;
    int kind;
  };
  const Case cases[] = {
      {"no bytes", {}, false, GException::kOS},
      {"contour count cut short", {0, 0}, true, GException::kOS},
      {"negative contour count", {0xFF, 0xFF, 0xFF, 0xFE}, false, GException::kBadParam},
      {"negative point count", {0, 0, 0, 1, 0x80, 0, 0, 0}, true, GException::kBadParam},
      // Two billion contours promised, none there: no array of that size is made.
      {"contour count past the data", {0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, false, GException::kOS},
      {"point count past the data", {0, 0, 0, 1, 0x7F, 0xFF, 0xFF, 0xFF, 0x3F, 0x80, 0, 0}, false, GException::kOS},
      {"curve point count past the data", {0, 0, 0, 1, 0x10, 0, 0, 0, 0, 0, 0, 0}, true, GException::kOS},
      {"bit word missing", {0, 0, 0, 1, 0, 0, 0, 1, 0x3F, 0x80, 0, 0, 0x3F, 0x80, 0, 0}, true, GException::kOS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GMemoryRecordStream in(c.bytes.data(), c.bytes.size());
    try {
      if (c.curves) {
        GCurvePath path;
        const GFloatPoint keep[] = {{1, 1}};
        path.addContour(keep, 1, nullptr);
        EXPECT_THROW(path.read(in), GException);
        EXPECT_EQ(path.contourCount(), 0);  // left empty, not half read
        GMemoryRecordStream again(c.bytes.data(), c.bytes.size());
        path.read(again);
      } else {
        GPolygon polygon;
        polygon.read(in);
      }
      ADD_FAILURE() << "read a bad record";
    } catch (const GException& e) {
      EXPECT_EQ(e.kind(), c.kind);
    }
  }
}

namespace {

// A byte stream whose bytes run out in a failure thrown at the given read, as a file stream
// might report a failed read or an allocation inside it fail.
class FailingStream : public GMemoryRecordStream {
 public:
  FailingStream(const std::vector<uint8_t>& bytes, int failAt)
      : GMemoryRecordStream(bytes.data(), bytes.size()), m_failAt(failAt) {}
  int readRaw(int count, void* dst) override {
    if (m_reads++ == m_failAt) throw std::bad_alloc();
    return GMemoryRecordStream::readRaw(count, dst);
  }

 private:
  int m_failAt;
  int m_reads = 0;
};

}  // namespace

TEST(PathStreamTest, AFailureAtAnyReadPassesOnAndLeavesThePathEmpty) {
  GCurvePath path;
  const GFloatPoint lines[] = {{0, 0}, {1, 0}, {1, 1}};
  const uint32_t bits[] = {0x40000000};
  path.addContour(lines, 3, nullptr);
  path.addContour(lines, 3, bits);
  const std::vector<uint8_t> bytes = bytesOf(path);
  GPolygon polygon;
  polygon.addContour(lines, 3);
  polygon.addContour(lines, 2);
  const std::vector<uint8_t> polygonBytes = bytesOf(polygon);

  // Every read of the record in turn fails; the last run has no failure left to meet.
  for (int failAt = 0;; ++failAt) {
    SCOPED_TRACE(failAt);
    FailingStream curveStream(bytes, failAt);
    GCurvePath back;
    back.addContour(lines, 3, nullptr);
    FailingStream polygonStream(polygonBytes, failAt);
    GPolygon polygonBack;
    bool failed = false;
    try {
      back.read(curveStream);
    } catch (const std::bad_alloc&) {
      failed = true;
      EXPECT_EQ(back.contourCount(), 0);
    }
    try {
      polygonBack.read(polygonStream);
      EXPECT_EQ(polygonBack, polygon);
    } catch (const std::bad_alloc&) {
      EXPECT_EQ(polygonBack.contourCount(), 0);
    }
    if (!failed) {
      EXPECT_EQ(back, path);
      break;
    }
  }
}
