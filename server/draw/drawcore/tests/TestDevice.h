// A device over its own zeroed storage for the blitter tests, with readers of its pixels.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "drawcore/GPixelBlock.h"

namespace drawtest {

// 8-bit devices get the default colour table unless they stand for a plain 8-bit mask.
enum class Palette { kDefault, kNone };

struct TestDevice {
  // 32-bit pixels start as `fill`. Two words of slack follow the last row, so that a blitter
  // writing past it does not overwrite the heap unseen.
  TestDevice(int bits, int width, int height, uint32_t fill = 0, Palette palette = Palette::kDefault)
      : words((static_cast<size_t>((width * bits + 7) / 8) * height + 3) / 4 + 2, 0) {
    block.width = width;
    block.height = height;
    block.bitsPerPixel = static_cast<uint8_t>(bits);
    block.rowBytes = (width * bits + 7) / 8;
    block.pixels = words.data();
    if (bits == 32) std::fill_n(words.begin(), static_cast<size_t>(width) * height, fill);
    if (bits == 8 && palette == Palette::kDefault) {
      block.colorTable.reset(new GColorTableData());
      block.colorTable->setDefaultColors();
    }
  }
  uint8_t* bytes() { return reinterpret_cast<uint8_t*>(words.data()); }
  uint8_t* row8(int y) { return bytes() + static_cast<size_t>(y) * block.rowBytes; }
  uint32_t at32(int x, int y) const { return read<uint32_t>(x, y); }
  uint16_t at16(int x, int y) const { return read<uint16_t>(x, y); }
  uint8_t at8(int x, int y) const { return read<uint8_t>(x, y); }
  // '#' where a 32-bit pixel of row y differs from `background`, '.' elsewhere.
  std::string row32(int y, uint32_t background = 0) const {
    std::string s;
    for (int x = 0; x < block.width; ++x) s += at32(x, y) == background ? '.' : '#';
    return s;
  }

  std::vector<uint32_t> words;
  GPixelBlock block;

 private:
  template <typename Pixel>
  Pixel read(int x, int y) const {
    Pixel v;
    std::memcpy(&v,
                reinterpret_cast<const uint8_t*>(words.data()) + static_cast<size_t>(y) * block.rowBytes +
                    static_cast<size_t>(x) * sizeof(Pixel),
                sizeof(Pixel));
    return v;
  }
};

}  // namespace drawtest
