// CVemClipShape and CVemClipShapeRing: crossing records and the assembly of clipped rings.
#include "geomkit/CVemClipShape.h"

#include <algorithm>
#include <numeric>

#include "geomkit/CVemClipRegion.h"
#include "geomkit/CVemRingCollectionImpl.h"
#include "geomkit/VemPlaneGeometry.h"

namespace {
// Relative distance within which a crossing counts as the vertex it was computed towards.
constexpr double kTouch = 1e-12;
}  // namespace

CVemClipShape::CVemClipShape(CVemPt* points, int count, CVemClipRegion& region)
    : m_region(region), m_inputCount(points && count > 0 ? count : 0), m_inputPoints(points) {
  size_t expected = static_cast<size_t>(m_inputCount < 8 ? 8 : m_inputCount);
  m_crossings.reserve(expected);
  m_entering.reserve(expected);
  m_link.reserve(expected);
  m_edge.reserve(expected);
}

CVemClipShape::~CVemClipShape() = default;

void CVemClipShape::add(const CVemPt& p, int entering, int link, int edge) {
  m_crossings.push_back(p);
  m_entering.push_back(entering);
  m_link.push_back(link);
  m_edge.push_back(edge);
}

CVemClipShapeRing::CVemClipShapeRing(CVemPt* points, int count, CVemClipRegion& region)
    : CVemClipShape(points, count, region) {}

void CVemClipShapeRing::addInsidePoint(int index) {
  if (!m_link.empty() && m_link.back() == -1) m_link.back() = index;
  if (m_crossings.empty() && m_firstInside == -1) m_firstInside = index;
  m_lastInside = index;
  ++m_insideCount;
}

void CVemClipShapeRing::addBorderPoint(const CVemPt& p, int entering, int index, int edge) {
  if (!entering) {
    add(p, 0, m_lastInside, edge);
    return;
  }
  // Entering on the closing segment of a ring that started inside: the first inside
  // vertex after it is vertex 0.
  if (index == m_inputCount - 2 && m_firstInside == 0) {
    add(p, 1, 0, edge);
    m_lastInside = 0;
    return;
  }
  m_lastInside = -1;
  add(p, 1, -1, edge);
}

int CVemClipShapeRing::compare(const double& a, const double& b) { return a < b ? -1 : a > b ? 1 : 0; }

int CVemClipShapeRing::compare(int a, int b) const {
  if (m_edge[a] != m_edge[b]) return m_edge[a] < m_edge[b] ? -1 : 1;
  const CVemPt& p = m_crossings[a];
  const CVemPt& q = m_crossings[b];
  switch (m_edge[a]) {
    case 0:
      return compare(p.y, q.y);
    case 1:
      return compare(p.x, q.x);
    case 2:
      return compare(q.y, p.y);
    default:
      return compare(q.x, p.x);
  }
}

void CVemClipShapeRing::dropTouches() {
  int n = static_cast<int>(m_crossings.size());
  std::vector<char> drop(static_cast<size_t>(n), 0);
  for (int c = 0; c < n; ++c) {
    int p = c + 1 < n ? c + 1 : 0;
    if (p == c || drop[c] || drop[p] || !m_entering[c] || m_entering[p]) continue;
    int k = m_link[c];
    if (k < 0 || k >= m_inputCount || m_link[p] != k) continue;
    // Both crossings at the vertex itself: the ring comes to the border and turns back
    // out there (a ring reaching inside from that vertex leaves elsewhere).
    const CVemPt& v = m_inputPoints[k];
    if (!pointsNearlyEqual(m_crossings[c], v, kTouch) || !pointsNearlyEqual(m_crossings[p], v, kTouch)) continue;
    drop[c] = drop[p] = 1;
  }
  int kept = 0;
  for (int c = 0; c < n; ++c) {
    if (drop[c]) continue;
    m_crossings[kept] = m_crossings[c];
    m_entering[kept] = m_entering[c];
    m_link[kept] = m_link[c];
    m_edge[kept] = m_edge[c];
    ++kept;
  }
  m_crossings.resize(kept);
  m_entering.resize(kept);
  m_link.resize(kept);
  m_edge.resize(kept);
}

CVemRingCollectionImpl* CVemClipShapeRing::extractRings() {
  dropTouches();
  int crossingCount = static_cast<int>(m_crossings.size());
  if (crossingCount == 0) {
    // Without a crossing the ring lies inside when its points do. Counting the inside
    // reports would miss the repeated points of zero-length segments, which the walk skips.
    bool inside = m_inputCount > 0;
    for (int i = 0; inside && i < m_inputCount; ++i) inside = m_region.OutCode(m_inputPoints[i]) == 0;
    if (inside) {
      unsigned long whole = 0;
      return new CVemRingCollectionImpl(m_inputPoints, static_cast<unsigned long>(m_inputCount - 1), 1, &whole);
    }
    // Nothing of the ring crosses the rectangle, so its centre tells whether the ring
    // holds it (a corner could lie on the ring itself, where the test cannot tell).
    CVemPt corner(m_region.getMinX(), m_region.getMinY());
    CVemPt centre((m_region.getMinX() + m_region.getMaxX()) / 2, (m_region.getMinY() + m_region.getMaxY()) / 2);
    if (isInside(m_inputPoints, static_cast<unsigned>(m_inputCount), centre)) {
      CVemPt box[4] = {corner,
                       {m_region.getMinX(), m_region.getMaxY()},
                       {m_region.getMaxX(), m_region.getMaxY()},
                       {m_region.getMaxX(), m_region.getMinY()}};
      unsigned long whole = 0;
      return new CVemRingCollectionImpl(box, 4, 1, &whole);
    }
    return nullptr;
  }

  // Crossings in clockwise order around the rectangle; equal positions keep their order.
  std::vector<int> order(static_cast<size_t>(crossingCount)), rank(static_cast<size_t>(crossingCount));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return compare(a, b) < 0; });
  for (int r = 0; r < crossingCount; ++r) rank[order[r]] = r;
  std::vector<char> visited(static_cast<size_t>(crossingCount), 0);

  size_t capacity = static_cast<size_t>(m_insideCount) + crossingCount + 5;
  std::vector<CVemPt> out;
  out.reserve(capacity);
  std::vector<unsigned long> starts{0};
  bool full = false;
  auto emit = [&](const CVemPt& p) {
    if (out.size() >= capacity) {
      full = true;
      return;
    }
    out.push_back(p);
  };
  const CVemPt corners[4] = {{m_region.getMinX(), m_region.getMaxY()},
                             {m_region.getMaxX(), m_region.getMaxY()},
                             {m_region.getMaxX(), m_region.getMinY()},
                             {m_region.getMinX(), m_region.getMinY()}};

  int startRank = 0, j = 0;
  emit(m_crossings[order[0]]);
  while (!full) {
    visited[j] = 1;
    int c = order[j];
    int next;
    if (m_entering[c]) {
      int partner = c + 1 < crossingCount ? c + 1 : 0;
      if (m_link[c] != -1) {
        // The ring's own vertices inside the rectangle, wrapping past the last one.
        int k = m_link[c];
        while (!full) {
          if (k >= 0 && k < m_inputCount)
            emit(m_inputPoints[k]);
          else
            full = true;
          if (k == m_link[partner]) break;
          k = k + 1 < m_inputCount ? k + 1 : 0;
        }
      }
      next = rank[partner];
    } else {
      next = j + 1 < crossingCount ? j + 1 : 0;
      // The rectangle's corners passed on the way, clockwise. Wrapping from the last
      // crossing back to the first on the same edge passes all four.
      int edge = m_edge[c];
      int passed = (m_edge[order[next]] - edge + 4) % 4;
      if (passed == 0 && next < j) passed = 4;
      for (int k = 0; k < passed && !full; ++k) emit(corners[(edge + k) % 4]);
    }
    if (full) break;
    if (next == startRank) {
      int fresh = -1;
      for (int r = 0; r < crossingCount; ++r)
        if (!visited[(startRank + 1 + r) % crossingCount]) {
          fresh = (startRank + 1 + r) % crossingCount;
          break;
        }
      if (fresh < 0) break;
      starts.push_back(out.size());
      startRank = next = fresh;
    }
    emit(m_crossings[order[next]]);
    j = next;
  }
  if (full) return nullptr;
  return new CVemRingCollectionImpl(out.data(), out.size(), starts.size(), starts.data());
}
