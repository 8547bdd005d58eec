// Tree helpers of the element readers: child lookups, attribute reading, DOM copies of
// elements and node writing.
#include "requestparser/KxlDomUtils.h"

#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/dom/DOMProcessingInstruction.hpp>
#include <xercesc/dom/DOMText.hpp>
#include <xercesc/util/XMLString.hpp>

#include <algorithm>
#include <numeric>
#include <vector>
#include <xercesc/dom/DOMCDATASection.hpp>
#include <xercesc/dom/DOMComment.hpp>

using xercesc::DOMNode;

using kxl::Node;

namespace {
// Tag names are compared through read-only aliases of the tree's text: no copy per element.
CVemUString nodeText(const XMLCh* text) { return CVemUString(1, text, -1); }
}  // namespace

bool tagIs(const Node* element, const char* tag) {
  return element && tag && nodeText(element->getTagName()).isEqualTo(CVemUString(tag)) != 0;
}

bool findChildElement(const Node* node, const char* tag, const Node*& out) {
  if (!node || !tag) return false;
  const CVemUString wanted(tag);
  for (const Node* child = node->getFirstChild(); child; child = child->getNextSibling()) {
    if (child->getNodeType() == Node::ELEMENT_NODE && nodeText(child->getTagName()).isEqualTo(wanted)) {
      out = child;
      return true;
    }
  }
  return false;
}

bool findFirstChildElement(const Node* node, const Node*& out) {
  if (!node) return false;
  const Node* child = node->getFirstElementChild();
  if (!child) return false;
  out = child;
  return true;
}

void readAttribute(const Node* element, const XMLCh* name, CKxlValue& value, long type, int escape) {
  if (!element || !name) return;
  value.setFromText(element->getAttribute(name), type, escape);
}

int readPointXY(CVemPt& point, const Node* element, CFormatter* formatter) {
  CKxlValue x(formatter), y(formatter);
  readAttribute(element, u"x", x, KXL_TYPE_DOUBLE);
  readAttribute(element, u"y", y, KXL_TYPE_DOUBLE);
  if (!x.isValid() || !y.isValid()) return 0;
  point.x = x.getDouble();
  point.y = y.getDouble();
  return 1;
}

void appendEscapedKxlAttribute(CVemUString& out, const UChar* name, const CVemUString& text) {
  out.append(u' ');
  out.append(icu::UnicodeString(name));
  out.append(u"=\"");
  out.append(text);
  out.append(u'"');
}

void appendKxlAttribute(CVemUString& out, const UChar* name, const CVemUString& text) {
  CVemUString escaped(text);
  escaped.Escape();
  appendEscapedKxlAttribute(out, name, escaped);
}

namespace {

void appendText(CVemUString& out, const XMLCh* text) {
  if (text) out.append(icu::UnicodeString(text));
}

// What the writer asks of a node that the two trees answer differently.
size_t attributeCount(const DOMNode* node) {
  const xercesc::DOMNamedNodeMap* attributes = node->getAttributes();
  return attributes ? attributes->getLength() : 0;
}
size_t attributeCount(const Node* node) { return node->getAttributeCount(); }
const XMLCh* attributeName(const DOMNode* node, size_t i) { return node->getAttributes()->item(i)->getNodeName(); }
const XMLCh* attributeName(const Node* node, size_t i) { return node->getAttributeAt(i).name; }
const XMLCh* attributeValue(const DOMNode* node, size_t i) { return node->getAttributes()->item(i)->getNodeValue(); }
const XMLCh* attributeValue(const Node* node, size_t i) { return node->getAttributeAt(i).value; }
const XMLCh* elementName(const DOMNode* node) { return node->getNodeName(); }
const XMLCh* elementName(const Node* node) { return node->getTagName(); }
const XMLCh* instructionTarget(const DOMNode* node) {
  return static_cast<const xercesc::DOMProcessingInstruction*>(node)->getTarget();
}
const XMLCh* instructionTarget(const Node* node) { return node->getTagName(); }
const XMLCh* instructionData(const DOMNode* node) {
  return static_cast<const xercesc::DOMProcessingInstruction*>(node)->getData();
}
const XMLCh* instructionData(const Node* node) { return node->getNodeValue(); }

// Writes what comes before a node's children; true when its children follow. The node types of
// both trees have the DOM's values.
template <class AnyNode>
bool openNode(CVemUString& out, const AnyNode* node) {
  switch (static_cast<int>(node->getNodeType())) {
    case DOMNode::ELEMENT_NODE: {
      out.append(u'<');
      appendText(out, elementName(node));
      // Attributes are written in the order of their names, as a DOM element keeps them, so
      // that the text of a request's element and of its DOM copy is the same.
      std::vector<size_t> order(attributeCount(node));
      std::iota(order.begin(), order.end(), size_t{0});
      std::sort(order.begin(), order.end(), [node](size_t a, size_t b) {
        return xercesc::XMLString::compareString(attributeName(node, a), attributeName(node, b)) < 0;
      });
      for (size_t i : order) {
        CVemUString value;
        appendText(value, attributeValue(node, i));
        value.Escape();
        out.append(u' ');
        appendText(out, attributeName(node, i));
        out.append(u"=\"");
        out.append(value);
        out.append(u'"');
      }
      if (node->hasChildNodes()) {
        out.append(u'>');
        return true;
      }
      out.append(u"/>");
      return false;
    }
    case DOMNode::TEXT_NODE: {
      // Escaped like attribute values: a "<" or "&" the document wrote as a reference
      // must not become markup when the text is parsed again.
      CVemUString text;
      appendText(text, node->getNodeValue());
      text.Escape();
      out.append(text);
      return false;
    }
    case DOMNode::CDATA_SECTION_NODE:
      out.append(u"<![CDATA[");
      appendText(out, node->getNodeValue());
      out.append(u"]]>");
      return false;
    case DOMNode::ENTITY_REFERENCE_NODE:
      return true;
    case DOMNode::PROCESSING_INSTRUCTION_NODE:
      out.append(u"<?");
      appendText(out, instructionTarget(node));
      out.append(u' ');
      appendText(out, instructionData(node));
      out.append(u"?>");
      return false;
    case DOMNode::COMMENT_NODE:
      out.append(u"<!--");
      appendText(out, node->getNodeValue());
      out.append(u"-->");
      return false;
    case DOMNode::DOCUMENT_NODE:
      out.append(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
      return true;
    default:
      return false;
  }
}

// Writes what comes after the children of a node that `openNode` opened.
template <class AnyNode>
void closeNode(CVemUString& out, const AnyNode* node) {
  if (static_cast<int>(node->getNodeType()) != DOMNode::ELEMENT_NODE) return;
  out.append(u"</");
  appendText(out, elementName(node));
  out.append(u'>');
}

// The tree is walked without recursion, so that a deeply nested request cannot exhaust
// the stack.
template <class AnyNode>
void appendAnyNode(CVemUString& out, const AnyNode* start) {
  if (!start) return;
  const AnyNode* node = start;
  while (true) {
    const AnyNode* child = openNode(out, node) ? node->getFirstChild() : nullptr;
    if (child) {
      node = child;
      continue;
    }
    while (node != start && !node->getNextSibling()) {
      node = node->getParentNode();
      closeNode(out, node);
    }
    if (node == start) return;
    node = node->getNextSibling();
  }
}

// A DOM node of `document` with the content of `source`, without its children.
DOMNode* domCopy(xercesc::DOMDocument* document, const Node* source) {
  switch (source->getNodeType()) {
    case Node::ELEMENT_NODE: {
      xercesc::DOMElement* element = document->createElement(source->getTagName());
      for (size_t i = 0; i < source->getAttributeCount(); ++i)
        element->setAttribute(source->getAttributeAt(i).name, source->getAttributeAt(i).value);
      return element;
    }
    case Node::TEXT_NODE:
      return document->createTextNode(source->getNodeValue());
    case Node::CDATA_SECTION_NODE:
      return document->createCDATASection(source->getNodeValue());
    case Node::COMMENT_NODE:
      return document->createComment(source->getNodeValue());
    case Node::PROCESSING_INSTRUCTION_NODE:
      return document->createProcessingInstruction(source->getTagName(), source->getNodeValue());
  }
  return nullptr;
}

}  // namespace

// Each node is copied alone (attributes come with their element) and appended to the copy of
// its parent; `parent` follows `source` down and up the tree.
xercesc::DOMElement* importDomTree(xercesc::DOMDocument* document, const Node* element) {
  if (!document || !element) return nullptr;
  auto* root = static_cast<xercesc::DOMElement*>(domCopy(document, element));
  DOMNode* parent = root;
  const Node* source = element->getFirstChild();
  while (source) {
    DOMNode* copy = domCopy(document, source);
    parent->appendChild(copy);
    if (source->getFirstChild()) {
      parent = copy;
      source = source->getFirstChild();
      continue;
    }
    while (source != element && !source->getNextSibling()) {
      source = source->getParentNode();
      parent = parent->getParentNode();
    }
    source = source == element ? nullptr : source->getNextSibling();
  }
  return root;
}

DomDocumentPtr copyToOwnDocument(const Node* element) {
  xercesc::DOMImplementation* implementation = xercesc::DOMImplementationRegistry::getDOMImplementation(u"Core");
  if (!implementation) return nullptr;
  DomDocumentPtr document(implementation->createDocument());
  if (xercesc::DOMElement* copy = importDomTree(document.get(), element)) document->appendChild(copy);
  return document;
}

CKxlNodeCopies::CKxlNodeCopies() = default;

CKxlNodeCopies::~CKxlNodeCopies() = default;

size_t CKxlNodeCopies::keep(const Node* element) {
  const std::lock_guard<std::mutex> lock(m_lock);
  if (!m_kept) {
    m_kept.reset(new kxl::Document);
    m_kept->startElement(m_kept->elementName(u"COPIES", SIZE_MAX), 0);
  }
  m_keptNodes.push_back(element ? m_kept->appendCopy(element) : nullptr);
  return m_keptNodes.size() - 1;
}

xercesc::DOMElement* CKxlNodeCopies::domCopy(size_t index) {
  const std::lock_guard<std::mutex> lock(m_lock);
  if (m_kept) {
    // All at once and in the order kept, so that the document's root holds them as the
    // request did; the compact copies go once they are made.
    xercesc::DOMImplementation* implementation = xercesc::DOMImplementationRegistry::getDOMImplementation(u"Core");
    if (!implementation) return nullptr;
    m_document.reset(implementation->createDocument());
    xercesc::DOMElement* root = m_document->createElement(u"COPIES");
    m_document->appendChild(root);
    m_copies.reserve(m_keptNodes.size());
    for (const Node* kept : m_keptNodes) {
      xercesc::DOMElement* copied = importDomTree(m_document.get(), kept);
      if (copied) root->appendChild(copied);
      m_copies.push_back(copied);
    }
    m_keptNodes = std::vector<const Node*>();
    m_kept.reset();
  }
  return index < m_copies.size() ? m_copies[index] : nullptr;
}

void appendDomNode(CVemUString& out, const DOMNode* node) { appendAnyNode(out, node); }

void appendNode(CVemUString& out, const Node* node) { appendAnyNode(out, node); }
