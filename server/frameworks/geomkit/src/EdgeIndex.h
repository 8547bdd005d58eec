// Internal: a packed box tree over the offset edges of one outline, so that each edge is
// tried only against the edges whose boxes meet its own instead of against all of them.
// Built once from the edges' boxes; the walks only ever shorten edges, so a box at build
// time still holds the edge.
#pragma once
#include <vector>

#include "OffsetEdge.h"

namespace geomkit {

class EdgeIndex {
 public:
  explicit EdgeIndex(const std::vector<OffsetEdge>& edges);

  // The indexes of the edges whose boxes meet `box` grown by a rounding margin, in no
  // particular order.
  void query(const OutlineBox& box, std::vector<int>& out) const;

 private:
  struct Node {
    OutlineBox box;
    int first;  // the first child in the level below (or edge slot for a leaf)
    int count;
  };

  std::vector<int> m_edges;                 // edge indexes in leaf order
  std::vector<OutlineBox> m_boxes;          // their boxes, in the same order
  std::vector<std::vector<Node>> m_levels;  // m_levels[0] are the leaves
};

}  // namespace geomkit
