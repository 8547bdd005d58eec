// Working buffers kept per thread from one call to the next, so that a call on a small
// shape does not pay for a dozen allocations of lists it empties again before returning.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace vexel {

// Buffers this large or smaller are kept for the next call; larger ones are freed, so that
// one huge shape does not leave every thread holding its memory.
constexpr size_t kKeptScratchBytes = size_t{1} << 20;

// Empties a buffer for the next call, freeing its memory when it has grown beyond the kept
// size.
template <class T, class A>
void emptyForReuse(std::vector<T, A>& v) {
  if (v.capacity() * sizeof(T) > kKeptScratchBytes)
    std::vector<T, A>().swap(v);
  else
    v.clear();
}

// Room for elements that the user writes before it reads them, kept from call to call:
// it grows when asked for more and is never zeroed (a vector's resize would pass over every
// element it adds, even to leave it unset).
template <class T>
class UnsetRoom {
 public:
  T* room(size_t count) {
    if (count > m_count) {
      m_data.reset(new T[count]);
      m_count = count;
    }
    return m_data.get();
  }
  void empty() {
    if (m_count * sizeof(T) <= kKeptScratchBytes) return;
    m_data.reset();
    m_count = 0;
  }

 private:
  std::unique_ptr<T[]> m_data;
  size_t m_count = 0;
};

// Lends this thread's set of `Buffers` (a struct of vectors and rooms with an `empty()`
// member that empties each, with emptyForReuse or UnsetRoom::empty) for the lifetime of
// the loan; the loan empties them when it ends, so that the next loan finds them empty. No
// lock: each thread has its own set. A loan taken while the set is already lent on its
// thread (a call made from within another that uses the same lists) gets a set of its own.
template <class Buffers>
class ScratchLoan {
 public:
  ScratchLoan() {
    Slot& slot = threadSlot();
    if (slot.lent) {
      m_own.emplace();
      m_buffers = &*m_own;
    } else {
      slot.lent = true;
      m_slot = &slot;
      m_buffers = &slot.buffers;
    }
  }
  ~ScratchLoan() {
    if (!m_slot) return;
    m_slot->buffers.empty();
    m_slot->lent = false;
  }
  ScratchLoan(const ScratchLoan&) = delete;
  ScratchLoan& operator=(const ScratchLoan&) = delete;

  Buffers& operator*() const { return *m_buffers; }
  Buffers* operator->() const { return m_buffers; }

 private:
  struct Slot {
    Buffers buffers;
    bool lent = false;
  };
  static Slot& threadSlot() {
    thread_local Slot slot;
    return slot;
  }

  Slot* m_slot = nullptr;
  std::optional<Buffers> m_own;
  Buffers* m_buffers = nullptr;
};

}  // namespace vexel
