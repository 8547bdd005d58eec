// Bitmap blitters: span blitters that draw a 32-bit bitmap through a scaling, rotating, skewing
// or perspective matrix, finding each device pixel's source pixel through the inverse matrix,
// nearest or bilinear; and the factory that sends pure moves to the sprite blitters, palette
// devices to the palette blitters and indexed bitmaps to the bitmap shader.
#pragma once
#include <cstdint>

#include "corekit/VemRef.h"
#include "drawcore/GFixedMatrix.h"
#include "drawcore/GFloatMatrix.h"
#include "drawcore/GIBlendMode.h"
#include "drawcore/GISpanBlitter.h"
#include "drawcore/drawcore_export.h"

class GInk;

// What every bitmap blitter holds: the source, the inverse matrix in both forms with their type
// masks, the ink's alpha scale (0..256) and its bitmap-alpha and filter flags.
class DRAWCORE_EXPORT GBitmapBlitter : public GSpanBlitterBase {
 public:
  GBitmapBlitter(const GPixelBlock& device, const GPixelBlock& source, const GFloatMatrix& inverse, const GInk& ink);

 protected:
  GPixelBlock m_source;
  GFloatMatrix m_inverse;
  int m_floatType;
  GFixedMatrix m_fixedInverse;
  int m_fixedType;
  int m_alpha;
  bool m_useAlpha;
  bool m_filter;
};

#define DRAWCORE_BITMAP_BLITTER(Name)                  \
  class DRAWCORE_EXPORT Name : public GBitmapBlitter { \
   public:                                             \
    using GBitmapBlitter::GBitmapBlitter;              \
    void blitRow(int y, int x, int count) override;    \
  }

DRAWCORE_BITMAP_BLITTER(GNearestBitmapBlitter32);
DRAWCORE_BITMAP_BLITTER(GNearestAlphaBitmapBlitter32);
DRAWCORE_BITMAP_BLITTER(GFilteredBitmapBlitter32);
DRAWCORE_BITMAP_BLITTER(GFilteredAlphaBitmapBlitter32);
DRAWCORE_BITMAP_BLITTER(GPerspectiveBitmapBlitter32);
DRAWCORE_BITMAP_BLITTER(GNearestBitmapBlitter16);
DRAWCORE_BITMAP_BLITTER(GFilteredBitmapBlitter16);
DRAWCORE_BITMAP_BLITTER(GPerspectiveBitmapBlitter16);

#undef DRAWCORE_BITMAP_BLITTER

// Maps every pixel in fixed point and writes the nearest source pixel (alpha 255 unless the
// bitmap's alpha is used) through the ink's blend mode; the ink's alpha is not applied. Holds a
// reference on the blend mode.
class DRAWCORE_EXPORT GBlendBitmapBlitter : public GBitmapBlitter {
 public:
  GBlendBitmapBlitter(const GPixelBlock& device, const GPixelBlock& source, const GFloatMatrix& inverse,
                      const GInk& ink);
  void blitRow(int y, int x, int count) override;

 private:
  VemRef<GIBlendMode> m_blendMode;
};

class DRAWCORE_EXPORT GBlendBitmapBlitter32 : public GBlendBitmapBlitter {
 public:
  using GBlendBitmapBlitter::GBlendBitmapBlitter;
};

class DRAWCORE_EXPORT GBlendBitmapBlitter16 : public GBlendBitmapBlitter {
 public:
  using GBlendBitmapBlitter::GBlendBitmapBlitter;
};

namespace drawcore {

// The bilinear weights of fractions fx, fy (0..3) at index fy * 4 + fx: (4 - fx)(4 - fy),
// fx(4 - fy), (4 - fx)fy and fx fy.
DRAWCORE_EXPORT extern const uint8_t bilinearWeights[16][4];

// The blitter that draws `bitmap` through `matrix` (one reference for the caller), or null for a
// matrix without inverse, a device of another depth than 8, 16 and 32, a bitmap that is neither
// 32-bit nor 8-bit indexed, or when out of memory.
DRAWCORE_EXPORT GISpanBlitter* createBitmapBlitter(const GPixelBlock& device, bool antiAlias, const GPixelBlock& bitmap,
                                                   const GInk& ink, const GFloatMatrix& matrix);

}  // namespace drawcore
