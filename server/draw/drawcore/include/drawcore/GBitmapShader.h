// Bitmap shaders: colour a span by sampling a 32-bit or 8-bit indexed source bitmap through the
// inverse of the device matrix, with a tiling rule per axis for positions outside the bitmap.
// The common cases (clamp or repeat on both axes, no filter, no perspective) have classes of
// their own that step in fixed point with one fetch a pixel; the general classes map every pixel
// in floats.
#pragma once
#include <cstdint>

#include "drawcore/GColor16.h"
#include "drawcore/GFixedMatrix.h"
#include "drawcore/GFloatMatrix.h"
#include "drawcore/GIShader.h"
#include "drawcore/GPixelBlock.h"
#include "drawcore/drawcore_export.h"

class DRAWCORE_EXPORT GBitmapShaderBase : public GIShader {
 public:
  enum Tile { kClamp = 0, kRepeat = 1, kMirror = 2, kTransparent = 3 };

  GBitmapShaderBase(int tileX, int tileY, bool fixedStepping);
  ~GBitmapShaderBase() override;
  // Takes the ink's colour and flags (filter: bit 2, bitmap alpha: bit 1) and the inverse of the
  // device matrix; a matrix without inverse is taken as the identity.
  void setContext(const GInk& ink, const GFloatMatrix& deviceMatrix) override;
  // Opaque when the bitmap's alpha is not used, the ink is opaque and no axis tiles to
  // transparent (whose colour 0 must not be written as opaque black).
  bool isOpaque() const override;
  // Copies the source record; the pixels must outlive the shader.
  void setBitmap(const GPixelBlock& bitmap);

  // A column (or row) c of a bitmap w wide after the tiling rule; -1 for transparent.
  static int32_t tile(int32_t c, int32_t w, int mode);

 protected:
  uint32_t pixel32(int32_t col, int32_t row) const {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(m_bitmap.pixels) +
                                             static_cast<int64_t>(row) * m_bitmap.rowBytes)[col];
  }
  // The colour-table entry of an indexed pixel; an index past the table gives 0.
  uint32_t indexed(int32_t col, int32_t row) const {
    const uint8_t i = static_cast<const uint8_t*>(m_bitmap.pixels)[static_cast<int64_t>(row) * m_bitmap.rowBytes + col];
    return i < m_tableCount ? m_table[i] : 0;
  }
  uint32_t sample(int32_t col, int32_t row) const { return m_indexed ? indexed(col, row) : pixel32(col, row); }
  // The four neighbours of a tiled position blended by the top two fraction bits of fx and fy.
  uint32_t bilinear(int32_t col, int32_t row, int32_t fx, int32_t fy) const;
  // Source 16.16 coordinates of device pixel (x + i, y) through the float inverse.
  void mapFloat(int x, int y, int i, int32_t& sx, int32_t& sy) const;
  // Colours `count` pixels from (x, y), each mapped alone through the float inverse: 0 where a
  // tile rule makes the position transparent, else finish() of the bilinear blend (filtering) or
  // of nearest(col, row).
  template <typename Nearest, typename Finish>
  void shadeMapped(int y, int x, int count, uint32_t* out, Nearest nearest, Finish finish) const {
    for (int i = 0; i < count; ++i) {
      int32_t sx, sy;
      mapFloat(x, y, i, sx, sy);
      const int32_t col = tile(sx >> 16, m_bitmap.width, m_tileX);
      const int32_t row = tile(sy >> 16, m_bitmap.height, m_tileY);
      if (col < 0 || row < 0) {
        out[i] = 0;
        continue;
      }
      out[i] = finish(m_filter ? bilinear(col, row, sx >> 14 & 3, sy >> 14 & 3) : nearest(col, row));
    }
  }
  // alpha x a >> 8 when the ink is translucent.
  uint32_t scaleAlpha(uint32_t color, uint32_t alpha) const {
    if (m_alphaScale != 256) alpha = (static_cast<uint32_t>(m_alphaScale) * alpha) >> 8;
    return alpha << 24 | (color & 0xFFFFFF);
  }

  GFloatMatrix m_inverse;
  int m_inverseType = GFloatMatrix::kComputeType;
  GFixedMatrix m_fixedInverse;
  int m_fixedType = GFixedMatrix::kComputeType;
  bool m_fixedStepping;
  bool m_filter = false;
  bool m_useAlpha = false;
  bool m_opaque = false;
  int m_alphaScale = 256;
  uint32_t m_alphaHi = 255;
  GColor16 m_color = {0xFFFF, 0, 0, 0};
  GPixelBlock m_bitmap;
  bool m_indexed = false;
  const uint32_t* m_table = nullptr;
  int m_tableCount = 0;
  int m_tileX, m_tileY;
};

// 32-bit source, clamp on both axes, nearest: the ink's alpha replaces the source's.
class DRAWCORE_EXPORT GClampBitmapShader : public GBitmapShaderBase {
 public:
  GClampBitmapShader();
  void shadeRow(int y, int x, int count, uint32_t* out) override;
};

// 32-bit source, repeat on both axes, nearest: source alpha forced to 255, scaled by the ink's.
class DRAWCORE_EXPORT GRepeatBitmapShader : public GBitmapShaderBase {
 public:
  GRepeatBitmapShader();
  void shadeRow(int y, int x, int count, uint32_t* out) override;
};

// 32-bit source, bilinear, any tiles, no perspective.
class DRAWCORE_EXPORT GFilteredBitmapShader : public GBitmapShaderBase {
 public:
  GFilteredBitmapShader(int tileX, int tileY);
  void shadeRow(int y, int x, int count, uint32_t* out) override;
};

// 32-bit source, any case: per-pixel float mapping, nearest or bilinear, any tiles.
class DRAWCORE_EXPORT GBitmapShader : public GBitmapShaderBase {
 public:
  GBitmapShader(int tileX, int tileY);
  void shadeRow(int y, int x, int count, uint32_t* out) override;
};

// 8-bit indexed source, clamp on both axes, nearest.
class DRAWCORE_EXPORT GClampIndexedShader : public GBitmapShaderBase {
 public:
  GClampIndexedShader();
  void shadeRow(int y, int x, int count, uint32_t* out) override;
};

// 8-bit indexed source, repeat on both axes, nearest.
class DRAWCORE_EXPORT GRepeatIndexedShader : public GBitmapShaderBase {
 public:
  GRepeatIndexedShader();
  void shadeRow(int y, int x, int count, uint32_t* out) override;
};

// 8-bit indexed source, any case: per-pixel float mapping, nearest or bilinear, any tiles.
class DRAWCORE_EXPORT GIndexedShader : public GBitmapShaderBase {
 public:
  GIndexedShader(int tileX, int tileY);
  void shadeRow(int y, int x, int count, uint32_t* out) override;
};

namespace drawcore {

// The shader for this source, ink and device matrix (one reference for the caller), chosen by
// perspective, the ink's filter and bitmap-alpha flags and the tile modes. Null for a source that
// is neither 32-bit nor 8-bit indexed with a colour table, for one without pixels or whose rows
// are shorter than its width, for tile modes outside 0..3, and when out of memory.
DRAWCORE_EXPORT GIShader* makeBitmapShader(const GPixelBlock& bitmap, const GInk& ink, const GFloatMatrix& matrix,
                                           int tileX, int tileY);

}  // namespace drawcore
