// Sprite blitters of 32-bit and indexed sources on 32-, 16- and 8-bit devices, their factories and
// drawSprite.
#include "drawcore/GSpriteBlitters.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "PixelMath.h"
#include "drawcore/GFloatMatrix.h"
#include "drawcore/GInk.h"
#include "drawcore/GPaletteBlitters.h"
#include "drawcore/GRegion.h"

using drawcore::blendChannel;
using drawcore::blendToward16;
using drawcore::blendToward32;
using drawcore::blendTowardIndex;
using drawcore::byteWeight;
using drawcore::pixel16Of;

namespace {

int alphaOf(uint32_t word) { return static_cast<int>(word >> 24); }

// All four bytes of d moved toward s by w.
uint32_t blendAll32(uint32_t d, uint32_t s, int w) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 24; shift += 8) {
    const int v = blendChannel(static_cast<int>((d >> shift) & 0xFF), static_cast<int>((s >> shift) & 0xFF), w);
    out |= static_cast<uint32_t>(v & 0xFF) << shift;
  }
  return out;
}

// The weight of an indexed fade: the ink's fade times the entry's alpha.
int entryWeight(int fade, uint32_t entry) { return (fade * byteWeight(alphaOf(entry))) >> 8; }

// The member for a 32-bit device or the one for a 16-bit device.
template <typename Wide, typename Narrow>
GISpanBlitter* byDepth(bool wide, const GPixelBlock& device, const GPixelBlock& source, int left, int top, int fade) {
  if (wide) return new (std::nothrow) Wide(device, source, left, top, fade);
  return new (std::nothrow) Narrow(device, source, left, top, fade);
}

bool isIndexed(const GPixelBlock& block) {
  return block.bitsPerPixel == 8 && block.kind == GPixelBlock::kIndexed && block.colorTable;
}

}  // namespace

GSpriteBlitter::GSpriteBlitter(const GPixelBlock& device, const GPixelBlock& source, int left, int top, int alpha)
    : GSpanBlitterBase(device, false), m_source(source), m_left(left), m_top(top), m_alpha(alpha) {}

void GSpriteCopyBlitter32::blitRow(int y, int x, int count) {
  uint32_t* d = reinterpret_cast<uint32_t*>(rowAddress(y)) + x;
  const uint32_t* s = source32(y, x);
  for (int i = 0; i < count; ++i) d[i] = s[i] | 0xFF000000u;
}

void GSpriteCopyBlitter16::blitRow(int y, int x, int count) {
  uint16_t* d = reinterpret_cast<uint16_t*>(rowAddress(y)) + x;
  const uint32_t* s = source32(y, x);
  for (int i = 0; i < count; ++i) d[i] = pixel16Of(s[i]);
}

void GSpriteSrcAlphaBlitter32::blitRow(int y, int x, int count) {
  uint32_t* d = reinterpret_cast<uint32_t*>(rowAddress(y)) + x;
  const uint32_t* s = source32(y, x);
  for (int i = 0; i < count; ++i) {
    const int a = alphaOf(s[i]);
    if (a == 255)
      d[i] = s[i];
    else if (a != 0)
      d[i] = blendToward32(d[i], s[i], byteWeight(a));
  }
}

void GSpriteSrcAlphaBlitter16::blitRow(int y, int x, int count) {
  uint16_t* d = reinterpret_cast<uint16_t*>(rowAddress(y)) + x;
  const uint32_t* s = source32(y, x);
  for (int i = 0; i < count; ++i) {
    const int a = alphaOf(s[i]);
    if (a == 255)
      d[i] = pixel16Of(s[i]);
    else if (a != 0)
      d[i] = blendToward16(d[i], s[i], byteWeight(a));
  }
}

void GSpriteFadeBlitter32::blitRow(int y, int x, int count) {
  uint32_t* d = reinterpret_cast<uint32_t*>(rowAddress(y)) + x;
  const uint32_t* s = source32(y, x);
  for (int i = 0; i < count; ++i) d[i] = blendToward32(d[i], s[i], m_alpha);
}

void GSpriteFadeBlitter16::blitRow(int y, int x, int count) {
  uint16_t* d = reinterpret_cast<uint16_t*>(rowAddress(y)) + x;
  const uint32_t* s = source32(y, x);
  for (int i = 0; i < count; ++i) d[i] = blendToward16(d[i], s[i], m_alpha);
}

void GSpriteSrcAlphaFadeBlitter32::blitRow(int y, int x, int count) {
  uint32_t* d = reinterpret_cast<uint32_t*>(rowAddress(y)) + x;
  const uint32_t* s = source32(y, x);
  for (int i = 0; i < count; ++i)
    if (alphaOf(s[i]) != 0) d[i] = blendToward32(d[i], s[i], entryWeight(m_alpha, s[i]));
}

void GSpriteSrcAlphaFadeBlitter16::blitRow(int y, int x, int count) {
  uint16_t* d = reinterpret_cast<uint16_t*>(rowAddress(y)) + x;
  const uint32_t* s = source32(y, x);
  for (int i = 0; i < count; ++i)
    if (alphaOf(s[i]) != 0) d[i] = blendToward16(d[i], s[i], entryWeight(m_alpha, s[i]));
}

void GIndexedSpriteCopyBlitter32::blitRow(int y, int x, int count) {
  uint32_t* d = reinterpret_cast<uint32_t*>(rowAddress(y)) + x;
  const uint8_t* s = sourceAt(y, x);
  for (int i = 0; i < count; ++i) d[i] = entry(s[i]);
}

void GIndexedSpriteCopyBlitter16::blitRow(int y, int x, int count) {
  uint16_t* d = reinterpret_cast<uint16_t*>(rowAddress(y)) + x;
  const uint8_t* s = sourceAt(y, x);
  uint16_t previous = 0;
  for (int i = 0; i < count; ++i) {
    if (i == 0 || s[i] != s[i - 1]) previous = pixel16Of(entry(s[i]));
    d[i] = previous;
  }
}

void GIndexedSpriteFadeBlitter32::blitRow(int y, int x, int count) {
  uint32_t* d = reinterpret_cast<uint32_t*>(rowAddress(y)) + x;
  const uint8_t* s = sourceAt(y, x);
  uint32_t lastIn = 0, lastOut = 0;
  for (int i = 0; i < count; ++i) {
    // A repeated source index over a repeated device value repeats the result.
    if (i == 0 || s[i] != s[i - 1] || d[i] != lastIn) {
      lastIn = d[i];
      const uint32_t e = entry(s[i]);
      lastOut = blendAll32(d[i], e, entryWeight(m_alpha, e));
    }
    d[i] = lastOut;
  }
}

void GIndexedSpriteFadeBlitter16::blitRow(int y, int x, int count) {
  uint16_t* d = reinterpret_cast<uint16_t*>(rowAddress(y)) + x;
  const uint8_t* s = sourceAt(y, x);
  uint16_t lastIn = 0, lastOut = 0;
  for (int i = 0; i < count; ++i) {
    if (i == 0 || s[i] != s[i - 1] || d[i] != lastIn) {
      lastIn = d[i];
      const uint32_t e = entry(s[i]);
      lastOut = blendToward16(d[i], e, entryWeight(m_alpha, e));
    }
    d[i] = lastOut;
  }
}

void GIndexedSpriteFadeBlitter8::blitRow(int y, int x, int count) {
  uint8_t* d = rowAddress(y) + x;
  const uint8_t* s = sourceAt(y, x);
  GColorTableData& table = *m_device.colorTable;
  uint8_t lastIn = 0, lastOut = 0;
  for (int i = 0; i < count; ++i) {
    if (i == 0 || s[i] != s[i - 1] || d[i] != lastIn) {
      lastIn = d[i];
      const uint32_t e = entry(s[i]);
      lastOut = blendTowardIndex(table, d[i], e, entryWeight(m_alpha, e));
    }
    d[i] = lastOut;
  }
}

void GIndexedSpriteRemapBlitter8::blitRow(int y, int x, int count) {
  uint8_t* d = rowAddress(y) + x;
  const uint8_t* s = sourceAt(y, x);
  GColorTableData& table = *m_device.colorTable;
  uint8_t last = 0;
  for (int i = 0; i < count; ++i) {
    if (i == 0 || s[i] != s[i - 1]) last = table.nearestIndex(entry(s[i]));
    d[i] = last;
  }
}

void GIndexedSpriteCopyBlitter8::blitRow(int y, int x, int count) {
  if (count > 0) std::memcpy(rowAddress(y) + x, sourceAt(y, x), static_cast<size_t>(count));
}

void GSpriteToPaletteBlitter8::blitRow(int y, int x, int count) {
  uint8_t* d = rowAddress(y) + x;
  const uint32_t* s = source32(y, x);
  GColorTableData& table = *m_device.colorTable;
  uint8_t last = 0;
  for (int i = 0; i < count; ++i) {
    if (i == 0 || (s[i] & 0xFFFFFF) != (s[i - 1] & 0xFFFFFF)) last = table.nearestIndex(s[i]);
    d[i] = last;
  }
}

void GSpriteToPaletteFadeBlitter8::blitRow(int y, int x, int count) {
  uint8_t* d = rowAddress(y) + x;
  const uint32_t* s = source32(y, x);
  GColorTableData& table = *m_device.colorTable;
  uint8_t lastIn = 0, lastOut = 0;
  for (int i = 0; i < count; ++i) {
    if (i == 0 || (s[i] & 0xFFFFFF) != (s[i - 1] & 0xFFFFFF) || d[i] != lastIn) {
      lastIn = d[i];
      lastOut = blendTowardIndex(table, d[i], s[i], m_alpha);
    }
    d[i] = lastOut;
  }
}

GSpriteBlendBlitter::GSpriteBlendBlitter(const GPixelBlock& device, const GPixelBlock& source, int left, int top,
                                         int alpha, bool useSourceAlpha, GIBlendMode* blendMode)
    : GSpriteBlitter(device, source, left, top, alpha),
      m_useSourceAlpha(useSourceAlpha),
      m_blendMode(VemRef<GIBlendMode>::share(blendMode)) {
  m_blendMode->setOpaqueSource(false);
}

void GSpriteBlendBlitter::blitRow(int y, int x, int count) {
  if (count <= 0) return;
  const uint32_t* s = source32(y, x);
  std::vector<uint32_t> colors(s, s + count);
  if (!m_useSourceAlpha) {
    // The ink's alpha high byte replaces the source alpha.
    const uint32_t alpha = m_alpha == 256 ? 255u : static_cast<uint32_t>(m_alpha > 128 ? m_alpha - 1 : m_alpha);
    for (uint32_t& c : colors) c = (c & 0xFFFFFF) | alpha << 24;
  } else if (m_alpha != 256) {
    for (uint32_t& c : colors) c = (c & 0xFFFFFF) | static_cast<uint32_t>((m_alpha * alphaOf(c)) >> 8) << 24;
  }
  if (m_device.bitsPerPixel == 32)
    m_blendMode->blendRow32(count, colors.data(), reinterpret_cast<uint32_t*>(rowAddress(y)) + x, nullptr);
  else
    m_blendMode->blendRow16(count, colors.data(), reinterpret_cast<uint16_t*>(rowAddress(y)) + x, nullptr);
}

GIndexedSpriteBlendBlitter::GIndexedSpriteBlendBlitter(const GPixelBlock& device, const GPixelBlock& source, int left,
                                                       int top, GIBlendMode* blendMode)
    : GSpriteBlitter(device, source, left, top, 256), m_blendMode(VemRef<GIBlendMode>::share(blendMode)) {}

void GIndexedSpriteBlendBlitter::blitRow(int y, int x, int count) {
  uint8_t* row = rowAddress(y);
  for (int n; count > 0; count -= n, x += n) {
    n = std::min(count, kChunk);
    const uint8_t* s = sourceAt(y, x);
    for (int i = 0; i < n; ++i) m_colors[i] = entry(s[i]);
    if (m_device.bitsPerPixel == 32)
      m_blendMode->blendRow32(n, m_colors, reinterpret_cast<uint32_t*>(row) + x, nullptr);
    else if (m_device.bitsPerPixel == 16)
      m_blendMode->blendRow16(n, m_colors, reinterpret_cast<uint16_t*>(row) + x, nullptr);
    else
      m_blendMode->blendRow8(n, m_colors, row + x, *m_device.colorTable, nullptr);
  }
}

namespace drawcore {

int spriteAlpha(const GColor16& inkColor) { return byteWeight(inkColor.alpha >> 8); }

GISpanBlitter* createSpriteBlitter(const GPixelBlock* device, const GPixelBlock* source, int left, int top,
                                   const GColor16* inkColor, bool useSourceAlpha, GIBlendMode* blendMode) {
  if (device->bitsPerPixel == 8)
    return createPaletteSpriteBlitter(device, source, left, top, inkColor, useSourceAlpha, blendMode);
  const bool wide = device->bitsPerPixel == 32;
  if (!wide && device->bitsPerPixel != 16) return nullptr;
  const int e = spriteAlpha(*inkColor);
  if (source->bitsPerPixel == 8) {
    if (!isIndexed(*source)) return nullptr;
    if (blendMode) return new (std::nothrow) GIndexedSpriteBlendBlitter(*device, *source, left, top, blendMode);
    if (e == 256)
      return byDepth<GIndexedSpriteCopyBlitter32, GIndexedSpriteCopyBlitter16>(wide, *device, *source, left, top, e);
    return byDepth<GIndexedSpriteFadeBlitter32, GIndexedSpriteFadeBlitter16>(wide, *device, *source, left, top, e);
  }
  // Other depths would be read past their rows as 32-bit pixels: they get no blitter.
  if (source->bitsPerPixel != 32) return nullptr;
  if (blendMode)
    return new (std::nothrow) GSpriteBlendBlitter(*device, *source, left, top, e, useSourceAlpha, blendMode);
  if (!useSourceAlpha && e == 256)
    return byDepth<GSpriteCopyBlitter32, GSpriteCopyBlitter16>(wide, *device, *source, left, top, e);
  if (!useSourceAlpha) return byDepth<GSpriteFadeBlitter32, GSpriteFadeBlitter16>(wide, *device, *source, left, top, e);
  if (e == 256)
    return byDepth<GSpriteSrcAlphaBlitter32, GSpriteSrcAlphaBlitter16>(wide, *device, *source, left, top, e);
  return byDepth<GSpriteSrcAlphaFadeBlitter32, GSpriteSrcAlphaFadeBlitter16>(wide, *device, *source, left, top, e);
}

GISpanBlitter* createPaletteSpriteBlitter(const GPixelBlock* device, const GPixelBlock* source, int left, int top,
                                          const GColor16* inkColor, bool useSourceAlpha, GIBlendMode* blendMode) {
  if (device->bitsPerPixel != 8 || !device->colorTable) return nullptr;
  const int a = spriteAlpha(*inkColor);
  if (source->bitsPerPixel == 32) {
    if (useSourceAlpha || blendMode) {
      VemRef<GInk> ink(new (std::nothrow) GInk());
      if (!ink) return nullptr;
      ink->setColor(inkColor);
      ink->setFlags(useSourceAlpha ? uint32_t{GInk::kUseBitmapAlpha} : 0u);
      ink->setBlendMode(blendMode);
      GFloatMatrix matrix;
      matrix.setTranslate(static_cast<float>(left), static_cast<float>(top));
      return createPaletteSpanBlitter(*device, *ink, nullptr, matrix, false, source);
    }
    if (a == 256) return new (std::nothrow) GSpriteToPaletteBlitter8(*device, *source, left, top, a);
    return new (std::nothrow) GSpriteToPaletteFadeBlitter8(*device, *source, left, top, a);
  }
  if (!isIndexed(*source)) return nullptr;
  if (blendMode) return new (std::nothrow) GIndexedSpriteBlendBlitter8(*device, *source, left, top, blendMode);
  if (a != 256) return new (std::nothrow) GIndexedSpriteFadeBlitter8(*device, *source, left, top, a);
  if (device->colorTable->sameColors(*source->colorTable))
    return new (std::nothrow) GIndexedSpriteCopyBlitter8(*device, *source, left, top, a);
  return new (std::nothrow) GIndexedSpriteRemapBlitter8(*device, *source, left, top, a);
}

void drawSprite(const GPixelBlock* device, const GPixelBlock* source, int x, int y, const GColor16* inkColor,
                bool useSourceAlpha, GIBlendMode* blendMode, GRegion* clip) {
  const GColor16 unfaded{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  if (!inkColor) inkColor = &unfaded;
  GIntRect r{std::max(0, x), std::max(0, y), std::min(device->width, x + source->width),
             std::min(device->height, y + source->height)};
  if (clip) {
    if (clip->isEmpty()) return;
    const GIntRect& c = clip->bounds();
    r = {std::max(r.left, c.left), std::max(r.top, c.top), std::min(r.right, c.right), std::min(r.bottom, c.bottom)};
  }
  if (r.left >= r.right || r.top >= r.bottom) return;
  GPixelBlock cut = *source;
  cut.pixels = static_cast<uint8_t*>(source->pixels) + static_cast<int64_t>(r.top - y) * source->rowBytes +
               static_cast<int64_t>(r.left - x) * (source->bitsPerPixel / 8);
  cut.width = r.right - r.left;
  cut.height = r.bottom - r.top;
  const VemRef<GISpanBlitter> blitter(
      createSpriteBlitter(device, &cut, r.left, r.top, inkColor, useSourceAlpha, blendMode));
  if (!blitter) return;
  if (!clip || !clip->hasSpans())
    blitter->blitRect(r.top, r.left, r.right - r.left, r.bottom - r.top);
  else
    blitRegionRows(clip, r, blitter.get());
}

void blitRegionRows(GRegion* region, const GIntRect& rect, GISpanBlitter* blitter) {
  for (int32_t y = rect.top; y < rect.bottom; ++y) {
    // Pieces end exclusively: the next one is asked for from this one's end, so abutting pieces
    // keep their shared column.
    for (int32_t left = rect.left; left < rect.right;) {
      int32_t pieceLeft = left, pieceRight = rect.right;
      if (!region->clipRow(y, pieceLeft, pieceRight)) break;
      blitter->blitRow(y, pieceLeft, pieceRight - pieceLeft);
      left = pieceRight;
    }
  }
}

}  // namespace drawcore
