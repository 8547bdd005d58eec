// VemRefArray: an array of reference holders in the frameworks' allocator, behind the
// collections of the data objects. Growing reports a failed allocation by its result (and
// the allocator's out-of-memory message) rather than an exception, as those collections
// promise their callers.
#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>

#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"

template <class T>
class VemRefArray {
 public:
  VemRefArray() = default;
  VemRefArray(const VemRefArray&) = delete;
  VemRefArray& operator=(const VemRefArray&) = delete;
  // Releases the entries in index order.
  ~VemRefArray() { destroy(m_entries, m_count); }

  size_t size() const { return m_count; }
  VemRef<T>& operator[](size_t index) { return m_entries[index]; }
  const VemRef<T>& operator[](size_t index) const { return m_entries[index]; }

  // Grows to `n` entries, the new ones empty and the held ones kept in place. False, with
  // nothing changed, when the memory is not there; a smaller `n` changes nothing.
  bool grow(size_t n) {
    if (n <= m_count) return true;
    VemRef<T>* grown = static_cast<VemRef<T>*>(vemCalloc(n, sizeof(VemRef<T>)));
    if (!grown) return false;
    std::uninitialized_default_construct_n(grown, n);
    std::move(m_entries, m_entries + m_count, grown);
    destroy(m_entries, m_count);
    m_entries = grown;
    m_count = n;
    return true;
  }

 private:
  static void destroy(VemRef<T>* entries, size_t n) {
    if (!entries) return;
    std::destroy_n(entries, n);
    vemDelete(entries);
  }

  VemRef<T>* m_entries = nullptr;
  size_t m_count = 0;
};
