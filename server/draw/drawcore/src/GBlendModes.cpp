// The built-in opaque-source and source-over blend modes over 32-, 16- and 8-bit rows.
#include "corekit/VemRef.h"
#include "drawcore/GColorTableData.h"
#include "drawcore/GIBlendMode.h"

using drawcore::blendChannel;
using drawcore::byteWeight;

namespace {

inline int red(uint32_t c) { return c >> 16 & 0xFF; }
inline int green(uint32_t c) { return c >> 8 & 0xFF; }
inline int blue(uint32_t c) { return c & 0xFF; }
inline int alpha(uint32_t c) { return c >> 24; }

inline uint32_t opaque32(int r, int g, int b) {
  return 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

// The device pixel's colour channels blended toward the source's by w, alpha 255.
inline uint32_t blend32(uint32_t d, uint32_t s, int w) {
  return opaque32(blendChannel(red(d), red(s), w), blendChannel(green(d), green(s), w),
                  blendChannel(blue(d), blue(s), w));
}

// The same in 5-bit units: the source's top five bits of each channel.
inline uint16_t blend16(uint16_t d, uint32_t s, int w) {
  const int r = blendChannel(d >> 10 & 31, red(s) >> 3, w);
  const int g = blendChannel(d >> 5 & 31, green(s) >> 3, w);
  const int b = blendChannel(d & 31, blue(s) >> 3, w);
  return static_cast<uint16_t>(0x8000 | r << 10 | g << 5 | b);
}

inline uint16_t to16(uint32_t s) {
  return static_cast<uint16_t>(0x8000 | (red(s) >> 3) << 10 | (green(s) >> 3) << 5 | blue(s) >> 3);
}

// The palette colour of `index` blended toward the source by w and looked up again.
inline uint8_t blendIndex(GColorTableData& table, uint8_t index, uint32_t s, int w) {
  const uint32_t d = index < table.count() ? table.colors()[index] : 0;
  return table.nearestIndex(static_cast<uint8_t>(blendChannel(red(d), red(s), w)),
                            static_cast<uint8_t>(blendChannel(green(d), green(s), w)),
                            static_cast<uint8_t>(blendChannel(blue(d), blue(s), w)));
}

// The source-over weight of one pixel: its alpha, times the coverage when given.
inline int sourceOverWeight(uint32_t s, const uint8_t* coverage, int i) {
  const int w = byteWeight(alpha(s));
  return coverage ? (w * byteWeight(coverage[i])) >> 8 : w;
}

}  // namespace

GIBlendMode::~GIBlendMode() = default;

void GBuiltInBlendMode::filterColor(const GColor16* in, GColor16* out) { *out = *in; }
void GBuiltInBlendMode::setContext(const GInk*) {}
void GBuiltInBlendMode::setOpaqueSource(bool) {}

void GOpaqueSourceBlendMode::blendRow32(int count, const uint32_t* src, uint32_t* dst, const uint8_t* coverage) {
  for (int i = 0; i < count; ++i) {
    const int c = coverage ? coverage[i] : 255;
    if (c == 255)
      dst[i] = src[i] | 0xFF000000u;
    else if (c != 0)
      dst[i] = blend32(dst[i], src[i], byteWeight(c));
  }
}

void GOpaqueSourceBlendMode::blendRow16(int count, const uint32_t* src, uint16_t* dst, const uint8_t* coverage) {
  for (int i = 0; i < count; ++i) {
    const int c = coverage ? coverage[i] : 255;
    if (c == 255)
      dst[i] = to16(src[i]);
    else if (c != 0)
      dst[i] = blend16(dst[i], src[i], byteWeight(c));
  }
}

void GOpaqueSourceBlendMode::blendRow8(int count, const uint32_t* src, uint8_t* dst, GColorTableData& table,
                                       const uint8_t* coverage) {
  if (!coverage) {
    // Runs of one colour are common (gradients, shaded tiles): look each colour up once.
    uint32_t previous = 0;
    uint8_t index = 0;
    for (int i = 0; i < count; ++i) {
      if (i == 0 || src[i] != previous) index = table.nearestIndex(src[i]);
      previous = src[i];
      dst[i] = index;
    }
    return;
  }
  for (int i = 0; i < count; ++i) {
    const int c = coverage[i];
    if (c == 255)
      dst[i] = table.nearestIndex(src[i]);
    else if (c != 0)
      dst[i] = blendIndex(table, dst[i], src[i], byteWeight(c));
  }
}

GIBlendMode* GOpaqueSourceBlendMode::createInstance() const { return new GOpaqueSourceBlendMode(); }

void GSourceOverBlendMode::blendRow32(int count, const uint32_t* src, uint32_t* dst, const uint8_t* coverage) {
  for (int i = 0; i < count; ++i) {
    const int w = sourceOverWeight(src[i], coverage, i);
    if (w != 0) dst[i] = blend32(dst[i], src[i], w);
  }
}

void GSourceOverBlendMode::blendRow16(int count, const uint32_t* src, uint16_t* dst, const uint8_t* coverage) {
  for (int i = 0; i < count; ++i) {
    const int w = sourceOverWeight(src[i], coverage, i);
    if (w != 0) dst[i] = blend16(dst[i], src[i], w);
  }
}

void GSourceOverBlendMode::blendRow8(int count, const uint32_t* src, uint8_t* dst, GColorTableData& table,
                                     const uint8_t* coverage) {
  for (int i = 0; i < count; ++i) {
    if (alpha(src[i]) == 0) continue;
    const int w = sourceOverWeight(src[i], coverage, i);
    if (w == 256)
      dst[i] = table.nearestIndex(src[i]);
    else if (w != 0)
      dst[i] = blendIndex(table, dst[i], src[i], w);
  }
}

GIBlendMode* GSourceOverBlendMode::createInstance() const { return new GSourceOverBlendMode(); }

namespace drawcore {

// Function-local statics: made on first use by any thread (the initialisation is thread-safe)
// and released at exit through the holder.
GIBlendMode* sharedOpaqueSourceBlendMode() {
  static const VemRef<GIBlendMode> instance(new GOpaqueSourceBlendMode());
  return instance.get();
}

GIBlendMode* sharedSourceOverBlendMode() {
  static const VemRef<GIBlendMode> instance(new GSourceOverBlendMode());
  return instance.get();
}

}  // namespace drawcore
