// GIBlendMode: writes a row of 0xAARRGGBB source colours into a row of 32-, 16- or 8-bit device
// pixels, optionally weighted by one coverage byte per pixel; and the two built-in modes the
// shader blitters fall back on when an ink carries no mode of its own.
#pragma once
#include <cstdint>

#include "drawcore/CRefCnt.h"
#include "drawcore/GColor16.h"
#include "drawcore/drawcore_export.h"

class GColorTableData;
class GInk;

class DRAWCORE_EXPORT GIBlendMode : public CRefCnt {
 public:
  ~GIBlendMode() override;
  // May change the colour an ink draws with; the built-in modes copy it unchanged.
  virtual void filterColor(const GColor16* in, GColor16* out) = 0;
  // Called with the ink before a blitter is made from it.
  virtual void setContext(const GInk* ink) = 0;
  // A hint that every source colour will be opaque.
  virtual void setOpaqueSource(bool opaque) = 0;
  // `coverage` is null for full coverage; otherwise one byte per pixel.
  virtual void blendRow32(int count, const uint32_t* src, uint32_t* dst, const uint8_t* coverage) = 0;
  // 1-5-5-5 pixels; bit 15 is set in every pixel written.
  virtual void blendRow16(int count, const uint32_t* src, uint16_t* dst, const uint8_t* coverage) = 0;
  // Palette indexes of `table`, found for each blended colour through its inverse lookup.
  virtual void blendRow8(int count, const uint32_t* src, uint8_t* dst, GColorTableData& table,
                         const uint8_t* coverage) = 0;
  // A new object of the same class with one reference for the caller.
  virtual GIBlendMode* createInstance() const = 0;
};

// What the two built-in modes share: colours pass unchanged, context and hint are not needed.
class DRAWCORE_EXPORT GBuiltInBlendMode : public GIBlendMode {
 public:
  void filterColor(const GColor16* in, GColor16* out) override;
  void setContext(const GInk* ink) override;
  void setOpaqueSource(bool opaque) override;
};

// Writes the source colour ignoring its alpha: alpha 255 (bit 15 at 16 bits) in every pixel
// written, coverage as the only weight.
class DRAWCORE_EXPORT GOpaqueSourceBlendMode : public GBuiltInBlendMode {
 public:
  void blendRow32(int count, const uint32_t* src, uint32_t* dst, const uint8_t* coverage) override;
  void blendRow16(int count, const uint32_t* src, uint16_t* dst, const uint8_t* coverage) override;
  void blendRow8(int count, const uint32_t* src, uint8_t* dst, GColorTableData& table,
                 const uint8_t* coverage) override;
  GIBlendMode* createInstance() const override;
};

// Blends the source over the device by its alpha, times the coverage when there is one.
class DRAWCORE_EXPORT GSourceOverBlendMode : public GBuiltInBlendMode {
 public:
  void blendRow32(int count, const uint32_t* src, uint32_t* dst, const uint8_t* coverage) override;
  void blendRow16(int count, const uint32_t* src, uint16_t* dst, const uint8_t* coverage) override;
  void blendRow8(int count, const uint32_t* src, uint8_t* dst, GColorTableData& table,
                 const uint8_t* coverage) override;
  GIBlendMode* createInstance() const override;
};

namespace drawcore {

// The process-wide instances, made on first use and kept until exit; callers that keep one add a
// reference. Their operations keep no state, so every drawing thread may use them at once.
DRAWCORE_EXPORT GIBlendMode* sharedOpaqueSourceBlendMode();
DRAWCORE_EXPORT GIBlendMode* sharedSourceOverBlendMode();

// An 8-bit alpha or coverage as a 0..256 weight.
inline int byteWeight(int value) { return value + (value >> 7); }
// One channel moved toward `s` by weight w (0..256); the shift is arithmetic.
inline int blendChannel(int d, int s, int w) { return d + (((s - d) * w) >> 8); }

}  // namespace drawcore
