// geomkit::VemAllocator: a standard-container allocator over vemMalloc, and the vector of
// references the path and ring collections keep their members in. Running out of memory is
// reported by vemMalloc like any other allocation of the frameworks before std::bad_alloc
// is thrown, so a collection that catches it to stay as it was hides nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"

namespace geomkit {

template <class T>
struct VemAllocator {
  using value_type = T;

  VemAllocator() = default;
  template <class U>
  VemAllocator(const VemAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
    void* p = vemMalloc(n * sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t) noexcept { vemDelete(p); }
};

template <class T, class U>
bool operator==(const VemAllocator<T>&, const VemAllocator<U>&) {
  return true;
}
template <class T, class U>
bool operator!=(const VemAllocator<T>&, const VemAllocator<U>&) {
  return false;
}

// One reference per entry; null entries are allowed.
template <class T>
using VemRefVector = std::vector<VemRef<T>, VemAllocator<VemRef<T>>>;

}  // namespace geomkit
