// Counting the heap that code under measure takes: the benchmark program stands in for the C
// library's allocation functions (for the libraries it loads too), and while a HeapCount is
// open it keeps the net bytes taken and the highest figure they reached.
#pragma once
#include <cstdint>

class HeapCount {
 public:
  // Opens the count at zero; one count is open at a time.
  HeapCount();
  // Closes the count.
  ~HeapCount();
  HeapCount(const HeapCount&) = delete;
  HeapCount& operator=(const HeapCount&) = delete;

  // Bytes taken since the count opened less those given back (blocks taken earlier and freed
  // now count as given back, so this is the heap's growth).
  int64_t net() const;
  // The highest net figure since the count opened.
  int64_t peak() const;
};
