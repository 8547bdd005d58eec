// The exact integer hypotenuse, the fixed square root and saturating truncation.
#include "drawcore/GFixedMath.h"

#include <cmath>

namespace drawcore {

namespace {

// floor(sqrt(value)) for any 64-bit value: the double root is within one of the answer, and
// the integer checks settle it exactly (no product below overflows: root < 2^32).
uint64_t floorRoot(uint64_t value) {
  uint64_t root = static_cast<uint64_t>(std::sqrt(static_cast<double>(value)));
  if (root > 0xFFFFFFFFu) root = 0xFFFFFFFFu;
  while (root * root > value) --root;
  while (root < 0xFFFFFFFFu && (root + 1) * (root + 1) <= value) ++root;
  return root;
}

}  // namespace

int32_t truncateToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

int32_t intHypot(int32_t a, int32_t b) {
  // Each square is at most 2^62, so their sum fits an unsigned 64-bit word.
  const uint64_t sum = uint64_t(int64_t(a) * a) + uint64_t(int64_t(b) * b);
  const uint64_t root = floorRoot(sum);
  // Only legs near 2^31 have a hypotenuse beyond the 32-bit range.
  return root > uint64_t{INT32_MAX} ? INT32_MAX : static_cast<int32_t>(root);
}

uint32_t fixedSqrt(uint32_t a) { return static_cast<uint32_t>(floorRoot(uint64_t{a} << 30)); }

}  // namespace drawcore
