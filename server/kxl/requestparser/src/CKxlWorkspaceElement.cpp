// Reading and writing workspace elements, with the copy of the element's node that
// the data-source library is given.
#include "requestparser/CKxlWorkspaceElement.h"

#include "KxlElementLists.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

bool CKxlWorkspaceElement::isKrvWorkspace() const {
  return m_kind.isValid() && m_kind.getString().isEqualTo(CVemUString("KRVWORKSPACE"));
}

int CKxlWorkspaceElement::read(const Node* element) {
  // The copy outlives the parsed request: it is made in a document of the workspace's own or
  // in one it shares with the other workspaces of its list.
  m_document.reset();
  m_elementNode = nullptr;
  if (m_sharedCopies) {
    m_copyIndex = m_sharedCopies->keep(element);
  } else {
    m_document = copyToOwnDocument(element);
    m_elementNode = m_document ? m_document->getDocumentElement() : nullptr;
    if (!m_elementNode) return KXL_FAILURE;
  }

  storeTagName(element);
  readAttribute(element, u"name", m_name, KXL_TYPE_STRING);
  if (!m_name.isValid() && !tagIs(element, "MARDONWORKSPACE")) return KXL_WORKSPACE_NAMENOTFOUND;
  readAttribute(element, u"geoindexdir", m_geoIndexDir, KXL_TYPE_STRING);
  readAttribute(element, u"directory", m_directory, KXL_TYPE_STRING);
  readAttribute(element, u"file", m_file, KXL_TYPE_STRING);
  readAttribute(element, u"dataframe", m_dataFrame, KXL_TYPE_STRING);
  m_kind.setString(*m_tagName);
  // The geographic index of a KRV workspace goes to this directory unless one is given.
  if (isKrvWorkspace() && !m_geoIndexDir.isValid()) m_geoIndexDir.setString(CVemUString("c:\\temp"));
  CVemUString text(u" ");
  appendNode(text, element);
  m_elementText.setString(text);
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

int readWorkspaceList(const Node* workspaces, const CKxlParseContext* context, CVemObjectList* list) {
  if (!list) return KXL_FAILURE;  // out of memory
  VemRef<CKxlNodeCopies> copies(new CKxlNodeCopies);
  if (!copies) return KXL_FAILURE;  // out of memory
  for (const Node* node = workspaces->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    VemRef<CKxlWorkspaceElement> workspace(new CKxlWorkspaceElement(context));
    if (workspace) workspace->shareNodeCopies(copies.get());
    const int result = readIntoList(workspace, static_cast<const Node*>(node), list);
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
