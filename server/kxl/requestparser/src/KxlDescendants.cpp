// Finding the elements of one tag below an element in a single walk.
#include "KxlDescendants.h"

#include <xercesc/util/XMLString.hpp>

using xercesc::DOMNode;

std::vector<const xercesc::DOMElement*> descendantsNamed(const xercesc::DOMElement* root, const XMLCh* tag) {
  std::vector<const xercesc::DOMElement*> found;
  if (!root || !tag) return found;
  const DOMNode* node = root->getFirstChild();
  while (node) {
    if (node->getNodeType() == DOMNode::ELEMENT_NODE) {
      auto* element = static_cast<const xercesc::DOMElement*>(node);
      if (xercesc::XMLString::equals(element->getTagName(), tag)) found.push_back(element);
    }
    if (const DOMNode* child = node->getFirstChild()) {
      node = child;
      continue;
    }
    while (node != root && !node->getNextSibling()) node = node->getParentNode();
    node = node == root ? nullptr : node->getNextSibling();
  }
  return found;
}
