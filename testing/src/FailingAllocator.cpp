// The test program's allocator, through which the libraries under test allocate too: every
// form of new counts down the armed allocations, and the one that reaches zero fails.
#include "vemtest/FailingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Allocations left before one fails; negative: none fails.
std::atomic<long> g_allocationsLeft{-1};

void* allocate(size_t size) {
  if (g_allocationsLeft.load() >= 0 && g_allocationsLeft.fetch_sub(1) == 0) throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace vemtest {

void failAllocationAfter(long allocations) { g_allocationsLeft = allocations < 0 ? -1 : allocations; }

// The failing allocation leaves the count at -1 (and racing ones below), where nothing fails any more.
bool stopFailingAllocations() { return g_allocationsLeft.exchange(-1) < 0; }

}  // namespace vemtest

void* operator new(size_t size) { return allocate(size); }
void* operator new[](size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
// The forms that return null instead of throwing go the same way, so that every block is taken
// and given back through one pair of calls.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
