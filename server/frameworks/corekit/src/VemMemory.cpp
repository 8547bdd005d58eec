// vemMalloc and relatives: the run-time allocator with an out-of-memory message.
#include "corekit/VemMemory.h"

#include <unicode/fmtable.h>

#include <cstdlib>

#include "corekit/VemFrameworks.h"

namespace {
void reportNoMemory(size_t size) {
  icu::Formattable argument(static_cast<int64_t>(size));
  printMsg(VEM_MSG_ERROR, "corekit", "msg_UTIL_E_NOTENOUGHMEMORY", &argument, nullptr, nullptr);
}
}  // namespace

void* vemMalloc(size_t size) {
  void* p = std::malloc(size);
  if (!p) reportNoMemory(size);
  return p;
}

void* vemCalloc(size_t count, size_t size) {
  void* p = std::calloc(count, size);
  if (!p) reportNoMemory(size);
  return p;
}

void* vemRealloc(const void* p, size_t size) {
  void* q = std::realloc(const_cast<void*>(p), size);
  if (!q && size != 0) reportNoMemory(size);
  return q;
}

void vemDelete(void* p) { std::free(p); }
