// Fixed-point products and quotients, the exact integer hypotenuse and the fixed square root.
#include "drawcore/GFixedMath.h"

#include <cmath>

namespace drawcore {

namespace {

// Bitwise square root of a 64-bit value, two bits of the input per step.
uint64_t rootOf(uint64_t value, int steps) {
  uint64_t remainder = 0, root = 0;
  for (int i = 0; i < steps; ++i) {
    root <<= 1;
    remainder = remainder << 2 | value >> 62;
    value <<= 2;
    const uint64_t trial = root << 1 | 1;
    if (remainder >= trial) {
      remainder -= trial;
      root |= 1;
    }
  }
  return root;
}

}  // namespace

int32_t truncateToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

int32_t fixedMul16(int32_t a, int32_t b) { return truncateToInt32(double(a) * double(b) / 65536.0); }

int32_t fixedDiv16(int32_t a, int32_t b) { return truncateToInt32(double(a) / double(b) * 65536.0); }

int32_t fixedMul30(int32_t a, int32_t b) { return truncateToInt32(double(a) * double(b) / 1073741824.0); }

int32_t fixedDiv30(int32_t a, int32_t b) { return truncateToInt32(double(a) / double(b) * 1073741824.0); }

int32_t intHypot(int32_t a, int32_t b) {
  // Each square is at most 2^62, so their sum fits an unsigned 64-bit word.
  const uint64_t sum = uint64_t(int64_t(a) * a) + uint64_t(int64_t(b) * b);
  const uint64_t root = rootOf(sum, 32);
  // Only legs near 2^31 have a hypotenuse beyond the 32-bit range.
  return root > uint64_t{INT32_MAX} ? INT32_MAX : static_cast<int32_t>(root);
}

uint32_t fixedSqrt(uint32_t a) { return static_cast<uint32_t>(rootOf(uint64_t(a) << 30, 32)); }

}  // namespace drawcore
