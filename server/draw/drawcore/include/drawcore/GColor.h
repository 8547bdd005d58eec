// GColor, an alpha-red-green-blue colour of four bytes, and GColorTable, a count and 256 colours.
#pragma once
#include <cstdint>

#include "drawcore/drawcore_export.h"

class DRAWCORE_EXPORT GColor {
 public:
  // Opaque white.
  GColor() = default;
  GColor(uint8_t r, uint8_t g, uint8_t b) : red(r), green(g), blue(b) {}
  GColor(uint8_t a, uint8_t r, uint8_t g, uint8_t b) : alpha(a), red(r), green(g), blue(b) {}

  void SetRGB(uint8_t r, uint8_t g, uint8_t b) {
    red = r;
    green = g;
    blue = b;
  }
  void SetARGB(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    alpha = a;
    SetRGB(r, g, b);
  }
  bool operator==(const GColor& o) const {
    return alpha == o.alpha && red == o.red && green == o.green && blue == o.blue;
  }
  bool operator!=(const GColor& o) const { return !(*this == o); }

  // Opacity: 0 fully transparent, 255 opaque.
  uint8_t alpha = 255;
  uint8_t red = 255;
  uint8_t green = 255;
  uint8_t blue = 255;
};

class DRAWCORE_EXPORT GColorTable {
 public:
  static constexpr int kCapacity = 256;

  // Count 0, every entry opaque white.
  GColorTable() = default;
  // Opaque white beyond the source's count, whatever the source held there.
  GColorTable(const GColorTable& other);
  GColorTable& operator=(const GColorTable& other) = default;

  // The count is stored as it comes; callers keep it within 0..kCapacity.
  void setCount(int32_t count) { m_count = count; }
  int32_t getCount() const { return m_count; }
  // Sets the three channels of an entry below the count (alpha unchanged); other indexes are ignored.
  void setColorAt(int32_t index, uint8_t red, uint8_t green, uint8_t blue);
  // The entry for 0 <= index < count (and within the capacity), otherwise null.
  GColor* getColorAt(int32_t index);
  const GColor* getColorAt(int32_t index) const;

 private:
  bool holds(int32_t index) const { return index >= 0 && index < m_count && index < kCapacity; }

  int32_t m_count = 0;
  GColor m_entries[kCapacity];
};
