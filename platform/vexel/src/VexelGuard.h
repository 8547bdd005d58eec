// Keeps exceptions from crossing the library's C calls: they become result codes.
#pragma once
#include <new>

#include "vexel/Vexel.h"

namespace vexel {

template <class Body>
long guarded(Body body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return VEXEL_OUT_OF_MEMORY;
  } catch (...) {
    return VEXEL_FAILURE;
  }
}

}  // namespace vexel
