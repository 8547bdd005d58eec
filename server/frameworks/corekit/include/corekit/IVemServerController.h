// The controller that the server container hands to every service component; the
// services and their request objects open data workspaces through it.
#pragma once
#include <xercesc/util/XercesDefs.hpp>

#include "corekit/CVemUString.h"
#include "corekit/IVemObject.h"
#include "corekit/corekit_export.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMNode;
XERCES_CPP_NAMESPACE_END

class IVemWorkspace;

class COREKIT_EXPORT IVemServerController : public IVemObject {
 public:
  // The workspace that the data source configured for `kind` (the workspace element's
  // tag name) makes of `node` (the caller's copy of the workspace element), with a
  // reference for the caller; null when there is no such data source, it cannot be
  // loaded or it fails, or when called from a thread that runs no registered service.
  // The controller writes the connection settings of the data source into the node's
  // attributes before handing it on.
  virtual IVemWorkspace* openDataWorkspace(const CVemUString& kind, xercesc::DOMNode* node) = 0;
  // The container's etc directory (absolute path) into `out`; answers `out`.
  virtual CVemUString& getConfigDir(CVemUString& out) = 0;

 protected:
  ~IVemServerController() override;
};
