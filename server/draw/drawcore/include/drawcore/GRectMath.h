// Rounding and rectangle helpers that the region, the scan converters and the rectangle fills
// share.
#pragma once
#include <cstdint>

#include "drawcore/GFloatGeometry.h"
#include "drawcore/drawcore_export.h"

namespace drawcore {

// The limits of device coordinates in the scan converters and region spans.
constexpr int32_t kDeviceMin = -32768;
constexpr int32_t kDeviceMax = 32767;

// Adds 0.5 with the value's sign and truncates toward zero (halves go away from zero); values
// beyond the 32-bit range saturate and NaN gives 0.
DRAWCORE_EXPORT int32_t roundHalfAway(float value);
// The same, held to the device range -32768..32767.
DRAWCORE_EXPORT int32_t roundToDevice(float value);
// Floor and ceiling, saturating like roundHalfAway.
DRAWCORE_EXPORT int32_t floorToInt(float value);
DRAWCORE_EXPORT int32_t ceilToInt(float value);

// Left and top rounded down, right and bottom up.
DRAWCORE_EXPORT GIntRect roundOut(const GFloatRect& rect);
// Each side rounded half away from zero.
DRAWCORE_EXPORT GIntRect roundRect(const GFloatRect& rect);
// False when a and b do not overlap (touching is not overlapping); else true with the overlap in
// `out`.
DRAWCORE_EXPORT bool intersect(const GIntRect& a, const GIntRect& b, GIntRect& out);
// Whether `outer` contains `inner` (an empty inner rectangle included).
inline bool containsRect(const GIntRect& outer, const GIntRect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

}  // namespace drawcore
