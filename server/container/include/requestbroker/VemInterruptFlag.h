// The interrupt flag of one service instance. The container thread posts it while the
// instance's service thread polls it: the flag and its handler are guarded by one mutex.
#pragma once
#include <mutex>

#include "corekit/IVemInterruptFlag.h"
#include "corekit/VemRefCount.h"

namespace requestbroker {

class VemInterruptFlag final : public IVemInterruptFlag {
  VEM_REFCOUNT_IMPL
 public:
  VemInterruptFlag() = default;

  // Sets the flag and calls the handler's onInterrupt, both under the mutex.
  void post();

  void* queryInterface(long id) override { return nullptr; }
  IVemObject* clone() const override { return nullptr; }
  int isInterrupted() override;
  IVemInterruptHandler* getHandler() override;
  void setHandler(IVemInterruptHandler* handler) override;

 private:
  ~VemInterruptFlag() override = default;
  // Not re-entrant on purpose: a handler that calls the flag is a fault the contract forbids.
  std::mutex m_lock;
  int m_flag = 0;
  IVemInterruptHandler* m_handler = nullptr;
};

}  // namespace requestbroker
