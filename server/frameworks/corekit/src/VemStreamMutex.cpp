// The slow paths of a stream's lock: sleeping on it and waking a sleeper, on
// the kernel's futex wait queue of the lock's word.
#include "VemStreamMutex.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

static_assert(sizeof(std::atomic<int>) == sizeof(int) && std::atomic<int>::is_always_lock_free,
              "the kernel waits on the lock's word itself");

int* word(std::atomic<int>& state) { return reinterpret_cast<int*>(&state); }

}  // namespace

void VemStreamMutex::lockContended(int seen) {
  // Marking the lock as waited for makes its holder wake a sleeper when it
  // gives it back; whoever then finds it free takes it, still marked, since
  // other sleepers may remain.
  if (seen != kWaitedFor) seen = m_state.exchange(kWaitedFor, std::memory_order_acquire);
  while (seen != kFree) {
    // Returns at once when the word is no longer kWaitedFor, or on a signal: both only mean "look again".
    ::syscall(SYS_futex, word(m_state), FUTEX_WAIT_PRIVATE, kWaitedFor, nullptr, nullptr, 0);
    seen = m_state.exchange(kWaitedFor, std::memory_order_acquire);
  }
}

void VemStreamMutex::wakeOne() { ::syscall(SYS_futex, word(m_state), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0); }
