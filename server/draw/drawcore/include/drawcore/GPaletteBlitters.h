// Span blitters of 8-bit palette devices: every result is mapped back to the nearest index of the
// device's colour table. Solid colours with and without coverage, translucent colours, blend
// modes and shaders; and the factories an ink makes them with.
#pragma once
#include <cstdint>

#include "corekit/VemRef.h"
#include "drawcore/GIBlendMode.h"
#include "drawcore/GIShader.h"
#include "drawcore/GISpanBlitter.h"
#include "drawcore/drawcore_export.h"

class GFloatMatrix;

// Every member needs a device with a colour table (the factories make none without one).

// Stores the ink's nearest index; long runs are written a word at a time.
class DRAWCORE_EXPORT GPaletteFillBlitter8 : public GSpanBlitterBase {
 public:
  GPaletteFillBlitter8(const GPixelBlock& device, const GInk& ink);
  void blitRow(int y, int x, int count) override;
  void blitRect(int y, int x, int width, int height) override;
  const GPixelBlock* getSolidColor(uint32_t* pixelOut) override;
  // True for an 8-bit device with a colour table, an ink of alpha 65535 without blend mode or
  // shader, and no anti-aliasing.
  bool retarget(const GPixelBlock& device, const GInk& ink, bool antiAlias) override;

 private:
  uint8_t m_index;
  uint32_t m_word;
};

// An opaque colour weighted by the coverage row.
class DRAWCORE_EXPORT GPaletteCoverageBlitter8 : public GSpanBlitterBase {
 public:
  GPaletteCoverageBlitter8(const GPixelBlock& device, const GInk& ink);
  void blitRow(int y, int x, int count) override;

 private:
  uint32_t m_colorWord;
  uint8_t m_index;
};

// Moves each pixel's palette colour toward the ink by the ink's alpha; a pixel with the index of
// the one before it takes that one's result.
class DRAWCORE_EXPORT GPaletteTranslucentBlitter8 : public GSpanBlitterBase {
 public:
  GPaletteTranslucentBlitter8(const GPixelBlock& device, const GInk& ink);
  void blitRow(int y, int x, int count) override;
  // True for an 8-bit device with a colour table, an ink of alpha below 65535 without blend mode
  // or shader, and no anti-aliasing.
  bool retarget(const GPixelBlock& device, const GInk& ink, bool antiAlias) override;

 private:
  uint32_t m_colorWord;
};

// The same weighted by the coverage row.
class DRAWCORE_EXPORT GPaletteTranslucentCoverageBlitter8 : public GSpanBlitterBase {
 public:
  GPaletteTranslucentCoverageBlitter8(const GPixelBlock& device, const GInk& ink);
  void blitRow(int y, int x, int count) override;

 private:
  uint32_t m_colorWord;
};

// Hands the ink's blend mode runs of up to 32 colours (with coverage when anti-aliased).
class DRAWCORE_EXPORT GPaletteBlendFillBlitter8 : public GSpanBlitterBase {
 public:
  static constexpr int kChunk = 32;
  // The ink must carry a blend mode; its context is set to the ink.
  GPaletteBlendFillBlitter8(const GPixelBlock& device, const GInk& ink, bool antiAlias);
  void blitRow(int y, int x, int count) override;

 private:
  uint32_t m_colors[kChunk];
  VemRef<GIBlendMode> m_blendMode;
};

// What the shader members share: the shader and a buffer of 64 colours.
class DRAWCORE_EXPORT GPaletteShaderBlitterBase : public GSpanBlitterBase {
 public:
  static constexpr int kChunk = 64;
  GPaletteShaderBlitterBase(const GPixelBlock& device, bool antiAlias, GIShader* shader);

 protected:
  uint32_t m_colors[kChunk];
  VemRef<GIShader> m_shader;
};

// An opaque shader: the nearest index of each shaded colour, weighted by coverage when there is one.
class DRAWCORE_EXPORT GPaletteOpaqueShaderBlitter8 : public GPaletteShaderBlitterBase {
 public:
  using GPaletteShaderBlitterBase::GPaletteShaderBlitterBase;
  void blitRow(int y, int x, int count) override;
};

// A shader whose colours carry alpha: each weighted by its alpha (times the coverage).
class DRAWCORE_EXPORT GPaletteShaderBlitter8 : public GPaletteShaderBlitterBase {
 public:
  using GPaletteShaderBlitterBase::GPaletteShaderBlitterBase;
  void blitRow(int y, int x, int count) override;
};

// Shaded colours through the ink's blend mode (its context set to the ink).
class DRAWCORE_EXPORT GPaletteBlendShaderBlitter8 : public GPaletteShaderBlitterBase {
 public:
  GPaletteBlendShaderBlitter8(const GPixelBlock& device, const GInk& ink, bool antiAlias, GIShader* shader);
  void blitRow(int y, int x, int count) override;

 private:
  VemRef<GIBlendMode> m_blendMode;
};

namespace drawcore {

// The span blitter for an 8-bit device (one reference for the caller), or null for another depth,
// a device without a colour table, or when out of memory. With `bitmap` the blitter draws it
// through a clamped bitmap shader made for (bitmap, ink, matrix); otherwise through `shader`, or
// the ink's shader, or the ink's colour (alpha 65280 and above counting as opaque).
DRAWCORE_EXPORT GISpanBlitter* createPaletteSpanBlitter(const GPixelBlock& device, const GInk& ink, GIShader* shader,
                                                        const GFloatMatrix& matrix, bool antiAlias,
                                                        const GPixelBlock* bitmap);
// Sets the shader's context and makes the blend, opaque or translucent shader member.
DRAWCORE_EXPORT GISpanBlitter* createPaletteShaderBlitter(const GPixelBlock& device, const GInk& ink, GIShader* shader,
                                                          const GFloatMatrix& matrix, bool antiAlias);

}  // namespace drawcore
