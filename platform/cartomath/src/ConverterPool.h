// Per-object PROJ operations for point conversion, one per thread converting at the same time.
#pragma once

#include <proj.h>

#include <functional>
#include <mutex>
#include <vector>

namespace cartomath {

// A PROJ operation may be used by one thread at a time and reports errors through its context,
// so each converter is an operation in a private context. A converter is taken for one call and
// given back; a new one is made only when all are busy, so the pool grows to the number of
// threads that converted at once through the same object.
class ConverterPool {
public:
  // Makes the operation in the given context; called with the engine lock held. Null on failure.
  using Factory = std::function<PJ*(PJ_CONTEXT*)>;

  explicit ConverterPool(Factory factory) : factory_(std::move(factory)) {}
  ~ConverterPool();
  ConverterPool(const ConverterPool&) = delete;
  ConverterPool& operator=(const ConverterPool&) = delete;

  // Converts n (x, y) pairs in place, with optional heights; a point that does not come out
  // finite becomes (NaN, NaN). Returns the number of finite results.
  int convert(PJ_DIRECTION direction, int n, double* points, double* heights);

private:
  struct Converter {
    PJ_CONTEXT* ctx;
    PJ* op;
  };
  Converter* acquire();
  void giveBack(Converter* converter);
  static void destroy(Converter* converter);

  Factory factory_;
  std::mutex mutex_;
  std::vector<Converter*> idle_;
};

} // namespace cartomath
