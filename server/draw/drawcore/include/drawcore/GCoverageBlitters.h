// Coverage and mask blitters: the span blitters that write anti-aliased runs of a plain ink colour
// into 32- and 16-bit devices (reading each pixel's coverage from their coverage row), and the
// blitters that render shapes into 8-bit effect masks and 1-bit or 8-bit glyph images.
#pragma once
#include <cstdint>

#include "corekit/VemRef.h"
#include "drawcore/GColor16.h"
#include "drawcore/GIBlendMode.h"
#include "drawcore/GISpanBlitter.h"
#include "drawcore/GTextBlitters.h"
#include "drawcore/drawcore_export.h"

// The colour blitters below are made with a coverage row; coverage 0 leaves a pixel, 255 covers
// it fully. Their retarget answers true, taking the new device and the ink's colour, for a device
// of their depth, an ink of their opacity without blend mode or shader, and anti-aliasing.
class DRAWCORE_EXPORT GOpaqueCoverageBlitter32 : public GSpanBlitterBase {
 public:
  GOpaqueCoverageBlitter32(const GPixelBlock& device, const GInk& ink);
  void blitRow(int y, int x, int count) override;
  bool retarget(const GPixelBlock& device, const GInk& ink, bool antiAlias) override;

 private:
  uint32_t m_color;
};

class DRAWCORE_EXPORT GTranslucentCoverageBlitter32 : public GSpanBlitterBase {
 public:
  GTranslucentCoverageBlitter32(const GPixelBlock& device, const GInk& ink);
  void blitRow(int y, int x, int count) override;
  bool retarget(const GPixelBlock& device, const GInk& ink, bool antiAlias) override;

 private:
  uint32_t m_colorWord;
};

class DRAWCORE_EXPORT GOpaqueCoverageBlitter16 : public GSpanBlitterBase {
 public:
  GOpaqueCoverageBlitter16(const GPixelBlock& device, const GInk& ink);
  void blitRow(int y, int x, int count) override;
  bool retarget(const GPixelBlock& device, const GInk& ink, bool antiAlias) override;

 private:
  uint32_t m_colorWord;
  uint16_t m_pixel;
};

class DRAWCORE_EXPORT GTranslucentCoverageBlitter16 : public GSpanBlitterBase {
 public:
  GTranslucentCoverageBlitter16(const GPixelBlock& device, const GInk& ink);
  void blitRow(int y, int x, int count) override;
  bool retarget(const GPixelBlock& device, const GInk& ink, bool antiAlias) override;

 private:
  uint32_t m_colorWord;
};

// Hands the ink's blend mode runs of up to 32 colours with their coverage, on 32- or 16-bit
// devices. Holds a reference on the blend mode.
class DRAWCORE_EXPORT GBlendCoverageBlitter : public GSpanBlitterBase {
 public:
  static constexpr int kChunk = 32;
  // The ink must carry a blend mode.
  GBlendCoverageBlitter(const GPixelBlock& device, const GInk& ink);
  void blitRow(int y, int x, int count) override;

 private:
  uint32_t m_colors[kChunk];
  VemRef<GIBlendMode> m_blendMode;
};

// Renders into an 8-bit effect mask: the span's mask bytes become its coverage bytes (replaced,
// not merged), or 255 without a coverage row.
class DRAWCORE_EXPORT GEffectMaskBlitter : public GSpanBlitterBase {
 public:
  using GSpanBlitterBase::GSpanBlitterBase;
  void blitRow(int y, int x, int count) override;
};

// Merges glyph masks into an 8-bit effect mask by the coverage union
// d + s - ((d * (s + (s >> 7))) >> 8). Region clipping is not offered.
class DRAWCORE_EXPORT ByteTextBlitter : public GTextBlitterBase {
 public:
  using GTextBlitterBase::GTextBlitterBase;
  void blitMask(int x, int y, int width, int height, int maskRowBytes, const uint8_t* mask) override;
  // The caller calls it only when the glyph and the clip overlap.
  void blitMaskInRect(int x, int y, int width, int height, int maskRowBytes, const uint8_t* mask,
                      const GIntRect* clip) override;
  // Throws GTextException carrying "no ByteTextBlitter for region-clipping".
  void blitMaskInRegion(int x, int y, int width, int height, int maskRowBytes, const uint8_t* mask,
                        GRegion* clip) override;
};

// Sets the bits of a span in a 1-bit glyph image (the leftmost pixel in a byte's top bit).
class DRAWCORE_EXPORT GBitGlyphMaskBlitter : public GSpanBlitterBase {
 public:
  explicit GBitGlyphMaskBlitter(const GPixelBlock& device);
  void blitRow(int y, int x, int count) override;
};

// Unites the ink's alpha, weighted by the coverage when there is a coverage row, into an 8-bit
// glyph image.
class DRAWCORE_EXPORT GByteGlyphMaskBlitter : public GSpanBlitterBase {
 public:
  GByteGlyphMaskBlitter(const GPixelBlock& device, bool antiAlias, uint16_t inkAlpha);
  void blitRow(int y, int x, int count) override;

 private:
  uint16_t m_alpha;
};

namespace drawcore {

// The coverage union of a source byte into a mask byte.
inline uint8_t coverageUnion(int d, int s) {
  if (s == 0) return static_cast<uint8_t>(d);
  if (d == 0) return static_cast<uint8_t>(s);
  return static_cast<uint8_t>(d + s - ((d * (s + (s >> 7))) >> 8));
}

// The anti-aliasing colour blitter for the ink (one reference for the caller): the palette
// blitter with coverage of an 8-bit device; else the blend-mode blitter when the ink has a mode,
// else the opaque or translucent blitter of a 32- or 16-bit device. Null for other depths.
DRAWCORE_EXPORT GISpanBlitter* createCoverageBlitter(const GPixelBlock& device, const GInk& ink);

}  // namespace drawcore
