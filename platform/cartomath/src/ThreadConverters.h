// The PROJ operations that convert points for one engine object: one per converting thread, found
// by that thread without taking a lock.
#pragma once

#include "ProjObject.h"

#include <proj.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace cartomath {

// A PROJ operation in a private context, used only by the thread that made it. Both the object it
// converts for and that thread hold it: the first to let go for good (the object is deleted or
// the thread ends) destroys the PROJ state, and the holder itself goes with the last reference.
class Converter {
 public:
  Converter(PJ_CONTEXT* ctx, PJ* op) : ctx_(ctx), op_(op) {}
  ~Converter() { dispose(); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  PJ* operation() const { return op_; }
  // Destroys the operation and its context unless either holder did so already.
  void dispose();
  bool disposed() const { return disposed_.load(std::memory_order_acquire); }

 private:
  PJ_CONTEXT* const ctx_;
  PJ* const op_;
  std::atomic<bool> disposed_{false};
};

// A PROJ operation may be used by one thread at a time and reports errors through its context,
// so each thread that converts through an object gets the operation in a context of its own,
// made on its first call and kept in the thread's cache under the object's serial number. A
// serial is never given twice, so a new object at the address of a deleted one never finds the
// deleted one's operations. The conversion itself takes no lock.
// The operation is worked out once, in the shared context, on the object's first conversion;
// each thread's is a copy of it, which PROJ makes without searching its database again.
class ThreadConverters {
 public:
  // Makes the operation in the shared context; called with the engine lock held. Null on failure.
  using Factory = std::function<PJ*(PJ_CONTEXT*)>;

  explicit ThreadConverters(Factory factory);
  // Destroys the operations of every thread; by then no thread converts through the object.
  // Call with the engine lock held.
  ~ThreadConverters();
  ThreadConverters(const ThreadConverters&) = delete;
  ThreadConverters& operator=(const ThreadConverters&) = delete;

  // Converts n (x, y) pairs in place, with optional heights; a point that does not come out
  // finite becomes (NaN, NaN). Returns the number of finite results. A single point goes to
  // PROJ as one coordinate, an array through PROJ's array call: the results are the same.
  int convert(PJ_DIRECTION direction, int n, double* points, double* heights) const;

 private:
  // The calling thread's operation, made on its first call; null when it cannot be made.
  PJ* threadOperation() const;
  PJ* makeThreadOperation() const;

  const uint64_t serial_;
  const Factory factory_;
  // The operation the threads copy, in the shared context; made and read under the engine lock.
  mutable PjPtr shared_;
  // Every operation made for the object, so that its deletion destroys them in every thread.
  // Taken only when a thread makes its operation and on deletion.
  mutable std::mutex madeMutex_;
  mutable std::vector<std::shared_ptr<Converter>> made_;
};

}  // namespace cartomath
