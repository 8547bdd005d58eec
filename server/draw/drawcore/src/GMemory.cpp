// Rounded allocation and byte utilities.
#include "drawcore/GMemory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace drawcore {

void* allocRoundedNoThrow(size_t size) {
  if (size > SIZE_MAX - 3) return nullptr;
  const size_t rounded = (size + 3) & ~size_t{3};
  // A request for 0 bytes still gets a block of its own, so null means failure only.
  return std::malloc(rounded ? rounded : 4);
}

void* allocRounded(size_t size) {
  void* block = allocRoundedNoThrow(size);
  if (!block) throw std::bad_alloc();
  return block;
}

void freeBlock(void* block) { std::free(block); }

void zeroBytes(void* address, size_t length) {
  if (length) std::memset(address, 0, length);
}

bool bytesEqual(const void* a, const void* b, size_t length) { return length == 0 || std::memcmp(a, b, length) == 0; }

}  // namespace drawcore
