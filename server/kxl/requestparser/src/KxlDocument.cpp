// kxl::Document: building the compact tree of a request and reading its nodes.
#include "requestparser/KxlDocument.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace kxl {

namespace {

// Small enough that a small request costs little, large enough that the blocks of a 16 MiB
// request are a few hundred.
constexpr size_t kBlockBytes = 64 * 1024;
constexpr size_t kAlignment = alignof(std::max_align_t);

size_t textLength(const XMLCh* text) {
  size_t length = 0;
  while (text[length]) ++length;
  return length;
}

bool sameText(const XMLCh* a, const XMLCh* b) {
  while (*a && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

}  // namespace

const Node* Node::getFirstElementChild() const {
  const Node* child = m_firstChild;
  while (child && child->m_type != ELEMENT_NODE) child = child->m_nextSibling;
  return child;
}

const Node* Node::getNextElementSibling() const {
  const Node* sibling = m_nextSibling;
  while (sibling && sibling->m_type != ELEMENT_NODE) sibling = sibling->m_nextSibling;
  return sibling;
}

const Node::Attribute* Node::findAttribute(const XMLCh* name) const {
  if (!name) return nullptr;
  for (uint32_t i = 0; i < m_attributeCount; ++i)
    if (sameText(m_attributes[i].name, name)) return &m_attributes[i];
  return nullptr;
}

const XMLCh* Node::getAttribute(const XMLCh* name) const {
  const Attribute* attribute = findAttribute(name);
  return attribute ? attribute->value : u"";
}

bool Node::hasAttribute(const XMLCh* name) const { return findAttribute(name) != nullptr; }

Document::Document() = default;
Document::~Document() = default;

void* Document::allocate(size_t bytes) {
  bytes = (bytes + kAlignment - 1) / kAlignment * kAlignment;
  if (bytes > m_freeBytes) {
    // A piece larger than a quarter block gets a block of its own, so that the rest of the
    // current block stays in use.
    const size_t blockBytes = bytes > kBlockBytes / 4 ? bytes : kBlockBytes;
    m_blocks.emplace_back(new unsigned char[blockBytes]);
    if (blockBytes == bytes) return m_blocks.back().get();
    m_free = m_blocks.back().get();
    m_freeBytes = blockBytes;
  }
  void* piece = m_free;
  m_free += bytes;
  m_freeBytes -= bytes;
  return piece;
}

const XMLCh* Document::copyText(const XMLCh* text, size_t length) {
  if (length >= (SIZE_MAX / sizeof(XMLCh)) - kAlignment) throw std::bad_alloc();
  auto* copy = static_cast<XMLCh*>(allocate((length + 1) * sizeof(XMLCh)));
  if (length) std::memcpy(copy, text, length * sizeof(XMLCh));
  copy[length] = 0;
  return copy;
}

const XMLCh* Document::pooledName(NamePool& pool, const XMLCh* name, size_t limit) {
  if (!name) name = u"";
  const std::u16string_view key(name, textLength(name));
  const auto found = pool.find(key);
  if (found != pool.end()) return found->second;
  if (pool.size() >= limit) return nullptr;
  const XMLCh* copy = copyText(key.data(), key.size());
  pool.emplace(std::u16string_view(copy, key.size()), copy);
  return copy;
}

Node* Document::newNode(Node::NodeType type) {
  Node* node = new (allocate(sizeof(Node))) Node;
  node->m_type = type;
  node->m_parent = m_open;
  Node*& last = m_lastChildren.back();
  if (last)
    last->m_nextSibling = node;
  else
    m_open->m_firstChild = node;
  last = node;
  return node;
}

void Document::startElement(const XMLCh* name, size_t attributeCount) {
  flushText();
  Node* element = nullptr;
  if (!m_open) {
    // Only the root element is kept at the document's level: the readers use nothing else of
    // it, and the XML reader stops at a second one.
    element = new (allocate(sizeof(Node))) Node;
    if (!m_root) m_root = element;
  } else {
    element = newNode(Node::ELEMENT_NODE);
  }
  element->m_name = name;
  if (attributeCount) {
    if (attributeCount > UINT32_MAX || attributeCount > SIZE_MAX / sizeof(Node::Attribute)) throw std::bad_alloc();
    auto* attributes = static_cast<Node::Attribute*>(allocate(attributeCount * sizeof(Node::Attribute)));
    std::fill(attributes, attributes + attributeCount, Node::Attribute{u"", u""});
    element->m_attributes = attributes;
    element->m_attributeCount = static_cast<uint32_t>(attributeCount);
  }
  m_open = element;
  m_lastChildren.push_back(nullptr);
}

void Document::setAttribute(size_t index, const XMLCh* name, const XMLCh* value, size_t length) {
  if (!m_open || index >= m_open->m_attributeCount) return;
  auto* attribute = const_cast<Node::Attribute*>(&m_open->m_attributes[index]);
  attribute->name = name;
  attribute->value = copyText(value ? value : u"", value ? length : 0);
}

void Document::endElement() {
  flushText();
  if (!m_open) return;
  m_open = m_open->m_parent;
  m_lastChildren.pop_back();
}

void Document::appendText(const XMLCh* chars, size_t length, bool cdataSection) {
  if (!m_open || !chars || !length) return;
  if (m_textPending && m_pendingCdata != cdataSection) flushText();
  m_pendingText.append(chars, length);
  m_pendingCdata = cdataSection;
  m_textPending = true;
}

void Document::flushText() {
  if (!m_textPending) return;
  m_textPending = false;
  Node* node = newNode(m_pendingCdata ? Node::CDATA_SECTION_NODE : Node::TEXT_NODE);
  node->m_value = copyText(m_pendingText.data(), m_pendingText.size());
  // A long text's buffer is given back at once rather than held beside the tree.
  if (m_pendingText.capacity() > kBlockBytes)
    std::u16string().swap(m_pendingText);
  else
    m_pendingText.clear();
}

void Document::appendComment(const XMLCh* text) {
  flushText();
  if (!m_open) return;
  Node* node = newNode(Node::COMMENT_NODE);
  node->m_value = copyText(text ? text : u"", text ? textLength(text) : 0);
}

void Document::appendInstruction(const XMLCh* target, const XMLCh* data) {
  flushText();
  if (!m_open) return;
  Node* node = newNode(Node::PROCESSING_INSTRUCTION_NODE);
  node->m_name = copyText(target ? target : u"", target ? textLength(target) : 0);
  node->m_value = copyText(data ? data : u"", data ? textLength(data) : 0);
}

const Node* Document::appendCopy(const Node* source) {
  flushText();
  const Node* copy = nullptr;
  const Node* node = source;
  while (node) {
    bool opened = false;
    switch (node->getNodeType()) {
      case Node::ELEMENT_NODE: {
        startElement(elementName(node->getTagName(), SIZE_MAX), node->getAttributeCount());
        for (size_t i = 0; i < node->getAttributeCount(); ++i) {
          const Node::Attribute& attribute = node->getAttributeAt(i);
          setAttribute(i, attributeName(attribute.name, SIZE_MAX), attribute.value, textLength(attribute.value));
        }
        opened = true;
        break;
      }
      case Node::TEXT_NODE:
      case Node::CDATA_SECTION_NODE:
        appendText(node->getNodeValue(), textLength(node->getNodeValue()),
                   node->getNodeType() == Node::CDATA_SECTION_NODE);
        flushText();
        break;
      case Node::COMMENT_NODE:
        appendComment(node->getNodeValue());
        break;
      case Node::PROCESSING_INSTRUCTION_NODE:
        appendInstruction(node->getTagName(), node->getNodeValue());
        break;
    }
    if (!copy) copy = opened ? m_open : m_lastChildren.back();
    if (opened && node->getFirstChild()) {
      node = node->getFirstChild();
      continue;
    }
    if (opened) endElement();
    // Up to the next node that follows, closing the copies of the elements left.
    while (node != source && !node->getNextSibling()) {
      node = node->getParentNode();
      endElement();
    }
    node = node == source ? nullptr : node->getNextSibling();
  }
  return copy;
}

}  // namespace kxl
