// The engine's rounded allocation entry points and its two byte utilities.
#pragma once
#include <cstddef>

#include "drawcore/drawcore_export.h"

namespace drawcore {

// `size` rounded up to a multiple of 4 bytes; std::bad_alloc when memory is exhausted.
DRAWCORE_EXPORT void* allocRounded(size_t size);
// The same, null instead of an exception.
DRAWCORE_EXPORT void* allocRoundedNoThrow(size_t size);
// Frees a block of allocRounded (null is ignored).
DRAWCORE_EXPORT void freeBlock(void* block);

DRAWCORE_EXPORT void zeroBytes(void* address, size_t length);
// True when the first `length` bytes are equal (always for length 0).
DRAWCORE_EXPORT bool bytesEqual(const void* a, const void* b, size_t length);

}  // namespace drawcore
