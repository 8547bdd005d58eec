// The call-back a service component sets on its interrupt flag to hear of an interrupt
// at once.
#pragma once
#include "corekit/corekit_export.h"

class COREKIT_EXPORT IVemInterruptHandler {
 public:
  // Called on the container thread with the flag's mutex held: it must not call the flag.
  virtual void onInterrupt() = 0;

 protected:
  IVemInterruptHandler() = default;
  IVemInterruptHandler(const IVemInterruptHandler&) = default;
  IVemInterruptHandler& operator=(const IVemInterruptHandler&) = default;
  // Not deleted through this interface: the component owns its handler.
  ~IVemInterruptHandler();
};
