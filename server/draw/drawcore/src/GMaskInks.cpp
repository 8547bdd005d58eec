// The effect-mask and glyph-mask inks and the blitters they hand out.
#include "drawcore/GMaskInks.h"

#include "drawcore/GCoverageBlitters.h"
#include "drawcore/GException.h"

GEffectMaskInk::GEffectMaskInk() { setFlags(kAntiAlias); }

GISpanBlitter* GEffectMaskInk::getSpanBlitter(const GPixelBlock& device, bool antiAlias, const GFloatMatrix&) {
  return new GEffectMaskBlitter(device, antiAlias);
}

GISpanBlitter* GEffectMaskInk::getBitmapBlitter(const GPixelBlock& device, bool antiAlias, const GPixelBlock&,
                                                const GFloatMatrix&) {
  return new GEffectMaskBlitter(device, antiAlias);
}

GITextBlitter* GEffectMaskInk::getTextBlitter(const GPixelBlock& device, const GFloatMatrix&, bool) {
  return new ByteTextBlitter(device);
}

GTriangleBlitterBase* GEffectMaskInk::getRampBlitter(const GPixelBlock& device, uint32_t vertexFlags) {
  return new GEffectMaskRampBlitter(device, vertexFlags);
}

GISpanBlitter* GGlyphMaskInk::getSpanBlitter(const GPixelBlock& device, bool antiAlias, const GFloatMatrix&) {
  if (device.bitsPerPixel == 1) return new GBitGlyphMaskBlitter(device);
  if (device.bitsPerPixel == 8) return new GByteGlyphMaskBlitter(device, antiAlias, color().alpha);
  throw GTextException("bad pixel size");
}

GISpanBlitter* GGlyphMaskInk::getBitmapBlitter(const GPixelBlock&, bool, const GPixelBlock&, const GFloatMatrix&) {
  throw GTextException("no bitmap blitter");
}

GITextBlitter* GGlyphMaskInk::getTextBlitter(const GPixelBlock&, const GFloatMatrix&, bool) {
  throw GTextException("no text blitter");
}

GTriangleBlitterBase* GGlyphMaskInk::getRampBlitter(const GPixelBlock&, uint32_t) {
  throw GTextException("no ramp blitter");
}
