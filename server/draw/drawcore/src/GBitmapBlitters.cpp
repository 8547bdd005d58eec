// Bitmap blitters of 32- and 16-bit devices, nearest, bilinear and perspective, and their factory.
#include "drawcore/GBitmapBlitters.h"

#include <cmath>
#include <new>

#include "PixelMath.h"
#include "drawcore/GBitmapShader.h"
#include "drawcore/GColorBlitters.h"
#include "drawcore/GInk.h"
#include "drawcore/GPaletteBlitters.h"
#include "drawcore/GSpriteBlitters.h"

using drawcore::blendChannel;
using drawcore::byteWeight;

namespace drawcore {

const uint8_t bilinearWeights[16][4] = {
    {16, 0, 0, 0}, {12, 4, 0, 0}, {8, 8, 0, 0}, {4, 12, 0, 0}, {12, 0, 4, 0}, {9, 3, 3, 1}, {6, 6, 2, 2}, {3, 9, 1, 3},
    {8, 0, 8, 0},  {6, 2, 6, 2},  {4, 4, 4, 4}, {2, 6, 2, 6},  {4, 0, 12, 0}, {3, 1, 9, 3}, {2, 2, 6, 6}, {1, 3, 3, 9}};

}  // namespace drawcore

namespace {

// A source sample: colour bytes and alpha, 0..255 each.
struct Sample {
  int a, r, g, b;
};

Sample unpack(uint32_t p) {
  return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
          static_cast<int>(p & 0xFF)};
}

// Reads the source at column c, row r with the bilinear fractions fx, fy (0..3); false when the
// column or row lies outside it.
bool sampleCell(const GPixelBlock& src, int64_t c, int64_t r, int fx, int fy, bool filter, Sample& out) {
  if (static_cast<uint64_t>(c) >= static_cast<uint64_t>(src.width) ||
      static_cast<uint64_t>(r) >= static_cast<uint64_t>(src.height))
    return false;
  const auto pixel = [&](int64_t col, int64_t row) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src.pixels) + row * src.rowBytes)[col];
  };
  if (!filter) {
    out = unpack(pixel(c, r));
    return true;
  }
  const int64_t c1 = c + 1 < src.width ? c + 1 : c, r1 = r + 1 < src.height ? r + 1 : r;
  const uint8_t* w = drawcore::bilinearWeights[fy * 4 + fx];
  const Sample s[4] = {unpack(pixel(c, r)), unpack(pixel(c1, r)), unpack(pixel(c, r1)), unpack(pixel(c1, r1))};
  out = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    out.a += w[i] * s[i].a;
    out.r += w[i] * s[i].r;
    out.g += w[i] * s[i].g;
    out.b += w[i] * s[i].b;
  }
  out = {out.a >> 4, out.r >> 4, out.g >> 4, out.b >> 4};
  return true;
}

// The same at 16.16 position (sx, sy).
bool sampleAt(const GPixelBlock& src, int64_t sx, int64_t sy, bool filter, Sample& out) {
  return sampleCell(src, sx >> 16, sy >> 16, static_cast<int>((sx >> 14) & 3), static_cast<int>((sy >> 14) & 3), filter,
                    out);
}

int alphaWeight(int h, const Sample& s) { return (byteWeight(s.a) * h) >> 8; }

// Colour bytes of d moved toward the sample by k; `alpha` is the alpha byte written.
uint32_t blend32(uint32_t d, const Sample& s, int k, uint32_t alpha) {
  return alpha << 24 | static_cast<uint32_t>(blendChannel((d >> 16) & 0xFF, s.r, k) & 0xFF) << 16 |
         static_cast<uint32_t>(blendChannel((d >> 8) & 0xFF, s.g, k) & 0xFF) << 8 |
         static_cast<uint32_t>(blendChannel(d & 0xFF, s.b, k) & 0xFF);
}

// The sample reduced to five bits a channel, stored at k = 256, else the 5-bit fields moved by k.
uint16_t write16(uint16_t d, const Sample& s, int k) {
  const int r = s.r >> 3, g = s.g >> 3, b = s.b >> 3;
  if (k == 256) return static_cast<uint16_t>(0x8000 | r << 10 | g << 5 | b);
  return static_cast<uint16_t>(0x8000 | (blendChannel((d >> 10) & 0x1F, r, k) & 0x1F) << 10 |
                               (blendChannel((d >> 5) & 0x1F, g, k) & 0x1F) << 5 |
                               (blendChannel(d & 0x1F, b, k) & 0x1F));
}

// The 16.16 source position of device point (x, y) (plus `offset` in both axes), negative
// coordinates set to 0, and the per-pixel steps.
struct Stepper {
  Stepper(const GFixedMatrix& m, int type, int x, int y, int32_t offset) {
    const GFixedPoint p{x * 65536 + offset, y * 65536 + offset};
    GFixedPoint q;
    m.mapPoints(1, &p, &q, type);
    sx = q.x < 0 ? 0 : q.x;
    sy = q.y < 0 ? 0 : q.y;
    dx = m.values[GFixedMatrix::kScaleX];
    dy = m.values[GFixedMatrix::kSkewY];
  }
  void step() { sx += dx, sy += dy; }
  int64_t sx, sy, dx, dy;
};

// The source sample of device point (x, y) through the float inverse: the mapped coordinates
// truncated toward zero, the bilinear fractions from their 16.16 form.
bool samplePerspective(const GPixelBlock& src, const GFloatMatrix& m, int type, float x, float y, bool filter,
                       Sample& out) {
  GFloatPoint p{x, y};
  m.mapPoints(1, &p, &p, type);
  if (!(std::fabs(p.x) < 1e9f && std::fabs(p.y) < 1e9f)) return false;
  const int fx = static_cast<int>((static_cast<int64_t>(double(p.x) * 65536.0) >> 14) & 3);
  const int fy = static_cast<int>((static_cast<int64_t>(double(p.y) * 65536.0) >> 14) & 3);
  return sampleCell(src, static_cast<int64_t>(p.x), static_cast<int64_t>(p.y), fx, fy, filter, out);
}

}  // namespace

GBitmapBlitter::GBitmapBlitter(const GPixelBlock& device, const GPixelBlock& source, const GFloatMatrix& inverse,
                               const GInk& ink)
    : GSpanBlitterBase(device, false),
      m_source(source),
      m_inverse(inverse),
      m_floatType(inverse.getType()),
      m_alpha(byteWeight(ink.color().alpha >> 8)),
      m_useAlpha(ink.flags() & GInk::kUseBitmapAlpha),
      m_filter(ink.flags() & GInk::kFilterBitmap) {
  inverse.toFixedMatrix(m_fixedInverse);
  m_fixedType = m_fixedInverse.getType();
}

void GNearestBitmapBlitter32::blitRow(int y, int x, int count) {
  uint32_t* d = reinterpret_cast<uint32_t*>(rowAddress(y)) + x;
  Stepper s(m_fixedInverse, m_fixedType, x, y, 0);
  for (int i = 0; i < count; ++i, s.step()) {
    Sample v;
    if (!sampleAt(m_source, s.sx, s.sy, false, v)) continue;
    d[i] = m_alpha == 256 ? static_cast<uint32_t>(v.a) << 24 | static_cast<uint32_t>(v.r) << 16 |
                                static_cast<uint32_t>(v.g) << 8 | static_cast<uint32_t>(v.b)
                          : blend32(d[i], v, m_alpha, 0xFF);
  }
}

void GNearestAlphaBitmapBlitter32::blitRow(int y, int x, int count) {
  uint32_t* d = reinterpret_cast<uint32_t*>(rowAddress(y)) + x;
  Stepper s(m_fixedInverse, m_fixedType, x, y, 0);
  for (int i = 0; i < count; ++i, s.step()) {
    Sample v;
    if (sampleAt(m_source, s.sx, s.sy, false, v)) d[i] = blend32(d[i], v, alphaWeight(m_alpha, v), 0xFF);
  }
}

void GFilteredBitmapBlitter32::blitRow(int y, int x, int count) {
  uint32_t* d = reinterpret_cast<uint32_t*>(rowAddress(y)) + x;
  Stepper s(m_fixedInverse, m_fixedType, x, y, 0);
  for (int i = 0; i < count; ++i, s.step()) {
    Sample v;
    // The device's alpha byte is kept.
    if (sampleAt(m_source, s.sx, s.sy, true, v)) d[i] = blend32(d[i], v, m_alpha, d[i] >> 24);
  }
}

void GFilteredAlphaBitmapBlitter32::blitRow(int y, int x, int count) {
  uint32_t* d = reinterpret_cast<uint32_t*>(rowAddress(y)) + x;
  Stepper s(m_fixedInverse, m_fixedType, x, y, 0);
  for (int i = 0; i < count; ++i, s.step()) {
    Sample v;
    if (sampleAt(m_source, s.sx, s.sy, true, v)) d[i] = blend32(d[i], v, alphaWeight(m_alpha, v), d[i] >> 24);
  }
}

void GPerspectiveBitmapBlitter32::blitRow(int y, int x, int count) {
  uint32_t* d = reinterpret_cast<uint32_t*>(rowAddress(y)) + x;
  for (int i = 0; i < count; ++i) {
    Sample v;
    if (!samplePerspective(m_source, m_inverse, m_floatType, static_cast<float>(x + i), static_cast<float>(y), m_filter,
                           v))
      continue;
    const int k = m_useAlpha ? alphaWeight(m_alpha, v) : m_alpha;
    d[i] = blend32(d[i], v, k, 0xFF);
  }
}

void GNearestBitmapBlitter16::blitRow(int y, int x, int count) {
  uint16_t* d = reinterpret_cast<uint16_t*>(rowAddress(y)) + x;
  // Sampled at pixel centres.
  Stepper s(m_fixedInverse, m_fixedType, x, y, 0x8000);
  for (int i = 0; i < count; ++i, s.step()) {
    Sample v;
    if (sampleAt(m_source, s.sx, s.sy, false, v))
      d[i] = write16(d[i], v, m_useAlpha ? alphaWeight(m_alpha, v) : m_alpha);
  }
}

void GFilteredBitmapBlitter16::blitRow(int y, int x, int count) {
  uint16_t* d = reinterpret_cast<uint16_t*>(rowAddress(y)) + x;
  Stepper s(m_fixedInverse, m_fixedType, x, y, 0);
  for (int i = 0; i < count; ++i, s.step()) {
    Sample v;
    if (sampleAt(m_source, s.sx, s.sy, true, v))
      d[i] = write16(d[i], v, m_useAlpha ? alphaWeight(m_alpha, v) : m_alpha);
  }
}

void GPerspectiveBitmapBlitter16::blitRow(int y, int x, int count) {
  uint16_t* d = reinterpret_cast<uint16_t*>(rowAddress(y)) + x;
  for (int i = 0; i < count; ++i) {
    Sample v;
    if (!samplePerspective(m_source, m_inverse, m_floatType, static_cast<float>(x + i), static_cast<float>(y), m_filter,
                           v))
      continue;
    d[i] = write16(d[i], v, m_useAlpha ? alphaWeight(m_alpha, v) : m_alpha);
  }
}

GBlendBitmapBlitter::GBlendBitmapBlitter(const GPixelBlock& device, const GPixelBlock& source,
                                         const GFloatMatrix& inverse, const GInk& ink)
    : GBitmapBlitter(device, source, inverse, ink), m_blendMode(VemRef<GIBlendMode>::share(ink.blendMode())) {
  m_blendMode->setOpaqueSource(!m_useAlpha);
}

void GBlendBitmapBlitter::blitRow(int y, int x, int count) {
  uint8_t* row = rowAddress(y);
  for (int i = 0; i < count; ++i) {
    const GFixedPoint p{(x + i) * 65536, y * 65536};
    GFixedPoint q;
    m_fixedInverse.mapPoints(1, &p, &q, m_fixedType);
    Sample v;
    if (!sampleAt(m_source, q.x, q.y, false, v)) continue;
    const uint32_t color = static_cast<uint32_t>(m_useAlpha ? v.a : 255) << 24 | static_cast<uint32_t>(v.r) << 16 |
                           static_cast<uint32_t>(v.g) << 8 | static_cast<uint32_t>(v.b);
    if (m_device.bitsPerPixel == 32)
      m_blendMode->blendRow32(1, &color, reinterpret_cast<uint32_t*>(row) + x + i, nullptr);
    else
      m_blendMode->blendRow16(1, &color, reinterpret_cast<uint16_t*>(row) + x + i, nullptr);
  }
}

namespace drawcore {

namespace {

// Half away from zero, saturated to the int range.
int roundToInt(float v) {
  const double r = v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5);
  if (!(r == r)) return 0;
  return static_cast<int>(std::fmax(std::fmin(r, 2147483647.0), -2147483648.0));
}

}  // namespace

GISpanBlitter* createBitmapBlitter(const GPixelBlock& device, bool antiAlias, const GPixelBlock& bitmap,
                                   const GInk& ink, const GFloatMatrix& matrix) {
  if (matrix.getType() < GFloatMatrix::kScale) {
    const GColor16 color = ink.color();
    return createSpriteBlitter(&device, &bitmap, roundToInt(matrix.transX), roundToInt(matrix.transY), &color,
                               ink.flags() & GInk::kUseBitmapAlpha, ink.blendMode());
  }
  if (device.bitsPerPixel == 8) return createPaletteSpanBlitter(device, ink, nullptr, matrix, antiAlias, &bitmap);
  if (bitmap.bitsPerPixel == 8 && bitmap.kind == GPixelBlock::kIndexed) {
    const VemRef<GIShader> shader(
        makeBitmapShader(bitmap, ink, matrix, GBitmapShaderBase::kClamp, GBitmapShaderBase::kClamp));
    if (!shader) return nullptr;
    shader->setContext(ink, matrix);
    return createShaderBlitter(device, ink, shader.get(), antiAlias);
  }
  // Other depths would be read as 32-bit pixels past their rows: they get no blitter.
  if (bitmap.bitsPerPixel != 32 || !bitmap.pixels || bitmap.rowBytes < bitmap.width * 4) return nullptr;
  GFloatMatrix inverse;
  if (!matrix.invert(inverse)) return nullptr;
  const bool wide = device.bitsPerPixel == 32;
  if (!wide && device.bitsPerPixel != 16) return nullptr;
  if (ink.blendMode()) {
    if (wide) return new (std::nothrow) GBlendBitmapBlitter32(device, bitmap, inverse, ink);
    return new (std::nothrow) GBlendBitmapBlitter16(device, bitmap, inverse, ink);
  }
  const bool perspective = inverse.getType() & GFloatMatrix::kPerspective;
  const bool useAlpha = ink.flags() & GInk::kUseBitmapAlpha, filter = ink.flags() & GInk::kFilterBitmap;
  if (wide) {
    if (perspective) return new (std::nothrow) GPerspectiveBitmapBlitter32(device, bitmap, inverse, ink);
    if (useAlpha) {
      if (filter) return new (std::nothrow) GFilteredAlphaBitmapBlitter32(device, bitmap, inverse, ink);
      return new (std::nothrow) GNearestAlphaBitmapBlitter32(device, bitmap, inverse, ink);
    }
    if (filter) return new (std::nothrow) GFilteredBitmapBlitter32(device, bitmap, inverse, ink);
    return new (std::nothrow) GNearestBitmapBlitter32(device, bitmap, inverse, ink);
  }
  if (perspective) return new (std::nothrow) GPerspectiveBitmapBlitter16(device, bitmap, inverse, ink);
  if (filter) return new (std::nothrow) GFilteredBitmapBlitter16(device, bitmap, inverse, ink);
  return new (std::nothrow) GNearestBitmapBlitter16(device, bitmap, inverse, ink);
}

}  // namespace drawcore
