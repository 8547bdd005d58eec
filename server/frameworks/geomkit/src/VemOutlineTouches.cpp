// Outlines that touch: noding, relinking at shared points and splitting at repeated points.
// Walking a polygon's pieces along its rings and a clip border gives closed outlines
// that may touch each other or themselves where the polygon's rings touched (a hole
// touching its shell at a vertex, a ring touching the border). At such a point the
// outline is free to go on along any ring there; following the first way out
// counter-clockwise from the way in keeps the area on the right and the smallest piece
// inside, which is how each piece's own boundary is traced.
#include "VemOutlineTouches.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace geomkit {

namespace {

// Relative rounding error within which a vertex counts as lying on a segment.
constexpr double kOnSegment = 1e-12;

bool samePoint(const CVemPt& p, const CVemPt& q) { return p.x == q.x && p.y == q.y; }

bool pointBefore(const CVemPt& p, const CVemPt& q) { return p.x != q.x ? p.x < q.x : p.y < q.y; }

// p lies on the segment a-b, not at either end (collinear to a relative rounding error).
bool liesInside(const CVemPt& a, const CVemPt& b, const CVemPt& p) {
  if (samePoint(p, a) || samePoint(p, b)) return false;
  if (p.x < std::fmin(a.x, b.x) || p.x > std::fmax(a.x, b.x) || p.y < std::fmin(a.y, b.y) || p.y > std::fmax(a.y, b.y))
    return false;
  double dx = b.x - a.x, dy = b.y - a.y, ex = p.x - a.x, ey = p.y - a.y;
  return std::fabs(dx * ey - dy * ex) <= kOnSegment * (std::fabs(dx) + std::fabs(dy)) * (std::fabs(ex) + std::fabs(ey));
}

struct Place {
  size_t outline, index;
};

// Every vertex lying inside a segment of any outline added to that segment, found by a
// sweep in x that tries each vertex against the segments whose x range holds it.
void addTouchingVertices(std::vector<ClipRing>& outlines) {
  std::vector<Place> segments, vertices;
  for (size_t o = 0; o < outlines.size(); ++o)
    for (size_t i = 0; i + 1 < outlines[o].size(); ++i) segments.push_back({o, i}), vertices.push_back({o, i});
  auto at = [&](const Place& p, size_t step) -> const CVemPt& { return outlines[p.outline][p.index + step]; };
  auto lowX = [&](const Place& s) { return std::fmin(at(s, 0).x, at(s, 1).x); };
  std::sort(segments.begin(), segments.end(), [&](const Place& a, const Place& b) { return lowX(a) < lowX(b); });
  std::sort(vertices.begin(), vertices.end(), [&](const Place& a, const Place& b) { return at(a, 0).x < at(b, 0).x; });
  std::vector<std::pair<Place, CVemPt>> added;  // segment, point inside it
  std::vector<Place> active;
  size_t next = 0;
  for (const Place& v : vertices) {
    const CVemPt& p = at(v, 0);
    while (next < segments.size() && lowX(segments[next]) <= p.x) active.push_back(segments[next++]);
    active.erase(std::remove_if(active.begin(), active.end(),
                                [&](const Place& s) { return std::fmax(at(s, 0).x, at(s, 1).x) < p.x; }),
                 active.end());
    for (const Place& s : active)
      if (liesInside(at(s, 0), at(s, 1), p)) added.emplace_back(s, p);
  }
  if (added.empty()) return;
  // Points added to one segment go in the order met from its start.
  std::sort(added.begin(), added.end(), [&](const std::pair<Place, CVemPt>& a, const std::pair<Place, CVemPt>& b) {
    if (a.first.outline != b.first.outline) return a.first.outline < b.first.outline;
    if (a.first.index != b.first.index) return a.first.index < b.first.index;
    const CVemPt& start = at(a.first, 0);
    return std::fabs(a.second.x - start.x) + std::fabs(a.second.y - start.y) <
           std::fabs(b.second.x - start.x) + std::fabs(b.second.y - start.y);
  });
  size_t k = 0;
  for (size_t o = 0; o < outlines.size(); ++o) {
    if (k == added.size() || added[k].first.outline != o) continue;
    ClipRing noded;
    for (size_t i = 0; i + 1 < outlines[o].size(); ++i) {
      noded.push_back(outlines[o][i]);
      for (; k < added.size() && added[k].first.outline == o && added[k].first.index == i; ++k)
        if (!samePoint(noded.back(), added[k].second)) noded.push_back(added[k].second);
    }
    noded.push_back(noded.front());
    outlines[o] = std::move(noded);
  }
}

struct Edge {
  CVemPt from, to;
  size_t previous, next;  // along the outline it came of, then as relinked
};

// Counter-clockwise angle from direction u to direction v, in (0, 2 pi]: a way out
// straight back along the way in comes last.
double turn(const CVemPt& u, const CVemPt& v) {
  double angle = std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y);
  return angle <= 0 ? angle + 2 * M_PI : angle;
}

// At each point where several edges start, each edge arriving there goes on along the
// first edge leaving it counter-clockwise from the way it came.
void relinkSharedPoints(std::vector<Edge>& edges) {
  std::vector<size_t> byStart(edges.size());
  for (size_t e = 0; e < edges.size(); ++e) byStart[e] = e;
  std::sort(byStart.begin(), byStart.end(),
            [&](size_t a, size_t b) { return pointBefore(edges[a].from, edges[b].from); });
  for (size_t first = 0, last; first < byStart.size(); first = last) {
    for (last = first + 1; last < byStart.size() && samePoint(edges[byStart[last]].from, edges[byStart[first]].from);)
      ++last;
    if (last - first < 2) continue;
    const CVemPt& point = edges[byStart[first]].from;
    std::vector<size_t> arriving;
    for (size_t k = first; k < last; ++k) arriving.push_back(edges[byStart[k]].previous);
    for (size_t in : arriving) {
      CVemPt back(edges[in].from.x - point.x, edges[in].from.y - point.y);
      size_t best = byStart[first];
      double bestTurn = 10.0;
      for (size_t k = first; k < last; ++k) {
        const Edge& out = edges[byStart[k]];
        double t = turn(back, CVemPt(out.to.x - point.x, out.to.y - point.y));
        if (t < bestTurn) bestTurn = t, best = byStart[k];
      }
      edges[in].next = best;
    }
  }
}

}  // namespace

void splitAtRepeatedPoints(ClipRing outline, std::vector<ClipRing>& out) {
  std::vector<ClipRing> pending{std::move(outline)};
  while (!pending.empty()) {
    ClipRing r = std::move(pending.back());
    pending.pop_back();
    size_t n = r.size() - 1;  // distinct points
    std::vector<size_t> byPosition(n);
    for (size_t i = 0; i < n; ++i) byPosition[i] = i;
    std::sort(byPosition.begin(), byPosition.end(),
              [&](size_t a, size_t b) { return pointBefore(r[a], r[b]) || (samePoint(r[a], r[b]) && a < b); });
    size_t first = n, second = n;
    for (size_t k = 0; k + 1 < n && first == n; ++k)
      if (samePoint(r[byPosition[k]], r[byPosition[k + 1]])) first = byPosition[k], second = byPosition[k + 1];
    if (first == n) {
      out.push_back(std::move(r));
      continue;
    }
    ClipRing loop(r.begin() + static_cast<long>(first), r.begin() + static_cast<long>(second) + 1);
    ClipRing rest(r.begin(), r.begin() + static_cast<long>(first));
    rest.insert(rest.end(), r.begin() + static_cast<long>(second), r.end());
    pending.push_back(std::move(loop));
    pending.push_back(std::move(rest));
  }
}

std::vector<ClipRing> separateTouchingOutlines(std::vector<ClipRing> outlines) {
  addTouchingVertices(outlines);
  std::vector<Edge> edges;
  for (const ClipRing& o : outlines) {
    size_t base = edges.size(), n = o.size() - 1;
    for (size_t i = 0; i < n; ++i) edges.push_back({o[i], o[i + 1], base + (i + n - 1) % n, base + (i + 1) % n});
  }
  relinkSharedPoints(edges);
  std::vector<ClipRing> out;
  std::vector<char> used(edges.size(), 0);
  for (size_t start = 0; start < edges.size(); ++start) {
    if (used[start]) continue;
    ClipRing outline;
    for (size_t e = start; !used[e]; e = edges[e].next) {
      used[e] = 1;
      outline.push_back(edges[e].from);
    }
    outline.push_back(outline.front());
    splitAtRepeatedPoints(std::move(outline), out);
  }
  return out;
}

}  // namespace geomkit
