// Anti-aliasing colour blitters of 32- and 16-bit devices, and the effect-mask and glyph-mask
// blitters.
#include "drawcore/GCoverageBlitters.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "PixelMath.h"
#include "drawcore/GException.h"
#include "drawcore/GFloatMatrix.h"
#include "drawcore/GInk.h"
#include "drawcore/GPaletteBlitters.h"

using drawcore::blendToward16;
using drawcore::blendToward32;
using drawcore::byteWeight;
using drawcore::colorWordOf;
using drawcore::coverageUnion;
using drawcore::kOpaqueAlpha;

namespace {

// No shader is drawn through it: palette colour blitters take the matrix only for shaders.
GFloatMatrix identityMatrix() {
  GFloatMatrix m;
  m.setIdentity();
  return m;
}

bool coverageFits(const GPixelBlock& device, const GInk& ink, bool antiAlias, int bits, bool opaque) {
  return device.bitsPerPixel == bits && (ink.color().alpha == kOpaqueAlpha) == opaque && !ink.blendMode() &&
         !ink.shader() && antiAlias;
}

int alphaScale(uint32_t colorWord) { return byteWeight(static_cast<int>(colorWord >> 24)); }

}  // namespace

GOpaqueCoverageBlitter32::GOpaqueCoverageBlitter32(const GPixelBlock& device, const GInk& ink)
    : GSpanBlitterBase(device, true), m_color(colorWordOf(ink.color()) | 0xFF000000u) {}

void GOpaqueCoverageBlitter32::blitRow(int y, int x, int count) {
  uint32_t* p = reinterpret_cast<uint32_t*>(rowAddress(y)) + x;
  const uint8_t* coverage = coverageRow() + x;
  for (int i = 0; i < count; ++i) {
    const int cov = coverage[i];
    if (cov == 255)
      p[i] = m_color;
    else if (cov != 0)
      p[i] = blendToward32(p[i], m_color, byteWeight(cov));
  }
}

bool GOpaqueCoverageBlitter32::retarget(const GPixelBlock& device, const GInk& ink, bool antiAlias) {
  if (!coverageFits(device, ink, antiAlias, 32, true) || !takeDevice(device)) return false;
  m_color = colorWordOf(ink.color()) | 0xFF000000u;
  return true;
}

GTranslucentCoverageBlitter32::GTranslucentCoverageBlitter32(const GPixelBlock& device, const GInk& ink)
    : GSpanBlitterBase(device, true), m_colorWord(colorWordOf(ink.color())) {}

void GTranslucentCoverageBlitter32::blitRow(int y, int x, int count) {
  uint32_t* p = reinterpret_cast<uint32_t*>(rowAddress(y)) + x;
  const uint8_t* coverage = coverageRow() + x;
  const int a = alphaScale(m_colorWord);
  for (int i = 0; i < count; ++i)
    if (coverage[i] != 0) p[i] = blendToward32(p[i], m_colorWord, (a * byteWeight(coverage[i])) >> 8);
}

bool GTranslucentCoverageBlitter32::retarget(const GPixelBlock& device, const GInk& ink, bool antiAlias) {
  if (!coverageFits(device, ink, antiAlias, 32, false) || !takeDevice(device)) return false;
  m_colorWord = colorWordOf(ink.color());
  return true;
}

GOpaqueCoverageBlitter16::GOpaqueCoverageBlitter16(const GPixelBlock& device, const GInk& ink)
    : GSpanBlitterBase(device, true),
      m_colorWord(colorWordOf(ink.color())),
      m_pixel(drawcore::pixel16Of(m_colorWord)) {}

void GOpaqueCoverageBlitter16::blitRow(int y, int x, int count) {
  uint16_t* p = reinterpret_cast<uint16_t*>(rowAddress(y)) + x;
  const uint8_t* coverage = coverageRow() + x;
  for (int i = 0; i < count; ++i) {
    const int cov = coverage[i];
    if (cov == 255)
      p[i] = m_pixel;
    else if (cov != 0)
      p[i] = blendToward16(p[i], m_colorWord, byteWeight(cov));
  }
}

bool GOpaqueCoverageBlitter16::retarget(const GPixelBlock& device, const GInk& ink, bool antiAlias) {
  if (!coverageFits(device, ink, antiAlias, 16, true) || !takeDevice(device)) return false;
  m_colorWord = colorWordOf(ink.color());
  m_pixel = drawcore::pixel16Of(m_colorWord);
  return true;
}

GTranslucentCoverageBlitter16::GTranslucentCoverageBlitter16(const GPixelBlock& device, const GInk& ink)
    : GSpanBlitterBase(device, true), m_colorWord(colorWordOf(ink.color())) {}

void GTranslucentCoverageBlitter16::blitRow(int y, int x, int count) {
  uint16_t* p = reinterpret_cast<uint16_t*>(rowAddress(y)) + x;
  const uint8_t* coverage = coverageRow() + x;
  const int a = alphaScale(m_colorWord);
  for (int i = 0; i < count; ++i)
    if (coverage[i] != 0) p[i] = blendToward16(p[i], m_colorWord, (a * byteWeight(coverage[i])) >> 8);
}

bool GTranslucentCoverageBlitter16::retarget(const GPixelBlock& device, const GInk& ink, bool antiAlias) {
  if (!coverageFits(device, ink, antiAlias, 16, false) || !takeDevice(device)) return false;
  m_colorWord = colorWordOf(ink.color());
  return true;
}

GBlendCoverageBlitter::GBlendCoverageBlitter(const GPixelBlock& device, const GInk& ink)
    : GSpanBlitterBase(device, true), m_blendMode(VemRef<GIBlendMode>::share(ink.blendMode())) {
  std::fill_n(m_colors, kChunk, colorWordOf(ink.color()));
  m_blendMode->setOpaqueSource(ink.color().alpha == kOpaqueAlpha);
}

void GBlendCoverageBlitter::blitRow(int y, int x, int count) {
  uint8_t* row = rowAddress(y);
  const bool wide = m_device.bitsPerPixel == 32;
  for (int n; count > 0; count -= n, x += n) {
    n = std::min(count, kChunk);
    const uint8_t* coverage = coverageRow() + x;
    if (wide)
      m_blendMode->blendRow32(n, m_colors, reinterpret_cast<uint32_t*>(row) + x, coverage);
    else
      m_blendMode->blendRow16(n, m_colors, reinterpret_cast<uint16_t*>(row) + x, coverage);
  }
}

void GEffectMaskBlitter::blitRow(int y, int x, int count) {
  if (count <= 0) return;
  uint8_t* p = rowAddress(y) + x;
  if (coverageRow())
    std::memcpy(p, coverageRow() + x, static_cast<size_t>(count));
  else
    std::memset(p, 0xFF, static_cast<size_t>(count));
}

void ByteTextBlitter::blitMask(int x, int y, int width, int height, int maskRowBytes, const uint8_t* mask) {
  for (int r = 0; r < height; ++r) {
    uint8_t* p = rowAddress(y + r) + x;
    const uint8_t* m = mask + static_cast<int64_t>(r) * maskRowBytes;
    for (int i = 0; i < width; ++i) p[i] = coverageUnion(p[i], m[i]);
  }
}

void ByteTextBlitter::blitMaskInRect(int x, int y, int width, int height, int maskRowBytes, const uint8_t* mask,
                                     const GIntRect* clip) {
  const int left = std::max(x, clip->left), top = std::max(y, clip->top);
  const int w = std::min(x + width, clip->right) - left, h = std::min(y + height, clip->bottom) - top;
  if (w <= 0 || h <= 0) return;
  blitMask(left, top, w, h, maskRowBytes, mask + static_cast<int64_t>(top - y) * maskRowBytes + (left - x));
}

void ByteTextBlitter::blitMaskInRegion(int, int, int, int, int, const uint8_t*, GRegion*) {
  throw GTextException("no ByteTextBlitter for region-clipping");
}

GBitGlyphMaskBlitter::GBitGlyphMaskBlitter(const GPixelBlock& device) : GSpanBlitterBase(device, false) {}

void GBitGlyphMaskBlitter::blitRow(int y, int x, int count) {
  if (count <= 0) return;
  uint8_t* row = rowAddress(y);
  const int end = x + count;
  const int firstByte = x >> 3, lastByte = end >> 3;
  const uint8_t firstMask = static_cast<uint8_t>(0xFF >> (x & 7));
  const uint8_t lastMask = static_cast<uint8_t>(~(0xFF >> (end & 7)));
  if (firstByte == lastByte) {
    row[firstByte] |= firstMask & lastMask;
    return;
  }
  row[firstByte] |= firstMask;
  for (int b = firstByte + 1; b < lastByte; ++b) row[b] = 0xFF;
  // An end on a byte border leaves the byte after the span untouched.
  if (lastMask != 0) row[lastByte] |= lastMask;
}

GByteGlyphMaskBlitter::GByteGlyphMaskBlitter(const GPixelBlock& device, bool antiAlias, uint16_t inkAlpha)
    : GSpanBlitterBase(device, antiAlias), m_alpha(inkAlpha) {}

void GByteGlyphMaskBlitter::blitRow(int y, int x, int count) {
  uint8_t* p = rowAddress(y) + x;
  const int b = m_alpha >> 8, k = byteWeight(b);
  if (coverageRow()) {
    const uint8_t* coverage = coverageRow() + x;
    for (int i = 0; i < count; ++i) {
      const int e = (coverage[i] * k) >> 8;
      p[i] = static_cast<uint8_t>(p[i] + e - ((p[i] * byteWeight(e)) >> 8));
    }
  } else {
    for (int i = 0; i < count; ++i) p[i] = static_cast<uint8_t>(p[i] + b - ((p[i] * k) >> 8));
  }
}

namespace drawcore {

GISpanBlitter* createCoverageBlitter(const GPixelBlock& device, const GInk& ink) {
  if (device.bitsPerPixel == 8) return createPaletteSpanBlitter(device, ink, nullptr, identityMatrix(), true, nullptr);
  if (device.bitsPerPixel != 32 && device.bitsPerPixel != 16) return nullptr;
  if (ink.blendMode()) return new (std::nothrow) GBlendCoverageBlitter(device, ink);
  const bool opaque = ink.color().alpha == kOpaqueAlpha;
  if (device.bitsPerPixel == 32) {
    if (opaque) return new (std::nothrow) GOpaqueCoverageBlitter32(device, ink);
    return new (std::nothrow) GTranslucentCoverageBlitter32(device, ink);
  }
  if (opaque) return new (std::nothrow) GOpaqueCoverageBlitter16(device, ink);
  return new (std::nothrow) GTranslucentCoverageBlitter16(device, ink);
}

}  // namespace drawcore
