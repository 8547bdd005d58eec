// Polygon shapes clipped to a rectangle on the grid, in one walk along the rings and the
// border. Every ring is cut into runs: stretches through the rectangle's open interior
// from where the ring reaches the border to where it reaches it again. The polygon lies
// right of every ring (shells clockwise, holes counter-clockwise), so from the end of a
// run the polygon's inside follows the border clockwise up to the start of the next run
// met there, whichever ring that run belongs to: walking runs and border in turn gives
// the outline of each piece, holes that reach the border joined in. Rings that stay
// inside are kept whole, rings that never enter leave nothing, and when no ring enters,
// the rectangle itself is kept when the rings around it say its inside is the polygon's.
// The walk goes chain by chain (see RingChains): a stretch of a chain lies in the box of
// its two ends, so stretches strictly inside or beyond one side are passed without
// looking at their points, and only stretches near the border are walked point by point.
//
// Why the result is valid without a test. The input is valid and no two of its rings
// meet (the caller proved it), and vertices and the border are whole cells, so "on the
// border" is exact. Outlines then meet only where the input did, which is nowhere:
// - a ring touching the border from inside at one vertex and nowhere else is kept whole:
//   a shell's inside there is the wedge between its two sides, away from the border; a
//   hole touches the outline around it at that one point, which a valid polygon allows;
// - any other touch of the border ends one run and starts the next at that vertex, so
//   that no outline passes it twice; runs meeting at one point are ordered by the angle
//   at which they leave the border, which keeps each outline on its own side;
// - pieces that run along the border enclose nothing and end runs.
// Only the crossings of the border between vertices are not whole cells: each is rounded
// to the nearest cell on its border line, moving the piece ending there by less than one
// cell. A moved piece can meet another ring only if some vertex lies between where the
// segment ran and where the piece runs (a ring entering that thin region without a vertex
// in it would have to cross the segment itself, or the border within half a cell of the
// crossing, and then its own border point rounds to the same cell). So the clip checks
// that no vertex in the rectangle lies within half a cell of a moved piece's region and
// that no rounded border point coincides with another; when either fails it gives up and
// the caller takes the snap-rounding overlay. Pieces that rounding squeezes onto the
// border or into one point give up too.
#include "VexelRectangleClip.h"

#include <algorithm>
#include <vector>

#include "VexelRingMath.h"
#include "VexelScratch.h"

namespace vexel {

namespace {

struct Cell {
  int64_t x, y;
};

bool same(const Cell& a, const Cell& b) { return a.x == b.x && a.y == b.y; }

// Border lines, clockwise from the left one.
enum Line : int { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3, kNone = -1 };

// A position along a segment: num / den of the way, den > 0.
struct Param {
  int64_t num, den;
};

bool before(const Param& a, const Param& b) {
  return static_cast<__int128>(a.num) * b.den < static_cast<__int128>(b.num) * a.den;
}

// The start plus step * t, rounded half away from zero; `rounded` tells whether it was.
// Steps and both parts of t are below 2^31 + 2 in size (cells, and rectangle sides at most
// one cell beyond the grid), so the product fits 64 bits and the division takes no call
// into 128-bit arithmetic.
int64_t along(int64_t start, int64_t step, const Param& t, bool& rounded) {
  int64_t q = step * t.num;
  int64_t whole = q / t.den, rest = q % t.den;
  rounded = rest != 0;
  if (rest < 0) rest = -rest;
  if (2 * rest >= t.den) whole += q < 0 ? -1 : 1;
  return start + whole;
}

// The part of a segment in the closed rectangle that reaches its open interior.
struct Cut {
  bool inside = false;
  Cell from{}, to{};
  bool fromRounded = false, toRounded = false;
};

// A run: `first`, then `count` vertices of the ring taken in order from `vertex` (an index
// into the shape's points, wrapping round the ring), then `last`. first and last lie on
// the border.
struct Run {
  Cell first{}, last{};
  long vertex = 0, count = 0;
  long ring = 0;
  bool firstRounded = false, lastRounded = false;
  // Set by the walk along the border: where the run's end lies among the border events,
  // and whether the run has been written into an outline.
  size_t exitEvent = 0;
  bool written = false;
};

// One end of a run on the border, as met walking the border clockwise.
struct BorderEvent {
  long run;
  bool entry;     // the run starts here (else it ends here)
  int edge;       // a corner belongs to the first edge that holds it, left, top, right, bottom
  int64_t along;  // grows clockwise along the edge
  Cell ray;       // from the border point along the run's first or last step
  bool rounded;
};

// The region a rounded piece may have moved over, in doubled cells: the hull of its two
// ends, each widened by half a cell along its border line when rounded.
struct MovedPiece {
  Cell corner[4];
  Cell exactEnd[2];  // doubled ends that were not rounded: vertices of the ring itself
  int exactEnds = 0;
  int64_t minX, minY, maxX, maxY;
};

// A ring of the result: points [begin, end) of the output, and the input part it came from
// (-1 for the rectangle itself).
struct OutRing {
  long begin, end;
  bool hole;
  bool whole;  // an input ring kept as it is
  long part;
  long shell;  // for a hole, the ring that holds it, once the parts are put together
};

__int128 turnOf(const Cell& o, const Cell& a, const Cell& b) {
  return static_cast<__int128>(a.x - o.x) * (b.y - o.y) - static_cast<__int128>(a.y - o.y) * (b.x - o.x);
}

// p lies in the closed triangle a, b, c (which may be flat).
bool inTriangle(const Cell& a, const Cell& b, const Cell& c, const Cell& p) {
  if (p.x < std::min({a.x, b.x, c.x}) || p.x > std::max({a.x, b.x, c.x}) || p.y < std::min({a.y, b.y, c.y}) ||
      p.y > std::max({a.y, b.y, c.y}))
    return false;
  __int128 u = turnOf(a, b, p), v = turnOf(b, c, p), w = turnOf(c, a, p);
  return (u >= 0 && v >= 0 && w >= 0) || (u <= 0 && v <= 0 && w <= 0);
}

// The clip's lists, kept per thread from one clip to the next.
struct ClipBuffers {
  std::vector<long> partOf;
  std::vector<Run> runs;
  std::vector<BorderEvent> events;
  std::vector<long> whole, apart;
  std::vector<Cell> borderVertices;
  std::vector<MovedPiece> moved;
  std::vector<OutRing> out;
  std::vector<long> outlines;
  Cells reordered;
  void empty() {
    emptyForReuse(partOf);
    emptyForReuse(runs);
    emptyForReuse(events);
    emptyForReuse(whole);
    emptyForReuse(apart);
    emptyForReuse(borderVertices);
    emptyForReuse(moved);
    emptyForReuse(out);
    emptyForReuse(outlines);
    emptyForReuse(reordered);
  }
};

class RectangleClip {
 public:
  RectangleClip(const _VexelShapeRecord& shape, const RingChains& chains, const CellRect& r)
      : m_shape(shape),
        m_chains(chains),
        m_breaks(chains.breaks.data()),
        m_xy(shape.xy.data()),
        m_r(r),
        m_partOf(m_buffers->partOf),
        m_runs(m_buffers->runs),
        m_events(m_buffers->events),
        m_whole(m_buffers->whole),
        m_apart(m_buffers->apart),
        m_borderVertices(m_buffers->borderVertices),
        m_moved(m_buffers->moved),
        m_out(m_buffers->out) {}

  bool run(_VexelShapeRecord& out) {
    long rings = m_shape.subpartCount();
    m_partOf.resize(static_cast<size_t>(rings));
    // Room for the crossings of a few rings, so that the lists seldom grow in steps.
    m_runs.reserve(kUsualRuns);
    m_events.reserve(2 * kUsualRuns);
    m_moved.reserve(2 * kUsualRuns);
    m_out.reserve(static_cast<size_t>(rings) + kUsualRuns);
    for (long p = 0; p < m_shape.partCount(); ++p) {
      long end = p + 1 < m_shape.partCount() ? m_shape.partStarts[p + 1] : rings;
      for (long k = m_shape.partStarts[p]; k < end; ++k) m_partOf[k] = p;
    }
    for (long k = 0; k < rings; ++k)
      if (!walkRing(k)) return false;

    out.makeNil();
    // Room for every point written: each run with its two ends, the four corners at most
    // that follow it and the point that closes an outline; the rings kept whole; the
    // rectangle.
    size_t room = 5;
    for (const Run& r : m_runs) room += static_cast<size_t>(r.count) + 7;
    for (long k : m_whole) room += static_cast<size_t>(ringEnd(k) - ringBegin(k));
    out.xy.reserve(2 * room);
    if (m_runs.empty()) {
      if (rectangleInside()) writeRectangle(out);
    } else if (!walkBorder(out)) {
      return false;
    }
    for (long k : m_whole) writeWhole(k, out);
    if (!m_moved.empty() && !movedPiecesClear()) return false;
    assembleParts(out);
    return true;
  }

 private:
  Cell point(long i) const { return {m_xy[2 * i], m_xy[2 * i + 1]}; }
  static Cell cellOf(const ChainBreak& b) { return {b.x, b.y}; }
  long ringBegin(long k) const { return m_shape.subpartStarts[k]; }
  long ringEnd(long k) const {
    return k + 1 < m_shape.subpartCount() ? m_shape.subpartStarts[k + 1] : m_shape.pointCount();
  }

  // One unsigned comparison per axis (below the low side wraps round to a large number), the
  // two joined without a branch: whether a point is inside follows no pattern to guess.
  bool strictlyInside(const Cell& p) const {
    return (static_cast<uint64_t>(p.x - m_r.x0 - 1) < static_cast<uint64_t>(m_r.x1 - m_r.x0 - 1)) &
           (static_cast<uint64_t>(p.y - m_r.y0 - 1) < static_cast<uint64_t>(m_r.y1 - m_r.y0 - 1));
  }
  // The sides a point lies beyond: 1 left, 2 right, 4 below, 8 above.
  unsigned beyond(const Cell& p) const {
    return (p.x < m_r.x0 ? 1u : 0u) | (p.x > m_r.x1 ? 2u : 0u) | (p.y < m_r.y0 ? 4u : 0u) | (p.y > m_r.y1 ? 8u : 0u);
  }

  // The segment a-b against the closed rectangle, the parameter range kept slab by slab
  // with exact fractions.
  Cut cut(const Cell& a, const Cell& b) const {
    Cut c;
    int64_t dx = b.x - a.x, dy = b.y - a.y;
    Param t0{0, 1}, t1{1, 1};
    int enter = kNone, leave = kNone;
    auto slab = [&](int64_t start, int64_t step, int64_t low, int64_t high, int lowLine, int highLine) {
      if (step == 0) return start >= low && start <= high;
      Param in{low - start, step}, out{high - start, step};
      if (step < 0) {
        in = {start - high, -step};
        out = {start - low, -step};
        std::swap(lowLine, highLine);
      }
      if (before(t0, in)) t0 = in, enter = lowLine;
      if (before(out, t1)) t1 = out, leave = highLine;
      return true;
    };
    if (!slab(a.x, dx, m_r.x0, m_r.x1, kLeft, kRight) || !slab(a.y, dy, m_r.y0, m_r.y1, kBottom, kTop)) return c;
    if (!before(t0, t1)) return c;  // missed, or met at one point only
    c.from = enter == kNone ? a : onLine(a, dx, dy, t0, enter, c.fromRounded);
    c.to = leave == kNone ? b : onLine(a, dx, dy, t1, leave, c.toRounded);
    bool sameLine = (c.from.x == c.to.x && (c.from.x == m_r.x0 || c.from.x == m_r.x1)) ||
                    (c.from.y == c.to.y && (c.from.y == m_r.y0 || c.from.y == m_r.y1));
    c.inside = !same(c.from, c.to) && !sameLine;
    return c;
  }

  Cell onLine(const Cell& a, int64_t dx, int64_t dy, const Param& t, int line, bool& rounded) const {
    if (line == kLeft || line == kRight) {
      int64_t y = along(a.y, dy, t, rounded);
      return {line == kLeft ? m_r.x0 : m_r.x1, std::min(std::max(y, m_r.y0), m_r.y1)};
    }
    int64_t x = along(a.x, dx, t, rounded);
    return {std::min(std::max(x, m_r.x0), m_r.x1), line == kBottom ? m_r.y0 : m_r.y1};
  }

  // Cuts ring k into runs, or files it as whole or apart. False when rounding squeezed a
  // piece that reaches the inside onto the border.
  bool walkRing(long k) {
    long begin = ringBegin(k), end = ringEnd(k);
    long firstChain = m_chains.firstBreak[k], endChain = m_chains.firstBreak[k + 1] - 1;
    // The walk starts at the ring's first point not strictly inside; chains strictly inside
    // are passed whole.
    long c = firstChain;
    while (c < endChain && strictlyInside(cellOf(m_breaks[c])) && strictlyInside(cellOf(m_breaks[c + 1]))) ++c;
    if (c == endChain) {
      m_whole.push_back(k);
      return true;
    }
    long start = m_breaks[c].point;
    while (strictlyInside(point(start))) ++start;
    m_ringBegin = begin;
    m_ringClosing = end - 1;
    m_a = point(start);
    m_beyondA = beyond(m_a);
    m_insideA = false;
    m_run = Run();
    m_run.ring = k;
    m_inRun = false;
    m_entered = false;
    size_t runsBefore = m_runs.size();
    // Round the ring from the start and back to it, chain by chain.
    if (start < m_breaks[c + 1].point && !walkStretch(start, m_breaks[c + 1].point)) return false;
    for (long d = c + 1; d < endChain; ++d)
      if (!walkChain(d)) return false;
    for (long d = firstChain; d < c; ++d)
      if (!walkChain(d)) return false;
    if (start > m_breaks[c].point && !walkStretch(m_breaks[c].point, start)) return false;
    if (!m_entered) {
      m_apart.push_back(k);
    } else if (m_runs.size() == runsBefore + 1 && same(m_runs.back().first, m_runs.back().last) &&
               !m_runs.back().firstRounded) {
      // One touch of the border from inside and no other contact: the ring stays whole.
      m_runs.pop_back();
      m_events.resize(m_events.size() - 2);
      m_whole.push_back(k);
    }
    return true;
  }

  // The point index the walk uses for point i of the ring: the closing point is the first.
  long wrapped(long i) const { return i == m_ringClosing ? m_ringBegin : i; }

  // Walks the segments from point p to point q of one chain (p < q). Every point of such a
  // stretch lies in the box of its two ends, so a stretch strictly inside adds its points
  // to the open run at once, and one beyond a side of the rectangle is passed at once;
  // others are halved down to a few segments, walked one by one.
  bool walkStretch(long p, long q) { return passedWhole(p, point(q), q) || walkInParts(p, q); }
  // The whole of chain c, its end read with its break.
  bool walkChain(long c) {
    long p = m_breaks[c].point, q = m_breaks[c + 1].point;
    return passedWhole(p, cellOf(m_breaks[c + 1]), q) || walkInParts(p, q);
  }

  // `last` holds the cells of point q.
  bool passedWhole(long p, const Cell& last, long q) {
    if (m_insideA && strictlyInside(last)) {
      if (m_run.count == 0) m_run.vertex = wrapped(p + 1);
      m_run.count += q - p;
      m_a = last;
      return true;
    }
    unsigned beyondLast = beyond(last);
    if ((m_beyondA & beyondLast) == 0) return false;
    m_a = last;
    m_beyondA = beyondLast;
    return true;
  }

  bool walkInParts(long p, long q) {
    if (q - p <= kShortStretch) {
      for (long i = p + 1; i <= q; ++i)
        if (!walkSegment(wrapped(i))) return false;
      return true;
    }
    long mid = p + (q - p) / 2;
    return walkStretch(p, mid) && walkStretch(mid, q);
  }

  // The segment from the walk's point to point j.
  bool walkSegment(long j) {
    Cell b = point(j);
    bool insideB = strictlyInside(b);
    if (m_insideA && insideB) {  // most segments: no cut to take
      if (m_run.count++ == 0) m_run.vertex = j;
      m_a = b;
      return true;
    }
    unsigned beyondB = insideB ? 0 : beyond(b);
    if (m_beyondA == 0 && !m_insideA) m_borderVertices.push_back(m_a);
    if ((m_beyondA & beyondB) == 0) {
      Cut c = cut(m_a, b);
      if (!c.inside) {
        // Exact pieces off the inside run along the border; rounded ones were squeezed.
        if (c.fromRounded || c.toRounded) return false;
      } else {
        m_entered = true;
        if (!m_inRun) {
          m_inRun = true;
          m_run.first = c.from;
          m_run.firstRounded = c.fromRounded;
          m_run.count = 0;
        }
        if (c.fromRounded || c.toRounded) addMovedPiece(c);
        if (insideB) {
          if (m_run.count++ == 0) m_run.vertex = j;
        } else {
          m_run.last = c.to;
          m_run.lastRounded = c.toRounded;
          endRun(m_run);
          m_inRun = false;
        }
      }
    }
    m_a = b;
    m_beyondA = beyondB;
    m_insideA = insideB;
    return true;
  }

  void addMovedPiece(const Cut& c) {
    MovedPiece m;
    auto widen = [&](const Cell& p, bool rounded, Cell* two) {
      Cell d{2 * p.x, 2 * p.y};
      Cell step{0, 0};
      if (rounded) step = (p.x == m_r.x0 || p.x == m_r.x1) ? Cell{0, 1} : Cell{1, 0};
      two[0] = {d.x - step.x, d.y - step.y};
      two[1] = {d.x + step.x, d.y + step.y};
      if (!rounded) m.exactEnd[m.exactEnds++] = d;
    };
    widen(c.from, c.fromRounded, m.corner);
    widen(c.to, c.toRounded, m.corner + 2);
    m.minX = m.maxX = m.corner[0].x;
    m.minY = m.maxY = m.corner[0].y;
    for (const Cell& p : m.corner) {
      m.minX = std::min(m.minX, p.x), m.maxX = std::max(m.maxX, p.x);
      m.minY = std::min(m.minY, p.y), m.maxY = std::max(m.maxY, p.y);
    }
    // How far from the side of a rounded end, in cells, a vertex in this region can lie.
    for (const Cell* end : {c.fromRounded ? &c.from : nullptr, c.toRounded ? &c.to : nullptr}) {
      if (!end) continue;
      if (end->x == m_r.x0)
        m_reachLeft = std::max(m_reachLeft, (m.maxX + 1) / 2 - m_r.x0);
      else if (end->x == m_r.x1)
        m_reachRight = std::max(m_reachRight, m_r.x1 - m.minX / 2);
      else if (end->y == m_r.y0)
        m_reachBottom = std::max(m_reachBottom, (m.maxY + 1) / 2 - m_r.y0);
      else
        m_reachTop = std::max(m_reachTop, m_r.y1 - m.minY / 2);
    }
    m_moved.push_back(m);
  }

  void endRun(Run& run) {
    long index = static_cast<long>(m_runs.size());
    Cell afterFirst = run.count > 0 ? point(run.vertex) : run.last;
    Cell beforeLast = run.count > 0 ? point(vertexAt(run, run.count - 1)) : run.first;
    m_events.push_back(
        event(index, true, run.first, {afterFirst.x - run.first.x, afterFirst.y - run.first.y}, run.firstRounded));
    m_events.push_back(
        event(index, false, run.last, {beforeLast.x - run.last.x, beforeLast.y - run.last.y}, run.lastRounded));
    m_runs.push_back(run);
  }

  // The index of a run's m-th vertex, wrapping round its ring past the closing point.
  long vertexAt(const Run& run, long m) const {
    long begin = ringBegin(run.ring), n = ringEnd(run.ring) - begin - 1;
    long i = run.vertex + m;
    return i >= begin + n ? i - n : i;
  }

  BorderEvent event(long run, bool entry, const Cell& p, const Cell& ray, bool rounded) const {
    if (p.x == m_r.x0) return {run, entry, kLeft, p.y, ray, rounded};
    if (p.y == m_r.y1) return {run, entry, kTop, p.x, ray, rounded};
    if (p.x == m_r.x1) return {run, entry, kRight, -p.y, ray, rounded};
    return {run, entry, kBottom, -p.x, ray, rounded};
  }

  Cell corner(int edge) const {
    switch (edge % 4) {
      case kLeft:
        return {m_r.x0, m_r.y1};
      case kTop:
        return {m_r.x1, m_r.y1};
      case kRight:
        return {m_r.x1, m_r.y0};
      default:
        return {m_r.x0, m_r.y0};
    }
  }

  static void append(_VexelShapeRecord& out, const Cell& p) {
    size_t m = out.xy.size();
    if (m >= 2 && out.xy[m - 2] == p.x && out.xy[m - 1] == p.y) return;
    out.xy.push_back(p.x);
    out.xy.push_back(p.y);
  }

  // Closes the outline begun at point `begin` (its last corner may be its first point).
  void closeOutline(_VexelShapeRecord& out, long begin, long part) {
    append(out, {out.xy[2 * begin], out.xy[2 * begin + 1]});
    m_out.push_back({begin, out.pointCount(), false, false, part, -1});
  }

  // Runs and the border between them, clockwise, each closed outline once. False when
  // two border points, one of them rounded, fell into one cell.
  bool walkBorder(_VexelShapeRecord& out) {
    // Clockwise along the border; at one point, the run turning first away from the
    // border behind comes first.
    std::sort(m_events.begin(), m_events.end(), [](const BorderEvent& a, const BorderEvent& b) {
      if (a.edge != b.edge) return a.edge < b.edge;
      if (a.along != b.along) return a.along < b.along;
      return turnOf({0, 0}, a.ray, b.ray) > 0;
    });
    size_t count = m_events.size();
    for (size_t j = 0; j < count; ++j) {
      const BorderEvent &e = m_events[j], &f = m_events[(j + 1) % count];
      if (count > 1 && e.edge == f.edge && e.along == f.along && (e.rounded || f.rounded)) return false;
    }
    for (size_t j = 0; j < count; ++j)
      if (!m_events[j].entry) m_runs[m_events[j].run].exitEvent = j;
    for (size_t j = 0; j < count; ++j) {
      long start = m_events[j].run;
      if (!m_events[j].entry || m_runs[start].written) continue;
      long begin = out.pointCount();
      for (long r = start;;) {
        m_runs[r].written = true;
        writeRun(m_runs[r], out);
        // From the run's end clockwise to the next run's start, past the corners between.
        size_t at = m_runs[r].exitEvent, next = (at + 1) % count;
        int edges = m_events[next].edge - m_events[at].edge + (next <= at ? 4 : 0);
        for (int e = 0; e < edges; ++e) append(out, corner(m_events[at].edge + e));
        r = m_events[next].run;
        if (r == start) break;
      }
      closeOutline(out, begin, m_partOf[m_runs[start].ring]);
    }
    return true;
  }

  void writeRun(const Run& run, _VexelShapeRecord& out) const {
    append(out, run.first);
    long begin = ringBegin(run.ring), n = ringEnd(run.ring) - begin - 1;
    long first = run.vertex, firstPart = std::min(run.count, begin + n - first);
    appendCells(out.xy, m_xy + 2 * first, m_xy + 2 * (first + firstPart));
    appendCells(out.xy, m_xy + 2 * begin, m_xy + 2 * (begin + run.count - firstPart));
    append(out, run.last);
  }

  // With no ring entering, the rectangle's inside is the polygon's or not as a whole: the
  // rings around it tell, by the crossings of a ray from its centre (doubled cells). Along a
  // chain y never turns back, so at most one of its segments reaches across the ray's line,
  // found by halving.
  bool rectangleInside() const {
    int64_t cx = m_r.x0 + m_r.x1, cy = m_r.y0 + m_r.y1;
    bool inside = false;
    for (long k : m_apart) {
      for (long c = m_chains.firstBreak[k]; c + 1 < m_chains.firstBreak[k + 1]; ++c) {
        long lo = m_breaks[c].point, hi = m_breaks[c + 1].point;
        bool loAbove = 2 * m_breaks[c].y > cy;
        if (loAbove == (2 * m_breaks[c + 1].y > cy)) continue;
        while (hi - lo > 1) {
          long mid = lo + (hi - lo) / 2;
          if ((2 * m_xy[2 * mid + 1] > cy) == loAbove)
            lo = mid;
          else
            hi = mid;
        }
        int64_t ax = 2 * m_xy[2 * lo], ay = 2 * m_xy[2 * lo + 1], bx = 2 * m_xy[2 * hi], by = 2 * m_xy[2 * hi + 1];
        __int128 lhs = static_cast<__int128>(cx - ax) * (by - ay), rhs = static_cast<__int128>(cy - ay) * (bx - ax);
        if (by > ay ? lhs < rhs : lhs > rhs) inside = !inside;
      }
    }
    return inside;
  }

  void writeRectangle(_VexelShapeRecord& out) {
    long begin = out.pointCount();
    m_rectangle = static_cast<long>(m_out.size());
    for (Cell p : {Cell{m_r.x0, m_r.y0}, corner(kLeft), corner(kTop), corner(kRight)}) append(out, p);
    closeOutline(out, begin, -1);
  }

  void writeWhole(long k, _VexelShapeRecord& out) {
    long begin = out.pointCount(), part = m_partOf[k];
    appendCells(out.xy, m_xy + 2 * ringBegin(k), m_xy + 2 * ringEnd(k));
    m_out.push_back({begin, out.pointCount(), m_shape.partStarts[part] != k, true, part, -1});
  }

  // No vertex in the rectangle lies in the region a rounded piece moved over, apart from
  // the piece's own vertex.
  bool movedPiecesClear() const {
    // The vertices strictly inside are those of the input, searched chain by chain; the
    // vertices on the border were gathered by the walk.
    for (long k = 0; k < m_shape.subpartCount(); ++k)
      for (long c = m_chains.firstBreak[k]; c + 1 < m_chains.firstBreak[k + 1]; ++c)
        if (!holdsNoneNearTheBorder(cellOf(m_breaks[c]), cellOf(m_breaks[c + 1])) &&
            !clearInParts(m_breaks[c].point, m_breaks[c + 1].point))
          return false;
    for (const Cell& v : m_borderVertices)
      if (!vertexClear(v)) return false;
    return true;
  }

  // No vertex of the stretch from point p to point q of one chain lies strictly inside in a
  // moved region. The stretch's box is the box of its ends: one that misses the inside, or
  // lies further from every side than any moved region reaches, holds no such vertex.
  bool stretchClear(long p, long q) const { return holdsNoneNearTheBorder(point(p), point(q)) || clearInParts(p, q); }

  // a and b: the cells of the stretch's ends.
  bool holdsNoneNearTheBorder(const Cell& a, const Cell& b) const {
    int64_t minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x), minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
    bool missesInside = (maxX <= m_r.x0) | (minX >= m_r.x1) | (maxY <= m_r.y0) | (minY >= m_r.y1);
    bool farFromSides = (minX - m_r.x0 > m_reachLeft) & (m_r.x1 - maxX > m_reachRight) &
                        (minY - m_r.y0 > m_reachBottom) & (m_r.y1 - maxY > m_reachTop);
    return missesInside | farFromSides;
  }

  bool clearInParts(long p, long q) const {
    if (q - p <= kShortStretch) {
      for (long i = p; i <= q; ++i) {
        Cell v = point(i);
        if (strictlyInside(v) && !vertexClear(v)) return false;
      }
      return true;
    }
    long mid = p + (q - p) / 2;
    return stretchClear(p, mid) && stretchClear(mid, q);
  }

  bool vertexClear(const Cell& v) const {
    Cell d{2 * v.x, 2 * v.y};
    for (const MovedPiece& m : m_moved) {
      if (d.x < m.minX || d.x > m.maxX || d.y < m.minY || d.y > m.maxY) continue;
      bool own = false;
      for (int e = 0; e < m.exactEnds; ++e) own = own || same(d, m.exactEnd[e]);
      if (own) continue;
      const Cell* c = m.corner;
      if (inTriangle(c[0], c[1], c[2], d) || inTriangle(c[0], c[1], c[3], d) || inTriangle(c[0], c[2], c[3], d) ||
          inTriangle(c[1], c[2], c[3], d))
        return false;
    }
    return true;
  }

  // The output rings as parts: each shell followed by its holes. A hole kept whole goes
  // with its own shell when that was kept whole too, else with the outline of its part
  // that holds it, else with the rectangle.
  void assembleParts(_VexelShapeRecord& out) {
    if (m_out.empty()) {
      out.makeNil();
      return;
    }
    bool inOrder = true;
    long lastShell = -1;
    for (size_t h = 0; h < m_out.size(); ++h) {
      if (!m_out[h].hole) {
        lastShell = static_cast<long>(h);
        continue;
      }
      m_out[h].shell = holder(h, out);
      inOrder = inOrder && m_out[h].shell == lastShell;
    }
    out.kind = Kind::Polygon;
    out.ringsApart = RingsApart::Unknown;
    out.partStarts.reserve(m_out.size());
    out.subpartStarts.reserve(m_out.size());
    if (inOrder) {
      for (size_t k = 0; k < m_out.size(); ++k) {
        if (!m_out[k].hole) out.partStarts.push_back(static_cast<long>(k));
        out.subpartStarts.push_back(m_out[k].begin);
      }
      return;
    }
    // The rings are copied in their new order into the kept buffer, which then trades places
    // with the result's: the result's old room is kept for the next clip's copy. A kept
    // buffer far larger than the result is not handed to it, which may live long.
    Cells& xy = m_buffers->reordered;
    if (xy.capacity() > 2 * out.xy.size() + kUsualRuns) Cells().swap(xy);
    xy.clear();
    xy.reserve(out.xy.size());
    for (size_t s = 0; s < m_out.size(); ++s) {
      if (m_out[s].hole) continue;
      out.partStarts.push_back(static_cast<long>(out.subpartStarts.size()));
      for (size_t k = s; k < m_out.size(); ++k) {
        if (k != s && (!m_out[k].hole || m_out[k].shell != static_cast<long>(s))) continue;
        out.subpartStarts.push_back(static_cast<long>(xy.size() / 2));
        appendCells(xy, out.xy.data() + 2 * m_out[k].begin, out.xy.data() + 2 * m_out[k].end);
      }
    }
    out.xy.swap(xy);
  }

  // The output shell that holds whole hole h: its own shell kept whole, else the one
  // outline of its part holding it (the last needs no test), else the rectangle.
  long holder(size_t h, const _VexelShapeRecord& out) const {
    long part = m_out[h].part;
    std::vector<long>& outlines = m_buffers->outlines;
    outlines.clear();
    for (size_t s = 0; s < m_out.size(); ++s) {
      const OutRing& r = m_out[s];
      if (r.hole || r.part != part) continue;
      if (r.whole) return static_cast<long>(s);
      outlines.push_back(static_cast<long>(s));
    }
    if (outlines.empty()) return m_rectangle;
    // A whole ring has at most one point on the border: its first or second is inside.
    const int64_t* hole = &out.xy[2 * m_out[h].begin];
    const int64_t* probe = strictlyInside({hole[0], hole[1]}) ? hole : hole + 2;
    for (size_t c = 0; c + 1 < outlines.size(); ++c) {
      const OutRing& r = m_out[outlines[c]];
      if (locateInRing(probe[0], probe[1], &out.xy[2 * r.begin], r.end - r.begin) == 1) return outlines[c];
    }
    return outlines.back();
  }

  // Stretches of chains this short are walked point by point rather than halved further.
  static constexpr long kShortStretch = 8;
  static constexpr size_t kUsualRuns = 16;

  ScratchLoan<ClipBuffers> m_buffers;
  const _VexelShapeRecord& m_shape;
  const RingChains& m_chains;
  const ChainBreak* m_breaks;
  const int64_t* m_xy;
  CellRect m_r;
  std::vector<long>& m_partOf;
  std::vector<Run>& m_runs;
  std::vector<BorderEvent>& m_events;
  std::vector<long>&m_whole, &m_apart;  // subparts kept as they are, and ones that never enter
  std::vector<Cell>& m_borderVertices;
  std::vector<MovedPiece>& m_moved;
  int64_t m_reachLeft = -1, m_reachRight = -1, m_reachBottom = -1, m_reachTop = -1;
  std::vector<OutRing>& m_out;
  long m_rectangle = -1;  // the rectangle's ring in m_out, when kept
  // The walk along one ring: where the closing point wraps to, the point reached and where
  // it lies, and the run open there.
  long m_ringBegin = 0, m_ringClosing = 0;
  Cell m_a{};
  unsigned m_beyondA = 0;
  bool m_insideA = false;
  Run m_run;
  bool m_inRun = false, m_entered = false;
};

}  // namespace

bool clipPolygonsToRectangle(const _VexelShapeRecord& shape, const RingChains& chains, const CellRect& rect,
                             _VexelShapeRecord& out) {
  out.makeNil();
  if (rect.x0 >= rect.x1 || rect.y0 >= rect.y1) return true;  // no area to keep
  return RectangleClip(shape, chains, rect).run(out);
}

}  // namespace vexel
