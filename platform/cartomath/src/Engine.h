// The process-wide PROJ state: the shared context, its lock and the engine's extra directories.
#pragma once

#include "cartomath/cartomath.h"

#include <proj.h>

#include <mutex>
#include <string>
#include <vector>

namespace cartomath {

// PROJ objects and contexts are not safe to share between threads, so every object the engine
// keeps is made in one shared context and touched only while the engine lock is held; point
// conversion runs in private contexts (see ThreadConverters).
class Engine {
 public:
  static Engine& instance();

  std::mutex& lock() { return lock_; }

  // The shared context, with the current search paths applied. Call with the lock held.
  PJ_CONTEXT* context();

  // A new private context with the current search paths; the caller destroys it. Call with the
  // lock held.
  PJ_CONTEXT* newContext();

  // Call with the lock held.
  void setDataHome(cartomath_home_func_t func) { dataHome_ = func; }
  void setObjEditHome(cartomath_home_func_t func) { objEditHome_ = func; }

 private:
  Engine();
  std::vector<std::string> searchPaths() const;
  static void applySearchPaths(PJ_CONTEXT* ctx, const std::vector<std::string>& paths);

  std::mutex lock_;
  PJ_CONTEXT* shared_ = nullptr;
  std::vector<std::string> defaultPaths_;
  std::vector<std::string> sharedPaths_;
  cartomath_home_func_t dataHome_ = nullptr;
  cartomath_home_func_t objEditHome_ = nullptr;
};

// Holds the engine lock for a scope and gives the shared context.
class EngineLock {
 public:
  EngineLock() : guard_(Engine::instance().lock()) {}
  PJ_CONTEXT* context() { return Engine::instance().context(); }

 private:
  std::lock_guard<std::mutex> guard_;
};

}  // namespace cartomath
