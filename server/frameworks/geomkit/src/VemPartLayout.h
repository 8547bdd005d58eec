// Internal: checks a flat point layout from outside (part offsets into the points,
// subpart offsets) before any point is read, and gives the extent of one part.
#pragma once
#include <climits>

namespace geomkit {

// True when `offsets` holds `count` non-decreasing entries none beyond `limit`, and the
// counts fit the int counts of the collections. Nothing is read when it is false.
inline bool validOffsets(unsigned long limit, unsigned long count, const unsigned long* offsets) {
  if (limit >= static_cast<unsigned long>(INT_MAX) || count >= static_cast<unsigned long>(INT_MAX)) return false;
  if (count == 0) return true;
  if (!offsets) return false;
  for (unsigned long i = 0; i < count; ++i) {
    if (offsets[i] > limit) return false;
    if (i > 0 && offsets[i] < offsets[i - 1]) return false;
  }
  return true;
}

// One past the last entry of part i: the next part's offset, or `limit` for the last part.
inline unsigned long partEnd(unsigned long limit, unsigned long count, const unsigned long* offsets, unsigned long i) {
  return i + 1 < count ? offsets[i + 1] : limit;
}

}  // namespace geomkit
