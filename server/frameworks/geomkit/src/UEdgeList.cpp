// UEdgeList: outline rings of the native buffers and their vertex pool.
#include "UEdgeList.h"

#include <cmath>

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

void UEdgeList::close() {
  if (last) last->next->segmentBox.add(last->point);
}

}  // namespace geomkit
