// Counting the points that a conversion left valid: the engine marks a failed point NaN.
#pragma once
#include <cmath>

#include "geomkit/CVemPt.h"

inline int countValidPoints(const CVemPt* points, int n) {
  int valid = 0;
  for (int i = 0; i < n; ++i)
    if (!std::isnan(points[i].x) && !std::isnan(points[i].y)) ++valid;
  return valid;
}
