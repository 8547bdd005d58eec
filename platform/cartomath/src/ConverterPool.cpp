// Per-object PROJ operations for point conversion, one per thread converting at the same time.
#include "ConverterPool.h"

#include "Engine.h"

#include <cmath>
#include <limits>
#include <new>

namespace cartomath {

ConverterPool::~ConverterPool() {
  for (Converter* converter : idle_) destroy(converter);
}

void ConverterPool::destroy(Converter* converter) {
  proj_destroy(converter->op);
  proj_context_destroy(converter->ctx);
  delete converter;
}

ConverterPool::Converter* ConverterPool::acquire() {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    if (!idle_.empty()) {
      Converter* converter = idle_.back();
      idle_.pop_back();
      return converter;
    }
  }
  // The pool lock is not held here, so the engine lock is never taken inside it.
  std::lock_guard<std::mutex> guard(Engine::instance().lock());
  PJ_CONTEXT* ctx = Engine::instance().newContext();
  if (!ctx) return nullptr;
  PJ* op = factory_(ctx);
  Converter* converter = op ? new (std::nothrow) Converter{ctx, op} : nullptr;
  if (!converter) {
    proj_destroy(op);
    proj_context_destroy(ctx);
  }
  return converter;
}

void ConverterPool::giveBack(Converter* converter) {
  std::lock_guard<std::mutex> guard(mutex_);
  try {
    idle_.push_back(converter);
  } catch (const std::bad_alloc&) {
    destroy(converter);
  }
}

int ConverterPool::convert(PJ_DIRECTION direction, int n, double* points, double* heights) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Converter* converter = acquire();
  if (!converter) {
    for (int i = 0; i < n; ++i) points[2 * i] = points[2 * i + 1] = nan;
    return 0;
  }
  const size_t stride = 2 * sizeof(double);
  proj_trans_generic(converter->op, direction, points, stride, static_cast<size_t>(n), points + 1,
                     stride, static_cast<size_t>(n), heights, heights ? sizeof(double) : 0,
                     heights ? static_cast<size_t>(n) : 0, nullptr, 0, 0);
  proj_errno_reset(converter->op);
  giveBack(converter);

  // PROJ marks a failed point with HUGE_VAL; some methods give NaN or infinity instead.
  int converted = 0;
  for (int i = 0; i < n; ++i) {
    double& x = points[2 * i];
    double& y = points[2 * i + 1];
    if (std::isfinite(x) && std::isfinite(y)) {
      ++converted;
    } else {
      x = y = nan;
    }
  }
  return converted;
}

} // namespace cartomath
