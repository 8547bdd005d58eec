// The interrupt flag of one service instance: the container posts it, the component
// polls it while it works. The only component-side object another thread touches, so
// every operation takes the flag's mutex.
#pragma once
#include "corekit/IVemObject.h"
#include "corekit/corekit_export.h"

class IVemInterruptHandler;

class COREKIT_EXPORT IVemInterruptFlag : public IVemObject {
 public:
  // 1 once per posted interrupt (logging msgINTERRUPT_COMPONENT at VEM_MSG_ERROR and
  // clearing the flag), else 0.
  virtual int isInterrupted() = 0;
  // The handler set last, or null.
  virtual IVemInterruptHandler* getHandler() = 0;
  // Stores `handler` (may be null) without a reference: the component keeps it alive while set.
  virtual void setHandler(IVemInterruptHandler* handler) = 0;

 protected:
  ~IVemInterruptFlag() override;
};
