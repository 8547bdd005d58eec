// GCurveIterator: quadratic and cubic segments of one curve contour.
#include "drawcore/GCurveIterator.h"

namespace {

GFloatPoint midpoint(const GFloatPoint& a, const GFloatPoint& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

}  // namespace

void GCurveIterator::begin(const GCurveContour& contour, bool closed) {
  m_contour = &contour;
  m_count = contour.count();
  m_closed = closed;
  m_current = 0;
  m_next = 1;
  // With fewer than two points the next index would leave the contour.
  m_done = m_count < 2;
}

void GCurveIterator::advance() {
  m_current = m_next;
  ++m_next;
  if (m_next == m_count) {
    m_next = 0;
    if (!m_closed) m_done = true;
  }
  // Back at the first point: the closing segment is the last one.
  if (m_current == 0) m_done = true;
}

bool GCurveIterator::nextQuadSegment(GCurveSegment& out) {
  if (m_done) return false;
  if (m_contour->curveBits.empty()) {
    out.kind = GCurveSegment::kLine;
    out.points[0] = at(m_current);
    advance();
    out.points[1] = at(m_current);
    return true;
  }
  GFloatPoint start;
  if (isControl(m_current)) {
    if (!isControl(m_next)) {
      start = at(m_next);
      advance();
    } else {
      start = midpoint(at(m_current), at(m_next));
    }
  } else {
    start = at(m_current);
  }
  advance();
  out.points[0] = start;
  if (!isControl(m_current)) {
    out.kind = GCurveSegment::kLine;
    out.points[1] = at(m_current);
    return true;
  }
  out.kind = GCurveSegment::kQuad;
  out.points[1] = at(m_current);
  if (!isControl(m_next)) {
    out.points[2] = at(m_next);
    advance();
  } else {
    out.points[2] = midpoint(at(m_current), at(m_next));
  }
  return true;
}

bool GCurveIterator::nextCubicSegment(GCurveSegment& out) {
  if (m_done) return false;
  while (isControl(m_current)) {
    advance();
    if (m_done) return false;
  }
  out.points[0] = at(m_current);
  advance();
  out.points[1] = at(m_current);
  if (!isControl(m_current)) {
    out.kind = GCurveSegment::kLine;
    return true;
  }
  advance();
  out.points[2] = at(m_current);
  advance();
  out.points[3] = at(m_current);
  out.kind = GCurveSegment::kCubic;
  return true;
}
