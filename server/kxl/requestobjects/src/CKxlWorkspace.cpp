// CKxlWorkspace: reading a workspace element and opening the workspace through the controller.
#include "requestobjects/CKxlWorkspace.h"

#include "KxlReport.h"
#include "requestparser/CKxlWorkspaceElement.h"

CKxlWorkspace::CKxlWorkspace(IVemServerController* controller)
    : m_controller(VemRef<IVemServerController>::share(controller)) {}

CKxlWorkspace::~CKxlWorkspace() = default;

bool CKxlWorkspace::read(IKxlObject* element) {
  VemRef<IKxlWorkspace> workspace = VemRef<IKxlWorkspace>::query(element, IID_IKxlWorkspace);
  if (!workspace) return false;
  m_name = workspace->getName().getString();
  if (workspace->getGeoIndexDir().isValid()) {
    m_geoIndexDir = workspace->getGeoIndexDir().getString();
  } else if (workspace->getDirectory().isValid()) {
    m_geoIndexDir = workspace->getDirectory().getString();
  }
  m_tagName = workspace->getTagName();
  m_elementNode = workspace->getElementNode();
  m_element.assignShared(workspace.get());
  workspace->appendKxl(m_keptText, nullptr);
  return true;
}

bool CKxlWorkspace::connect() {
  if (m_workspace) return true;
  if (m_controller) m_workspace.reset(m_controller->openDataWorkspace(m_tagName, m_elementNode));
  if (m_workspace) return true;
  kxlobjects::report(kxlobjects::kReportError, "msgCNCTFAIL", m_tagName, m_name);
  return false;
}

IVemDataset* CKxlWorkspace::getVemDataset(const CVemUString& name) {
  return m_workspace ? m_workspace->getDataset(name) : nullptr;
}

void CKxlWorkspace::toString(CVemUString& out) { out.append(m_keptText); }
