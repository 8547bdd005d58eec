// Small geometry helpers of the path code: widening bounds, the extreme of a quadratic and
// setting a vector's length.
#pragma once
#include <cstdint>

#include "drawcore/GFloatGeometry.h"
#include "drawcore/drawcore_export.h"

namespace drawcore {

// Widens `rect` by `count` points.
DRAWCORE_EXPORT void extendBounds(GFloatRect& rect, int32_t count, const GFloatPoint* points);
// The parameter t in (0, 1) at which the quadratic with start a, control b and end c has its
// extreme, when b lies outside the range of a and c; 0 when it has none inside.
DRAWCORE_EXPORT float quadExtremum(float a, float b, float c);
// Scales (x, y) to `length`; a zero vector gives non-numbers.
DRAWCORE_EXPORT void setVectorLength(float& x, float& y, float length);

}  // namespace drawcore
