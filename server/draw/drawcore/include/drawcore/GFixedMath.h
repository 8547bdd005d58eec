// Fixed-point and wide-integer routines of the bitmap blitters, the glow kernel and the font-scaler
// bridge: 16.16 and 2.30 products and quotients, an exact integer hypotenuse and a fixed square root.
#pragma once
#include <cstdint>

#include "drawcore/drawcore_export.h"

namespace drawcore {

// A 64-bit value held to the 32-bit range.
inline int32_t saturateToInt32(int64_t value) {
  return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value);
}

// The products and quotients are exact in 64 bits and truncated toward zero (so fixedMul16(-1, 1)
// is 0), the same as the double-precision form wherever that one is exact. Results beyond the
// 32-bit range saturate; a quotient by 0 saturates by the sign of the dividend (0 / 0 gives 0).
// Inline: they run per pixel in the blitters' inner loops.
inline int32_t fixedMul16(int32_t a, int32_t b) { return saturateToInt32(int64_t{a} * b / 65536); }
inline int32_t fixedMul30(int32_t a, int32_t b) { return saturateToInt32(int64_t{a} * b / 1073741824); }
inline int32_t fixedDiv16(int32_t a, int32_t b) {
  if (b == 0) return a > 0 ? INT32_MAX : a < 0 ? INT32_MIN : 0;
  return saturateToInt32(int64_t{a} * 65536 / b);
}
inline int32_t fixedDiv30(int32_t a, int32_t b) {
  if (b == 0) return a > 0 ? INT32_MAX : a < 0 ? INT32_MIN : 0;
  return saturateToInt32(int64_t{a} * 1073741824 / b);
}

// floor(sqrt(a^2 + b^2)) with the squares and their sum formed exactly in 64 bits; INT32_MAX when
// the hypotenuse of two legs near 2^31 passes the 32-bit range.
DRAWCORE_EXPORT int32_t intHypot(int32_t a, int32_t b);
// floor(sqrt(a x 2^30)): the root of an integer with 15 fraction bits.
DRAWCORE_EXPORT uint32_t fixedSqrt(uint32_t a);

// Saturating truncation toward zero of a double to 32 bits (NaN gives 0): how float matrices and
// coordinates become fixed point without an undefined conversion.
DRAWCORE_EXPORT int32_t truncateToInt32(double value);

}  // namespace drawcore
