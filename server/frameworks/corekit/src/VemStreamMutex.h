// The lock of one of corekit's own streams. Taking it and giving it back cost
// one atomic operation each while no other thread wants it, which is nearly
// always; a thread that finds it taken sleeps in the kernel until it is free.
// Not re-entrant.
#pragma once
#include <atomic>

class VemStreamMutex {
 public:
  void lock() {
    int seen = kFree;
    if (!m_state.compare_exchange_strong(seen, kTaken, std::memory_order_acquire)) lockContended(seen);
  }
  void unlock() {
    if (m_state.exchange(kFree, std::memory_order_release) == kWaitedFor) wakeOne();
  }

 private:
  enum : int { kFree = 0, kTaken = 1, kWaitedFor = 2 };

  void lockContended(int seen);
  void wakeOne();

  std::atomic<int> m_state{kFree};
};
