// Offset edges: their crossings, directions, boxes and the arc approximation.
#include "OffsetEdge.h"

#include <cmath>

#include "geomkit/VemPlaneGeometry.h"

namespace geomkit {

namespace {

// A line too short to have a direction (what is left after a cut at its end) crosses
// nothing: the circle-and-line test would take its one point for a point of the circle.
bool degenerate(const OffsetEdge& line) { return Vector2D(line.start, line.end).magnitude() < 1e-32; }

// withinSegment measures the direction from an end to p, which for a p computed at that
// very end is rounding noise pointing anywhere: a point at an end lies within.
bool onSegment(const CVemPt& a, const CVemPt& b, const CVemPt& p) {
  return pointsNearlyEqual(p, a, 1e-12) || pointsNearlyEqual(p, b, 1e-12) || withinSegment(a, b, p);
}

// A line with a line: the crossing of the carrying lines, within both segments.
int lineWithLine(const OffsetEdge& a, const OffsetEdge& b, CVemPt& out) {
  CVemPt p;
  if (!crossingOfLines(a.start, a.end, b.start, b.end, p)) return 0;
  if (!onSegment(a.start, a.end, p) || !onSegment(b.start, b.end, p)) return 0;
  out = p;
  return 1;
}

// The arc's circle with the line through the segment: the first point on the arc's side
// of its chord (below `sideLimit`, or at most 0 when `closed`) and within the segment.
int arcWithLine(const OffsetEdge& arc, const OffsetEdge& line, double d, bool closed, CVemPt& out) {
  if (degenerate(line)) return 0;
  CVemPt points[2];
  int n = arcLine(arc.centre, d, line.start, line.end, 0.0, points);
  for (int i = 0; i < n; ++i) {
    double side = sideOf(arc.start, arc.end, points[i]);
    if ((closed ? side <= 0.0 : side < 1e-10) && onSegment(line.start, line.end, points[i])) {
      out = points[i];
      return 1;
    }
  }
  return 0;
}

int arcWithArc(const OffsetEdge& a, const OffsetEdge& b, double d, CVemPt& out) {
  CVemPt points[2];
  int n = arcArc(a.centre, d, b.centre, d, points);
  for (int i = 0; i < n; ++i)
    if (sideOf(a.start, a.end, points[i]) <= 0.0 && sideOf(b.start, b.end, points[i]) <= 0.0) {
      out = points[i];
      return 1;
    }
  return 0;
}

}  // namespace

ArcStep::ArcStep(double distance, double tolerance) : d(distance), t(tolerance) {
  double k = 1.0 - tolerance / distance;
  if (k < -0.999999 || k > 0.999999) k = 0.0;
  step = 2.0 * std::fabs(std::acos(k));
}

void OffsetEdge::updateBounds(double d) {
  box = OutlineBox();
  if (arc) {
    box.add(CVemPt(centre.x - d, centre.y - d));
    box.add(CVemPt(centre.x + d, centre.y + d));
  } else {
    box.add(start);
    box.add(end);
  }
}

OutlineBox OffsetEdge::searchBox(double d, bool lineReach) const {
  if (!arc) return box;
  OutlineBox tight;
  tight.add(start);
  tight.add(end);
  double sweep = clockwiseSweep(start, centre, end);
  const CVemPt axes[4] = {
      {centre.x + d, centre.y}, {centre.x, centre.y + d}, {centre.x - d, centre.y}, {centre.x, centre.y - d}};
  for (const CVemPt& a : axes)
    if (clockwiseSweep(start, centre, a) <= sweep) tight.add(a);
  if (!lineReach) return tight;
  // A line's crossing counts up to 1e-10 beyond the chord (in cross-product measure),
  // which on the circle lies up to 2 d 1e-10 / chord^2 beyond the arc's ends.
  double chord = distance(start, end);
  double reach = chord > 0.0 ? std::fmin(2.0 * d, 2.0 * d * 1e-10 / (chord * chord)) : 2.0 * d;
  tight.minX -= reach;
  tight.minY -= reach;
  tight.maxX += reach;
  tight.maxY += reach;
  return tight;
}

Vector2D OffsetEdge::direction(const CVemPt& at) const {
  if (!arc) return Vector2D(start, end);
  return Vector2D(at.y - centre.y, -(at.x - centre.x));
}

void OffsetEdge::emitPart(UEdgeList& ring, const ArcStep& arcs, const CVemPt& from, const CVemPt& to) const {
  if (arc) {
    double sweep = clockwiseSweep(from, centre, to);
    double a0 = pointAngle(centre, from);
    for (int i = 1; i * arcs.step < sweep; ++i) {
      double s = a0 - i * arcs.step;
      ring.add(CVemPt(centre.x + arcs.d * std::cos(s), centre.y + arcs.d * std::sin(s)));
    }
  }
  ring.add(to);
}

int intersect(const OffsetEdge& e, const OffsetEdge& other, double d, CVemPt& out) {
  if (!e.arc) {
    if (!e.box.overlaps(other.box)) return 0;
    // other.intersectWithLine(e)
    return other.arc ? arcWithLine(other, e, d, false, out)
                     : (degenerate(e) || degenerate(other) ? 0 : lineWithLine(e, other, out));
  }
  // other.intersectWithArc(e)
  return other.arc ? arcWithArc(other, e, d, out) : arcWithLine(e, other, d, true, out);
}

int buildOffsetEdges(const CVemPt* points, int n, double d, std::vector<OffsetEdge>& edges) {
  edges.clear();
  edges.reserve(static_cast<size_t>(2 * n));
  for (int i = 0; i < n; ++i) {
    const CVemPt& prev = points[i == 0 ? n - 1 : i - 1];
    const CVemPt& cur = points[i];
    const CVemPt& next = points[i + 1 == n ? 0 : i + 1];
    UnitVector2D u(prev, cur), v(cur, next);
    OffsetEdge line;
    line.start = CVemPt(prev.x - d * u.y, prev.y + d * u.x);
    line.end = CVemPt(cur.x - d * u.y, cur.y + d * u.x);
    edges.push_back(line);
    double s = sideOf(prev, cur, next);
    if (s > 0.0 || (nearlyEqual(s, 0.0, 1e-12) && alongDistance(cur, prev, next) > 0.0)) {
      OffsetEdge arc;
      arc.arc = true;
      arc.centre = cur;
      arc.start = line.end;
      arc.end = CVemPt(cur.x - d * v.y, cur.y + d * v.x);
      edges.push_back(arc);
    }
  }
  int count = static_cast<int>(edges.size());
  int startEdge = 0;
  for (int i = 0; i < count; ++i) {
    OffsetEdge& e = edges[static_cast<size_t>(i)];
    e.next = i + 1 == count ? 0 : i + 1;
    e.prev = i == 0 ? count - 1 : i - 1;
    e.updateBounds(d);
    if (e.box.minX < edges[static_cast<size_t>(startEdge)].box.minX) startEdge = i;
  }
  return startEdge;
}

}  // namespace geomkit
