// Bounds widening, the quadratic extreme and vector length.
#include "drawcore/GPathGeometry.h"

#include <algorithm>
#include <cmath>

namespace drawcore {

void extendBounds(GFloatRect& rect, int32_t count, const GFloatPoint* points) {
  for (int32_t i = 0; i < count; ++i) {
    rect.left = std::min(rect.left, points[i].x);
    rect.top = std::min(rect.top, points[i].y);
    rect.right = std::max(rect.right, points[i].x);
    rect.bottom = std::max(rect.bottom, points[i].y);
  }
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
