// CShpTree: least-enlargement insertion and the quadratic split of a full node.
#include "shapeaccess/CShpTree.h"

#include <algorithm>
#include <array>
#include <new>

#include "geomkit/IVemGeometry.h"
#include "shapeaccess/CShpList.h"

namespace {

// The box of an envelope given by its corner and signed extents.
ERectangle normalised(const IVemEnvelope& e) {
  const double x0 = e.getX(), x1 = x0 + e.getWidth();
  const double y0 = e.getY(), y1 = y0 + e.getHeight();
  return ERectangle(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
}

ERectangle joined(const ERectangle& a, const ERectangle& b) {
  ERectangle u = a;
  u.Union(b);
  return u;
}

double growth(const ERectangle& box, const ERectangle& added) { return joined(box, added).getArea() - box.getArea(); }

}  // namespace

struct ShpTreeAlgorithms {
  using NodePtr = std::unique_ptr<CShpNode>;

  // The class allocator answers null when memory runs out; that is turned into bad_alloc here.
  static NodePtr makeEntry(bool leaf, int32_t feature, const ERectangle& box = ERectangle()) {
    NodePtr node(new CShpNode(leaf, feature));
    if (!node) throw std::bad_alloc();
    node->m_box = box;
    return node;
  }

  static NodePtr makeNode(bool leaf) {
    NodePtr node = makeEntry(leaf, 0);
    node->m_children.reserve(CShpNode::MAX_CHILDREN);
    return node;
  }

  static int height(const CShpNode* node) {
    int levels = 1;
    for (; !node->m_leaf && !node->m_children.empty(); node = node->m_children.front().get()) ++levels;
    return levels;
  }

  static NodePtr takeSpare(CShpTree& tree, bool leaf) {
    NodePtr node = std::move(tree.m_spare.back());
    tree.m_spare.pop_back();
    node->m_leaf = leaf;
    return node;
  }

  // Adds a child to a node with room (its children were reserved, so this never allocates);
  // the first child sets the node's box, later ones grow it.
  static void append(CShpNode& node, NodePtr child) {
    if (node.m_children.empty()) {
      node.m_box.Set(child->m_box);
    } else {
      node.m_box.Union(child->m_box);
    }
    node.m_children.push_back(std::move(child));
  }

  // Adds a child; a full node splits and hands back its new sibling.
  static NodePtr add(CShpTree& tree, CShpNode& node, NodePtr child) {
    if (node.childCount() < CShpNode::MAX_CHILDREN) {
      append(node, std::move(child));
      return nullptr;
    }
    return split(tree, node, std::move(child));
  }

  // Splits the full node and the newcomer between the node and a new sibling: the two entries
  // that would waste the most area together seed the two, every other goes where it grows the
  // box less (to the sibling on a tie).
  static NodePtr split(CShpTree& tree, CShpNode& node, NodePtr newcomer) {
    std::array<NodePtr, CShpNode::MAX_CHILDREN + 1> buffer;
    const size_t n = buffer.size();
    for (size_t i = 0; i + 1 < n; ++i) buffer[i] = std::move(node.m_children[i]);
    buffer[n - 1] = std::move(newcomer);
    size_t seedA = 0, seedB = 1;
    double worst = 0;
    for (size_t i = 0; i < n; ++i) {
      for (size_t j = i + 1; j < n; ++j) {
        const double waste = joined(buffer[i]->m_box, buffer[j]->m_box).getArea() - buffer[i]->m_box.getArea() -
                             buffer[j]->m_box.getArea();
        if (waste > worst) {
          worst = waste;
          seedA = i;
          seedB = j;
        }
      }
    }
    node.m_children.clear();
    NodePtr sibling = takeSpare(tree, node.m_leaf);
    append(node, std::move(buffer[seedA]));
    append(*sibling, std::move(buffer[seedB]));
    for (size_t i = 0; i < n; ++i) {
      if (!buffer[i]) continue;
      const ERectangle& box = buffer[i]->m_box;
      if (growth(node.m_box, box) < growth(sibling->m_box, box)) {
        append(node, std::move(buffer[i]));
      } else {
        append(*sibling, std::move(buffer[i]));
      }
    }
    return sibling;
  }

  // Inserts the entry below `node`; the node's new sibling when it split.
  static NodePtr insert(CShpTree& tree, CShpNode& node, NodePtr entry) {
    if (node.m_leaf) return add(tree, node, std::move(entry));
    const ERectangle box = entry->m_box;
    size_t best = 0;
    double bestGrowth = 0;
    for (size_t i = 0; i < node.m_children.size(); ++i) {
      const double g = growth(node.m_children[i]->m_box, box);
      if (i == 0 || g < bestGrowth) {
        best = i;
        bestGrowth = g;
      }
    }
    NodePtr sibling = insert(tree, *node.m_children[best], std::move(entry));
    node.m_box.Union(box);
    return sibling ? add(tree, node, std::move(sibling)) : nullptr;
  }

  static void search(const CShpNode& node, const ERectangle& rect, CShpList& out, bool& ok) {
    if (!node.m_box.Intersects(rect)) return;
    for (const NodePtr& child : node.m_children) {
      if (!ok || !child->m_box.Intersects(rect)) continue;
      if (node.m_leaf) {
        ok = out.insert(child->m_feature) != 0;
      } else {
        search(*child, rect, out, ok);
      }
    }
  }
};

CShpTree::CShpTree() = default;

CShpTree::~CShpTree() = default;

const CShpNode* CShpTree::insert(const IVemEnvelope& envelope, int32_t feature) {
  using A = ShpTreeAlgorithms;
  A::NodePtr entry;
  try {
    if (!m_root) m_root = A::makeNode(true);
    entry = A::makeEntry(true, feature, normalised(envelope));
    const size_t needed = static_cast<size_t>(A::height(m_root.get())) + 1;
    while (m_spare.size() < needed) m_spare.push_back(A::makeNode(true));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  const CShpNode* added = entry.get();
  A::NodePtr sibling = A::insert(*this, *m_root, std::move(entry));
  if (sibling) {
    A::NodePtr root = A::takeSpare(*this, false);
    A::append(*root, std::move(m_root));
    A::append(*root, std::move(sibling));
    m_root = std::move(root);
  }
  return added;
}

CShpList* CShpTree::search(const IVemEnvelope& envelope) const {
  std::unique_ptr<CShpList> out;
  try {
    out.reset(new CShpList());
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  if (!out) return nullptr;
  bool ok = true;
  if (m_root) ShpTreeAlgorithms::search(*m_root, normalised(envelope), *out, ok);
  if (!ok) return nullptr;
  out->sort();
  return out.release();
}

void CShpTree::clear() {
  // The empty root leaf is made again by the next insertion.
  m_root.reset();
  m_spare.clear();
}
