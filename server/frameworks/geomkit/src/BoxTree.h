// Internal: a packed box tree, so that an offset edge is tried only against the edges whose
// boxes meet its own, and a traced segment only against the outlines whose boxes meet it,
// instead of against all of them. Built once; the walks only ever shorten edges and the
// union only splits segments, so a box at build time still holds its item.
#pragma once
#include <vector>

#include "UEdgeList.h"

namespace geomkit {

class BoxTree {
 public:
  // Items 0 to n - 1 with their boxes.
  explicit BoxTree(const std::vector<OutlineBox>& boxes);

  // The items whose boxes meet `box` grown by a rounding margin, in no particular order.
  void query(const OutlineBox& box, std::vector<int>& out);

 private:
  struct Visit {
    int level, node;
  };
  struct Node {
    OutlineBox box;
    int first;  // the first child in the level below (or item slot for a leaf)
    int count;
  };

  std::vector<int> m_items;                 // items in leaf order
  std::vector<OutlineBox> m_boxes;          // their boxes, in the same order
  std::vector<std::vector<Node>> m_levels;  // m_levels[0] are the leaves
  std::vector<Visit> m_stack;               // kept between queries
};

}  // namespace geomkit
