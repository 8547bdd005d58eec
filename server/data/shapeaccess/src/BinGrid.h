// The 256-step grid of the bin index, shared by its writer and its reader: scales from the
// extent and the mapping of coordinates to grid bytes.
#pragma once
#include <cstdint>

namespace shapeaccess {

// 255 grid steps over the extent on an axis; 255 when the extent has no width on that axis.
inline double gridScale(double min, double max) { return max - min == 0 ? 255.0 : 255.0 / (max - min); }

// trunc(v) clamped to [0, 255]. Coordinates beyond the extent (or not numbers) land on the
// nearest edge byte instead of wrapping around.
inline int gridByte(double v) {
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  return static_cast<int>(v);
}

// The low and high grid bytes of an interval [lo, hi] on an axis: trunc of the low end, and
// trunc of the high end plus one, both within [0, 255].
inline int gridLow(double lo, double min, double scale) { return gridByte((lo - min) * scale); }
inline int gridHigh(double hi, double min, double scale) {
  const double t = (hi - min) * scale;
  if (!(t > -1)) return 0;
  if (t >= 254) return 255;
  // Truncation is toward zero: a high end just left of the extent still maps to byte 1.
  return static_cast<int>(t) + 1;
}

}  // namespace shapeaccess
