// Keeps exceptions from crossing the engine's C calls: they become result codes, kept as the
// instance's error where there is an instance.
#pragma once
#include <new>

#include "XbRecords.h"

namespace xbase {

template <class Body>
long guarded(XbEngine engine, Body body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return engine ? engine->fail(XB_ERR_MEMORY, "out of memory") : XB_ERR_MEMORY;
  } catch (...) {
    return engine ? engine->fail(XB_ERR_INTERNAL, "internal failure") : XB_ERR_INTERNAL;
  }
}

}  // namespace xbase
