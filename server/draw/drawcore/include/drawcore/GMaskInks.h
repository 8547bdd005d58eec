// The two inks that render into masks rather than onto colour devices: the effect-mask ink of the
// text effects (8-bit masks) and the glyph-mask ink that glyph images are drawn with (1-bit or
// 8-bit glyph images).
#pragma once
#include "drawcore/GInk.h"
#include "drawcore/drawcore_export.h"

// Always anti-aliased; its device is an 8-bit effect mask.
class DRAWCORE_EXPORT GEffectMaskInk : public GInk {
 public:
  GEffectMaskInk();
  // A new effect-mask blitter over the device, with a coverage row when antiAlias.
  GISpanBlitter* getSpanBlitter(const GPixelBlock& device, bool antiAlias, const GFloatMatrix& matrix) override;
  // The same effect-mask blitter: the bitmap's footprint is written as coverage.
  GISpanBlitter* getBitmapBlitter(const GPixelBlock& device, bool antiAlias, const GPixelBlock& bitmap,
                                  const GFloatMatrix& matrix) override;
  // A new ByteTextBlitter over the device (never reused).
  GITextBlitter* getTextBlitter(const GPixelBlock& device, const GFloatMatrix& matrix, bool antiAliasGlyphs) override;
  // A new ramp blitter that fills triangles with 255.
  GTriangleBlitterBase* getRampBlitter(const GPixelBlock& device, uint32_t vertexFlags) override;
};

class DRAWCORE_EXPORT GGlyphMaskInk : public GInk {
 public:
  // The 1-bit glyph-mask blitter on a 1-bit device, the 8-bit one (with the ink's alpha) on an
  // 8-bit device; any other depth throws GTextException "bad pixel size".
  GISpanBlitter* getSpanBlitter(const GPixelBlock& device, bool antiAlias, const GFloatMatrix& matrix) override;
  // Throws GTextException "no bitmap blitter".
  GISpanBlitter* getBitmapBlitter(const GPixelBlock& device, bool antiAlias, const GPixelBlock& bitmap,
                                  const GFloatMatrix& matrix) override;
  // Throws GTextException "no text blitter": glyph images are not drawn with glyphs.
  GITextBlitter* getTextBlitter(const GPixelBlock& device, const GFloatMatrix& matrix, bool antiAliasGlyphs) override;
  // Throws GTextException "no ramp blitter".
  GTriangleBlitterBase* getRampBlitter(const GPixelBlock& device, uint32_t vertexFlags) override;
};
