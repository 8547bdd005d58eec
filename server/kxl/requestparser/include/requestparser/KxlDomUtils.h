// What element readers use of the request's tree (kxl::Document): child lookups, reading
// one attribute into a typed value, Xerces-C DOM copies of elements that outlive the request
// (the form the data-source library is handed), and writing nodes of either tree back as XML
// text.
#pragma once
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "corekit/CVemUString.h"
#include "corekit/IVemObject.h"
#include "corekit/VemMemory.h"
#include "geomkit/CVemPt.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlDocument.h"
#include "requestparser/requestparser_export.h"

// Xerces-C text and ICU text are the same UTF-16 units, so attribute and node texts
// are handed over without conversion.
static_assert(std::is_same<XMLCh, UChar>::value, "XMLCh and UChar must be the same type");

// Whether the element's tag equals `tag` ignoring case.
REQUESTPARSER_EXPORT bool tagIs(const kxl::Node* element, const char* tag);

// The first direct child of `node` that is an element whose name equals `tag` ignoring
// case; false (leaving `out` alone) when there is none.
REQUESTPARSER_EXPORT bool findChildElement(const kxl::Node* node, const char* tag, const kxl::Node*& out);
// The first direct child of `node` that is an element, whatever its name.
REQUESTPARSER_EXPORT bool findFirstChildElement(const kxl::Node* node, const kxl::Node*& out);

// Reads the attribute `name` (matched exactly, case counts) of `element` into `value` as
// `type`; an absent attribute reads like an empty one and leaves the value invalid.
REQUESTPARSER_EXPORT void readAttribute(const kxl::Node* element, const XMLCh* name, CKxlValue& value, long type,
                                        int escape = 0);

// Reads the attributes "x" and "y" as doubles in `formatter`'s locale into `point`;
// 1 when both are valid, otherwise 0 with `point` left as it was.
REQUESTPARSER_EXPORT int readPointXY(CVemPt& point, const kxl::Node* element, CFormatter* formatter);

// Appends ` name="text"` to element text being written, the text XML-escaped so that
// a value read from "a&amp;b" is written back as it was read.
REQUESTPARSER_EXPORT void appendKxlAttribute(CVemUString& out, const UChar* name, const CVemUString& text);
// The same for a text that is stored escaped already.
REQUESTPARSER_EXPORT void appendEscapedKxlAttribute(CVemUString& out, const UChar* name, const CVemUString& text);

// A DOM copy of `element` and everything below it owned by `document` (not yet placed in its
// tree), as a deep importNode of the same DOM element makes it, but made without recursion so
// that deeply nested request text cannot exhaust the stack. Null when either is null.
REQUESTPARSER_EXPORT xercesc::DOMElement* importDomTree(xercesc::DOMDocument* document, const kxl::Node* element);

// A document made by a DOM implementation is freed by its own release(), not by delete.
struct DomDocumentRelease {
  void operator()(xercesc::DOMDocument* document) const { document->release(); }
};
using DomDocumentPtr = std::unique_ptr<xercesc::DOMDocument, DomDocumentRelease>;

// A new document of its own whose root is a copy of `element` (importDomTree), so that
// the copy outlives the parsed request it came from; null when the reader's DOM
// implementation is not there.
REQUESTPARSER_EXPORT DomDocumentPtr copyToOwnDocument(const kxl::Node* element);

// One DOM document that holds copies of several request elements (made as importDomTree makes
// them, each under the document's root "COPIES", in the order they were kept), shared by the
// elements that keep them: a document costs kilobytes however small, and a request may give
// thousands of elements that each keep a copy. While the request is read the elements are
// kept in the compact tree's form; the DOM copies of all of them are made when the first is
// asked for (a DOM element costs several times as much, and many are never asked for). Safe
// from any thread: the copies are made under this object's own lock.
class REQUESTPARSER_EXPORT CKxlNodeCopies : public IVemRefCnt {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  CKxlNodeCopies();
  // Keeps a copy of `element` and everything below it; its number for domCopy. Throws
  // std::bad_alloc when memory runs out.
  size_t keep(const kxl::Node* element);
  // The DOM copy of the element kept as number `index`; null when the document could not be
  // made or no element has that number.
  xercesc::DOMElement* domCopy(size_t index);

 protected:
  ~CKxlNodeCopies() override;

 private:
  std::mutex m_lock;
  // The elements kept, until the DOM copies are made.
  std::unique_ptr<kxl::Document> m_kept;
  std::vector<const kxl::Node*> m_keptNodes;
  DomDocumentPtr m_document;
  std::vector<xercesc::DOMElement*> m_copies;
};

// Appends `node` and everything below it as XML text: attribute values and text escaped,
// CDATA sections, comments and processing instructions as they are, a document headed by
// its XML declaration and CR LF.
REQUESTPARSER_EXPORT void appendDomNode(CVemUString& out, const xercesc::DOMNode* node);
// The same for a node of the request's tree: an element and everything below it.
REQUESTPARSER_EXPORT void appendNode(CVemUString& out, const kxl::Node* node);
