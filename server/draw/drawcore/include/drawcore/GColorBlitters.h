// The plain colour span blitters of 32- and 16-bit devices (opaque, translucent and through a
// blend mode), the blitter that colours runs through a shader, and the two choosers an ink makes
// its span blitters with.
#pragma once
#include <cstdint>

#include "corekit/VemRef.h"
#include "drawcore/GColor16.h"
#include "drawcore/GIBlendMode.h"
#include "drawcore/GIShader.h"
#include "drawcore/GISpanBlitter.h"
#include "drawcore/drawcore_export.h"

// Stores 0xFF000000 | R << 16 | G << 8 | B.
class DRAWCORE_EXPORT GOpaqueFillBlitter32 : public GSpanBlitterBase {
 public:
  GOpaqueFillBlitter32(const GPixelBlock& device, const GInk& ink);
  void blitRow(int y, int x, int count) override;
  void blitRect(int y, int x, int width, int height) override;
  const GPixelBlock* getSolidColor(uint32_t* pixelOut) override;
  // True for a 32-bit device, an opaque ink without blend mode or shader, and no anti-aliasing.
  bool retarget(const GPixelBlock& device, const GInk& ink, bool antiAlias) override;

 private:
  uint32_t m_pixel;
};

// Stores the 1-5-5-5 pixel with bit 15 set; aligned pixel pairs are written as 32-bit words.
class DRAWCORE_EXPORT GOpaqueFillBlitter16 : public GSpanBlitterBase {
 public:
  GOpaqueFillBlitter16(const GPixelBlock& device, const GInk& ink);
  void blitRow(int y, int x, int count) override;
  void blitRect(int y, int x, int width, int height) override;
  const GPixelBlock* getSolidColor(uint32_t* pixelOut) override;
  bool retarget(const GPixelBlock& device, const GInk& ink, bool antiAlias) override;

 private:
  uint16_t m_pixel;
};

// Blends the ink colour over each pixel by the ink's alpha, alpha 255 in every pixel written.
// Equal neighbouring pixels are blended once.
class DRAWCORE_EXPORT GTranslucentFillBlitter32 : public GSpanBlitterBase {
 public:
  GTranslucentFillBlitter32(const GPixelBlock& device, const GInk& ink);
  void blitRow(int y, int x, int count) override;
  // True for a 32-bit device, a translucent ink without blend mode or shader, and no anti-aliasing.
  bool retarget(const GPixelBlock& device, const GInk& ink, bool antiAlias) override;

 private:
  GColor16 m_color;
};

// The same in 5-bit units, bit 15 set in every pixel written.
class DRAWCORE_EXPORT GTranslucentFillBlitter16 : public GSpanBlitterBase {
 public:
  GTranslucentFillBlitter16(const GPixelBlock& device, const GInk& ink);
  void blitRow(int y, int x, int count) override;
  bool retarget(const GPixelBlock& device, const GInk& ink, bool antiAlias) override;

 private:
  GColor16 m_color;
};

// Hands runs of the ink colour to the ink's blend mode, 32 pixels at a time.
class DRAWCORE_EXPORT GBlendFillBlitter32 : public GSpanBlitterBase {
 public:
  static constexpr int kChunk = 32;
  // The ink must carry a blend mode.
  GBlendFillBlitter32(const GPixelBlock& device, const GInk& ink);
  void blitRow(int y, int x, int count) override;

 private:
  uint32_t m_colors[kChunk];
  VemRef<GIBlendMode> m_blendMode;
};

class DRAWCORE_EXPORT GBlendFillBlitter16 : public GSpanBlitterBase {
 public:
  static constexpr int kChunk = 32;
  GBlendFillBlitter16(const GPixelBlock& device, const GInk& ink);
  void blitRow(int y, int x, int count) override;

 private:
  uint32_t m_colors[kChunk];
  VemRef<GIBlendMode> m_blendMode;
};

// Asks the shader for up to 64 colours at a time and writes them through the blend mode, with
// the coverage row when made for anti-aliasing.
class DRAWCORE_EXPORT GShaderSpanBlitter : public GSpanBlitterBase {
 public:
  static constexpr int kChunk = 64;
  // Adds a reference to the shader and to the blend mode. The device has 16 or 32 bits.
  GShaderSpanBlitter(const GPixelBlock& device, bool antiAlias, GIShader* shader, GIBlendMode* blendMode);
  void blitRow(int y, int x, int count) override;

 private:
  uint32_t m_colors[kChunk];
  VemRef<GIShader> m_shader;
  VemRef<GIBlendMode> m_blendMode;
};

namespace drawcore {

// The plain colour blitter for the ink (one reference for the caller): the palette blitter of an
// 8-bit device; on a 32- or 16-bit device through the ink's blend mode when it has one, else
// opaque or translucent by the ink's alpha. Other depths, and a failed allocation, give null.
DRAWCORE_EXPORT GISpanBlitter* createColorBlitter(const GPixelBlock& device, const GInk& ink);
// A shader blitter through the ink's blend mode (told whether the shader is opaque), else the
// shared opaque-source or source-over mode by the shader's answer. Null for depths other than 32
// and 16 and for a failed allocation.
DRAWCORE_EXPORT GISpanBlitter* createShaderBlitter(const GPixelBlock& device, const GInk& ink, GIShader* shader,
                                                   bool antiAlias);

}  // namespace drawcore
