// The tree a parse reads a request into: element, text, CDATA, comment and processing
// instruction nodes of one document, all kept in the document's own blocks of memory. The
// element readers walk it with the few node operations they need, named as the DOM names
// them. A DOM tree of Xerces-C costs 15 to 20 times the request's size; this one costs a
// node record per node, one pointer pair per attribute and each text once.
#pragma once
#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "requestparser/requestparser_export.h"

namespace kxl {

class Document;

// One node of a Document. Texts are UTF-16 and end in a NUL; they live as long as the
// document.
class REQUESTPARSER_EXPORT Node {
 public:
  // The values of the DOM's node types of the same names.
  enum NodeType : uint8_t {
    ELEMENT_NODE = 1,
    TEXT_NODE = 3,
    CDATA_SECTION_NODE = 4,
    PROCESSING_INSTRUCTION_NODE = 7,
    COMMENT_NODE = 8
  };
  struct Attribute {
    const XMLCh* name;
    const XMLCh* value;
  };

  NodeType getNodeType() const { return m_type; }
  const Node* getParentNode() const { return m_parent; }
  const Node* getFirstChild() const { return m_firstChild; }
  const Node* getNextSibling() const { return m_nextSibling; }
  bool hasChildNodes() const { return m_firstChild != nullptr; }
  const Node* getFirstElementChild() const;
  const Node* getNextElementSibling() const;
  // An element's name, a processing instruction's target; "" for other nodes.
  const XMLCh* getTagName() const { return m_name; }
  // The text of a text, CDATA or comment node, a processing instruction's data; "" for an
  // element.
  const XMLCh* getNodeValue() const { return m_type == ELEMENT_NODE || !m_value ? u"" : m_value; }
  // The value of the attribute `name` (case counts); "" when the element has none.
  const XMLCh* getAttribute(const XMLCh* name) const;
  bool hasAttribute(const XMLCh* name) const;
  size_t getAttributeCount() const { return m_attributeCount; }
  // The attributes in the order the document wrote them.
  const Attribute& getAttributeAt(size_t index) const { return m_attributes[index]; }

 private:
  friend class Document;
  Node() = default;
  REQUESTPARSER_NO_EXPORT const Attribute* findAttribute(const XMLCh* name) const;

  Node* m_parent = nullptr;
  Node* m_firstChild = nullptr;
  Node* m_nextSibling = nullptr;
  const XMLCh* m_name = u"";
  // An element's attributes, the text of any other node: a node has one or the other, and a
  // request holds millions of nodes.
  union {
    const Attribute* m_attributes;
    const XMLCh* m_value = nullptr;
  };
  uint32_t m_attributeCount = 0;
  NodeType m_type = ELEMENT_NODE;
};

// A document being built in document order by the XML reader's events, then read. Its
// names are pooled: an element or attribute name is kept once however often it is used.
// Building throws std::bad_alloc when memory runs out.
class REQUESTPARSER_EXPORT Document {
 public:
  Document();
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // The root element; null before one was started.
  const Node* getDocumentElement() const { return m_root; }

  // The pooled copy of an element name (attribute name): the same pointer for the same
  // text. Null when the name is new and `limit` names are pooled already.
  const XMLCh* elementName(const XMLCh* name, size_t limit) { return pooledName(m_elementNames, name, limit); }
  const XMLCh* attributeName(const XMLCh* name, size_t limit) { return pooledName(m_attributeNames, name, limit); }

  // Opens an element named `name` (pooled) with room for `attributeCount` attributes,
  // which setAttribute fills before anything else is added.
  void startElement(const XMLCh* name, size_t attributeCount);
  // `name` pooled; `value` of `length` units is copied.
  void setAttribute(size_t index, const XMLCh* name, const XMLCh* value, size_t length);
  void endElement();
  // Text read in several pieces (around a character reference, across the reader's buffer)
  // becomes one node, as in the DOM.
  void appendText(const XMLCh* chars, size_t length, bool cdataSection);
  void appendComment(const XMLCh* text);
  void appendInstruction(const XMLCh* target, const XMLCh* data);
  // Adds a copy of `source` (of any document) and everything below it, as the reader would
  // add it, into the element open now; the copy. Without recursion, for nesting of any depth.
  const Node* appendCopy(const Node* source);
  // Ends the building: text still pending becomes its node.
  void finish() { flushText(); }

 private:
  using NamePool = std::unordered_map<std::u16string_view, const XMLCh*>;
  const XMLCh* pooledName(NamePool& pool, const XMLCh* name, size_t limit);
  // `length` units copied and ended by a NUL.
  REQUESTPARSER_NO_EXPORT const XMLCh* copyText(const XMLCh* text, size_t length);
  REQUESTPARSER_NO_EXPORT void* allocate(size_t bytes);
  REQUESTPARSER_NO_EXPORT Node* newNode(Node::NodeType type);
  REQUESTPARSER_NO_EXPORT void flushText();

  // Memory is taken in blocks and freed with the document: no node, attribute or text is
  // allocated alone.
  std::vector<std::unique_ptr<unsigned char[]>> m_blocks;
  unsigned char* m_free = nullptr;
  size_t m_freeBytes = 0;
  NamePool m_elementNames;
  NamePool m_attributeNames;
  Node* m_root = nullptr;
  // The element nodes are being added to; null at the document's level.
  Node* m_open = nullptr;
  // The last child of each open element and of the document level, the innermost last.
  std::vector<Node*> m_lastChildren;
  std::u16string m_pendingText;
  bool m_pendingCdata = false;
  bool m_textPending = false;
};

// `size` bytes of XML read into a Document by the parser's reader with its settings (no DTD,
// no external entity, no validation) and without its limits; null when they do not parse.
// For tests, fuzz targets and benchmarks of the element readers.
REQUESTPARSER_EXPORT std::unique_ptr<Document> readDocument(const void* bytes, size_t size);

}  // namespace kxl
