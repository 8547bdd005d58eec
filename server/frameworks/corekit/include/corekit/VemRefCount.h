// The one reference count every reference-counted class uses: atomic, so objects shared
// between threads (coordinate systems in the live list, request objects held by several
// service instances) can be counted without a lock.
#pragma once
#include <atomic>

class VemRefCount {
 public:
  VemRefCount() = default;
  // A copied object is a new object: it starts with the one reference of its creator,
  // and assignment keeps the target's own count.
  VemRefCount(const VemRefCount&) noexcept {}
  VemRefCount& operator=(const VemRefCount&) noexcept { return *this; }

  void increment() noexcept { m_count.fetch_add(1, std::memory_order_relaxed); }
  // True when the reference just given up was the last one. The release-acquire order makes
  // every write of the other holders visible to the thread that then deletes the object.
  bool decrement() noexcept { return m_count.fetch_sub(1, std::memory_order_acq_rel) == 1; }
  long value() const noexcept { return m_count.load(std::memory_order_relaxed); }

 private:
  std::atomic<long> m_count{1};
};

// The three counting operations of a class that deletes itself on the last release.
// Classes add their queryInterface; a class that must do more on the last release (unlink
// itself from a list) keeps a VemRefCount member and writes its own release around it.
#define VEM_REFCOUNT_IMPL                              \
 public:                                               \
  void addRef() override { m_refCount.increment(); }   \
  void release() override {                            \
    if (m_refCount.decrement()) delete this;           \
  }                                                    \
  long refCount() const { return m_refCount.value(); } \
                                                       \
 protected:                                            \
  VemRefCount m_refCount;                              \
                                                       \
 public:
