// Sets glibc's allocator, for the whole benchmark program, to keep freed memory in the heap
// as a long-running server's does. By default a block of 128 KB or more is mapped when it is
// allocated and unmapped when it is freed (the threshold then rising to the size of that
// block), and free memory of more than 128 KB at the top of the heap goes back to the system:
// a call that allocates large buffers of the same sizes each time then faults their pages in
// afresh on every call, or not, depending on which benchmarks ran before it in the program
// (at 10,000 vertices that is some 60 page faults a call, for ours or GEOS's alike). Fixed
// thresholds make every benchmark see the steady state, whatever its order.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>

namespace {

[[maybe_unused]] const bool kSteadyHeap = [] {
  if (mallopt(M_MMAP_THRESHOLD, 32 << 20) != 1 || mallopt(M_TRIM_THRESHOLD, 64 << 20) != 1) {
    std::fprintf(stderr, "mallopt refused the heap thresholds\n");
    std::exit(EXIT_FAILURE);
  }
  return true;
}();

}  // namespace
