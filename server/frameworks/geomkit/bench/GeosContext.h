// The GEOS context the geometry benchmarks call GEOS's reentrant functions with: one per thread,
// as each benchmark thread (and each server thread) would hold its own.
#pragma once
#include <geos_c.h>

// This thread's GEOS context, made on first use and finished when the thread ends.
inline GEOSContextHandle_t geos() {
  thread_local struct Context {
    GEOSContextHandle_t h = GEOS_init_r();
    ~Context() { GEOS_finish_r(h); }
  } context;
  return context.h;
}
