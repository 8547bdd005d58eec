// GFixedMatrix: the type mask and point mapping in 16.16 fixed point.
#include "drawcore/GFixedMatrix.h"

#include <cstring>

#include "drawcore/GFixedMath.h"

using drawcore::fixedDiv16;
using drawcore::fixedMul16;
using drawcore::fixedMul30;

namespace {

// 32-bit sums wrap as the fixed-point hardware arithmetic does, without signed overflow.
int32_t add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t add(int32_t a, int32_t b, int32_t c) { return add(add(a, b), c); }

}  // namespace

int GFixedMatrix::getType() const {
  int type = 0;
  if (values[kTransX] != 0 || values[kTransY] != 0) type |= kTranslate;
  if (values[kScaleX] != kOne16 || values[kScaleY] != kOne16) type |= kScale;
  if (values[kSkewX] != 0 || values[kSkewY] != 0) type |= kAffine;
  if (values[kPersp0] != 0 || values[kPersp1] != 0 || values[kPersp2] != kOne30) type |= kPerspective;
  return type;
}

GFixedPoint* GFixedMatrix::mapPoints(int count, const GFixedPoint* src, GFixedPoint* dst, int typeMask) const {
  if (typeMask == kComputeType) typeMask = getType();
  const int32_t* m = values;
  if (typeMask & kPerspective) {
    for (int i = 0; i < count; ++i) {
      const int32_t x = src[i].x, y = src[i].y;
      const int32_t w = add(fixedMul30(x, m[kPersp0]), fixedMul30(y, m[kPersp1]), m[kPersp2] >> 14);
      if (w == 0) continue;
      dst[i].x = fixedDiv16(add(m[kTransX], fixedMul16(m[kSkewX], y), fixedMul16(m[kScaleX], x)), w);
      dst[i].y = fixedDiv16(add(m[kTransY], fixedMul16(m[kSkewY], x), fixedMul16(m[kScaleY], y)), w);
    }
  } else if (typeMask & kAffine) {
    for (int i = 0; i < count; ++i) {
      const int32_t x = src[i].x, y = src[i].y;
      dst[i].x = add(m[kTransX], fixedMul16(m[kSkewX], y), fixedMul16(m[kScaleX], x));
      dst[i].y = add(m[kTransY], fixedMul16(m[kSkewY], x), fixedMul16(m[kScaleY], y));
    }
  } else if (typeMask & kScale) {
    for (int i = 0; i < count; ++i) {
      const int32_t x = src[i].x, y = src[i].y;
      dst[i].x = add(m[kTransX], fixedMul16(m[kScaleX], x));
      dst[i].y = add(m[kTransY], fixedMul16(m[kScaleY], y));
    }
  } else if (typeMask & kTranslate) {
    for (int i = 0; i < count; ++i) {
      dst[i].x = add(src[i].x, m[kTransX]);
      dst[i].y = add(src[i].y, m[kTransY]);
    }
  } else if (src != dst && count > 0) {
    std::memmove(dst, src, sizeof(GFixedPoint) * count);
  }
  return dst;
}
