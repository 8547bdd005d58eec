// Internal: working lists kept per thread from one call to the next, so that a call on a
// small geometry does not pay for allocating lists it empties again before returning.
#pragma once
#include <cstddef>
#include <optional>
#include <vector>

namespace geomkit {

// Lists this large or smaller keep their memory for the next call; larger ones free it, so
// that one huge geometry does not leave every thread holding its memory.
constexpr size_t kKeptScratchBytes = size_t{1} << 20;

template <class T>
void emptyForReuse(std::vector<T>& v) {
  if (v.capacity() * sizeof(T) > kKeptScratchBytes)
    std::vector<T>().swap(v);
  else
    v.clear();
}

// Lends this thread's set of `Lists` (a struct with an `empty()` member that empties each
// list with emptyForReuse) while the loan lasts, and empties them when it ends. No lock:
// each thread has its own set. A loan taken while the set is already lent on its thread (a
// call made from within another that uses the same lists) gets a set of its own.
template <class Lists>
class ThreadScratch {
 public:
  ThreadScratch() {
    Slot& slot = threadSlot();
    if (slot.lent) {
      m_own.emplace();
      m_lists = &*m_own;
    } else {
      slot.lent = true;
      m_slot = &slot;
      m_lists = &slot.lists;
    }
  }
  ~ThreadScratch() {
    if (!m_slot) return;
    m_slot->lists.empty();
    m_slot->lent = false;
  }
  ThreadScratch(const ThreadScratch&) = delete;
  ThreadScratch& operator=(const ThreadScratch&) = delete;

  Lists& operator*() const { return *m_lists; }
  Lists* operator->() const { return m_lists; }

 private:
  struct Slot {
    Lists lists;
    bool lent = false;
  };
  static Slot& threadSlot() {
    thread_local Slot slot;
    return slot;
  }

  Slot* m_slot = nullptr;
  std::optional<Lists> m_own;
  Lists* m_lists = nullptr;
};

}  // namespace geomkit
