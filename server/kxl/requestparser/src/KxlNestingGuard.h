// A limit on how deeply elements that hold elements of their own kind (buffers inside
// queries inside buffers, renderers inside group and scale-dependent renderers) nest, so
// that a hostile document cannot exhaust the stack of the reading thread.
#pragma once

// Real documents nest such elements a few levels at most.
constexpr int kMaxElementNesting = 64;

// Counts the reads of one kind of element under way on this thread; `Kind` is any type
// that names the count.
template <class Kind>
class KxlNestingGuard {
 public:
  KxlNestingGuard() { ++s_depth; }
  ~KxlNestingGuard() { --s_depth; }
  KxlNestingGuard(const KxlNestingGuard&) = delete;
  KxlNestingGuard& operator=(const KxlNestingGuard&) = delete;
  bool tooDeep() const { return s_depth > kMaxElementNesting; }

 private:
  static thread_local int s_depth;
};

template <class Kind>
thread_local int KxlNestingGuard<Kind>::s_depth = 0;
