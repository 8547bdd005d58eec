// Glyph-mask blitters: stamp a glyph's 1-bit mask or 8-bit coverage mask onto a 32-, 16- or 8-bit
// device in the ink's colour, unclipped, clipped to a rectangle or clipped to a region; and the two
// factories an ink makes them with.
//
// 1-bit masks: each byte covers 8 pixels, the most significant bit leftmost, bits past the glyph
// width 0. 8-bit masks: one coverage byte (0 none .. 255 full) per pixel.
#pragma once
#include <cstdint>
#include <vector>

#include "corekit/VemRef.h"
#include "drawcore/CRefCnt.h"
#include "drawcore/GColor16.h"
#include "drawcore/GFloatGeometry.h"
#include "drawcore/GIBlendMode.h"
#include "drawcore/GIShader.h"
#include "drawcore/GPixelBlock.h"
#include "drawcore/drawcore_export.h"

class GInk;
class GRegion;

class DRAWCORE_EXPORT GITextBlitter : public CRefCnt {
 public:
  ~GITextBlitter() override;
  // Whether the blitter can be reused for this device and ink; the base answers false.
  virtual bool retarget(const GPixelBlock* device, const GInk* ink, bool antiAliasGlyphs);
  // (x, y) is the device position of the mask's top-left pixel; the glyph lies wholly inside the
  // clip. 1-bit blitters stamp all maskRowBytes bytes of each row and do not consult the width.
  virtual void blitMask(int x, int y, int width, int height, int maskRowBytes, const uint8_t* mask) = 0;
  // Clipped to `clip` (left, top inclusive; right, bottom exclusive).
  virtual void blitMaskInRect(int x, int y, int width, int height, int maskRowBytes, const uint8_t* mask,
                              const GIntRect* clip) = 0;
  // Clipped to the region.
  virtual void blitMaskInRegion(int x, int y, int width, int height, int maskRowBytes, const uint8_t* mask,
                                GRegion* clip) = 0;
};

// The reference count, the flags and a copy of the device every member holds.
class DRAWCORE_EXPORT GTextBlitterBase : public GITextBlitter {
 public:
  // The ink may keep the blitter and offer it new devices through retarget.
  static constexpr uint32_t kReusable = 1;

  explicit GTextBlitterBase(const GPixelBlock& device);
  uint32_t flags() const { return m_flags; }
  const GPixelBlock& device() const { return m_device; }

 protected:
  uint8_t* rowAddress(int y) const {
    return static_cast<uint8_t*>(m_device.pixels) + static_cast<int64_t>(y) * m_device.rowBytes;
  }

  uint32_t m_flags = 0;
  GPixelBlock m_device;
};

// The three clipping forms of 1-bit masks, reduced to runs of mask bytes with two edge masks.
class DRAWCORE_EXPORT GBitMaskBlitter : public GTextBlitterBase {
 public:
  using GTextBlitterBase::GTextBlitterBase;
  void blitMask(int x, int y, int width, int height, int maskRowBytes, const uint8_t* mask) override;
  void blitMaskInRect(int x, int y, int width, int height, int maskRowBytes, const uint8_t* mask,
                      const GIntRect* clip) override;
  void blitMaskInRegion(int x, int y, int width, int height, int maskRowBytes, const uint8_t* mask,
                        GRegion* clip) override;

 protected:
  // Mask bytes 0 .. full of row y, byte 0 covering columns x .. x + 7; byte 0 is masked with
  // `first`, byte `full` with `last` (a byte whose mask is 0 is not read).
  virtual void blitBits(int y, int x, const uint8_t* bytes, int full, uint8_t first, uint8_t last) = 0;
};

// The three clipping forms of 8-bit masks, reduced to runs of coverage bytes.
class DRAWCORE_EXPORT GByteMaskBlitter : public GTextBlitterBase {
 public:
  using GTextBlitterBase::GTextBlitterBase;
  void blitMask(int x, int y, int width, int height, int maskRowBytes, const uint8_t* mask) override;
  void blitMaskInRect(int x, int y, int width, int height, int maskRowBytes, const uint8_t* mask,
                      const GIntRect* clip) override;
  void blitMaskInRegion(int x, int y, int width, int height, int maskRowBytes, const uint8_t* mask,
                        GRegion* clip) override;

 protected:
  // Pixels x .. x + count - 1 of row y with one coverage byte each.
  virtual void blitCoverage(int y, int x, int count, const uint8_t* coverage) = 0;
};

// 1-bit masks on 32- and 16-bit devices.
class DRAWCORE_EXPORT GBitMaskOpaqueBlitter32 : public GBitMaskBlitter {
 public:
  GBitMaskOpaqueBlitter32(const GPixelBlock& device, const GInk& ink);

 protected:
  void blitBits(int y, int x, const uint8_t* bytes, int full, uint8_t first, uint8_t last) override;

 private:
  uint32_t m_pixel;
};

class DRAWCORE_EXPORT GBitMaskOpaqueBlitter16 : public GBitMaskBlitter {
 public:
  GBitMaskOpaqueBlitter16(const GPixelBlock& device, const GInk& ink);

 protected:
  void blitBits(int y, int x, const uint8_t* bytes, int full, uint8_t first, uint8_t last) override;

 private:
  uint16_t m_pixel;
};

class DRAWCORE_EXPORT GBitMaskTranslucentBlitter32 : public GBitMaskBlitter {
 public:
  GBitMaskTranslucentBlitter32(const GPixelBlock& device, const GInk& ink);

 protected:
  void blitBits(int y, int x, const uint8_t* bytes, int full, uint8_t first, uint8_t last) override;

 private:
  GColor16 m_color;
};

class DRAWCORE_EXPORT GBitMaskTranslucentBlitter16 : public GBitMaskBlitter {
 public:
  GBitMaskTranslucentBlitter16(const GPixelBlock& device, const GInk& ink);

 protected:
  void blitBits(int y, int x, const uint8_t* bytes, int full, uint8_t first, uint8_t last) override;

 private:
  GColor16 m_color;
};

// Colours each covered pixel alone: the ink colour with alpha 255 or the shader's colour of that
// pixel, written through the blend mode. Holds a reference on both.
class DRAWCORE_EXPORT GBitMaskBlendBlitter : public GBitMaskBlitter {
 public:
  GBitMaskBlendBlitter(const GPixelBlock& device, const GInk& ink, GIBlendMode* blendMode);
  GIShader* shader() const { return m_shader.get(); }
  GIBlendMode* blendMode() const { return m_blendMode.get(); }

 protected:
  void blitBits(int y, int x, const uint8_t* bytes, int full, uint8_t first, uint8_t last) override;
  // Writes one colour at column x of row y through the blend mode of the device depth.
  virtual void blendPixel(int y, int x, uint32_t color) = 0;

  VemRef<GIShader> m_shader;
  VemRef<GIBlendMode> m_blendMode;
  GColor16 m_color;
};

class DRAWCORE_EXPORT GBitMaskBlendBlitter32 : public GBitMaskBlendBlitter {
 public:
  using GBitMaskBlendBlitter::GBitMaskBlendBlitter;

 protected:
  void blendPixel(int y, int x, uint32_t color) override;
};

class DRAWCORE_EXPORT GBitMaskBlendBlitter16 : public GBitMaskBlendBlitter {
 public:
  using GBitMaskBlendBlitter::GBitMaskBlendBlitter;

 protected:
  void blendPixel(int y, int x, uint32_t color) override;
};

// 8-bit masks on 32- and 16-bit devices.
class DRAWCORE_EXPORT GByteMaskOpaqueBlitter32 : public GByteMaskBlitter {
 public:
  GByteMaskOpaqueBlitter32(const GPixelBlock& device, const GInk& ink);

 protected:
  void blitCoverage(int y, int x, int count, const uint8_t* coverage) override;

 private:
  uint32_t m_colorWord;
  uint32_t m_opaqueWord;
};

class DRAWCORE_EXPORT GByteMaskOpaqueBlitter16 : public GByteMaskBlitter {
 public:
  GByteMaskOpaqueBlitter16(const GPixelBlock& device, const GInk& ink);

 protected:
  void blitCoverage(int y, int x, int count, const uint8_t* coverage) override;

 private:
  uint32_t m_colorWord;
  uint16_t m_pixel;
};

class DRAWCORE_EXPORT GByteMaskTranslucentBlitter32 : public GByteMaskBlitter {
 public:
  GByteMaskTranslucentBlitter32(const GPixelBlock& device, const GInk& ink);

 protected:
  void blitCoverage(int y, int x, int count, const uint8_t* coverage) override;

 private:
  uint32_t m_colorWord;
};

class DRAWCORE_EXPORT GByteMaskTranslucentBlitter16 : public GByteMaskBlitter {
 public:
  GByteMaskTranslucentBlitter16(const GPixelBlock& device, const GInk& ink);

 protected:
  void blitCoverage(int y, int x, int count, const uint8_t* coverage) override;

 private:
  uint32_t m_colorWord;
};

// Writes rows of the colour word (or the shader's colours) through the blend mode with the mask
// row as coverage. Holds a reference on the shader and the blend mode.
class DRAWCORE_EXPORT GByteMaskBlendBlitter : public GByteMaskBlitter {
 public:
  GByteMaskBlendBlitter(const GPixelBlock& device, const GInk& ink, GIBlendMode* blendMode);
  GIShader* shader() const { return m_shader.get(); }
  GIBlendMode* blendMode() const { return m_blendMode.get(); }

 protected:
  void blitCoverage(int y, int x, int count, const uint8_t* coverage) override;
  virtual void blendRow(int y, int x, int count, const uint32_t* colors, const uint8_t* coverage) = 0;

  uint32_t m_colorWord;
  VemRef<GIShader> m_shader;
  VemRef<GIBlendMode> m_blendMode;

 private:
  // Holds the colour word in every element a shader has not overwritten.
  std::vector<uint32_t> m_colors;
};

class DRAWCORE_EXPORT GByteMaskBlendBlitter32 : public GByteMaskBlendBlitter {
 public:
  using GByteMaskBlendBlitter::GByteMaskBlendBlitter;

 protected:
  void blendRow(int y, int x, int count, const uint32_t* colors, const uint8_t* coverage) override;
};

class DRAWCORE_EXPORT GByteMaskBlendBlitter16 : public GByteMaskBlendBlitter {
 public:
  using GByteMaskBlendBlitter::GByteMaskBlendBlitter;

 protected:
  void blendRow(int y, int x, int count, const uint32_t* colors, const uint8_t* coverage) override;
};

// Palette (8-bit) devices: colours become the nearest index of the device's colour table.
class DRAWCORE_EXPORT GBitMaskOpaqueBlitter8 : public GBitMaskBlitter {
 public:
  GBitMaskOpaqueBlitter8(const GPixelBlock& device, const GInk& ink);
  // True, after taking the new device and recomputing the index, for an 8-bit device with a
  // colour table, an ink of alpha 65535 without blend mode or shader, and aliased glyphs.
  bool retarget(const GPixelBlock* device, const GInk* ink, bool antiAliasGlyphs) override;
  uint8_t index() const { return m_index; }

 protected:
  void blitBits(int y, int x, const uint8_t* bytes, int full, uint8_t first, uint8_t last) override;

 private:
  uint8_t m_index;
};

class DRAWCORE_EXPORT GBitMaskTranslucentBlitter8 : public GBitMaskBlitter {
 public:
  GBitMaskTranslucentBlitter8(const GPixelBlock& device, const GInk& ink);

 protected:
  void blitBits(int y, int x, const uint8_t* bytes, int full, uint8_t first, uint8_t last) override;

 private:
  uint32_t m_colorWord;
};

class DRAWCORE_EXPORT GBitMaskBlendBlitter8 : public GBitMaskBlendBlitter {
 public:
  using GBitMaskBlendBlitter::GBitMaskBlendBlitter;

 protected:
  void blendPixel(int y, int x, uint32_t color) override;
};

class DRAWCORE_EXPORT GByteMaskOpaqueBlitter8 : public GByteMaskBlitter {
 public:
  GByteMaskOpaqueBlitter8(const GPixelBlock& device, const GInk& ink);

 protected:
  void blitCoverage(int y, int x, int count, const uint8_t* coverage) override;

 private:
  uint32_t m_colorWord;
  uint8_t m_index;
};

class DRAWCORE_EXPORT GByteMaskTranslucentBlitter8 : public GByteMaskBlitter {
 public:
  GByteMaskTranslucentBlitter8(const GPixelBlock& device, const GInk& ink);

 protected:
  void blitCoverage(int y, int x, int count, const uint8_t* coverage) override;

 private:
  uint32_t m_colorWord;
};

class DRAWCORE_EXPORT GByteMaskBlendBlitter8 : public GByteMaskBlendBlitter {
 public:
  using GByteMaskBlendBlitter::GByteMaskBlendBlitter;

 protected:
  void blendRow(int y, int x, int count, const uint32_t* colors, const uint8_t* coverage) override;
};

namespace drawcore {

// maskKind 1 selects 8-bit coverage masks, any other value 1-bit masks.
constexpr int kByteMask = 1;

// A glyph-mask blitter for a 32- or 16-bit device (one reference for the caller), or null for
// other depths. The blend mode is the ink's; an ink with a shader but no blend mode uses the
// shared opaque-source mode (opaque shader) or source-over mode. With a blend mode the blend
// member is made, else the opaque one for alpha 65535 and the translucent one below it.
DRAWCORE_EXPORT GITextBlitter* createTextBlitter(const GPixelBlock* device, const GInk* ink, int maskKind);
// The same for an 8-bit device, where alpha 65280 and above counts as opaque. Null for other
// depths and for a device without a colour table.
DRAWCORE_EXPORT GITextBlitter* createPaletteTextBlitter(const GPixelBlock* device, const GInk* ink, int maskKind);

}  // namespace drawcore
