// The ring and path outline builders of the native buffers.
#include "OutlineBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "BoxTree.h"

#include "geomkit/VemPlaneGeometry.h"

namespace geomkit {

namespace {

// The crossing chosen so far on the edge being walked, and its distance along it.
struct Crossing {
  int edge = -1;
  CVemPt point;
  double along = 0.0;
};

// The turn from edge e onto edge f at their crossing p: positive when f leaves e to the left.
double turnAt(const OffsetEdge& e, const OffsetEdge& f, const CVemPt& p) {
  return UnitVector2D(e.direction(p)).cross(UnitVector2D(f.direction(p)));
}

// Keeps the nearest crossing on the edge from `from` to `to`. At (nearly) the same distance
// edge f takes over when it heads to the left of the edge where the best did not, or
// leaves further to the left than the best.
void keepNearest(const std::vector<OffsetEdge>& edges, const CVemPt& from, const CVemPt& to, int f, const CVemPt& p,
                 double a, Crossing& best) {
  bool take = false;
  if (best.edge < 0) {
    take = true;
  } else if (nearlyEqual(a, best.along, 1e-12)) {
    const CVemPt& fEnd = edges[static_cast<size_t>(f)].end;
    const CVemPt& bestEnd = edges[static_cast<size_t>(best.edge)].end;
    take = (sideOf(from, to, fEnd) <= 0.0 && sideOf(from, to, bestEnd) > 0.0) || sideOf(p, bestEnd, fEnd) < 0.0;
  } else {
    take = a < best.along;
  }
  if (take) best = {f, p, a};
}

// Path walk: whether the outline goes on along f forwards from the crossing p with e. Where
// the two run (nearly) parallel: backwards at f's end, forwards at its start, and inside f
// the way f heads along e (f touches e there, as where an arc round a vertex meets the
// sides of that vertex or an arc round the same point).
bool forwardOnto(const OffsetEdge& e, const OffsetEdge& f, const CVemPt& p) {
  double k = turnAt(e, f, p);
  if (k >= 1e-10) return true;
  if (k <= -1e-10) return false;
  if (pointsNearlyEqual(p, f.end, 1e-12)) return false;
  if (pointsNearlyEqual(p, f.start, 1e-12)) return true;
  return e.direction(p).dot(f.direction(p)) > 0.0;
}

// On the start edge: the nearest crossing where the outline leaves forwards, and the
// farthest where an edge comes in (the outline's start lies there).
void keepStartCandidate(bool forward, int f, const CVemPt& p, double a, Crossing& ahead, Crossing& behind) {
  if (a <= 1e-10) return;
  if (forward) {
    if (ahead.edge < 0 || a < ahead.along) ahead = {f, p, a};
  } else if (behind.edge < 0 || a > behind.along) {
    behind = {f, p, a};
  }
}

// The offset edges in a box tree, each by the box holding every crossing it can answer
// (see OffsetEdge::searchBox); an arc asks by the box of the arc alone, as the crossings it
// answers lie on it.
class EdgeSearch {
 public:
  EdgeSearch(const std::vector<OffsetEdge>& edges, double d) : m_count(static_cast<int>(edges.size())) {
    if (m_count <= kFewEdges) return;
    m_tree.reset(new BoxTree(searchBoxes(edges, d, true)));
    m_ask = searchBoxes(edges, d, false);
  }
  // The edges that may cross edge e (e among them); all of a few.
  void query(int e, std::vector<int>& out) {
    if (!m_tree) {
      out.resize(static_cast<size_t>(m_count));
      for (int i = 0; i < m_count; ++i) out[static_cast<size_t>(i)] = i;
      return;
    }
    m_tree->query(m_ask[static_cast<size_t>(e)], out);
  }

 private:
  static std::vector<OutlineBox> searchBoxes(const std::vector<OffsetEdge>& edges, double d, bool lineReach) {
    std::vector<OutlineBox> boxes;
    boxes.reserve(edges.size());
    for (const OffsetEdge& edge : edges) boxes.push_back(edge.searchBox(d, lineReach));
    return boxes;
  }

  // Below this many edges trying every pair is quicker than building the tree (the
  // stadium of a segment has four).
  static constexpr int kFewEdges = 16;

  int m_count;
  std::unique_ptr<BoxTree> m_tree;
  std::vector<OutlineBox> m_ask;
};

// The ring's points without repeats (and without the closing repeat of the first).
std::vector<CVemPt> cleanRing(const PointCollection& input) {
  int n = input.getCount();
  std::vector<CVemPt> pts;
  pts.reserve(static_cast<size_t>(n));
  for (int i = 0; i + 1 < n; ++i)
    if (!pointsNearlyEqual(input[i], input[i + 1], 1e-12)) pts.push_back(input[i]);
  if (pointsNearlyEqual(input[n - 1], input[0], 1e-12)) {
    if (pts.size() > 1 && pointsNearlyEqual(pts.back(), input[0], 1e-12)) pts.pop_back();
  } else {
    pts.push_back(input[n - 1]);
  }
  return pts;
}

}  // namespace

std::unique_ptr<UEdgeList> buffer(const PointCollection& points, const ArcStep& arcs, VertexPool& pool) {
  if (points.getCount() < 3) return nullptr;
  std::vector<CVemPt> pts = cleanRing(points);
  if (pts.size() < 3) return nullptr;
  std::vector<OffsetEdge> edges;
  const int start = buildOffsetEdges(pts.data(), static_cast<int>(pts.size()), arcs.d, edges);
  const int count = static_cast<int>(edges.size());
  // The outline stays a subsequence of the edges in their order from the start edge: the
  // edges after this one on the outline are those still on it with a later position.
  auto position = [&](int f) { return f >= start ? f - start : f - start + count; };
  std::vector<char> onOutline(static_cast<size_t>(count), 1);
  EdgeSearch index(edges, arcs.d);
  std::vector<int> near;
  int e = start;
  do {
    OffsetEdge& edge = edges[static_cast<size_t>(e)];
    Crossing ahead, behind, best;
    index.query(e, near);
    const int here = position(e);
    near.erase(std::remove_if(near.begin(), near.end(),
                              [&](int f) { return !onOutline[static_cast<size_t>(f)] || position(f) <= here; }),
               near.end());
    std::sort(near.begin(), near.end(), [&](int a, int b) { return position(a) < position(b); });
    for (int f : near) {
      const OffsetEdge& other = edges[static_cast<size_t>(f)];
      CVemPt p;
      if (!intersect(edge, other, arcs.d, p)) continue;
      double a = alongDistance(edge.start, edge.end, p);
      if (!(a > 1e-12 * (1.0 + std::fabs(a) / 2.0))) continue;
      if (e == start) {
        double k = turnAt(edge, other, p);
        bool forward = k >= 1e-10 || (std::fabs(k) < 1e-10 && !pointsNearlyEqual(p, other.end, 1e-12));
        keepStartCandidate(forward, f, p, a, ahead, behind);
      } else {
        keepNearest(edges, edge.start, edge.end, f, p, a, best);
      }
    }
    if (e == start) {
      best = ahead;
      if (behind.edge >= 0) {
        // The outline starts where this edge comes in: what lies behind drops out.
        for (int f = edges[static_cast<size_t>(behind.edge)].next; f != start; f = edges[static_cast<size_t>(f)].next)
          onOutline[static_cast<size_t>(f)] = 0;
        edge.start = behind.point;
        edges[static_cast<size_t>(behind.edge)].end = behind.point;
        edges[static_cast<size_t>(behind.edge)].next = e;
        edge.prev = behind.edge;
      }
    }
    if (best.edge >= 0) {
      // The loop between this edge and the crossed one drops out.
      for (int f = edge.next; f != best.edge && f != start; f = edges[static_cast<size_t>(f)].next)
        onOutline[static_cast<size_t>(f)] = 0;
      edge.end = best.point;
      edges[static_cast<size_t>(best.edge)].start = best.point;
      edge.next = best.edge;
      edges[static_cast<size_t>(best.edge)].prev = e;
    }
    e = edge.next;
  } while (e != start);

  std::unique_ptr<UEdgeList> ring(new UEdgeList(pool));
  e = start;
  do {
    edges[static_cast<size_t>(e)].emit(*ring, arcs);
    e = edges[static_cast<size_t>(e)].next;
  } while (e != start);
  ring->close();
  return ring;
}

std::unique_ptr<UEdgeList> pathBuffer(const PointCollection& points, const ArcStep& arcs, VertexPool& pool) {
  if (points.getCount() < 2) return nullptr;
  std::vector<OffsetEdge> edges;
  const int start = buildOffsetEdges(points.points, points.getCount(), arcs.d, edges);
  const int count = static_cast<int>(edges.size());
  EdgeSearch index(edges, arcs.d);
  std::vector<int> near;
  std::unique_ptr<UEdgeList> ring(new UEdgeList(pool));
  int e = start;
  CVemPt entry = edges[static_cast<size_t>(start)].start;
  double entryAlong = 0.0;
  CVemPt outlineStart;
  // Each edge's part on the outline ends at a crossing or at its end; a walk that needs
  // more steps than that allows is going round in circles.
  const long stepLimit = 8L * count + 64;
  for (long step = 0;; ++step) {
    if (step > stepLimit) return nullptr;
    const OffsetEdge& edge = edges[static_cast<size_t>(e)];
    Crossing ahead, behind, best;
    // Every other edge that may cross this one, in order from this one on.
    index.query(e, near);
    auto after = [&](int f) { return f > e ? f - e : f - e + count; };
    near.erase(std::remove(near.begin(), near.end(), e), near.end());
    std::sort(near.begin(), near.end(), [&](int a, int b) { return after(a) < after(b); });
    for (int f : near) {
      const OffsetEdge& other = edges[static_cast<size_t>(f)];
      CVemPt p;
      if (!intersect(edge, other, arcs.d, p)) continue;
      double a = alongDistance(edge.start, edge.end, p);
      if (!(a - entryAlong > 1e-12 * (1.0 + (std::fabs(a) + std::fabs(entryAlong)) / 2.0))) continue;
      bool forward = forwardOnto(edge, other, p);
      if (step == 0) {
        keepStartCandidate(forward, f, p, a, ahead, behind);
      } else if (forward) {
        // Every edge has the buffer on its right: the outer boundary runs along edges in
        // their own direction, never back along one.
        keepNearest(edges, edge.start, edge.end, f, p, a, best);
      }
    }
    if (step == 0) {
      best = ahead;
      if (behind.edge >= 0) entry = behind.point;
      outlineStart = entry;
    }
    const CVemPt exit = best.edge >= 0 ? best.point : edge.end;
    edge.emitPart(*ring, arcs, entry, exit);
    // Back where the outline began, on the start edge or on one lying over it (an arc round
    // the same point where a closed path meets itself).
    if (step > 0 && pointsNearlyEqual(exit, outlineStart, 1e-12)) break;
    if (best.edge >= 0) {
      entry = best.point;
      entryAlong = alongDistance(edges[static_cast<size_t>(best.edge)].start, edges[static_cast<size_t>(best.edge)].end,
                                 best.point);
      e = best.edge;
    } else {
      e = edge.next;
      entry = edges[static_cast<size_t>(e)].start;
      entryAlong = 0.0;
    }
    if (e == start) break;
  }
  ring->close();
  return ring;
}

}  // namespace geomkit
