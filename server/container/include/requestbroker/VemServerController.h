// The container's server controller: what every component it starts may ask of the
// container itself.
#pragma once
#include "corekit/IVemServerController.h"
#include "corekit/VemRefCount.h"

namespace requestbroker {

class VemServerController final : public IVemServerController {
  VEM_REFCOUNT_IMPL
 public:
  // `etcDirectory` is the container's absolute etc directory.
  explicit VemServerController(const CVemUString& etcDirectory);

  void* queryInterface(long id) override { return nullptr; }
  IVemObject* clone() const override { return nullptr; }
  // The container holds no data-workspace definitions yet, so no tag names one and every
  // call answers null, as the contract answers for an unknown tag.
  IVemWorkspace* openDataWorkspace(const CVemUString& kind, xercesc::DOMNode* node) override;
  CVemUString& getConfigDir(CVemUString& out) override;

 private:
  ~VemServerController() override = default;
  const CVemUString m_etcDirectory;
};

}  // namespace requestbroker
