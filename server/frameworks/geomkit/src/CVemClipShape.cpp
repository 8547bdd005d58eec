// CVemClipShape and CVemClipShapeRing: crossing records and the assembly of clipped rings.
#include "geomkit/CVemClipShape.h"

#include <algorithm>
#include <numeric>

#include "geomkit/CVemClipRegion.h"
#include "geomkit/CVemRingCollectionImpl.h"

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
    case 0: return compare(p.y, q.y);
    case 1: return compare(p.x, q.x);
    case 2: return compare(q.y, p.y);
    default: return compare(q.x, p.x);
  }
}

CVemRingCollectionImpl* CVemClipShapeRing::extractRings() {
  int crossingCount = static_cast<int>(m_crossings.size());
  if (crossingCount == 0) {
    if (m_inputCount > 0 && m_insideCount == m_inputCount) {
      unsigned long whole = 0;
      return new CVemRingCollectionImpl(m_inputPoints, static_cast<unsigned long>(m_inputCount - 1), 1, &whole);
    }
    CVemPt corner(m_region.getMinX(), m_region.getMinY());
    if (isInside(m_inputPoints, static_cast<unsigned>(m_inputCount), corner)) {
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
          if (k >= 0 && k < m_inputCount) emit(m_inputPoints[k]);
          else full = true;
          if (k == m_link[partner]) break;
          k = k + 1 < m_inputCount ? k + 1 : 0;
        }
      }
      next = rank[partner];
    } else {
      next = j + 1 < crossingCount ? j + 1 : 0;
      // The rectangle's corners passed on the way, clockwise.
      for (int e = m_edge[c]; e != m_edge[order[next]] && !full; e = (e + 1) % 4) emit(corners[e]);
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
