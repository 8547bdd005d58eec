// DOM helpers of the element readers: child lookups, attribute reading, element copies
// and node writing.
#include "requestparser/KxlDomUtils.h"

#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/dom/DOMProcessingInstruction.hpp>

using xercesc::DOMNode;

namespace {
// Tag names are compared through read-only aliases of the DOM's text: no copy per element.
CVemUString domText(const XMLCh* text) { return CVemUString(1, text, -1); }
}  // namespace

bool tagIs(const xercesc::DOMElement* element, const char* tag) {
  return element && tag && domText(element->getTagName()).isEqualTo(CVemUString(tag)) != 0;
}

bool findChildElement(const DOMNode* node, const char* tag, DOMNode*& out) {
  if (!node || !tag) return false;
  const CVemUString wanted(tag);
  for (DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
    if (child->getNodeType() == DOMNode::ELEMENT_NODE && domText(child->getNodeName()).isEqualTo(wanted)) {
      out = child;
      return true;
    }
  }
  return false;
}

bool findFirstChildElement(const DOMNode* node, DOMNode*& out) {
  if (!node) return false;
  for (DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
    if (child->getNodeType() == DOMNode::ELEMENT_NODE) {
      out = child;
      return true;
    }
  }
  return false;
}

void readAttribute(const xercesc::DOMElement* element, const XMLCh* name, CKxlValue& value, long type, int escape) {
  if (!element || !name) return;
  value.setFromText(element->getAttribute(name), type, escape);
}

int readPointXY(CVemPt& point, const xercesc::DOMElement* element, CFormatter* formatter) {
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

// Writes what comes before a node's children; true when its children follow.
bool openNode(CVemUString& out, const DOMNode* node) {
  switch (node->getNodeType()) {
    case DOMNode::ELEMENT_NODE: {
      out.append(u'<');
      appendText(out, node->getNodeName());
      if (const xercesc::DOMNamedNodeMap* attributes = node->getAttributes()) {
        for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
          const DOMNode* attribute = attributes->item(i);
          CVemUString value;
          appendText(value, attribute->getNodeValue());
          value.Escape();
          out.append(u' ');
          appendText(out, attribute->getNodeName());
          out.append(u"=\"");
          out.append(value);
          out.append(u'"');
        }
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
    case DOMNode::PROCESSING_INSTRUCTION_NODE: {
      auto* instruction = static_cast<const xercesc::DOMProcessingInstruction*>(node);
      out.append(u"<?");
      appendText(out, instruction->getTarget());
      out.append(u' ');
      appendText(out, instruction->getData());
      out.append(u"?>");
      return false;
    }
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
void closeNode(CVemUString& out, const DOMNode* node) {
  if (node->getNodeType() != DOMNode::ELEMENT_NODE) return;
  out.append(u"</");
  appendText(out, node->getNodeName());
  out.append(u'>');
}

}  // namespace

// Each node is imported alone (attributes come with their element) and appended to the
// copy of its parent; `parent` follows `source` down and up the tree.
xercesc::DOMElement* importDomTree(xercesc::DOMDocument* document, const xercesc::DOMElement* element) {
  if (!document || !element) return nullptr;
  auto* root = static_cast<xercesc::DOMElement*>(document->importNode(element, false));
  DOMNode* parent = root;
  const DOMNode* source = element->getFirstChild();
  while (source) {
    DOMNode* copy = document->importNode(source, false);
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

DomDocumentPtr copyToOwnDocument(const xercesc::DOMElement* element) {
  xercesc::DOMImplementation* implementation = xercesc::DOMImplementationRegistry::getDOMImplementation(u"Core");
  if (!implementation) return nullptr;
  DomDocumentPtr document(implementation->createDocument());
  if (xercesc::DOMElement* copy = importDomTree(document.get(), element)) document->appendChild(copy);
  return document;
}

CKxlNodeCopies::CKxlNodeCopies() {
  xercesc::DOMImplementation* implementation = xercesc::DOMImplementationRegistry::getDOMImplementation(u"Core");
  if (!implementation) return;
  m_document.reset(implementation->createDocument());
  m_document->appendChild(m_document->createElement(u"COPIES"));
}

CKxlNodeCopies::~CKxlNodeCopies() = default;

xercesc::DOMElement* CKxlNodeCopies::copy(const xercesc::DOMElement* element) {
  if (!m_document || !element) return nullptr;
  xercesc::DOMElement* copied = importDomTree(m_document.get(), element);
  m_document->getDocumentElement()->appendChild(copied);
  return copied;
}

// The tree is walked without recursion, so that a deeply nested request cannot exhaust
// the stack.
void appendDomNode(CVemUString& out, const DOMNode* start) {
  if (!start) return;
  const DOMNode* node = start;
  while (true) {
    const DOMNode* child = openNode(out, node) ? node->getFirstChild() : nullptr;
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
