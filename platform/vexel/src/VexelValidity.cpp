// Polygon validity. GEOS's validity test builds a full topology graph and costs several
// times a rectangle clip of the same polygon, yet almost every shape is the easy case:
// simple rings that never meet, each hole inside its own shell. That case is proved here
// with exact arithmetic on the grid cells; a shape where any two segments meet (a hole
// touching its shell at a point is valid, a ring touching itself is not) or whose proof
// would cost too much goes to GEOS, so the verdict is always GEOS's.
#include "VexelValidity.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "VexelChains.h"
#include "VexelGeos.h"
#include "VexelRingMath.h"
#include "VexelScratch.h"
#include "vexel/Vexel.h"

namespace vexel {

namespace {

// Work allowed to the proof, in steps per point plus a base: beyond it GEOS judges, so
// that a shape built to defeat the indexing (a comb of long parallel teeth) costs no more
// than GEOS's own test.
constexpr long kStepsPerPoint = 48;
constexpr long kBaseSteps = 4096;

// Chains one bucket of the sort by least x may hold before the sort gives up the buckets.
constexpr uint32_t kFullBucket = 32;

struct RingSpan {
  long begin = 0, end = 0;  // points [begin, end); the last repeats the first
  long firstChain = 0, endChain = 0;
  int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  __int128 area2 = 0;  // absolute, taken only to nest the rings
};

// The quadrants, counterclockwise from the one where x and y both grow (a zero step counting
// with the positive ones), so that quadrants a quarter turn apart differ in their lowest
// bit. Looked up by the signs rather than branched on: along a ring they follow each other
// in no order a guess could learn.
int quadrant(int64_t dx, int64_t dy) {
  static constexpr int kBySigns[4] = {0, 1, 3, 2};  // by (dx < 0) + 2 (dy < 0)
  return kBySigns[static_cast<int>(dx < 0) | static_cast<int>(dy < 0) << 1];
}

// A run of segments all heading into one quadrant (x and y each never decreasing or
// never increasing). Along such a run a linear function of the points grows strictly,
// so two of its segments meet only where they follow each other, and the bounding box of
// any stretch of it is the box of the stretch's two end points.
struct Chain {
  // The chain from break a to break b, on ring `ring`.
  Chain(const ChainBreak& a, const ChainBreak& b, long ring)
      : first(a.point),
        last(b.point),
        ring(ring),
        heading(quadrant(b.x - a.x, b.y - a.y)),
        minX(std::min(a.x, b.x)),
        minY(std::min(a.y, b.y)),
        maxX(std::max(a.x, b.x)),
        maxY(std::max(a.y, b.y)) {}

  long first, last;  // points; segments first .. last - 1
  long ring;
  int heading;  // the quadrant of every segment, and so of the two ends
  int64_t minX, minY, maxX, maxY;
};

// A chain's box, as the sweep reads them in a row.
struct Box {
  int64_t minX, maxX, minY, maxY;
};

// The proof's lists, kept per thread from one proof to the next.
struct ProofBuffers {
  std::vector<RingSpan> rings;
  std::vector<Chain> chains;
  std::vector<uint64_t> byMinX;
  std::vector<uint32_t> bucketStart;
  std::vector<Box> boxes;
  std::vector<uint32_t> meeting;
  std::vector<long> bySize;
  void empty() {
    emptyForReuse(rings);
    emptyForReuse(chains);
    emptyForReuse(byMinX);
    emptyForReuse(bucketStart);
    emptyForReuse(boxes);
    emptyForReuse(meeting);
    emptyForReuse(bySize);
  }
};

class Proof {
 public:
  // `chains` cut the shape's rings (cutIntoChains, or while the points were read).
  Proof(const _VexelShapeRecord& shape, const RingChains& chains)
      : m_shape(shape),
        m_cut(chains),
        m_xy(shape.xy.data()),
        m_steps(kStepsPerPoint * shape.pointCount() + kBaseSteps),
        m_rings(m_buffers->rings),
        m_chains(m_buffers->chains) {}

  // True when the shape is proved valid; false when GEOS must judge. A ring that neither
  // turns straight back nor meets itself encloses some area, so no area test is needed.
  bool run(bool nestedByContainment) { return ringsNeverMeet() && (nestedByContainment || ringsNestAsParts()); }

  bool ringsNeverMeet() { return readRings() && takeChains() && noSegmentsMeet(); }

  // Gives every ring the smallest larger ring holding it (-1 for none), once the rings are
  // proved never to meet. False when the work runs out.
  bool nestRings(const std::vector<__int128>& absArea2, std::vector<long>& containerOf) {
    for (size_t k = 0; k < m_rings.size(); ++k) m_rings[k].area2 = absArea2[k];
    const std::vector<long>& bySize = ringsBySize();
    containerOf.assign(m_rings.size(), -1);
    for (long k = 0; k < static_cast<long>(bySize.size()); ++k)
      if (!nearestContainer(bySize, k, containerOf[bySize[k]])) return false;
    return true;
  }

 private:
  const int64_t* point(long i) const { return m_xy + 2 * i; }

  bool spend(long steps) {
    m_steps -= steps;
    return m_steps >= 0;
  }

  bool readRings() {
    long rings = m_shape.subpartCount();
    m_rings.resize(static_cast<size_t>(rings));
    for (long k = 0; k < rings; ++k) {
      RingSpan& r = m_rings[k];
      r.begin = m_shape.subpartStarts[k];
      r.end = k + 1 < rings ? m_shape.subpartStarts[k + 1] : m_shape.pointCount();
      if (r.end - r.begin < 4) return false;
      const int64_t *first = point(r.begin), *last = point(r.end - 1);
      if (first[0] != last[0] || first[1] != last[1]) return false;
    }
    return true;
  }

  // Every ring's chains with their boxes and headings (the quadrant of a chain's two ends is
  // that of each of its segments); a ring's box is the box of its chains' end points, taken
  // in the same pass. Two segments that follow each other share their common point; they
  // share more only when the ring turns straight back on itself there, which changes its
  // quadrant, so the cutting of the chains has looked for that.
  bool takeChains() {
    if (m_cut.foldsBack) return false;
    m_chains.reserve(m_cut.breaks.size() - m_rings.size());  // each ring's last break ends a chain
    const ChainBreak* breaks = m_cut.breaks.data();
    for (long k = 0; k < static_cast<long>(m_rings.size()); ++k) {
      RingSpan& r = m_rings[k];
      r.firstChain = static_cast<long>(m_chains.size());
      long c = m_cut.firstBreak[k], end = m_cut.firstBreak[k + 1] - 1;
      int64_t minX = breaks[c].x, maxX = minX, minY = breaks[c].y, maxY = minY;
      for (; c < end; ++c) {
        const ChainBreak& next = breaks[c + 1];
        m_chains.emplace_back(breaks[c], next, k);
        minX = std::min(minX, next.x), maxX = std::max(maxX, next.x);
        minY = std::min(minY, next.y), maxY = std::max(maxY, next.y);
      }
      r.endChain = static_cast<long>(m_chains.size());
      r.minX = minX, r.maxX = maxX, r.minY = minY, r.maxY = maxY;
    }
    return spend(static_cast<long>(m_chains.size()));
  }

  // No two segments share a point, apart from neighbours on a ring at their common point.
  bool noSegmentsMeet() {
    // The chain numbers in order of the chains' least x, then their boxes side by side in
    // that order, for a sweep that reads them in a row.
    size_t n = m_chains.size();
    std::vector<uint64_t>& byMinX = m_buffers->byMinX;
    sortByMinX(byMinX);
    auto chainAt = [&](size_t i) -> const Chain& { return m_chains[byMinX[i] & 0xffffffffu]; };
    std::vector<Box>& boxes = m_buffers->boxes;
    boxes.resize(n);
    for (size_t i = 0; i < n; ++i) {
      const Chain& chain = chainAt(i);
      boxes[i] = {chain.minX, chain.maxX, chain.minY, chain.maxY};
    }
    // Each chain against those after it that reach into its x range, a step each. The
    // chains of a row whose boxes also meet its box in y are gathered first, without a
    // branch on each (whether two boxes meet in y follows no pattern a guess could learn),
    // and judged after. The steps of a row are spent once it is looked through (the outcome
    // is the same: the proof fails once the steps run out, whatever their order), and its
    // box is copied out, so that the loop keeps it in registers.
    std::vector<uint32_t>& meeting = m_buffers->meeting;
    meeting.resize(n);
    for (size_t i = 0; i < n; ++i) {
      const Box a = boxes[i];
      size_t j = i + 1, met = 0;
      for (; j < n && boxes[j].minX <= a.maxX; ++j) {
        meeting[met] = static_cast<uint32_t>(j);
        met += static_cast<size_t>((boxes[j].minY <= a.maxY) & (boxes[j].maxY >= a.minY));
      }
      if (!spend(static_cast<long>(j - i - 1))) return false;
      const Chain& ca = chainAt(i);
      for (size_t k = 0; k < met; ++k) {
        const Chain& cb = chainAt(meeting[k]);
        if (quarterTurnNeighbours(ca, cb)) continue;
        if (!stretchesApart(ca, ca.first, ca.last, cb, cb.first, cb.last)) return false;
      }
    }
    return true;
  }

  // Fills byMinX with the chains as words, each its least x (a cell, below 2^31) over its
  // number, in increasing order (chains with one least x in their order). The words are dealt
  // into as many buckets as there are chains, spread evenly over the range of least x, and
  // an insertion sort then moves each only within its bucket: few comparisons, and branches
  // that a predictor learns, where a quicksort's follow no pattern. Should one bucket get
  // more than kFullBucket chains (least x far from evenly spread), std::sort takes them all.
  void sortByMinX(std::vector<uint64_t>& byMinX) {
    size_t n = m_chains.size();
    byMinX.resize(n);
    if (n == 0) return;
    auto word = [&](size_t c) { return static_cast<uint64_t>(m_chains[c].minX) << 32 | c; };
    int64_t lo = m_chains[0].minX, hi = lo;
    for (const Chain& c : m_chains) lo = std::min(lo, c.minX), hi = std::max(hi, c.minX);
    // Multiplied rather than divided, and clamped: a rounded product still grows with x. The
    // product goes to a signed whole number first, which is one instruction (to an unsigned
    // one is several); it is not negative.
    const double perCell = static_cast<double>(n) / (static_cast<double>(hi - lo) + 1.0);
    auto bucketOf = [&](const Chain& c) {
      return std::min(static_cast<size_t>(static_cast<int64_t>(static_cast<double>(c.minX - lo) * perCell)), n - 1);
    };
    std::vector<uint32_t>& start = m_buffers->bucketStart;
    start.assign(n + 1, 0);
    for (const Chain& c : m_chains) ++start[bucketOf(c) + 1];
    uint32_t fullest = 0;
    for (size_t b = 1; b <= n; ++b) {
      fullest = std::max(fullest, start[b]);
      start[b] += start[b - 1];
    }
    if (fullest > kFullBucket) {
      for (size_t c = 0; c < n; ++c) byMinX[c] = word(c);
      std::sort(byMinX.begin(), byMinX.end());
      return;
    }
    for (size_t c = 0; c < n; ++c) byMinX[start[bucketOf(m_chains[c])]++] = word(c);
    for (size_t i = 1; i < n; ++i) {
      uint64_t w = byMinX[i];
      size_t j = i;
      for (; j > 0 && byMinX[j - 1] > w; --j) byMinX[j] = byMinX[j - 1];
      byMinX[j] = w;
    }
  }

  // Chains that follow each other on a ring, turning a quarter where they meet, share no
  // point but that one. Say a heads north-east (x and y never decreasing) into p: its
  // other points lie at or below and left of p. If b leaves p north-west, x falls at every
  // step, so its other points lie left of p and at or above it: both hold only points on
  // the level of p, a's coming in from the left and b's going out to the left, which is
  // the ring turning straight back at p, refused before. The other quarter turns are the
  // same, turned round.
  bool quarterTurnNeighbours(const Chain& a, const Chain& b) const {
    if (a.ring != b.ring || ((a.heading ^ b.heading) & 1) == 0) return false;
    const RingSpan& r = m_rings[a.ring];
    auto follows = [&](const Chain& x, const Chain& y) {
      return x.last == y.first || (x.last == r.end - 1 && y.first == r.begin);
    };
    return follows(a, b) || follows(b, a);
  }

  bool boxesApart(long a0, long a1, long b0, long b1) const {
    const int64_t *p = point(a0), *q = point(a1), *r = point(b0), *s = point(b1);
    return std::max(p[0], q[0]) < std::min(r[0], s[0]) || std::max(r[0], s[0]) < std::min(p[0], q[0]) ||
           std::max(p[1], q[1]) < std::min(r[1], s[1]) || std::max(r[1], s[1]) < std::min(p[1], q[1]);
  }

  // True when no segment of chain a's points [a0, a1] meets one of chain b's [b0, b1]
  // (neighbours excepted); false when two meet or the work runs out. Halves the longer
  // stretch until the boxes part or single segments remain.
  bool stretchesApart(const Chain& a, long a0, long a1, const Chain& b, long b0, long b1) {
    if (!spend(1)) return false;
    if (boxesApart(a0, a1, b0, b1)) return true;
    if (a1 - a0 == 1 && b1 - b0 == 1) {
      if (a.ring == b.ring && neighbours(m_rings[a.ring], a0, b0)) return true;
      return !segmentsMeet(point(a0), point(a1), point(b0), point(b1));
    }
    if (a1 - a0 >= b1 - b0) {
      long mid = (a0 + a1) / 2;
      return stretchesApart(a, a0, mid, b, b0, b1) && stretchesApart(a, mid, a1, b, b0, b1);
    }
    long mid = (b0 + b1) / 2;
    return stretchesApart(a, a0, a1, b, b0, mid) && stretchesApart(a, a0, a1, b, mid, b1);
  }

  // Segments s and t (numbered by their first point) follow each other on the ring.
  static bool neighbours(const RingSpan& r, long s, long t) {
    long lo = std::min(s, t), hi = std::max(s, t);
    return hi - lo == 1 || (lo == r.begin && hi == r.end - 2);
  }

  // With no two rings meeting, every ring lies wholly inside or outside another. Each
  // ring's nearest enclosing ring must be, for a hole, its own shell, and for a shell,
  // none or a hole (of another part): then holes lie in their shell apart from each
  // other, and each part's area is outside every other's.
  bool ringsNestAsParts() {
    long rings = static_cast<long>(m_rings.size());
    for (RingSpan& r : m_rings) {
      __int128 area2 = ringArea2(point(r.begin), r.end - r.begin);
      r.area2 = area2 < 0 ? -area2 : area2;
    }
    const std::vector<long>& bySize = ringsBySize();
    std::vector<long> shellOf(static_cast<size_t>(rings));
    std::vector<char> isShell(static_cast<size_t>(rings), 0);
    for (long p = 0; p < m_shape.partCount(); ++p) {
      long first = m_shape.partStarts[p];
      long end = p + 1 < m_shape.partCount() ? m_shape.partStarts[p + 1] : rings;
      isShell[first] = 1;
      for (long k = first; k < end; ++k) shellOf[k] = first;
    }
    for (long k = 0; k < rings; ++k) {
      long inner = bySize[k];
      long container = -1;
      if (!nearestContainer(bySize, k, container)) return false;
      if (isShell[inner] ? container >= 0 && isShell[container] : container != shellOf[inner]) return false;
    }
    return true;
  }

  // The smallest ring holding ring bySize[k], among the larger ones before it; -1 for none.
  bool nearestContainer(const std::vector<long>& bySize, long k, long& container) {
    const RingSpan& inner = m_rings[bySize[k]];
    const int64_t* probe = point(inner.begin);
    for (long j = k - 1; j >= 0; --j) {
      const RingSpan& outer = m_rings[bySize[j]];
      if (!spend(1)) return false;
      if (outer.area2 == inner.area2) continue;  // neither can hold the other
      if (inner.minX < outer.minX || inner.maxX > outer.maxX || inner.minY < outer.minY || inner.maxY > outer.maxY)
        continue;
      if (!spend(outer.endChain - outer.firstChain)) return false;
      if (insideRing(probe[0], probe[1], outer)) {
        container = bySize[j];
        return true;
      }
    }
    return true;
  }

  // Rings by area, the largest first, equal rings in their order (the order a stable sort
  // gives, without the buffer a stable sort allocates).
  const std::vector<long>& ringsBySize() {
    std::vector<long>& bySize = m_buffers->bySize;
    bySize.resize(m_rings.size());
    std::iota(bySize.begin(), bySize.end(), 0L);
    std::sort(bySize.begin(), bySize.end(), [&](long a, long b) {
      return m_rings[a].area2 != m_rings[b].area2 ? m_rings[a].area2 > m_rings[b].area2 : a < b;
    });
    return bySize;
  }

  // Whether a point on no ring lies inside ring r: the crossings of a ray towards +x, one
  // at most per chain, found by halving the chain (its y never turns back).
  bool insideRing(int64_t px, int64_t py, const RingSpan& r) const {
    bool inside = false;
    for (long c = r.firstChain; c < r.endChain; ++c) {
      const Chain& chain = m_chains[c];
      // A segment counts where one end lies above the ray and the other not.
      if (py < chain.minY || py >= chain.maxY || chain.maxX < px) continue;
      if (chain.minX > px) {
        inside = !inside;
        continue;
      }
      bool rising = point(chain.first)[1] < point(chain.last)[1];
      long lo = chain.first, hi = chain.last;  // the ray's y lies between their ys
      while (hi - lo > 1) {
        long mid = (lo + hi) / 2;
        if ((point(mid)[1] > py) == rising)
          hi = mid;
        else
          lo = mid;
      }
      const int64_t *a = point(lo), *b = point(hi);
      __int128 side =
          static_cast<__int128>(a[0] - px) * (b[1] - a[1]) - static_cast<__int128>(a[1] - py) * (b[0] - a[0]);
      if ((b[1] > a[1]) == (side > 0)) inside = !inside;
    }
    return inside;
  }

  ScratchLoan<ProofBuffers> m_buffers;
  const _VexelShapeRecord& m_shape;
  const RingChains& m_cut;
  const int64_t* m_xy;
  long m_steps;
  std::vector<RingSpan>& m_rings;
  std::vector<Chain>& m_chains;
};

}  // namespace

long geosValidity(const _VexelShapeRecord& shape) {
  GEOSContextHandle_t h = geosContext();
  GeosPtr all = toGeos(shape);
  if (!all) return VEXEL_FAILURE;
  char valid = GEOSisValid_r(h, all.get());
  if (valid == 1) return VEXEL_SUCCESS;
  if (valid != 0) return VEXEL_FAILURE;
  int n = GEOSGetNumGeometries_r(h, all.get());
  for (int i = 0; i < n; ++i)
    if (GEOSisValid_r(h, GEOSGetGeometryN_r(h, all.get(), i)) != 1) return VEXEL_SELF_INTERSECTING;
  return VEXEL_OUTER_SHELLS_OVERLAP;
}

bool provedValidWithRingsApart(const _VexelShapeRecord& shape, bool nestedByContainment, RingChains& chains) {
  return cutIntoChains(shape, chains) && Proof(shape, chains).run(nestedByContainment);
}

bool nestRingsProvedApart(const _VexelShapeRecord& rings, const std::vector<__int128>& absArea2,
                          std::vector<long>& containerOf) {
  Proof proof(rings, rings.chains);
  return proof.ringsNeverMeet() && proof.nestRings(absArea2, containerOf);
}

}  // namespace vexel
