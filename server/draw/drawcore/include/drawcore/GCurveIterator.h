// GCurveIterator: walks one curve contour segment by segment, as quadratic or as cubic segments,
// for the scan converters, the region builder and the strokers.
#pragma once
#include <cstdint>

#include "drawcore/GCurvePath.h"
#include "drawcore/GFloatGeometry.h"
#include "drawcore/drawcore_export.h"

struct GCurveSegment {
  // The number of points: 2 a line, 3 a quadratic, 4 a cubic curve.
  enum Kind { kLine = 2, kQuad = 3, kCubic = 4 };
  Kind kind;
  GFloatPoint points[4];
};

class DRAWCORE_EXPORT GCurveIterator {
 public:
  // A closed contour ends with the segment back to its first point. A contour of fewer than two
  // points has no segment.
  void begin(const GCurveContour& contour, bool closed);
  // False when done. Two control points in a row imply an on-curve point halfway between them.
  bool nextQuadSegment(GCurveSegment& out);
  // False when done. An off-curve point after the start opens a cubic taking the next three points.
  bool nextCubicSegment(GCurveSegment& out);

 private:
  void advance();
  bool isControl(int32_t i) const { return m_contour->isControl(i); }
  const GFloatPoint& at(int32_t i) const { return m_contour->points[i]; }

  const GCurveContour* m_contour = nullptr;
  int32_t m_count = 0;
  bool m_closed = false;
  int32_t m_current = 0;
  int32_t m_next = 1;
  bool m_done = true;
};
