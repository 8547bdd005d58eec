// The container's server controller.
#include "requestbroker/VemServerController.h"

namespace requestbroker {

VemServerController::VemServerController(const CVemUString& etcDirectory) : m_etcDirectory(etcDirectory) {}

IVemWorkspace* VemServerController::openDataWorkspace(const CVemUString& kind, xercesc::DOMNode* node) {
  return nullptr;
}

CVemUString& VemServerController::getConfigDir(CVemUString& out) {
  out = m_etcDirectory;
  return out;
}

}  // namespace requestbroker
