// GCurvePath: bounds, transformation, copying, the stream record and the ellipse and arc builders.
#include "drawcore/GCurvePath.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ContourLists.h"
#include "PathStreamIo.h"
#include "drawcore/GCurveIterator.h"
#include "drawcore/GException.h"
#include "drawcore/GFloatMatrix.h"
#include "drawcore/GPathGeometry.h"

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

void widen(GFloatRect& r, float x, float y) {
  r.left = std::min(r.left, x);
  r.top = std::min(r.top, y);
  r.right = std::max(r.right, x);
  r.bottom = std::max(r.bottom, y);
}

// True when the control value lies outside the range of the ends: only then does the quadratic
// have an extreme between them (checked here so the common monotonic case costs no call).
bool bulges(float a, float b, float c) { return !((a <= b && b <= c) || (a >= b && b >= c)); }

// Widens `r` by the extreme points of the quadratic (a, b, c) in x and in y.
void widenByQuadExtremes(GFloatRect& r, const GFloatPoint& a, const GFloatPoint& b, const GFloatPoint& c) {
  if (bulges(a.x, b.x, c.x)) {
    const float t = drawcore::quadExtremum(a.x, b.x, c.x);
    if (t != 0) widen(r, a.x + (b.x - a.x) * t, r.top);
  }
  if (bulges(a.y, b.y, c.y)) {
    const float t = drawcore::quadExtremum(a.y, b.y, c.y);
    if (t != 0) widen(r, r.left, a.y + (b.y - a.y) * t);
  }
}

GCurveContour singleContour(std::vector<GFloatPoint> points, uint32_t bits) {
  GCurveContour c;
  c.points = std::move(points);
  c.curveBits.assign(1, bits);
  return c;
}

}  // namespace

void GCurvePath::addContour(const GFloatPoint* points, int32_t count, const uint32_t* bits) {
  if (count < 0) throw GBadParamException(count);
  if (count > 0 && !points) throw GNilParamException();
  GCurveContour c;
  c.points.assign(points, points + count);
  if (bits && count > 0) c.curveBits.assign(bits, bits + GCurveContour::bitWordCount(count));
  m_contours.push_back(std::move(c));
}

void GCurvePath::getBounds(GFloatRect& out, bool exact) const {
  GFloatRect r = {kNoBounds, kNoBounds, kNoBounds, kNoBounds};
  bool started = false;
  for (const GCurveContour& c : m_contours) {
    if (c.points.empty()) continue;
    if (!started) {
      r = {c.points[0].x, c.points[0].y, c.points[0].x, c.points[0].y};
      started = true;
    }
    if (!exact) {
      drawcore::extendBounds(r, c.count(), c.points.data());
      continue;
    }
    GCurveIterator it;
    it.begin(c, true);
    GCurveSegment s;
    while (it.nextQuadSegment(s)) {
      widen(r, s.points[0].x, s.points[0].y);
      if (s.kind == GCurveSegment::kQuad) widenByQuadExtremes(r, s.points[0], s.points[1], s.points[2]);
    }
  }
  out = r;
}

void GCurvePath::transform(const GFloatMatrix& matrix) {
  const int type = matrix.getType();
  for (GCurveContour& c : m_contours) matrix.mapPoints(c.count(), c.points.data(), c.points.data(), type);
}

void GCurvePath::copyTo(GCurvePath& target) const { drawcore::copyContours(m_contours, target.m_contours); }

int32_t GCurvePath::clear() { return drawcore::clearContours(m_contours); }

void GCurvePath::read(GRecordStream& stream) {
  clear();
  std::vector<GCurveContour> contours;
  const int32_t contourCount = drawcore::readCount(stream);
  for (int32_t i = 0; i < contourCount; ++i) {
    GCurveContour c;
    const int32_t count = drawcore::readCount(stream);
    if (count > 0) {
      drawcore::readPoints(stream, count, c.points);
      // The bit words are bounded by the points the stream has already delivered.
      std::vector<uint32_t> bits(GCurveContour::bitWordCount(count));
      stream.readU32Array(static_cast<int>(bits.size()), bits.data());
      stream.requireComplete();
      bool anyControl = false;
      for (uint32_t w : bits) anyControl |= w != 0;
      if (anyControl) c.curveBits = std::move(bits);
    }
    contours.push_back(std::move(c));
  }
  m_contours = std::move(contours);
}

void GCurvePath::write(GRecordStream& stream) const {
  stream.writeU32(static_cast<uint32_t>(contourCount()));
  for (const GCurveContour& c : m_contours) {
    stream.writeU32(static_cast<uint32_t>(c.count()));
    if (c.points.empty()) continue;
    drawcore::writePoints(stream, c.points);
    const int32_t words = GCurveContour::bitWordCount(c.count());
    if (c.curveBits.empty()) {
      for (int32_t w = 0; w < words; ++w) stream.writeU32(0);
    } else {
      stream.writeU32Array(words, c.curveBits.data());
    }
  }
}

void GCurvePath::setQuadEllipse(const GFloatRect& rect) {
  const float l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  const float cx = (l + r) / 2, cy = (t + b) / 2;
  const float kx = (r - l) * 0.2071f, ky = (b - t) * 0.2071f;
  clear();
  m_contours.push_back(singleContour(
      {{l, cy - ky}, {cx - kx, t}, {cx + kx, t}, {r, cy - ky}, {r, cy + ky}, {cx + kx, b}, {cx - kx, b}, {l, cy + ky}},
      0xFF000000u));
}

void GCurvePath::setCubicEllipse(const GFloatRect& rect) {
  const float l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  const float cx = (l + r) / 2, cy = (t + b) / 2;
  const float kx = (r - l) * 0.27613333f, ky = (b - t) * 0.27613333f;
  clear();
  m_contours.push_back(singleContour({{l, cy},
                                      {l, cy - ky},
                                      {cx - kx, t},
                                      {cx, t},
                                      {cx + kx, t},
                                      {r, cy - ky},
                                      {r, cy},
                                      {r, cy + ky},
                                      {cx + kx, b},
                                      {cx, b},
                                      {cx - kx, b},
                                      {l, cy + ky}},
                                     0x6DB00000u));
}

GCurvePath GCurvePath::oval(const GFloatRect& rect) {
  GCurvePath path;
  path.setCubicEllipse(rect);
  return path;
}

void GCurvePath::setArc(const GFloatRect& rect, float startAngle, float sweepAngle, bool pie) {
  clear();
  if (sweepAngle < 0) {
    startAngle += sweepAngle;
    sweepAngle = -sweepAngle;
  }
  if (sweepAngle >= 360) sweepAngle = 360;
  startAngle = std::fmod(startAngle, 360.0f);
  // Segments of at most 45 degrees; the small addition keeps an exact multiple of 45 from
  // getting one more. A sweep that is not a number gives no segment.
  const float segmentsFloat = sweepAngle + 44.9999f;
  const int segments = std::isfinite(segmentsFloat) ? static_cast<int>(segmentsFloat) / 45 : 0;
  if (segments < 1) return;

  const float a0 = startAngle * kRadiansPerDegree;
  const float sweep = sweepAngle * kRadiansPerDegree;
  const float step = sweep / segments;
  const float controlScale = 1 / std::cos(step / 2);
  std::vector<GFloatPoint> points;
  points.reserve(segments + 3);
  points.push_back({std::sin(a0), -std::cos(a0)});
  uint32_t bits = 0;
  for (int i = 1; i <= segments; ++i) {
    const float v = a0 + step / 2 + (i - 1) * step;
    points.push_back({std::sin(v) * controlScale, -std::cos(v) * controlScale});
    bits |= 1u << (31 - i);
  }
  points.push_back({std::sin(a0 + sweep), -std::cos(a0 + sweep)});
  if (pie) points.push_back({0, 0});

  // The unit circle onto the ellipse inscribed in the rectangle.
  const float w = rect.right - rect.left, h = rect.bottom - rect.top;
  for (GFloatPoint& p : points) {
    p.x = p.x * (w / 2) + rect.left + w / 2;
    p.y = p.y * (h / 2) + rect.top + h / 2;
  }
  m_contours.push_back(singleContour(std::move(points), bits));
}

bool GCurvePath::operator==(const GCurvePath& o) const {
  if (m_contours.size() != o.m_contours.size()) return false;
  for (size_t i = 0; i < m_contours.size(); ++i) {
    const GCurveContour& a = m_contours[i];
    const GCurveContour& b = o.m_contours[i];
    if (a.points != b.points) return false;
    for (int32_t p = 0; p < a.count(); ++p) {
      if (a.isControl(p) != b.isControl(p)) return false;
    }
  }
  return true;
}
