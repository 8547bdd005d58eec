// GColorTableData: the reference-counted colour table of indexed pixel blocks: up to 256 colours
// as 0xAARRGGBB words, the default 256-colour palette, and the inverse lookup from a colour to
// the nearest entry through a 4096-cell table built on first use.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "drawcore/CRefCnt.h"
#include "drawcore/GColor16.h"
#include "drawcore/drawcore_export.h"

class DRAWCORE_EXPORT GColorTableData : public CRefCnt {
 public:
  static constexpr int kMaxColors = 256;
  static constexpr int kLookupCells = 4096;

  // No colours, no lookup table.
  GColorTableData();
  ~GColorTableData() override;

  int count() const { return static_cast<int>(m_colors.size()); }
  const uint32_t* colors() const { return m_colors.data(); }
  // Limits `n` to 0..256; a different count replaces the colours by `n` unset words and drops
  // the lookup table, the same count keeps both.
  void setCount(int n);
  // Copies min(n, count - start) words from `start`; nothing when start is not below the count.
  // A negative start or n throws GBadParamException.
  void setColors(int start, int n, const uint32_t* colors);
  // Count 256 with the default palette.
  void setDefaultColors();
  // The inverse table, built when absent: the cell of key (R4 << 8) | (G4 << 4) | B4 holds the
  // index nearest to (17 R4, 17 G4, 17 B4), the lower index on equal distance.
  const uint8_t* lookupTable();
  uint8_t nearestIndex(uint8_t red, uint8_t green, uint8_t blue);
  // The same for a 0xAARRGGBB pixel and for a colour of 16-bit channels (their high bytes).
  uint8_t nearestIndex(uint32_t pixel);
  uint8_t nearestIndex(const GColor16& color);
  // True for the same object, or the same count and the same words.
  bool sameColors(const GColorTableData& other) const;

 private:
  std::vector<uint32_t> m_colors;
  std::unique_ptr<uint8_t[]> m_lookup;
};
