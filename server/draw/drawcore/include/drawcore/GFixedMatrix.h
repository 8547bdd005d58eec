// GFixedMatrix: the 16.16 fixed-point form of a transform (2.30 perspective terms) with which the
// bitmap blitters and shaders step through source pixels.
#pragma once
#include <cstdint>

#include "drawcore/drawcore_export.h"

// A point of two signed 16.16 values.
struct GFixedPoint {
  int32_t x;
  int32_t y;
};

class DRAWCORE_EXPORT GFixedMatrix {
 public:
  // Value indexes: the first six are 16.16, the perspective terms 2.30.
  enum Index { kScaleX, kSkewX, kTransX, kSkewY, kScaleY, kTransY, kPersp0, kPersp1, kPersp2 };
  // Type mask bits, as GFloatMatrix's; kComputeType asks the mapping to compute the mask itself.
  enum Type { kTranslate = 1, kScale = 2, kAffine = 4, kPerspective = 8, kComputeType = 128 };
  static constexpr int32_t kOne16 = 0x10000;
  static constexpr int32_t kOne30 = 0x40000000;

  int getType() const;
  // Maps `count` points from src to dst (which may be the same array) by the cheapest path the
  // mask allows. A perspective point whose w is 0 leaves its dst entry unchanged.
  GFixedPoint* mapPoints(int count, const GFixedPoint* src, GFixedPoint* dst, int typeMask) const;

  // Identity.
  int32_t values[9] = {kOne16, 0, 0, 0, kOne16, 0, 0, 0, kOne30};
};
