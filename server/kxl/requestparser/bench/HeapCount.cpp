// HeapCount: malloc, calloc, realloc, free and the aligned allocations of this program pass to
// the C library's own functions, and count the usable size of each block while a count is open.
#include "HeapCount.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace {

// Outside a count every call passes straight on, so that the other benchmarks of this program
// (some of them on 16 threads) share no counter.
std::atomic<bool> g_counting{false};
std::atomic<int64_t> g_net{0};
std::atomic<int64_t> g_peak{0};

void taken(void* block) {
  if (!block || !g_counting.load(std::memory_order_relaxed)) return;
  const int64_t size = static_cast<int64_t>(malloc_usable_size(block));
  const int64_t now = g_net.fetch_add(size) + size;
  int64_t peak = g_peak.load(std::memory_order_relaxed);
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}

void givenBack(void* block) {
  if (block && g_counting.load(std::memory_order_relaxed))
    g_net.fetch_sub(static_cast<int64_t>(malloc_usable_size(block)));
}

}  // namespace

extern "C" {

void* malloc(size_t size) {
  void* block = __libc_malloc(size);
  taken(block);
  return block;
}

void* calloc(size_t count, size_t size) {
  void* block = __libc_calloc(count, size);
  taken(block);
  return block;
}

// A failed realloc keeps the old block; realloc to size 0 frees it.
void* realloc(void* block, size_t size) {
  const int64_t old =
      block && g_counting.load(std::memory_order_relaxed) ? static_cast<int64_t>(malloc_usable_size(block)) : 0;
  void* moved = __libc_realloc(block, size);
  if (moved || size == 0) {
    g_net.fetch_sub(old);
    taken(moved);
  }
  return moved;
}

void free(void* block) {
  givenBack(block);
  __libc_free(block);
}

void* memalign(size_t alignment, size_t size) {
  void* block = __libc_memalign(alignment, size);
  taken(block);
  return block;
}

void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, size_t alignment, size_t size) {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* block = memalign(alignment, size);
  if (!block) return ENOMEM;
  *out = block;
  return 0;
}

}  // extern "C"

HeapCount::HeapCount() {
  g_net = 0;
  g_peak = 0;
  g_counting = true;
}

HeapCount::~HeapCount() { g_counting = false; }

int64_t HeapCount::net() const { return g_net.load(); }

int64_t HeapCount::peak() const { return g_peak.load(); }
