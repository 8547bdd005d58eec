// Finding the elements of one tag below an element in a single walk.
#include "KxlDescendants.h"

#include <xercesc/util/XMLString.hpp>

using kxl::Node;

std::vector<const kxl::Node*> descendantsNamed(const kxl::Node* root, const XMLCh* tag) {
  std::vector<const kxl::Node*> found;
  if (!root || !tag) return found;
  const Node* node = root->getFirstChild();
  while (node) {
    if (node->getNodeType() == Node::ELEMENT_NODE) {
      auto* element = static_cast<const kxl::Node*>(node);
      if (xercesc::XMLString::equals(element->getTagName(), tag)) found.push_back(element);
    }
    if (const Node* child = node->getFirstChild()) {
      node = child;
      continue;
    }
    while (node != root && !node->getNextSibling()) node = node->getParentNode();
    node = node == root ? nullptr : node->getNextSibling();
  }
  return found;
}
