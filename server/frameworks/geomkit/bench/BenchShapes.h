// Shapes the geometry benchmarks share.
#pragma once
#include <cmath>
#include <vector>

#include "geomkit/CVemPt.h"

// A wavy ring of n points around (cx, cy), closed; clockwise unless `hole`. Two such rings
// cross a few dozen times whatever n is, as outlines of real features do.
inline std::vector<CVemPt> wavyRing(int n, double cx, double cy, double radius, bool hole) {
  std::vector<CVemPt> pts;
  for (int i = 0; i < n; ++i) {
    double a = (hole ? 2.0 : -2.0) * M_PI * i / n;
    double r = radius * (1.0 + 0.1 * std::sin(12.0 * a));
    pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  pts.push_back(pts.front());
  return pts;
}
