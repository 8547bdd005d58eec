// Fixed-point and wide-integer routines of the bitmap blitters, the glow kernel and the font-scaler
// bridge: 16.16 and 2.30 products and quotients, an exact integer hypotenuse and a fixed square root.
#pragma once
#include <cstdint>

#include "drawcore/drawcore_export.h"

namespace drawcore {

// Computed in double precision and truncated toward zero. A result beyond the 32-bit range
// (a quotient by 0 among them) saturates to INT32_MIN or INT32_MAX, and 0 / 0 gives 0, so the
// conversion is never undefined.
DRAWCORE_EXPORT int32_t fixedMul16(int32_t a, int32_t b);
DRAWCORE_EXPORT int32_t fixedDiv16(int32_t a, int32_t b);
DRAWCORE_EXPORT int32_t fixedMul30(int32_t a, int32_t b);
DRAWCORE_EXPORT int32_t fixedDiv30(int32_t a, int32_t b);

// floor(sqrt(a^2 + b^2)) with the squares and their sum formed exactly in 64 bits; INT32_MAX when
// the hypotenuse of two legs near 2^31 passes the 32-bit range.
DRAWCORE_EXPORT int32_t intHypot(int32_t a, int32_t b);
// floor(sqrt(a x 2^30)): the root of an integer with 15 fraction bits.
DRAWCORE_EXPORT uint32_t fixedSqrt(uint32_t a);

// Saturating truncation toward zero of a double to 32 bits (NaN gives 0).
DRAWCORE_EXPORT int32_t truncateToInt32(double value);

}  // namespace drawcore
