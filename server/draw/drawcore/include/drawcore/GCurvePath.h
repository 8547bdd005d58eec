// GCurvePath: contours whose points are marked on-curve or control, read as quadratic curves
// (the TrueType convention) or as cubic curves by the operation that consumes the path; with
// bounds, transformation, copying, the stream form, and the ellipse and arc builders.
#pragma once
#include <cstdint>
#include <vector>

#include "drawcore/GFloatGeometry.h"
#include "drawcore/drawcore_export.h"

class GFloatMatrix;
class GRecordStream;

struct DRAWCORE_EXPORT GCurveContour {
  std::vector<GFloatPoint> points;
  // ceil(count / 32) words, the bit of point i being bit (31 - i % 32) of word i / 32 (most
  // significant first); a set bit marks a control point. Empty when every point is on-curve.
  std::vector<uint32_t> curveBits;

  int32_t count() const { return static_cast<int32_t>(points.size()); }
  bool isControl(int32_t i) const { return !curveBits.empty() && (curveBits[i / 32] >> (31 - i % 32) & 1) != 0; }
  static int32_t bitWordCount(int32_t pointCount) { return (pointCount + 31) / 32; }
};

class DRAWCORE_EXPORT GCurvePath {
 public:
  // The bounds reported for a path without points: 2^31 on all four sides.
  static constexpr float kNoBounds = 2147483648.0f;

  int32_t contourCount() const { return static_cast<int32_t>(m_contours.size()); }
  const std::vector<GCurveContour>& contours() const { return m_contours; }
  // `bits` may be null (every point on-curve); otherwise it holds bitWordCount(count) words.
  void addContour(const GFloatPoint* points, int32_t count, const uint32_t* bits);

  // Without `exact` the bounds of all points, control points included; with `exact` the bounds of
  // the quadratic curves themselves (segment starts and the curves' extreme points).
  void getBounds(GFloatRect& out, bool exact) const;
  void transform(const GFloatMatrix& matrix);
  // As GPolygon::copyTo.
  void copyTo(GCurvePath& target) const;
  int32_t clear();
  // As GPolygon::read; the record holds per non-empty contour its points and bit words.
  void read(GRecordStream& stream);
  // Every non-empty contour is written with its bit words, zero words for a contour whose points
  // are all on-curve, so the reader, which always takes them, stays in step.
  void write(GRecordStream& stream) const;

  // One contour of 8 control points: read as quadratics, eight arcs round the ellipse in `rect`.
  void setQuadEllipse(const GFloatRect& rect);
  // One contour of 12 points: read as cubics, four quarter arcs.
  void setCubicEllipse(const GFloatRect& rect);
  // A quadratic arc of the ellipse in `rect`: angles in degrees, 0 at the top, clockwise with y
  // downwards, segments of at most 45 degrees; with `pie` the contour ends at the centre.
  void setArc(const GFloatRect& rect, float startAngle, float sweepAngle, bool pie);
  // The oval path: the cubic ellipse in `rect`.
  static GCurvePath oval(const GFloatRect& rect);

  bool operator==(const GCurvePath& o) const;

 private:
  std::vector<GCurveContour> m_contours;
};
