// Grid arithmetic: choosing a grid for a rectangle.
#include <cmath>

#include "VexelRecords.h"

namespace vexel {

// The grid puts its origin half the rectangle's span below its lower corner and takes
// the largest power of ten steps per unit that still fits twice the span, so snapped
// coordinates keep round decimal values.
bool gridForRect(const double* rect, Grid& grid) {
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(rect[i])) return false;
  if (rect[0] > rect[2] || rect[1] > rect[3]) return false;
  double span = std::fmax(rect[2] - rect[0], rect[3] - rect[1]);
  if (!(span > 0.0)) span = 1.0;
  double size = 2.0 * span;
  if (!std::isfinite(size)) return false;
  int exponent = static_cast<int>(std::floor(std::log10(static_cast<double>(kGridLimit) / size)));
  double units = std::pow(10.0, exponent);
  while (size * units > static_cast<double>(kGridLimit)) units /= 10.0;
  if (!(units > 0.0) || !std::isfinite(units)) return false;
  double originX = std::floor((rect[0] - span / 2.0) * units) / units;
  double originY = std::floor((rect[1] - span / 2.0) * units) / units;
  if (!std::isfinite(originX) || !std::isfinite(originY)) return false;
  grid.falseX = originX;
  grid.falseY = originY;
  grid.units = units;
  return true;
}

}  // namespace vexel
