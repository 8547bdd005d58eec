// The packed box tree: sort-tile-recursive leaves of a few items each, and levels above
// grouping a few nodes each, up to a handful of nodes at the top.
#include "BoxTree.h"

#include <algorithm>
#include <cmath>

namespace geomkit {

namespace {

constexpr int kFanout = 8;

double centreX(const OutlineBox& b) { return (b.minX + b.maxX) / 2; }
double centreY(const OutlineBox& b) { return (b.minY + b.maxY) / 2; }

}  // namespace

BoxTree::BoxTree(const std::vector<OutlineBox>& boxes) {
  int n = static_cast<int>(boxes.size());
  m_items.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) m_items[static_cast<size_t>(i)] = i;
  auto boxOf = [&](int e) -> const OutlineBox& { return boxes[static_cast<size_t>(e)]; };
  // Vertical slices by the centres' x, each sorted by y: neighbouring leaves hold
  // neighbouring items.
  std::sort(m_items.begin(), m_items.end(), [&](int a, int b) { return centreX(boxOf(a)) < centreX(boxOf(b)); });
  int leaves = (n + kFanout - 1) / kFanout;
  int slices = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(leaves)))));
  int sliceSize = slices * kFanout;
  for (int s = 0; s < n; s += sliceSize)
    std::sort(m_items.begin() + s, m_items.begin() + std::min(n, s + sliceSize),
              [&](int a, int b) { return centreY(boxOf(a)) < centreY(boxOf(b)); });
  m_boxes.reserve(static_cast<size_t>(n));
  for (int e : m_items) m_boxes.push_back(boxOf(e));
  std::vector<Node> level;
  for (int i = 0; i < n; i += kFanout) {
    Node node{OutlineBox(), i, std::min(kFanout, n - i)};
    for (int k = i; k < i + node.count; ++k) node.box.add(m_boxes[static_cast<size_t>(k)]);
    level.push_back(node);
  }
  m_levels.push_back(level);
  while (m_levels.back().size() > static_cast<size_t>(kFanout)) {
    const std::vector<Node>& below = m_levels.back();
    std::vector<Node> above;
    int count = static_cast<int>(below.size());
    for (int i = 0; i < count; i += kFanout) {
      Node node{OutlineBox(), i, std::min(kFanout, count - i)};
      for (int k = i; k < i + node.count; ++k) node.box.add(below[static_cast<size_t>(k)].box);
      above.push_back(node);
    }
    m_levels.push_back(above);
  }
}

void BoxTree::query(const OutlineBox& box, std::vector<int>& out) {
  out.clear();
  // A crossing computed on an edge may stray from its box by rounding.
  double margin = 1e-9 * (1.0 + std::fmax(std::fmax(std::fabs(box.minX), std::fabs(box.maxX)),
                                          std::fmax(std::fabs(box.minY), std::fabs(box.maxY))));
  OutlineBox grown = box;
  grown.minX -= margin;
  grown.minY -= margin;
  grown.maxX += margin;
  grown.maxY += margin;
  std::vector<Visit>& stack = m_stack;
  int top = static_cast<int>(m_levels.size()) - 1;
  for (int i = 0; i < static_cast<int>(m_levels[static_cast<size_t>(top)].size()); ++i) stack.push_back({top, i});
  while (!stack.empty()) {
    Visit v = stack.back();
    stack.pop_back();
    const Node& node = m_levels[static_cast<size_t>(v.level)][static_cast<size_t>(v.node)];
    if (!node.box.overlaps(grown)) continue;
    if (v.level == 0) {
      for (int k = node.first; k < node.first + node.count; ++k)
        if (m_boxes[static_cast<size_t>(k)].overlaps(grown)) out.push_back(m_items[static_cast<size_t>(k)]);
    } else {
      for (int k = node.first; k < node.first + node.count; ++k) stack.push_back({v.level - 1, k});
    }
  }
}

}  // namespace geomkit
