// Exact ring and segment arithmetic on grid cells.
#include "VexelRingMath.h"

#include <algorithm>

namespace vexel {

namespace {

int sign(__int128 v) { return (v > 0) - (v < 0); }

// p, known to lie on the line through a and b, lies on the segment between them.
bool onSegment(const int64_t* a, const int64_t* b, const int64_t* p) {
  return p[0] >= std::min(a[0], b[0]) && p[0] <= std::max(a[0], b[0]) && p[1] >= std::min(a[1], b[1]) &&
         p[1] <= std::max(a[1], b[1]);
}

}  // namespace

__int128 ringArea2(const int64_t* xy, long count) {
  __int128 sum = 0;
  for (long i = 0; i + 1 < count; ++i) {
    sum += static_cast<__int128>(xy[2 * i]) * xy[2 * i + 3] - static_cast<__int128>(xy[2 * i + 2]) * xy[2 * i + 1];
  }
  return sum;
}

int locateInRing(int64_t px, int64_t py, const int64_t* xy, long count) {
  bool inside = false;
  for (long i = 0; i + 1 < count; ++i) {
    int64_t ay = xy[2 * i + 1], by = xy[2 * i + 3];
    if ((ay > py && by > py) || (ay < py && by < py)) continue;  // wholly above or below
    int64_t ax = xy[2 * i], bx = xy[2 * i + 2];
    if (px >= std::min(ax, bx) && px <= std::max(ax, bx) &&
        static_cast<__int128>(bx - ax) * (py - ay) == static_cast<__int128>(by - ay) * (px - ax))
      return -1;
    if ((ay > py) != (by > py)) {
      __int128 lhs = static_cast<__int128>(px - ax) * (by - ay);
      __int128 rhs = static_cast<__int128>(py - ay) * (bx - ax);
      if (by > ay ? lhs < rhs : lhs > rhs) inside = !inside;
    }
  }
  return inside ? 1 : 0;
}

bool segmentsMeet(const int64_t* a, const int64_t* b, const int64_t* c, const int64_t* d) {
  int ca = sign(turn(c, d, a)), cb = sign(turn(c, d, b));
  int ac = sign(turn(a, b, c)), ad = sign(turn(a, b, d));
  if (ca * cb < 0 && ac * ad < 0) return true;  // a proper crossing
  // Otherwise they meet only where an end point of one lies on the other.
  return (ca == 0 && onSegment(c, d, a)) || (cb == 0 && onSegment(c, d, b)) || (ac == 0 && onSegment(a, b, c)) ||
         (ad == 0 && onSegment(a, b, d));
}

}  // namespace vexel
