// CKxlWorkspaces: the workspace list of a map configuration.
#include "requestobjects/CKxlWorkspaces.h"

#include "KxlReport.h"
#include "requestparser/CKxlMapElement.h"

CKxlWorkspaces::CKxlWorkspaces(IVemServerController* controller)
    : m_controller(VemRef<IVemServerController>::share(controller)) {}

CKxlWorkspaces::~CKxlWorkspaces() = default;

bool CKxlWorkspaces::read(IKxlObject* mapElement) {
  if (m_read) return false;
  VemRef<IKxlMap> map = VemRef<IKxlMap>::query(mapElement, IID_IKxlMap);
  if (!map) return false;
  VemRef<CVemObjectList> elements(map->getWorkspaces());
  return read(elements.get());
}

bool CKxlWorkspaces::read(CVemObjectList* elements) {
  if (m_read) return false;
  m_read = true;
  const int count = elements ? elements->getCount() : 0;
  m_workspaces.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    VemRef<IVemObject> element(elements->getAt(i));
    VemRef<IKxlObject> kxl = VemRef<IKxlObject>::query(element.get(), IID_IKxlObject);
    VemRef<CKxlWorkspace> workspace(new CKxlWorkspace(m_controller.get()));
    if (!workspace) return false;
    // A workspace element that is none leaves an entry that cannot connect, as its read
    // gives no kind to open; the list keeps the order of the document either way.
    if (kxl) workspace->read(kxl.get());
    m_workspaces.push_back(std::move(workspace));
  }
  return true;
}

void CKxlWorkspaces::add(CKxlWorkspaces* other) {
  if (!other) return;
  // A copy first: the other list may be this one.
  const std::vector<VemRef<CKxlWorkspace>> added(other->m_workspaces);
  m_workspaces.insert(m_workspaces.end(), added.begin(), added.end());
}

CKxlWorkspace* CKxlWorkspaces::getWorkspace(int index) {
  if (index < 0 || index >= getCount()) return nullptr;
  return m_workspaces[static_cast<size_t>(index)].shareRef();
}

CKxlWorkspace* CKxlWorkspaces::getWorkspace(const CVemUString& name) {
  for (const VemRef<CKxlWorkspace>& workspace : m_workspaces)
    if (workspace->getName().isEqualTo(name)) return workspace.shareRef();
  kxlobjects::report(kxlobjects::kReportError, "msgWSNOTINLIST", name);
  return nullptr;
}

void CKxlWorkspaces::toString(CVemUString& out) {
  out.append(u"<WORKSPACES>\r\n", -1);
  for (const VemRef<CKxlWorkspace>& workspace : m_workspaces) {
    workspace->toString(out);
    out.append(u"\r\n", -1);
  }
  out.append(u"</WORKSPACES>", -1);
}
