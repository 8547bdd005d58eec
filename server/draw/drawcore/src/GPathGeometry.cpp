// Bounds widening, the quadratic extreme and vector length.
#include "drawcore/GPathGeometry.h"

#include <algorithm>
#include <cmath>

namespace drawcore {

void extendBounds(GFloatRect& rect, int32_t count, const GFloatPoint* points) {
  // Kept in locals: written through `rect` in the loop, every store could alias the points and
  // force a reload per step.
  float left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
  for (int32_t i = 0; i < count; ++i) {
    left = std::min(left, points[i].x);
    top = std::min(top, points[i].y);
    right = std::max(right, points[i].x);
    bottom = std::max(bottom, points[i].y);
  }
  rect = {left, top, right, bottom};
}

float quadExtremum(float a, float b, float c) {
  if ((a <= b && b <= c) || (a >= b && b >= c)) return 0;
  float numerator = a - b;
  float denominator = a - 2 * b + c;
  if (numerator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  if (numerator == 0 || denominator <= 0 || denominator <= numerator) return 0;
  return numerator / denominator;
}

void setVectorLength(float& x, float& y, float length) {
  const float scale = length / std::sqrt(x * x + y * y);
  x *= scale;
  y *= scale;
}

}  // namespace drawcore
