// The frameworks' allocator: plain allocation that reports running out of memory,
// and the class-level new/delete that lets an object made in one library be freed in another.
#pragma once
#include <cstddef>

#include "corekit/corekit_export.h"

COREKIT_EXPORT void* vemMalloc(size_t size);
COREKIT_EXPORT void* vemCalloc(size_t count, size_t size);
COREKIT_EXPORT void* vemRealloc(const void* p, size_t size);
COREKIT_EXPORT void vemDelete(void* p);

// Class-level allocation through vemMalloc and vemDelete. The new operators do not
// throw: a failed allocation makes the new-expression yield null, as callers expect.
#define VEM_CLASS_ALLOCATOR                                                     \
  static void* operator new(size_t size) noexcept { return vemMalloc(size); }   \
  static void* operator new[](size_t size) noexcept { return vemMalloc(size); } \
  static void operator delete(void* p) noexcept { vemDelete(p); }               \
  static void operator delete[](void* p) noexcept { vemDelete(p); }             \
  static void* operator new(size_t, void* place) noexcept { return place; }     \
  static void operator delete(void*, void*) noexcept {}
