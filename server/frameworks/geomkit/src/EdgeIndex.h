// Internal: a packed box tree over the offset edges of one outline, so that each edge is
// tried only against the edges whose boxes meet its own instead of against all of them.
// Built once from the edges' search boxes; the walks only ever shorten edges, so a box at
// build time still holds the edge.
#pragma once
#include <vector>

#include "OffsetEdge.h"

namespace geomkit {

class EdgeIndex {
 public:
  // Indexes each edge by its search box (arcs of radius d).
  EdgeIndex(const std::vector<OffsetEdge>& edges, double d);

  // The indexes of the edges whose search boxes meet the one of edge `edge` grown by a
  // rounding margin (the edge itself among them), in no particular order. An arc asks
  // with the box of the arc alone: the crossings it answers lie on it.
  void query(int edge, std::vector<int>& out);

 private:
  struct Visit {
    int level, node;
  };
  struct Node {
    OutlineBox box;
    int first;  // the first child in the level below (or edge slot for a leaf)
    int count;
  };

  std::vector<int> m_edges;                 // edge indexes in leaf order
  std::vector<OutlineBox> m_boxes;          // their boxes, in the same order
  std::vector<std::vector<Node>> m_levels;  // m_levels[0] are the leaves
  std::vector<OutlineBox> m_askBoxes;       // by edge index
  std::vector<Visit> m_stack;               // kept between queries
};

}  // namespace geomkit
