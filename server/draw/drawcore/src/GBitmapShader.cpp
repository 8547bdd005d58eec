// Bitmap shaders: tiling, nearest and bilinear sampling of 32-bit and indexed sources, fixed and
// float stepping, and the choice of class.
#include "drawcore/GBitmapShader.h"

#include <new>

#include "drawcore/GFixedMath.h"
#include "drawcore/GInk.h"

namespace {

// Per channel (a (4 - fx)(4 - fy) + b fx (4 - fy) + c (4 - fx) fy + d fx fy) >> 4.
uint32_t blend4(uint32_t a, uint32_t b, uint32_t c, uint32_t d, int32_t fx, int32_t fy) {
  const uint32_t wa = (4 - fx) * (4 - fy), wb = fx * (4 - fy), wc = (4 - fx) * fy, wd = fx * fy;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t v =
        ((a >> shift & 0xFF) * wa + (b >> shift & 0xFF) * wb + (c >> shift & 0xFF) * wc + (d >> shift & 0xFF) * wd) >>
        4;
    out |= v << shift;
  }
  return out;
}

// A 16.16 coordinate kept wrapped into [0, w x 65536) while it steps: the same column as a true
// modulo of its integer part, without a division per pixel when a step is shorter than the tile.
class WrappedCoordinate {
 public:
  WrappedCoordinate(int64_t start, int64_t step, int32_t size) : m_span(int64_t{size} * 65536), m_step(step) {
    m_value = wrap(start);
    m_small = m_step > -m_span && m_step < m_span;
  }
  int32_t index() const { return static_cast<int32_t>(m_value >> 16); }
  void advance() {
    m_value += m_step;
    if (!m_small) {
      m_value = wrap(m_value);
    } else if (m_value >= m_span) {
      m_value -= m_span;
    } else if (m_value < 0) {
      m_value += m_span;
    }
  }

 private:
  int64_t wrap(int64_t v) const {
    v %= m_span;
    return v < 0 ? v + m_span : v;
  }
  int64_t m_span;
  int64_t m_step;
  int64_t m_value;
  bool m_small;
};

// The source position of device pixel (x, y) in 16.16 fixed point, through the inverse matrix.
GFixedPoint fixedSource(const GFixedMatrix& inverse, int type, int x, int y) {
  GFixedPoint p = {drawcore::saturateToInt32(int64_t{x} * 65536), drawcore::saturateToInt32(int64_t{y} * 65536)};
  inverse.mapPoints(1, &p, &p, type);
  return p;
}

// Calls sample(i, sx, sy) with the unbounded 16.16 source position of each of `count` pixels of a
// row, stepped along the inverse matrix's first column.
template <typename Sample>
void stepFixed(const GFixedMatrix& inverse, int type, int x, int y, int count, Sample sample) {
  const GFixedPoint p = fixedSource(inverse, type, x, y);
  const int64_t stepX = inverse.values[GFixedMatrix::kScaleX];
  const int64_t stepY = inverse.values[GFixedMatrix::kSkewY];
  int64_t sx = p.x, sy = p.y;
  for (int i = 0; i < count; ++i, sx += stepX, sy += stepY) sample(i, sx, sy);
}

// Calls sample(i, col, row) with the source pixel of each of `count` pixels of a row, repeated
// over a bitmap of width x height.
template <typename Sample>
void stepWrapped(const GFixedMatrix& inverse, int type, int x, int y, int count, int32_t width, int32_t height,
                 Sample sample) {
  const GFixedPoint p = fixedSource(inverse, type, x, y);
  WrappedCoordinate sx(p.x, inverse.values[GFixedMatrix::kScaleX], width);
  WrappedCoordinate sy(p.y, inverse.values[GFixedMatrix::kSkewY], height);
  for (int i = 0; i < count; ++i, sx.advance(), sy.advance()) sample(i, sx.index(), sy.index());
}

}  // namespace

GBitmapShaderBase::GBitmapShaderBase(int tileX, int tileY, bool fixedStepping)
    : m_fixedStepping(fixedStepping), m_tileX(tileX), m_tileY(tileY) {}

GBitmapShaderBase::~GBitmapShaderBase() = default;

void GBitmapShaderBase::setContext(const GInk& ink, const GFloatMatrix& deviceMatrix) {
  m_color = ink.color();
  m_alphaHi = m_color.alpha >> 8;
  m_alphaScale = static_cast<int>(m_alphaHi + (m_alphaHi >> 7));
  m_filter = (ink.flags() & GInk::kFilterBitmap) != 0;
  m_useAlpha = (ink.flags() & GInk::kUseBitmapAlpha) != 0;
  m_opaque = !m_useAlpha && m_alphaScale == 256;
  m_inverse.setIdentity();
  if (!deviceMatrix.invert(m_inverse)) m_inverse.setIdentity();
  m_inverseType = m_inverse.getType();
  if (m_fixedStepping) {
    m_inverse.toFixedMatrix(m_fixedInverse);
    m_fixedType = m_fixedInverse.getType();
  }
}

bool GBitmapShaderBase::isOpaque() const { return m_opaque && m_tileX != kTransparent && m_tileY != kTransparent; }

void GBitmapShaderBase::setBitmap(const GPixelBlock& bitmap) {
  m_bitmap = bitmap;
  m_indexed = bitmap.bitsPerPixel == 8;
  m_table = m_indexed && bitmap.colorTable ? bitmap.colorTable->colors() : nullptr;
  m_tableCount = m_table ? bitmap.colorTable->count() : 0;
}

int32_t GBitmapShaderBase::tile(int32_t c, int32_t w, int mode) {
  if (static_cast<uint32_t>(c) < static_cast<uint32_t>(w)) return c;
  switch (mode) {
    case kClamp:
      return c < 0 ? 0 : w - 1;
    case kRepeat: {
      const int32_t r = c % w;
      return r < 0 ? r + w : r;
    }
    case kMirror: {
      const int64_t p = int64_t{2} * w;
      int64_t m = c;
      if (static_cast<uint64_t>(static_cast<uint32_t>(c)) >= static_cast<uint64_t>(p)) {
        m = c % p;
        if (m < 0) m = -1 - m;
      }
      if (m >= w) m = p - m - 1;
      return static_cast<int32_t>(m);
    }
    default:
      return -1;
  }
}

uint32_t GBitmapShaderBase::bilinear(int32_t col, int32_t row, int32_t fx, int32_t fy) const {
  const int32_t col1 = col < m_bitmap.width - 1 ? col + 1 : col;
  const int32_t row1 = row < m_bitmap.height - 1 ? row + 1 : row;
  return blend4(sample(col, row), sample(col1, row), sample(col, row1), sample(col1, row1), fx, fy);
}

void GBitmapShaderBase::mapFloat(int x, int y, int i, int32_t& sx, int32_t& sy) const {
  GFloatPoint p = {static_cast<float>(x + i), static_cast<float>(y)};
  m_inverse.mapPoints(1, &p, &p, m_inverseType);
  sx = drawcore::truncateToInt32(double{p.x} * 65536.0);
  sy = drawcore::truncateToInt32(double{p.y} * 65536.0);
}

GClampBitmapShader::GClampBitmapShader() : GBitmapShaderBase(kClamp, kClamp, true) {}

void GClampBitmapShader::shadeRow(int y, int x, int count, uint32_t* out) {
  stepFixed(m_fixedInverse, m_fixedType, x, y, count, [&](int i, int64_t sx, int64_t sy) {
    const int32_t col = tile(drawcore::saturateToInt32(sx >> 16), m_bitmap.width, kClamp);
    const int32_t row = tile(drawcore::saturateToInt32(sy >> 16), m_bitmap.height, kClamp);
    out[i] = m_alphaHi << 24 | (pixel32(col, row) & 0xFFFFFF);
  });
}

GRepeatBitmapShader::GRepeatBitmapShader() : GBitmapShaderBase(kRepeat, kRepeat, true) {}

void GRepeatBitmapShader::shadeRow(int y, int x, int count, uint32_t* out) {
  stepWrapped(m_fixedInverse, m_fixedType, x, y, count, m_bitmap.width, m_bitmap.height,
              [&](int i, int32_t col, int32_t row) {
                const uint32_t c = pixel32(col, row);
                out[i] = scaleAlpha(c, m_useAlpha ? c >> 24 : 255);
              });
}

GFilteredBitmapShader::GFilteredBitmapShader(int tileX, int tileY) : GBitmapShaderBase(tileX, tileY, true) {}

void GFilteredBitmapShader::shadeRow(int y, int x, int count, uint32_t* out) {
  stepFixed(m_fixedInverse, m_fixedType, x, y, count, [&](int i, int64_t sx, int64_t sy) {
    const int32_t col = tile(drawcore::saturateToInt32(sx >> 16), m_bitmap.width, m_tileX);
    const int32_t row = tile(drawcore::saturateToInt32(sy >> 16), m_bitmap.height, m_tileY);
    if (col < 0 || row < 0) {
      out[i] = 0;
      return;
    }
    const uint32_t c = bilinear(col, row, static_cast<int32_t>(sx >> 14 & 3), static_cast<int32_t>(sy >> 14 & 3));
    out[i] = m_useAlpha ? scaleAlpha(c, c >> 24) : (m_alphaHi << 24 | (c & 0xFFFFFF));
  });
}

GBitmapShader::GBitmapShader(int tileX, int tileY) : GBitmapShaderBase(tileX, tileY, false) {}

void GBitmapShader::shadeRow(int y, int x, int count, uint32_t* out) {
  shadeMapped(
      y, x, count, out, [&](int32_t col, int32_t row) { return pixel32(col, row); },
      [&](uint32_t c) { return scaleAlpha(c, m_useAlpha ? c >> 24 : 255); });
}

namespace {

// The alpha rule of the indexed shaders: the entry's (or the filtered) alpha with the bitmap's
// alpha in use, scaled by a translucent ink; otherwise the ink's alpha.
inline uint32_t indexedAlpha(uint32_t c, bool useAlpha, int alphaScale, uint32_t alphaHi) {
  if (!useAlpha) return alphaHi << 24 | (c & 0xFFFFFF);
  uint32_t alpha = c >> 24;
  if (alphaScale < 256) alpha = (static_cast<uint32_t>(alphaScale) * alpha) >> 8;
  return alpha << 24 | (c & 0xFFFFFF);
}

}  // namespace

GClampIndexedShader::GClampIndexedShader() : GBitmapShaderBase(kClamp, kClamp, true) {}

void GClampIndexedShader::shadeRow(int y, int x, int count, uint32_t* out) {
  stepFixed(m_fixedInverse, m_fixedType, x, y, count, [&](int i, int64_t sx, int64_t sy) {
    const int32_t col = tile(drawcore::saturateToInt32(sx >> 16), m_bitmap.width, kClamp);
    const int32_t row = tile(drawcore::saturateToInt32(sy >> 16), m_bitmap.height, kClamp);
    out[i] = indexedAlpha(indexed(col, row), m_useAlpha, m_alphaScale, m_alphaHi);
  });
}

GRepeatIndexedShader::GRepeatIndexedShader() : GBitmapShaderBase(kRepeat, kRepeat, true) {}

void GRepeatIndexedShader::shadeRow(int y, int x, int count, uint32_t* out) {
  stepWrapped(m_fixedInverse, m_fixedType, x, y, count, m_bitmap.width, m_bitmap.height,
              [&](int i, int32_t col, int32_t row) {
                out[i] = indexedAlpha(indexed(col, row), m_useAlpha, m_alphaScale, m_alphaHi);
              });
}

GIndexedShader::GIndexedShader(int tileX, int tileY) : GBitmapShaderBase(tileX, tileY, false) {}

void GIndexedShader::shadeRow(int y, int x, int count, uint32_t* out) {
  shadeMapped(
      y, x, count, out, [&](int32_t col, int32_t row) { return indexed(col, row); },
      [&](uint32_t c) { return indexedAlpha(c, m_useAlpha, m_alphaScale, m_alphaHi); });
}

namespace drawcore {

GIShader* makeBitmapShader(const GPixelBlock& bitmap, const GInk& ink, const GFloatMatrix& matrix, int tileX,
                           int tileY) {
  if (tileX < 0 || tileX > 3 || tileY < 0 || tileY > 3) return nullptr;
  if (!bitmap.pixels || bitmap.width <= 0 || bitmap.height <= 0) return nullptr;
  const bool direct = bitmap.bitsPerPixel == 32;
  const bool indexed = bitmap.bitsPerPixel == 8 && bitmap.kind == GPixelBlock::kIndexed && bitmap.colorTable;
  if (!direct && !indexed) return nullptr;
  if (bitmap.rowBytes < int64_t{bitmap.width} * (direct ? 4 : 1)) return nullptr;
  const bool perspective = (matrix.getType() & GFloatMatrix::kPerspective) != 0;
  const bool filter = (ink.flags() & GInk::kFilterBitmap) != 0;
  const bool useAlpha = (ink.flags() & GInk::kUseBitmapAlpha) != 0;
  GBitmapShaderBase* shader = nullptr;
  if (direct) {
    if (!perspective && !useAlpha && !filter && tileX == 0 && tileY == 0)
      shader = new (std::nothrow) GClampBitmapShader();
    else if (!perspective && !useAlpha && !filter && tileX == 1 && tileY == 1)
      shader = new (std::nothrow) GRepeatBitmapShader();
    else if (!perspective && !useAlpha && filter)
      shader = new (std::nothrow) GFilteredBitmapShader(tileX, tileY);
    // The general class, also when a specialised one could not be allocated.
    if (!shader) shader = new (std::nothrow) GBitmapShader(tileX, tileY);
  } else {
    if (!perspective && !filter && tileX == 0 && tileY == 0)
      shader = new (std::nothrow) GClampIndexedShader();
    else if (!perspective && !filter && tileX == 1 && tileY == 1)
      shader = new (std::nothrow) GRepeatIndexedShader();
    if (!shader) shader = new (std::nothrow) GIndexedShader(tileX, tileY);
  }
  if (shader) shader->setBitmap(bitmap);
  return shader;
}

}  // namespace drawcore
