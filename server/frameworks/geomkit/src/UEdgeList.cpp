// UEdgeList: outline rings of the native buffers and their vertex pool.
#include "UEdgeList.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geomkit/VemPlaneGeometry.h"

namespace geomkit {

namespace {

// Two points closer than this in both coordinates make one vertex.
constexpr double kSameVertex = 1e-10;

}  // namespace

OutlineVertex* VertexPool::make(const CVemPt& p) {
  if (m_used == m_blockSize) {
    // Blocks double in size, so that an outline of n vertices costs about log n allocations.
    m_blockSize = m_blockSize ? m_blockSize * 2 : 64;
    m_blocks.emplace_back(new OutlineVertex[m_blockSize]);
    m_used = 0;
  }
  OutlineVertex* v = &m_blocks.back()[m_used++];
  v->point = p;
  return v;
}

void UEdgeList::add(const CVemPt& p) {
  if (last && std::fabs(p.x - last->point.x) < kSameVertex && std::fabs(p.y - last->point.y) < kSameVertex) return;
  OutlineVertex* v = m_pool->make(p);
  v->segmentBox.add(p);
  if (last) {
    v->segmentBox.add(last->point);
    v->next = last->next;
    last->next = v;
  } else {
    v->next = v;
  }
  if (!leftmost || p.x < leftmost->point.x) leftmost = v;
  last = v;
  ++vertexCount;
  box.add(p);
}

bool UEdgeList::crossesItself() const {
  if (vertexCount < 4) return false;
  struct Segment {
    const OutlineVertex* from;
    double minX, maxX;
  };
  std::vector<Segment> segments;
  segments.reserve(static_cast<size_t>(vertexCount));
  const OutlineVertex* v = first();
  do {
    segments.push_back({v, std::fmin(v->point.x, v->next->point.x), std::fmax(v->point.x, v->next->point.x)});
    v = v->next;
  } while (v != first());
  // A sweep in x: each segment is tried against the earlier ones whose x range reaches it.
  std::sort(segments.begin(), segments.end(), [](const Segment& a, const Segment& b) { return a.minX < b.minX; });
  std::vector<const Segment*> active;
  for (const Segment& s : segments) {
    active.erase(std::remove_if(active.begin(), active.end(), [&](const Segment* a) { return a->maxX < s.minX; }),
                 active.end());
    const CVemPt& a = s.from->point;
    const CVemPt& b = s.from->next->point;
    for (const Segment* other : active) {
      const OutlineVertex* o = other->from;
      if (o->next == s.from || s.from->next == o) continue;
      const CVemPt& c = o->point;
      const CVemPt& d = o->next->point;
      if (std::fmin(c.y, d.y) > std::fmax(a.y, b.y) || std::fmax(c.y, d.y) < std::fmin(a.y, b.y)) continue;
      if (sideOf(a, b, c) * sideOf(a, b, d) < 0.0 && sideOf(c, d, a) * sideOf(c, d, b) < 0.0) return true;
    }
    active.push_back(&s);
  }
  return false;
}

void UEdgeList::close() {
  if (last) last->next->segmentBox.add(last->point);
}

}  // namespace geomkit
