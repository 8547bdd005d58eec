// Integer pixel arithmetic shared by the mask, coverage and palette blitters: the ink colour as a
// colour word, and moving 32-bit, 1-5-5-5 and palette pixels toward a colour by a 0..256 weight.
#pragma once
#include <cstdint>

#include "drawcore/GColor16.h"
#include "drawcore/GColorTableData.h"
#include "drawcore/GIBlendMode.h"

namespace drawcore {

// The ink alpha that draws opaque on direct-colour devices.
constexpr uint16_t kOpaqueAlpha = 0xFFFF;
// Palette devices count this alpha and above as opaque.
constexpr uint16_t kPaletteOpaqueAlpha = 0xFF00;

inline uint8_t highByte(uint16_t channel) { return static_cast<uint8_t>(channel >> 8); }

// A_hi << 24 | R_hi << 16 | G_hi << 8 | B_hi.
inline uint32_t colorWordOf(const GColor16& c) {
  return uint32_t{highByte(c.alpha)} << 24 | uint32_t{highByte(c.red)} << 16 | uint32_t{highByte(c.green)} << 8 |
         highByte(c.blue);
}

// The 1-5-5-5 pixel of a colour word's top five bits per channel, bit 15 set.
inline uint16_t pixel16Of(uint32_t word) {
  return static_cast<uint16_t>(0x8000 | ((word >> 19) & 0x1F) << 10 | ((word >> 11) & 0x1F) << 5 |
                               ((word >> 3) & 0x1F));
}

// Each colour byte of d moved toward the colour word by w (0..256), alpha 255.
inline uint32_t blendToward32(uint32_t d, uint32_t c, int w) {
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int v = blendChannel(static_cast<int>((d >> shift) & 0xFF), static_cast<int>((c >> shift) & 0xFF), w);
    out |= static_cast<uint32_t>(v & 0xFF) << shift;
  }
  return out;
}

// The same on the 5-bit fields of a 1-5-5-5 pixel, bit 15 set; the colour word's channels
// contribute their top five bits.
inline uint16_t blendToward16(uint16_t d, uint32_t c, int w) {
  const uint16_t c16 = pixel16Of(c);
  uint16_t out = 0x8000;
  for (int shift = 0; shift <= 10; shift += 5) {
    const int v = blendChannel((d >> shift) & 0x1F, (c16 >> shift) & 0x1F, w);
    out = static_cast<uint16_t>(out | (v & 0x1F) << shift);
  }
  return out;
}

// The palette colour of `index` (black past the table's end) moved toward the colour word by w,
// looked up again.
inline uint8_t blendTowardIndex(GColorTableData& table, uint8_t index, uint32_t c, int w) {
  const uint32_t d = index < table.count() ? table.colors()[index] : 0;
  const auto channel = [&](int shift) {
    return static_cast<uint8_t>(
        blendChannel(static_cast<int>((d >> shift) & 0xFF), static_cast<int>((c >> shift) & 0xFF), w));
  };
  return table.nearestIndex(channel(16), channel(8), channel(0));
}

}  // namespace drawcore
