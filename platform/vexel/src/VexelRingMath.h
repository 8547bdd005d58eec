// Exact arithmetic on rings of grid cells: signed area, point in ring, orientation of
// three points and whether two segments meet. Cells fit 31 bits, so every product is
// exact in 128-bit integers.
#pragma once
#include <cstdint>

namespace vexel {

// Twice the signed area of a closed ring of x, y cell pairs (negative for clockwise).
__int128 ringArea2(const int64_t* xy, long count);

// 1 when the point lies inside the closed ring, 0 outside, -1 on its boundary.
int locateInRing(int64_t px, int64_t py, const int64_t* xy, long count);

// Twice the signed area of the triangle o, a, b (each an x, y pair): positive when b
// lies left of the line from o to a.
inline __int128 turn(const int64_t* o, const int64_t* a, const int64_t* b) {
  return static_cast<__int128>(a[0] - o[0]) * (b[1] - o[1]) - static_cast<__int128>(a[1] - o[1]) * (b[0] - o[0]);
}

// True when the segments a-b and c-d share at least one point.
bool segmentsMeet(const int64_t* a, const int64_t* b, const int64_t* c, const int64_t* d);

}  // namespace vexel
