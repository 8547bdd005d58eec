// CKxlWorkspaces: the workspaces of a map configuration, in which datasets look their
// workspace up by name.
#pragma once
#include <vector>

#include "corekit/CVemObjectList.h"
#include "corekit/IVemServerController.h"
#include "corekit/VemRef.h"
#include "requestobjects/CKxlObject.h"
#include "requestobjects/CKxlWorkspace.h"

class REQUESTOBJECTS_EXPORT CKxlWorkspaces : public CKxlObject {
 public:
  explicit CKxlWorkspaces(IVemServerController* controller);
  static const char* tagName() { return "WORKSPACES"; }

  // Reads the workspaces of a MAP element; false when the list was read before or the
  // element is no MAP.
  bool read(IKxlObject* mapElement) override;
  // The same from a list of workspace elements (the caller keeps its list).
  bool read(CVemObjectList* elements);
  // Appends the other list's workspaces (sharing them); null changes nothing.
  void add(CKxlWorkspaces* other);
  int getCount() const { return static_cast<int>(m_workspaces.size()); }
  // With a reference; null out of range.
  CKxlWorkspace* getWorkspace(int index);
  // The first workspace of that name, ignoring case, with a reference; none reports
  // "msgWSNOTINLIST" and gives null.
  CKxlWorkspace* getWorkspace(const CVemUString& name);
  void toString(CVemUString& out) override;

 protected:
  ~CKxlWorkspaces() override;

 private:
  bool m_read = false;
  std::vector<VemRef<CKxlWorkspace>> m_workspaces;
  VemRef<IVemServerController> m_controller;
};
