// Sprite blitters: a 32-bit or 8-bit indexed bitmap drawn at an integer position, unscaled, onto a
// 32-, 16- or 8-bit device (copied, faded by the ink's alpha, by the source's alpha, or through a
// blend mode); their factories, and drawSprite, which clips a sprite and runs its blitter.
#pragma once
#include <cstdint>

#include "corekit/VemRef.h"
#include "drawcore/GColor16.h"
#include "drawcore/GFloatGeometry.h"
#include "drawcore/GIBlendMode.h"
#include "drawcore/GISpanBlitter.h"
#include "drawcore/drawcore_export.h"

class GRegion;

// Device pixel (x, y) receives source pixel (x - left, y - top). Never has a coverage row.
class DRAWCORE_EXPORT GSpriteBlitter : public GSpanBlitterBase {
 public:
  // `alpha` is the 0..256 fade of the ink's alpha.
  GSpriteBlitter(const GPixelBlock& device, const GPixelBlock& source, int left, int top, int alpha);

 protected:
  const uint8_t* sourceAt(int y, int x) const {
    return static_cast<const uint8_t*>(m_source.pixels) + static_cast<int64_t>(y - m_top) * m_source.rowBytes +
           static_cast<int64_t>(x - m_left) * (m_source.bitsPerPixel / 8);
  }
  const uint32_t* source32(int y, int x) const { return reinterpret_cast<const uint32_t*>(sourceAt(y, x)); }
  // The source colour table's entry (0 past its end).
  uint32_t entry(uint8_t index) const {
    return index < m_source.colorTable->count() ? m_source.colorTable->colors()[index] : 0;
  }

  GPixelBlock m_source;
  int m_left, m_top, m_alpha;
};

#define DRAWCORE_SPRITE_BLITTER(Name)                  \
  class DRAWCORE_EXPORT Name : public GSpriteBlitter { \
   public:                                             \
    using GSpriteBlitter::GSpriteBlitter;              \
    void blitRow(int y, int x, int count) override;    \
  }

// 32-bit sources on 32- and 16-bit devices.
DRAWCORE_SPRITE_BLITTER(GSpriteCopyBlitter32);
DRAWCORE_SPRITE_BLITTER(GSpriteCopyBlitter16);
DRAWCORE_SPRITE_BLITTER(GSpriteSrcAlphaBlitter32);
DRAWCORE_SPRITE_BLITTER(GSpriteSrcAlphaBlitter16);
DRAWCORE_SPRITE_BLITTER(GSpriteFadeBlitter32);
DRAWCORE_SPRITE_BLITTER(GSpriteFadeBlitter16);
DRAWCORE_SPRITE_BLITTER(GSpriteSrcAlphaFadeBlitter32);
DRAWCORE_SPRITE_BLITTER(GSpriteSrcAlphaFadeBlitter16);
// Indexed sources on 32- and 16-bit devices.
DRAWCORE_SPRITE_BLITTER(GIndexedSpriteCopyBlitter32);
DRAWCORE_SPRITE_BLITTER(GIndexedSpriteCopyBlitter16);
DRAWCORE_SPRITE_BLITTER(GIndexedSpriteFadeBlitter32);
DRAWCORE_SPRITE_BLITTER(GIndexedSpriteFadeBlitter16);
// Indexed sources on palette devices.
DRAWCORE_SPRITE_BLITTER(GIndexedSpriteFadeBlitter8);
DRAWCORE_SPRITE_BLITTER(GIndexedSpriteRemapBlitter8);
DRAWCORE_SPRITE_BLITTER(GIndexedSpriteCopyBlitter8);
// 32-bit sources on palette devices, opaque and faded by the ink's alpha.
DRAWCORE_SPRITE_BLITTER(GSpriteToPaletteBlitter8);
DRAWCORE_SPRITE_BLITTER(GSpriteToPaletteFadeBlitter8);

#undef DRAWCORE_SPRITE_BLITTER

// A 32-bit source converted by the ink's alpha and the source-alpha choice, then written through
// the blend mode (16- or 32-bit device). Holds a reference on the blend mode.
class DRAWCORE_EXPORT GSpriteBlendBlitter : public GSpriteBlitter {
 public:
  GSpriteBlendBlitter(const GPixelBlock& device, const GPixelBlock& source, int left, int top, int alpha,
                      bool useSourceAlpha, GIBlendMode* blendMode);
  void blitRow(int y, int x, int count) override;

 private:
  bool m_useSourceAlpha;
  VemRef<GIBlendMode> m_blendMode;
};

// Indexed source entries looked up 64 at a time and written through the blend mode, on 32-,
// 16- or (with the device colour table) 8-bit devices. Holds a reference on the blend mode.
class DRAWCORE_EXPORT GIndexedSpriteBlendBlitter : public GSpriteBlitter {
 public:
  static constexpr int kChunk = 64;
  GIndexedSpriteBlendBlitter(const GPixelBlock& device, const GPixelBlock& source, int left, int top,
                             GIBlendMode* blendMode);
  void blitRow(int y, int x, int count) override;

 private:
  uint32_t m_colors[kChunk];
  VemRef<GIBlendMode> m_blendMode;
};

class DRAWCORE_EXPORT GIndexedSpriteBlendBlitter8 : public GIndexedSpriteBlendBlitter {
 public:
  using GIndexedSpriteBlendBlitter::GIndexedSpriteBlendBlitter;
};

namespace drawcore {

// The fade of an ink colour's alpha: A_hi + (A_hi >> 7).
DRAWCORE_EXPORT int spriteAlpha(const GColor16& inkColor);

// The sprite blitter (one reference for the caller), or null when none serves the device and
// source: 8-bit devices go to createPaletteSpriteBlitter; sources must be 32-bit or 8-bit
// indexed with a colour table.
DRAWCORE_EXPORT GISpanBlitter* createSpriteBlitter(const GPixelBlock* device, const GPixelBlock* source, int left,
                                                   int top, const GColor16* inkColor, bool useSourceAlpha,
                                                   GIBlendMode* blendMode);
// The same for an 8-bit device with a colour table; 32-bit sources with source alpha or a blend
// mode are drawn through a bitmap shader.
DRAWCORE_EXPORT GISpanBlitter* createPaletteSpriteBlitter(const GPixelBlock* device, const GPixelBlock* source,
                                                          int left, int top, const GColor16* inkColor,
                                                          bool useSourceAlpha, GIBlendMode* blendMode);
// Draws the source with its top-left pixel at (x, y), cut to the device and the clip; a null ink
// colour draws unfaded.
DRAWCORE_EXPORT void drawSprite(const GPixelBlock* device, const GPixelBlock* source, int x, int y,
                                const GColor16* inkColor, bool useSourceAlpha, GIBlendMode* blendMode, GRegion* clip);
// blitRow for every piece of the region inside `rect`, row by row.
DRAWCORE_EXPORT void blitRegionRows(GRegion* region, const GIntRect& rect, GISpanBlitter* blitter);

}  // namespace drawcore
