// The PROJ operations that convert points for one engine object: one per converting thread, found
// by that thread without taking a lock.
#include "ThreadConverters.h"

#include "Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <unordered_map>
#include <utility>

namespace cartomath {

namespace {

std::atomic<uint64_t> lastSerial{0};

// The calling thread's operations, by the serial number of the object they convert for. The
// entries of deleted objects (whose operations the deletion destroyed) are dropped whenever the
// thread adds an entry; the operations still alive are destroyed when the thread ends.
class ThreadCache {
 public:
  ThreadCache() = default;
  ThreadCache(const ThreadCache&) = delete;
  ThreadCache& operator=(const ThreadCache&) = delete;
  ~ThreadCache() {
    for (auto& entry : entries_) entry.second->dispose();
  }

  PJ* find(uint64_t serial) {
    Recent& recent = recent_[serial % kRecent];
    if (recent.serial == serial) return recent.op;
    auto found = entries_.find(serial);
    if (found == entries_.end()) return nullptr;
    recent = {serial, found->second->operation()};
    return recent.op;
  }

  // May throw std::bad_alloc; the cache is then as it was, less dropped entries.
  void add(uint64_t serial, const std::shared_ptr<Converter>& converter) {
    dropDisposed();
    entries_.emplace(serial, converter);
    recent_[serial % kRecent] = {serial, converter->operation()};
  }

 private:
  void dropDisposed() {
    for (auto entry = entries_.begin(); entry != entries_.end();) {
      if (!entry->second->disposed()) {
        ++entry;
        continue;
      }
      Recent& recent = recent_[entry->first % kRecent];
      if (recent.serial == entry->first) recent = Recent{};
      entry = entries_.erase(entry);
    }
  }

  // The last objects looked up, one slot per serial modulo kRecent: the few systems a request
  // converts between are found without hashing. Serial 0 marks an empty slot.
  struct Recent {
    uint64_t serial = 0;
    PJ* op = nullptr;
  };
  static constexpr uint64_t kRecent = 8;
  Recent recent_[kRecent];
  std::unordered_map<uint64_t, std::shared_ptr<Converter>> entries_;
};

ThreadCache& threadCache() {
  thread_local ThreadCache cache;
  return cache;
}

// PROJ marks a failed point with HUGE_VAL; some methods give NaN or infinity instead.
int keepFinite(int n, double* points) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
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

}  // namespace

void Converter::dispose() {
  if (disposed_.exchange(true, std::memory_order_acq_rel)) return;
  proj_destroy(op_);
  proj_context_destroy(ctx_);
}

ThreadConverters::ThreadConverters(Factory factory)
    : serial_(lastSerial.fetch_add(1, std::memory_order_relaxed) + 1), factory_(std::move(factory)) {}

ThreadConverters::~ThreadConverters() {
  std::lock_guard<std::mutex> guard(madeMutex_);
  for (const std::shared_ptr<Converter>& converter : made_) converter->dispose();
}

PJ* ThreadConverters::threadOperation() const {
  PJ* op = threadCache().find(serial_);
  return op ? op : makeThreadOperation();
}

PJ* ThreadConverters::makeThreadOperation() const {
  std::shared_ptr<Converter> converter;
  {
    std::lock_guard<std::mutex> guard(Engine::instance().lock());
    if (!shared_) shared_.reset(factory_(Engine::instance().context()));
    if (!shared_) return nullptr;
    PJ_CONTEXT* ctx = Engine::instance().newContext();
    if (!ctx) return nullptr;
    PJ* op = proj_clone(ctx, shared_.get());
    if (!op) {
      proj_context_destroy(ctx);
      return nullptr;
    }
    try {
      converter = std::make_shared<Converter>(ctx, op);
    } catch (const std::bad_alloc&) {
      proj_destroy(op);
      proj_context_destroy(ctx);
      return nullptr;
    }
  }
  try {
    {
      std::lock_guard<std::mutex> guard(madeMutex_);
      // Operations of threads that have ended are of no more use.
      made_.erase(std::remove_if(made_.begin(), made_.end(),
                                 [](const std::shared_ptr<Converter>& made) { return made->disposed(); }),
                  made_.end());
      made_.push_back(converter);
    }
    threadCache().add(serial_, converter);
  } catch (const std::bad_alloc&) {
    // Out of memory: this call has no operation (its points become NaN); the next one tries again.
    converter->dispose();
    return nullptr;
  }
  return converter->operation();
}

int ThreadConverters::convert(PJ_DIRECTION direction, int n, double* points, double* heights) const {
  PJ* op = threadOperation();
  if (!op) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i < n; ++i) points[2 * i] = points[2 * i + 1] = nan;
    return 0;
  }
  if (n == 1) {
    // As PROJ's array call fills the coordinate: no height is 0, no time is HUGE_VAL.
    PJ_COORD coord;
    coord.xyzt.x = points[0];
    coord.xyzt.y = points[1];
    coord.xyzt.z = heights ? heights[0] : 0.0;
    coord.xyzt.t = HUGE_VAL;
    coord = proj_trans(op, direction, coord);
    points[0] = coord.xyzt.x;
    points[1] = coord.xyzt.y;
    if (heights) heights[0] = coord.xyzt.z;
  } else {
    const size_t stride = 2 * sizeof(double);
    const size_t count = static_cast<size_t>(n);
    proj_trans_generic(op, direction, points, stride, count, points + 1, stride, count, heights,
                       heights ? sizeof(double) : 0, heights ? count : 0, nullptr, 0, 0);
  }
  proj_errno_reset(op);
  return keepFinite(n, points);
}

}  // namespace cartomath
