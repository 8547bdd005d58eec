// Internal: UEdgeList, one outline ring of the native buffers under construction, and the
// pool its vertices come from. Vertices link in creation order (`next`, circular) and along
// the traced union boundary (`traceNext`); the union also links new crossing vertices into
// two outlines at once, so vertices live in a pool that outlives every outline using it.
#pragma once
#include <memory>
#include <vector>

#include "geomkit/CVemPt.h"

namespace geomkit {

// An axis-parallel box; empty as (1e40, 1e40, -1e40, -1e40).
struct OutlineBox {
  double minX = 1e40, minY = 1e40, maxX = -1e40, maxY = -1e40;

  void add(const CVemPt& p) {
    if (p.x < minX) minX = p.x;
    if (p.x > maxX) maxX = p.x;
    if (p.y < minY) minY = p.y;
    if (p.y > maxY) maxY = p.y;
  }
  void add(const OutlineBox& b) {
    if (b.minX < minX) minX = b.minX;
    if (b.maxX > maxX) maxX = b.maxX;
    if (b.minY < minY) minY = b.minY;
    if (b.maxY > maxY) maxY = b.maxY;
  }
  // Closed intervals: boxes that only touch overlap.
  bool overlaps(const OutlineBox& b) const {
    return minX <= b.maxX && b.minX <= maxX && minY <= b.maxY && b.minY <= maxY;
  }
  bool within(const OutlineBox& b) const {
    return minX >= b.minX && maxX <= b.maxX && minY >= b.minY && maxY <= b.maxY;
  }
};

struct OutlineVertex {
  OutlineBox segmentBox;  // the segment from the previous vertex (creation order) to this one
  CVemPt point;
  OutlineVertex* next = nullptr;
  OutlineVertex* traceNext = nullptr;
};

// Hands out vertices in blocks; every vertex is freed with the pool.
class VertexPool {
 public:
  OutlineVertex* make(const CVemPt& p);

 private:
  std::vector<std::unique_ptr<OutlineVertex[]>> m_blocks;
  size_t m_used = 0;
  size_t m_blockSize = 0;
};

class UEdgeList {
 public:
  explicit UEdgeList(VertexPool& pool) : m_pool(&pool) {}
  UEdgeList(const UEdgeList&) = delete;
  UEdgeList& operator=(const UEdgeList&) = delete;

  // Appends a vertex unless the point is within 1e-10 of the last one in both x and y.
  void add(const CVemPt& p);
  // Counts the closing segment (last to first vertex) in the first vertex's segment box.
  void close();
  OutlineVertex* first() const { return last ? last->next : nullptr; }

  OutlineBox box;
  OutlineVertex* last = nullptr;
  OutlineVertex* leftmost = nullptr;
  UEdgeList* next = nullptr;  // the next outline of the outline list
  int vertexCount = 0;        // the vertices added; the union adds crossings of its own
  int touched = 0;            // the boundary being traced meets it
  int consumed = 0;           // finished with by the union

 private:
  VertexPool* m_pool;
};

}  // namespace geomkit
