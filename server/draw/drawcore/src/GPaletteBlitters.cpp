// Span blitters of 8-bit palette devices and their factories.
#include "drawcore/GPaletteBlitters.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "PixelMath.h"
#include "drawcore/GBitmapShader.h"
#include "drawcore/GFloatMatrix.h"
#include "drawcore/GInk.h"

using drawcore::blendTowardIndex;
using drawcore::byteWeight;
using drawcore::colorWordOf;
using drawcore::kOpaqueAlpha;
using drawcore::kPaletteOpaqueAlpha;

namespace {

bool paletteFits(const GPixelBlock& device, const GInk& ink, bool antiAlias, bool opaque) {
  return device.bitsPerPixel == 8 && device.colorTable && (ink.color().alpha == kOpaqueAlpha) == opaque &&
         !ink.blendMode() && !ink.shader() && !antiAlias;
}

int alphaScale(uint32_t colorWord) { return byteWeight(static_cast<int>(colorWord >> 24)); }

}  // namespace

GPaletteFillBlitter8::GPaletteFillBlitter8(const GPixelBlock& device, const GInk& ink)
    : GSpanBlitterBase(device, false),
      m_index(m_device.colorTable->nearestIndex(ink.color())),
      m_word(m_index * 0x01010101u) {}

void GPaletteFillBlitter8::blitRow(int y, int x, int count) {
  uint8_t* p = rowAddress(y) + x;
  if (count <= 8) {
    for (int i = 0; i < count; ++i) p[i] = m_index;
    return;
  }
  // Bytes up to a 4-byte boundary, whole words, then the tail.
  while (reinterpret_cast<uintptr_t>(p) & 3) {
    *p++ = m_index;
    --count;
  }
  for (; count >= 4; count -= 4, p += 4) std::memcpy(p, &m_word, 4);
  while (count-- > 0) *p++ = m_index;
}

void GPaletteFillBlitter8::blitRect(int y, int x, int width, int height) {
  for (int i = 0; i < height; ++i) blitRow(y + i, x, width);
}

const GPixelBlock* GPaletteFillBlitter8::getSolidColor(uint32_t* pixelOut) {
  *pixelOut = m_index;
  return &m_device;
}

bool GPaletteFillBlitter8::retarget(const GPixelBlock& device, const GInk& ink, bool antiAlias) {
  if (!paletteFits(device, ink, antiAlias, true)) return false;
  m_device = device;
  m_index = m_device.colorTable->nearestIndex(ink.color());
  m_word = m_index * 0x01010101u;
  return true;
}

GPaletteCoverageBlitter8::GPaletteCoverageBlitter8(const GPixelBlock& device, const GInk& ink)
    : GSpanBlitterBase(device, true),
      m_colorWord(colorWordOf(ink.color())),
      m_index(m_device.colorTable->nearestIndex(m_colorWord)) {}

void GPaletteCoverageBlitter8::blitRow(int y, int x, int count) {
  uint8_t* p = rowAddress(y) + x;
  const uint8_t* coverage = coverageRow() + x;
  GColorTableData& table = *m_device.colorTable;
  for (int i = 0; i < count; ++i) {
    const int cov = coverage[i];
    if (cov == 255)
      p[i] = m_index;
    else if (cov != 0)
      p[i] = blendTowardIndex(table, p[i], m_colorWord, byteWeight(cov));
  }
}

GPaletteTranslucentBlitter8::GPaletteTranslucentBlitter8(const GPixelBlock& device, const GInk& ink)
    : GSpanBlitterBase(device, false), m_colorWord(colorWordOf(ink.color())) {}

void GPaletteTranslucentBlitter8::blitRow(int y, int x, int count) {
  uint8_t* p = rowAddress(y) + x;
  GColorTableData& table = *m_device.colorTable;
  const int a = alphaScale(m_colorWord);
  uint8_t previousIn = 0, previousOut = 0;
  for (int i = 0; i < count; ++i) {
    if (i == 0 || p[i] != previousIn) {
      previousIn = p[i];
      previousOut = blendTowardIndex(table, p[i], m_colorWord, a);
    }
    p[i] = previousOut;
  }
}

bool GPaletteTranslucentBlitter8::retarget(const GPixelBlock& device, const GInk& ink, bool antiAlias) {
  if (!paletteFits(device, ink, antiAlias, false)) return false;
  m_device = device;
  m_colorWord = colorWordOf(ink.color());
  return true;
}

GPaletteTranslucentCoverageBlitter8::GPaletteTranslucentCoverageBlitter8(const GPixelBlock& device, const GInk& ink)
    : GSpanBlitterBase(device, true), m_colorWord(colorWordOf(ink.color())) {}

void GPaletteTranslucentCoverageBlitter8::blitRow(int y, int x, int count) {
  uint8_t* p = rowAddress(y) + x;
  const uint8_t* coverage = coverageRow() + x;
  GColorTableData& table = *m_device.colorTable;
  const int a = alphaScale(m_colorWord);
  bool havePrevious = false;
  uint8_t previousIn = 0, previousCoverage = 0, previousOut = 0;
  for (int i = 0; i < count; ++i) {
    const uint8_t cov = coverage[i];
    if (cov == 0) continue;
    if (!havePrevious || cov != previousCoverage || p[i] != previousIn) {
      havePrevious = true;
      previousIn = p[i];
      previousCoverage = cov;
      previousOut = blendTowardIndex(table, p[i], m_colorWord, (a * byteWeight(cov)) >> 8);
    }
    p[i] = previousOut;
  }
}

GPaletteBlendFillBlitter8::GPaletteBlendFillBlitter8(const GPixelBlock& device, const GInk& ink, bool antiAlias)
    : GSpanBlitterBase(device, antiAlias), m_blendMode(VemRef<GIBlendMode>::share(ink.blendMode())) {
  std::fill_n(m_colors, kChunk, colorWordOf(ink.color()));
  m_blendMode->setContext(&ink);
}

void GPaletteBlendFillBlitter8::blitRow(int y, int x, int count) {
  uint8_t* row = rowAddress(y);
  for (int n; count > 0; count -= n, x += n) {
    n = std::min(count, kChunk);
    m_blendMode->blendRow8(n, m_colors, row + x, *m_device.colorTable, coverageRow() ? coverageRow() + x : nullptr);
  }
}

GPaletteShaderBlitterBase::GPaletteShaderBlitterBase(const GPixelBlock& device, bool antiAlias, GIShader* shader)
    : GSpanBlitterBase(device, antiAlias), m_shader(VemRef<GIShader>::share(shader)) {}

void GPaletteOpaqueShaderBlitter8::blitRow(int y, int x, int count) {
  uint8_t* row = rowAddress(y);
  GColorTableData& table = *m_device.colorTable;
  for (int n; count > 0; count -= n, x += n) {
    n = std::min(count, kChunk);
    m_shader->shadeRow(y, x, n, m_colors);
    uint8_t* p = row + x;
    const uint8_t* coverage = coverageRow() ? coverageRow() + x : nullptr;
    // Neighbouring pixels of one colour share one palette search.
    uint32_t previousColor = 0;
    uint8_t previousIndex = 0;
    const auto nearest = [&](int i) {
      if (i == 0 || m_colors[i] != previousColor) {
        previousColor = m_colors[i];
        previousIndex = table.nearestIndex(m_colors[i]);
      }
      return previousIndex;
    };
    for (int i = 0; i < n; ++i) {
      const int cov = coverage ? coverage[i] : 255;
      if (cov == 255)
        p[i] = nearest(i);
      else if (cov != 0)
        p[i] = blendTowardIndex(table, p[i], m_colors[i], byteWeight(cov));
    }
  }
}

void GPaletteShaderBlitter8::blitRow(int y, int x, int count) {
  uint8_t* row = rowAddress(y);
  GColorTableData& table = *m_device.colorTable;
  for (int n; count > 0; count -= n, x += n) {
    n = std::min(count, kChunk);
    m_shader->shadeRow(y, x, n, m_colors);
    uint8_t* p = row + x;
    const uint8_t* coverage = coverageRow() ? coverageRow() + x : nullptr;
    for (int i = 0; i < n; ++i) {
      int w = alphaScale(m_colors[i]);
      if (coverage) w = (w * byteWeight(coverage[i])) >> 8;
      if (w == 256)
        p[i] = table.nearestIndex(m_colors[i]);
      else if (w != 0)
        p[i] = blendTowardIndex(table, p[i], m_colors[i], w);
    }
  }
}

GPaletteBlendShaderBlitter8::GPaletteBlendShaderBlitter8(const GPixelBlock& device, const GInk& ink, bool antiAlias,
                                                         GIShader* shader)
    : GPaletteShaderBlitterBase(device, antiAlias, shader), m_blendMode(VemRef<GIBlendMode>::share(ink.blendMode())) {
  m_blendMode->setContext(&ink);
}

void GPaletteBlendShaderBlitter8::blitRow(int y, int x, int count) {
  uint8_t* row = rowAddress(y);
  for (int n; count > 0; count -= n, x += n) {
    n = std::min(count, kChunk);
    m_shader->shadeRow(y, x, n, m_colors);
    m_blendMode->blendRow8(n, m_colors, row + x, *m_device.colorTable, coverageRow() ? coverageRow() + x : nullptr);
  }
}

namespace drawcore {

GISpanBlitter* createPaletteShaderBlitter(const GPixelBlock& device, const GInk& ink, GIShader* shader,
                                          const GFloatMatrix& matrix, bool antiAlias) {
  if (device.bitsPerPixel != 8 || !device.colorTable) return nullptr;
  shader->setContext(ink, matrix);
  if (ink.blendMode()) return new (std::nothrow) GPaletteBlendShaderBlitter8(device, ink, antiAlias, shader);
  if (shader->isOpaque()) return new (std::nothrow) GPaletteOpaqueShaderBlitter8(device, antiAlias, shader);
  return new (std::nothrow) GPaletteShaderBlitter8(device, antiAlias, shader);
}

GISpanBlitter* createPaletteSpanBlitter(const GPixelBlock& device, const GInk& ink, GIShader* shader,
                                        const GFloatMatrix& matrix, bool antiAlias, const GPixelBlock* bitmap) {
  if (device.bitsPerPixel != 8 || !device.colorTable) return nullptr;
  if (bitmap) {
    const VemRef<GIShader> bitmapShader(
        makeBitmapShader(*bitmap, ink, matrix, GBitmapShaderBase::kClamp, GBitmapShaderBase::kClamp));
    if (!bitmapShader) return nullptr;
    return createPaletteShaderBlitter(device, ink, bitmapShader.get(), matrix, antiAlias);
  }
  if (!shader) shader = ink.shader();
  if (shader) return createPaletteShaderBlitter(device, ink, shader, matrix, antiAlias);
  if (ink.blendMode()) return new (std::nothrow) GPaletteBlendFillBlitter8(device, ink, antiAlias);
  if (ink.color().alpha < kPaletteOpaqueAlpha) {
    if (antiAlias) return new (std::nothrow) GPaletteTranslucentCoverageBlitter8(device, ink);
    return new (std::nothrow) GPaletteTranslucentBlitter8(device, ink);
  }
  if (antiAlias) return new (std::nothrow) GPaletteCoverageBlitter8(device, ink);
  return new (std::nothrow) GPaletteFillBlitter8(device, ink);
}

}  // namespace drawcore
