// Opaque, translucent and blend-mode fills of 32- and 16-bit devices, the shader span blitter,
// and the choosers that make them for an ink.
#include "drawcore/GColorBlitters.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "PixelMath.h"
#include "drawcore/GFloatMatrix.h"
#include "drawcore/GInk.h"
#include "drawcore/GPaletteBlitters.h"

using drawcore::blendChannel;
using drawcore::byteWeight;
using drawcore::kOpaqueAlpha;

namespace {

// No shader is drawn through it: palette colour blitters take the matrix only for shaders.
GFloatMatrix identityMatrix() {
  GFloatMatrix m;
  m.setIdentity();
  return m;
}

uint32_t pixel32(const GColor16& c) {
  return 0xFF000000u | uint32_t{static_cast<uint8_t>(c.red >> 8)} << 16 |
         uint32_t{static_cast<uint8_t>(c.green >> 8)} << 8 | (c.blue >> 8);
}

uint16_t pixel16(const GColor16& c) {
  return static_cast<uint16_t>(0x8000 | (c.red >> 11) << 10 | (c.green >> 11) << 5 | c.blue >> 11);
}

uint32_t colorWord(const GColor16& c) {
  return uint32_t{static_cast<uint8_t>(c.alpha >> 8)} << 24 | (pixel32(c) & 0xFFFFFF);
}

// The ink fits a plain (not blend-mode, not shader, aliased) fill of this depth and opacity.
bool plainFillFits(const GPixelBlock& device, const GInk& ink, bool antiAlias, int bits, bool opaque) {
  return device.bitsPerPixel == bits && (ink.color().alpha == kOpaqueAlpha) == opaque && !ink.blendMode() &&
         !ink.shader() && !antiAlias;
}

void fill16(uint16_t* p, int count, uint16_t pixel) {
  if (count <= 0) return;
  if (reinterpret_cast<uintptr_t>(p) & 2) {
    *p++ = pixel;
    --count;
  }
  const uint32_t pair = pixel * 0x10001u;
  for (; count >= 2; count -= 2, p += 2) std::memcpy(p, &pair, 4);
  if (count) *p = pixel;
}

}  // namespace

GOpaqueFillBlitter32::GOpaqueFillBlitter32(const GPixelBlock& device, const GInk& ink)
    : GSpanBlitterBase(device, false), m_pixel(pixel32(ink.color())) {}

void GOpaqueFillBlitter32::blitRow(int y, int x, int count) {
  if (count > 0) std::fill_n(reinterpret_cast<uint32_t*>(rowAddress(y)) + x, count, m_pixel);
}

void GOpaqueFillBlitter32::blitRect(int y, int x, int width, int height) {
  if (width <= 0) return;
  uint8_t* row = rowAddress(y);
  for (int i = 0; i < height; ++i, row += m_device.rowBytes) {
    std::fill_n(reinterpret_cast<uint32_t*>(row) + x, width, m_pixel);
  }
}

const GPixelBlock* GOpaqueFillBlitter32::getSolidColor(uint32_t* pixelOut) {
  *pixelOut = m_pixel;
  return &m_device;
}

bool GOpaqueFillBlitter32::retarget(const GPixelBlock& device, const GInk& ink, bool antiAlias) {
  if (!plainFillFits(device, ink, antiAlias, 32, true)) return false;
  m_device = device;
  m_pixel = pixel32(ink.color());
  return true;
}

GOpaqueFillBlitter16::GOpaqueFillBlitter16(const GPixelBlock& device, const GInk& ink)
    : GSpanBlitterBase(device, false), m_pixel(pixel16(ink.color())) {}

void GOpaqueFillBlitter16::blitRow(int y, int x, int count) {
  fill16(reinterpret_cast<uint16_t*>(rowAddress(y)) + x, count, m_pixel);
}

void GOpaqueFillBlitter16::blitRect(int y, int x, int width, int height) {
  uint8_t* row = rowAddress(y);
  for (int i = 0; i < height; ++i, row += m_device.rowBytes)
    fill16(reinterpret_cast<uint16_t*>(row) + x, width, m_pixel);
}

const GPixelBlock* GOpaqueFillBlitter16::getSolidColor(uint32_t* pixelOut) {
  *pixelOut = m_pixel;
  return &m_device;
}

bool GOpaqueFillBlitter16::retarget(const GPixelBlock& device, const GInk& ink, bool antiAlias) {
  if (!plainFillFits(device, ink, antiAlias, 16, true)) return false;
  m_device = device;
  m_pixel = pixel16(ink.color());
  return true;
}

GTranslucentFillBlitter32::GTranslucentFillBlitter32(const GPixelBlock& device, const GInk& ink)
    : GSpanBlitterBase(device, false), m_color(ink.color()) {}

void GTranslucentFillBlitter32::blitRow(int y, int x, int count) {
  if (count <= 0) return;
  uint32_t* p = reinterpret_cast<uint32_t*>(rowAddress(y)) + x;
  const int a = byteWeight(m_color.alpha >> 8);
  const int r = m_color.red >> 8, g = m_color.green >> 8, b = m_color.blue >> 8;
  // Fills often cross runs of one background colour: blend each distinct value once.
  uint32_t before = ~p[0];
  uint32_t after = 0;
  for (int i = 0; i < count; ++i) {
    const uint32_t d = p[i];
    if (d != before) {
      before = d;
      after = 0xFF000000u | uint32_t(blendChannel(d >> 16 & 0xFF, r, a)) << 16 |
              uint32_t(blendChannel(d >> 8 & 0xFF, g, a)) << 8 | uint32_t(blendChannel(d & 0xFF, b, a));
    }
    p[i] = after;
  }
}

bool GTranslucentFillBlitter32::retarget(const GPixelBlock& device, const GInk& ink, bool antiAlias) {
  if (!plainFillFits(device, ink, antiAlias, 32, false)) return false;
  m_device = device;
  m_color = ink.color();
  return true;
}

GTranslucentFillBlitter16::GTranslucentFillBlitter16(const GPixelBlock& device, const GInk& ink)
    : GSpanBlitterBase(device, false), m_color(ink.color()) {}

void GTranslucentFillBlitter16::blitRow(int y, int x, int count) {
  if (count <= 0) return;
  uint16_t* p = reinterpret_cast<uint16_t*>(rowAddress(y)) + x;
  const int a = byteWeight(m_color.alpha >> 8);
  const int r = m_color.red >> 11, g = m_color.green >> 11, b = m_color.blue >> 11;
  uint16_t before = static_cast<uint16_t>(~p[0]);
  uint16_t after = 0;
  for (int i = 0; i < count; ++i) {
    const uint16_t d = p[i];
    if (d != before) {
      before = d;
      after = static_cast<uint16_t>(0x8000 | blendChannel(d >> 10 & 31, r, a) << 10 |
                                    blendChannel(d >> 5 & 31, g, a) << 5 | blendChannel(d & 31, b, a));
    }
    p[i] = after;
  }
}

bool GTranslucentFillBlitter16::retarget(const GPixelBlock& device, const GInk& ink, bool antiAlias) {
  if (!plainFillFits(device, ink, antiAlias, 16, false)) return false;
  m_device = device;
  m_color = ink.color();
  return true;
}

GBlendFillBlitter32::GBlendFillBlitter32(const GPixelBlock& device, const GInk& ink)
    : GSpanBlitterBase(device, false), m_blendMode(VemRef<GIBlendMode>::share(ink.blendMode())) {
  std::fill_n(m_colors, kChunk, colorWord(ink.color()));
  m_blendMode->setOpaqueSource(ink.color().alpha == kOpaqueAlpha);
}

void GBlendFillBlitter32::blitRow(int y, int x, int count) {
  uint32_t* p = reinterpret_cast<uint32_t*>(rowAddress(y)) + x;
  for (int n; count > 0; count -= n, p += n) {
    n = std::min(count, kChunk);
    m_blendMode->blendRow32(n, m_colors, p, nullptr);
  }
}

GBlendFillBlitter16::GBlendFillBlitter16(const GPixelBlock& device, const GInk& ink)
    : GSpanBlitterBase(device, false), m_blendMode(VemRef<GIBlendMode>::share(ink.blendMode())) {
  std::fill_n(m_colors, kChunk, colorWord(ink.color()));
  m_blendMode->setOpaqueSource(ink.color().alpha == kOpaqueAlpha);
}

void GBlendFillBlitter16::blitRow(int y, int x, int count) {
  uint16_t* p = reinterpret_cast<uint16_t*>(rowAddress(y)) + x;
  for (int n; count > 0; count -= n, p += n) {
    n = std::min(count, kChunk);
    m_blendMode->blendRow16(n, m_colors, p, nullptr);
  }
}

GShaderSpanBlitter::GShaderSpanBlitter(const GPixelBlock& device, bool antiAlias, GIShader* shader,
                                       GIBlendMode* blendMode)
    : GSpanBlitterBase(device, antiAlias),
      m_shader(VemRef<GIShader>::share(shader)),
      m_blendMode(VemRef<GIBlendMode>::share(blendMode)) {}

void GShaderSpanBlitter::blitRow(int y, int x, int count) {
  uint8_t* row = rowAddress(y);
  const bool wide = m_device.bitsPerPixel == 32;
  for (int n; count > 0; count -= n, x += n) {
    n = std::min(count, kChunk);
    m_shader->shadeRow(y, x, n, m_colors);
    const uint8_t* coverage = coverageRow() ? coverageRow() + x : nullptr;
    if (wide)
      m_blendMode->blendRow32(n, m_colors, reinterpret_cast<uint32_t*>(row) + x, coverage);
    else
      m_blendMode->blendRow16(n, m_colors, reinterpret_cast<uint16_t*>(row) + x, coverage);
  }
}

namespace drawcore {

GISpanBlitter* createColorBlitter(const GPixelBlock& device, const GInk& ink) {
  if (device.bitsPerPixel == 8) return createPaletteSpanBlitter(device, ink, nullptr, identityMatrix(), false, nullptr);
  const bool opaque = ink.color().alpha == kOpaqueAlpha;
  if (device.bitsPerPixel == 32) {
    if (ink.blendMode()) return new (std::nothrow) GBlendFillBlitter32(device, ink);
    if (opaque) return new (std::nothrow) GOpaqueFillBlitter32(device, ink);
    return new (std::nothrow) GTranslucentFillBlitter32(device, ink);
  }
  if (device.bitsPerPixel == 16) {
    if (ink.blendMode()) return new (std::nothrow) GBlendFillBlitter16(device, ink);
    if (opaque) return new (std::nothrow) GOpaqueFillBlitter16(device, ink);
    return new (std::nothrow) GTranslucentFillBlitter16(device, ink);
  }
  return nullptr;
}

GISpanBlitter* createShaderBlitter(const GPixelBlock& device, const GInk& ink, GIShader* shader, bool antiAlias) {
  if (device.bitsPerPixel != 32 && device.bitsPerPixel != 16) return nullptr;
  GIBlendMode* mode = ink.blendMode();
  if (mode)
    mode->setOpaqueSource(shader->isOpaque());
  else
    mode = shader->isOpaque() ? sharedOpaqueSourceBlendMode() : sharedSourceOverBlendMode();
  return new (std::nothrow) GShaderSpanBlitter(device, antiAlias, shader, mode);
}

}  // namespace drawcore
