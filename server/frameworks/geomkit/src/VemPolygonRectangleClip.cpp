// A polygon clipped to a rectangle as a whole. Every ring is cut into runs: stretches
// that lie in the rectangle's open interior, from where the ring reaches the border to
// where it reaches it again. The polygon lies right of every ring, so from the end of a
// run the polygon's inside follows the border clockwise up to the start of the next run
// met there, whichever ring that run belongs to: walking runs and border in turn gives
// the outline of each piece, with holes that reach the border joined in. Stretches along
// the border and points where a ring only touches it from outside enclose nothing and
// are left out; a ring that stays inside without touching the border is kept whole.
#include "VemPolygonRectangleClip.h"

#include <algorithm>
#include <cmath>

#include "VemOutlineTouches.h"

namespace geomkit {

namespace {

// Relative distance within which an interpolated crossing counts as the rectangle's corner.
constexpr double kCornerSlack = 1e-12;

double cross(const CVemPt& u, const CVemPt& v) { return u.x * v.y - u.y * v.x; }

bool samePoint(const CVemPt& p, const CVemPt& q) { return p.x == q.x && p.y == q.y; }

double ringArea2(const ClipRing& ring) {
  double sum = 0;
  for (size_t i = 0; i + 1 < ring.size(); ++i) {
    double ax = ring[i].x - ring[0].x, ay = ring[i].y - ring[0].y;
    double bx = ring[i + 1].x - ring[0].x, by = ring[i + 1].y - ring[0].y;
    sum += ax * by - bx * ay;
  }
  return sum;
}

// Border lines: 0 left, 1 top, 2 right, 3 bottom, in clockwise order.
enum Line { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3, kNone = -1 };

// The part of a segment inside the closed rectangle.
struct Cut {
  enum Kind { kOutside, kAlongBorder, kInside } kind = kOutside;
  CVemPt from, to;
  bool whole = false;  // both end points are the segment's own
};

// A run's end on the border, as met walking the border clockwise.
struct BorderEvent {
  int run;
  bool entry;    // the run starts here (else it ends here)
  int edge;      // 0 left, 1 top, 2 right, 3 bottom; a corner belongs to the edge it ends
  double along;  // grows clockwise along the edge
  CVemPt ray;    // from the border point along the run's first or last segment
};

class PolygonClip {
 public:
  explicit PolygonClip(const ClipRectangle& r) : m_rect(r) {}

  void addRing(ClipRing ring) {
    ring.erase(std::unique(ring.begin(), ring.end(), samePoint), ring.end());
    if (ring.size() > 1 && !samePoint(ring.front(), ring.back())) ring.push_back(ring.front());
    if (ring.size() < 4 || ringArea2(ring) == 0.0) return;
    size_t segments = ring.size() - 1;
    std::vector<Cut> cuts(segments);
    bool whole = true, touchesInside = false;
    for (size_t i = 0; i < segments; ++i) {
      cuts[i] = cut(ring[i], ring[i + 1]);
      whole = whole && cuts[i].kind == Cut::kInside && cuts[i].whole && !onBorder(ring[i]);
      touchesInside = touchesInside || cuts[i].kind == Cut::kInside;
    }
    if (whole) {
      m_whole.push_back(std::move(ring));
    } else if (!touchesInside) {
      m_apart.push_back(std::move(ring));
    } else {
      addRuns(cuts);
      ++m_ringsWithRuns;
    }
  }

  std::vector<ClipRing> finish() {
    std::vector<ClipRing> out;
    if (m_runStarts.empty()) {
      // No ring reaches into the rectangle from its border: the border lies inside the
      // polygon exactly when the rings around the rectangle say its centre does.
      CVemPt centre((m_rect.minX + m_rect.maxX) / 2, (m_rect.minY + m_rect.maxY) / 2);
      bool inside = false;
      for (const ClipRing& r : m_apart) inside = inside != holds(r, centre);
      if (inside) out.push_back(rectangleRing());
    } else {
      walk(out);
    }
    // Outlines can touch where the polygon's rings touched each other, which takes two
    // rings, or at a border point where a ring touched the border from inside: there one
    // run ends and another starts.
    // Each outline must then become rings of a valid polygon.
    bool mayTouch = m_ringsWithRuns + m_whole.size() > 1 || m_eventsShareAPoint;
    for (ClipRing& r : m_whole) out.push_back(std::move(r));
    if (mayTouch) out = separateTouchingOutlines(std::move(out));
    out.erase(
        std::remove_if(out.begin(), out.end(), [](const ClipRing& r) { return r.size() < 4 || ringArea2(r) == 0.0; }),
        out.end());
    return out;
  }

 private:
  bool strictlyInside(const CVemPt& p) const {
    return p.x > m_rect.minX && p.x < m_rect.maxX && p.y > m_rect.minY && p.y < m_rect.maxY;
  }

  bool onBorder(const CVemPt& p) const {
    return p.x == m_rect.minX || p.x == m_rect.maxX || p.y == m_rect.minY || p.y == m_rect.maxY;
  }

  // Pulls an interpolated coordinate into [low, high], onto the end it misses by rounding.
  static double pullIn(double v, double low, double high) {
    double slack = kCornerSlack * (1.0 + std::fabs(low) + std::fabs(high));
    if (std::fabs(v - low) <= slack) return low;
    if (std::fabs(v - high) <= slack) return high;
    return std::fmin(std::fmax(v, low), high);
  }

  // The point where the segment from a (step d) meets the border line.
  CVemPt onLine(const CVemPt& a, const CVemPt& d, int line) const {
    if (line == kLeft || line == kRight) {
      double x = line == kLeft ? m_rect.minX : m_rect.maxX;
      return CVemPt(x, pullIn(a.y + (x - a.x) * d.y / d.x, m_rect.minY, m_rect.maxY));
    }
    double y = line == kBottom ? m_rect.minY : m_rect.maxY;
    return CVemPt(pullIn(a.x + (y - a.y) * d.x / d.y, m_rect.minX, m_rect.maxX), y);
  }

  // The segment a-b against the closed rectangle, the parameter range kept slab by slab.
  Cut cut(const CVemPt& a, const CVemPt& b) const {
    Cut c;
    // Most segments lie wholly inside or wholly beyond one side: no parameters needed.
    if (strictlyInside(a) && strictlyInside(b)) {
      c.kind = Cut::kInside;
      c.from = a, c.to = b, c.whole = true;
      return c;
    }
    if ((a.x < m_rect.minX && b.x < m_rect.minX) || (a.x > m_rect.maxX && b.x > m_rect.maxX) ||
        (a.y < m_rect.minY && b.y < m_rect.minY) || (a.y > m_rect.maxY && b.y > m_rect.maxY))
      return c;
    CVemPt d(b.x - a.x, b.y - a.y);
    double t0 = 0.0, t1 = 1.0;
    int enterLine = kNone, leaveLine = kNone;
    auto slab = [&](double start, double step, double low, double high, int lowLine, int highLine) {
      if (step == 0.0) return start >= low && start <= high;
      double tLow = (low - start) / step, tHigh = (high - start) / step;
      if (step < 0) {
        std::swap(tLow, tHigh);
        std::swap(lowLine, highLine);
      }
      if (tLow > t0) t0 = tLow, enterLine = lowLine;
      if (tHigh < t1) t1 = tHigh, leaveLine = highLine;
      return true;
    };
    if (!slab(a.x, d.x, m_rect.minX, m_rect.maxX, kLeft, kRight)) return c;
    if (!slab(a.y, d.y, m_rect.minY, m_rect.maxY, kBottom, kTop)) return c;
    if (!(t0 < t1)) return c;  // missed, or met at one point only
    c.from = enterLine == kNone ? a : onLine(a, d, enterLine);
    c.to = leaveLine == kNone ? b : onLine(a, d, leaveLine);
    c.whole = enterLine == kNone && leaveLine == kNone;
    bool sameLine = (c.from.x == c.to.x && (c.from.x == m_rect.minX || c.from.x == m_rect.maxX)) ||
                    (c.from.y == c.to.y && (c.from.y == m_rect.minY || c.from.y == m_rect.maxY));
    c.kind = samePoint(c.from, c.to) ? Cut::kOutside : sameLine ? Cut::kAlongBorder : Cut::kInside;
    return c;
  }

  // Splits the inside pieces of a ring that reaches the border into runs from border to
  // border, breaking also where the ring touches the border from inside.
  void addRuns(const std::vector<Cut>& cuts) {
    // A run starts at the border: an inside piece starting off the border follows another
    // inside piece, back to one that does start on it.
    size_t n = cuts.size(), first = 0;
    while (first < n && !(cuts[first].kind == Cut::kInside && onBorder(cuts[first].from))) ++first;
    size_t start = m_runPoints.size();
    for (size_t k = 0; k < n; ++k) {
      const Cut& c = cuts[(first + k) % n];
      if (c.kind != Cut::kInside) continue;
      if (m_runPoints.size() == start) m_runPoints.push_back(c.from);
      m_runPoints.push_back(c.to);
      if (onBorder(c.to)) {
        endRun(start);
        start = m_runPoints.size();
      }
    }
  }

  // The points from `start` on make a run: its two ends go on the border's list.
  void endRun(size_t start) {
    int index = static_cast<int>(m_runStarts.size());
    size_t last = m_runPoints.size() - 1;
    const CVemPt* p = m_runPoints.data();
    m_events.push_back(event(index, true, p[start], CVemPt(p[start + 1].x - p[start].x, p[start + 1].y - p[start].y)));
    m_events.push_back(event(index, false, p[last], CVemPt(p[last - 1].x - p[last].x, p[last - 1].y - p[last].y)));
    m_runStarts.push_back(start);
  }

  BorderEvent event(int run, bool entry, const CVemPt& p, const CVemPt& ray) const {
    if (p.x == m_rect.minX) return {run, entry, kLeft, p.y, ray};
    if (p.y == m_rect.maxY) return {run, entry, kTop, p.x, ray};
    if (p.x == m_rect.maxX) return {run, entry, kRight, -p.y, ray};
    return {run, entry, kBottom, -p.x, ray};
  }

  // The corner that ends an edge, clockwise.
  CVemPt corner(int edge) const {
    switch (edge % 4) {
      case kLeft:
        return CVemPt(m_rect.minX, m_rect.maxY);
      case kTop:
        return CVemPt(m_rect.maxX, m_rect.maxY);
      case kRight:
        return CVemPt(m_rect.maxX, m_rect.minY);
      default:
        return CVemPt(m_rect.minX, m_rect.minY);
    }
  }

  ClipRing rectangleRing() const {
    return {corner(kBottom), corner(kLeft), corner(kTop), corner(kRight), corner(kBottom)};
  }

  static void append(ClipRing& ring, const CVemPt& p) {
    if (ring.empty() || !samePoint(ring.back(), p)) ring.push_back(p);
  }

  // Runs and the border between them, clockwise, each closed outline once.
  void walk(std::vector<ClipRing>& out) {
    // Clockwise along the border; at one point, the run turning first away from the border
    // behind (the smaller angle from it) comes first.
    std::sort(m_events.begin(), m_events.end(), [](const BorderEvent& a, const BorderEvent& b) {
      if (a.edge != b.edge) return a.edge < b.edge;
      if (a.along != b.along) return a.along < b.along;
      return cross(a.ray, b.ray) > 0;
    });
    size_t count = m_events.size();
    for (size_t j = 0; j + 1 < count; ++j)
      m_eventsShareAPoint = m_eventsShareAPoint ||
                            (m_events[j].edge == m_events[j + 1].edge && m_events[j].along == m_events[j + 1].along);
    size_t runs = m_runStarts.size();
    m_runStarts.push_back(m_runPoints.size());  // the end of the last run
    std::vector<size_t> exitAt(runs);
    for (size_t j = 0; j < count; ++j)
      if (!m_events[j].entry) exitAt[m_events[j].run] = j;
    std::vector<char> used(runs, 0);
    for (size_t j = 0; j < count; ++j) {
      int start = m_events[j].run;
      if (!m_events[j].entry || used[start]) continue;
      ClipRing ring;
      for (int run = start;;) {
        used[run] = 1;
        for (size_t i = m_runStarts[run]; i < m_runStarts[run + 1]; ++i) append(ring, m_runPoints[i]);
        // From the run's end clockwise to the next run's start, past the corners between.
        size_t at = exitAt[run], next = at;
        for (size_t step = 0; step < count; ++step) {
          next = (at + 1) % count;
          int edges = m_events[next].edge - m_events[at].edge + (next <= at ? 4 : 0);
          for (int e = 0; e < edges; ++e) append(ring, corner(m_events[at].edge + e));
          at = next;
          if (m_events[next].entry) break;  // an end here would come of rings that overlap
        }
        run = m_events[next].run;
        if (run == start || used[run]) break;
      }
      append(ring, ring.front());
      out.push_back(std::move(ring));
    }
  }

  // The point, known to be off the ring, lies inside it (crossings of a ray to +x).
  static bool holds(const ClipRing& ring, const CVemPt& p) {
    bool inside = false;
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
      const CVemPt &a = ring[i], &b = ring[i + 1];
      if ((a.y > p.y) == (b.y > p.y)) continue;
      double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (x > p.x) inside = !inside;
    }
    return inside;
  }

  ClipRectangle m_rect;
  // Runs, from border to border through the inside: run r's points begin at m_runStarts[r].
  std::vector<CVemPt> m_runPoints;
  std::vector<size_t> m_runStarts;
  size_t m_ringsWithRuns = 0;
  bool m_eventsShareAPoint = false;  // runs end or start at one border point
  std::vector<BorderEvent> m_events;
  std::vector<ClipRing> m_whole;  // rings inside, kept as they are
  std::vector<ClipRing> m_apart;  // rings that never reach inside: outside, or around the rectangle
};

}  // namespace

std::vector<ClipRing> clipPolygonRings(const std::vector<ClipRing>& rings, const ClipRectangle& rectangle) {
  if (!(rectangle.minX < rectangle.maxX && rectangle.minY < rectangle.maxY)) return {};  // no area to keep
  PolygonClip clip(rectangle);
  for (const ClipRing& r : rings) clip.addRing(r);
  return clip.finish();
}

}  // namespace geomkit
