// Reading and writing workspace elements, with the copy of the element's node that
// the data-source library is given.
#include "requestparser/CKxlWorkspaceElement.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "KxlElementLists.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlResultCodes.h"

using xercesc::DOMElement;
using xercesc::DOMNode;

namespace {

// The text comes from a request, so this reader refuses what a request's reader refuses: a
// DOCTYPE, and with it every entity and outside file.
class ElementTextReader : public xercesc::XercesDOMParser {
 public:
  ElementTextReader() {
    getScanner()->setDisallowDTD(true);
    setDisableDefaultEntityResolution(true);
    setLoadExternalDTD(false);
  }
};

// The document of the element written as `text` (by appendDomNode), or null when it cannot
// be read, memory included.
DomDocumentPtr readElementText(const icu::UnicodeString& text) {
  try {
    ElementTextReader reader;
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.getBuffer()),
                                      static_cast<XMLSize_t>(text.length()) * sizeof(UChar), "VemoraWorkspace", false);
    source.setEncoding(xercesc::XMLUni::fgUTF16LEncodingString);
    reader.parse(source);
    if (reader.getErrorCount() != 0 || !reader.getDocument()) return nullptr;
    return DomDocumentPtr(reader.adoptDocument());
  } catch (...) {
    // Only running out of memory makes the reader throw on text it wrote itself.
    return nullptr;
  }
}

}  // namespace

bool CKxlWorkspaceElement::isKrvWorkspace() const {
  return m_kind.isValid() && m_kind.getString().isEqualTo(CVemUString("KRVWORKSPACE"));
}

xercesc::DOMElement* CKxlWorkspaceElement::getElementNode() {
  const std::lock_guard<std::mutex> lock(m_copyLock);
  // The text after its leading blank is the element as the request gave it.
  if (!m_document && m_elementText.isValid()) m_document = readElementText(m_elementText.getString().tempSubString(1));
  return m_document ? m_document->getDocumentElement() : nullptr;
}

int CKxlWorkspaceElement::read(const DOMElement* element) {
  // The element's text, after one blank, is written back as given and is what the copy of
  // its node is made from.
  CVemUString text(u" ");
  appendDomNode(text, element);
  {
    const std::lock_guard<std::mutex> lock(m_copyLock);
    m_document.reset();
    m_elementText.setString(text);
  }
  storeTagName(element);
  readAttribute(element, u"name", m_name, KXL_TYPE_STRING);
  if (!m_name.isValid() && !tagIs(element, "MARDONWORKSPACE")) return KXL_WORKSPACE_NAMENOTFOUND;
  readAttribute(element, u"geoindexdir", m_geoIndexDir, KXL_TYPE_STRING);
  readAttribute(element, u"directory", m_directory, KXL_TYPE_STRING);
  readAttribute(element, u"file", m_file, KXL_TYPE_STRING);
  readAttribute(element, u"dataframe", m_dataFrame, KXL_TYPE_STRING);
  m_kind.setString(m_tagName);
  // The geographic index of a KRV workspace goes to this directory unless one is given.
  if (isKrvWorkspace() && !m_geoIndexDir.isValid()) m_geoIndexDir.setString(CVemUString("c:\\temp"));
  return KXL_SUCCESS;
}

void CKxlWorkspaceElement::appendKxl(CVemUString& out, CFormatter*) {
  out.append(m_elementText.getString());
  out.append(u"\r\n");
}

CKxlKrvWorkspaceNames::CKxlKrvWorkspaceNames(CVemObjectList* workspaces) {
  for (CVemPosition* pos = workspaces ? workspaces->getHeadPosition() : nullptr; pos;) {
    VemRef<IVemObject> object(workspaces->getNext(pos));
    auto* workspace = static_cast<CKxlWorkspaceElement*>(static_cast<IKxlObject*>(object.get()));
    if (!workspace->isKrvWorkspace()) continue;
    const CVemUString& name = workspace->getName().getString();
    m_names.emplace(name.getBuffer(), static_cast<size_t>(name.length()));
  }
}

CKxlKrvWorkspaceNames::~CKxlKrvWorkspaceNames() = default;

bool CKxlKrvWorkspaceNames::contains(const CVemUString& name) const {
  return m_names.count(std::u16string(name.getBuffer(), static_cast<size_t>(name.length()))) != 0;
}

int readWorkspaceList(const DOMElement* workspaces, const CKxlParseContext* context, CVemObjectList* list) {
  if (!list) return KXL_FAILURE;  // out of memory
  for (DOMNode* node = workspaces->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != DOMNode::ELEMENT_NODE) continue;
    const int result = readIntoList(VemRef<CKxlWorkspaceElement>(new CKxlWorkspaceElement(context)),
                                    static_cast<const DOMElement*>(node), list);
    if (result != KXL_SUCCESS) return result;
  }
  return KXL_SUCCESS;
}

void appendWorkspaceList(CVemUString& out, CVemObjectList* list, CFormatter* formatter) {
  if (!list || list->isEmpty()) return;
  out.append(u"<WORKSPACES>\r\n");
  appendKxlList(out, list, formatter);
  out.append(u"</WORKSPACES>\r\n");
}
