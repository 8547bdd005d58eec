// Saturating rounding of floats to device integers and the integer rectangle helpers.
#include "drawcore/GRectMath.h"

#include <algorithm>
#include <cmath>

#include "drawcore/GFixedMath.h"

namespace drawcore {

int32_t roundHalfAway(float value) { return truncateToInt32(value + (value < 0 ? -0.5f : 0.5f)); }

int32_t roundToDevice(float value) { return std::clamp(roundHalfAway(value), kDeviceMin, kDeviceMax); }

int32_t floorToInt(float value) { return truncateToInt32(std::floor(value)); }

int32_t ceilToInt(float value) { return truncateToInt32(std::ceil(value)); }

GIntRect roundOut(const GFloatRect& rect) {
  return {floorToInt(rect.left), floorToInt(rect.top), ceilToInt(rect.right), ceilToInt(rect.bottom)};
}

GIntRect roundRect(const GFloatRect& rect) {
  return {roundHalfAway(rect.left), roundHalfAway(rect.top), roundHalfAway(rect.right), roundHalfAway(rect.bottom)};
}

bool intersect(const GIntRect& a, const GIntRect& b, GIntRect& out) {
  if (a.left >= b.right || a.top >= b.bottom || b.left >= a.right || b.top >= a.bottom) return false;
  out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return true;
}

}  // namespace drawcore
