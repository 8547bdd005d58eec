// CShpTree: the in-memory R-tree of feature envelopes that stands in for a missing bin index.
// Nodes hold at most 32 children; a full node splits quadratically on the 33rd.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "corekit/ERectangle.h"
#include "corekit/VemMemory.h"
#include "shapeaccess/shapeaccess_export.h"

class CShpList;
class IVemEnvelope;

// A node of the tree, or a leaf entry: one feature's box and number.
class SHAPEACCESS_EXPORT CShpNode {
 public:
  VEM_CLASS_ALLOCATOR

  enum : int { MAX_CHILDREN = 32 };

  CShpNode(bool leaf, int32_t feature) : m_leaf(leaf), m_feature(feature) {}
  CShpNode(const CShpNode&) = delete;
  CShpNode& operator=(const CShpNode&) = delete;

  const ERectangle& box() const { return m_box; }
  bool isLeaf() const { return m_leaf; }
  int32_t feature() const { return m_feature; }
  int childCount() const { return static_cast<int>(m_children.size()); }
  const CShpNode* child(int i) const { return m_children[static_cast<size_t>(i)].get(); }

 private:
  friend struct ShpTreeAlgorithms;
  ERectangle m_box;
  bool m_leaf;
  int32_t m_feature;
  // Entries never get children; nodes reserve room for MAX_CHILDREN on their first child.
  std::vector<std::unique_ptr<CShpNode>> m_children;
};

// Filled by one thread (under the R-tree cache mutex), then searched by many without a lock.
class SHAPEACCESS_EXPORT CShpTree {
 public:
  VEM_CLASS_ALLOCATOR

  CShpTree();
  ~CShpTree();
  CShpTree(const CShpTree&) = delete;
  CShpTree& operator=(const CShpTree&) = delete;

  // Adds an entry for the feature with the envelope's box, normalised from x, y, width and
  // height (a negative width or height reaches to the left or down). The new entry, or null
  // when memory runs out (the tree is then as it was).
  const CShpNode* insert(const IVemEnvelope& envelope, int32_t feature);
  // A new list, owned by the caller, of the numbers of every entry whose box meets the
  // rectangle (x, y, x + width, y + height), bounds included, sorted ascending; null when
  // memory runs out.
  CShpList* search(const IVemEnvelope& envelope) const;
  // Frees every node; the tree is empty afterwards.
  void clear();
  // The root node; null while the tree is empty (the empty root leaf is made by the first
  // insertion).
  const CShpNode* root() const { return m_root.get(); }

 private:
  friend struct ShpTreeAlgorithms;
  std::unique_ptr<CShpNode> m_root;
  // Nodes made before an insertion changes anything, one per level that may split and one for
  // a new root, so that running out of memory never leaves a half-done split.
  std::vector<std::unique_ptr<CShpNode>> m_spare;
};
