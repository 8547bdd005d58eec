// Pixel formats by number and filling a pixel block with one colour.
#include "drawcore/GPixelBlock.h"

#include <cstring>

#include "drawcore/GException.h"

namespace drawcore {

namespace {

struct Format {
  uint8_t bits, kind;
  uint16_t alphaMode;
  uint8_t maxima[4];  // blue, green, red, alpha
  uint8_t shifts[4];
};

constexpr Format kFormats[] = {
    {32, GPixelBlock::kDirect, GPixelBlock::kNoAlpha, {255, 255, 255, 0}, {0, 8, 16, 0}},
    {32, GPixelBlock::kDirect, GPixelBlock::kAlphaChannel, {255, 255, 255, 255}, {0, 8, 16, 24}},
    {16, GPixelBlock::kDirect, GPixelBlock::kOneBitAlpha, {31, 31, 31, 1}, {0, 5, 10, 15}},
    {8, GPixelBlock::kIndexed, GPixelBlock::kNoAlpha, {0, 0, 255, 0}, {0, 0, 0, 0}},
    {8, GPixelBlock::kGrey, GPixelBlock::kAlphaChannel, {0, 0, 15, 15}, {0, 0, 0, 4}},
    {4, GPixelBlock::kGrey, GPixelBlock::kNoAlpha, {0, 0, 15, 0}, {0, 0, 0, 0}},
};

template <class Pixel>
void fillRows(const GPixelBlock& block, Pixel value) {
  for (int32_t y = 0; y < block.height; ++y) {
    uint8_t* row = static_cast<uint8_t*>(block.pixels) + static_cast<int64_t>(y) * block.rowBytes;
    for (int32_t x = 0; x < block.width; ++x) std::memcpy(row + x * sizeof(Pixel), &value, sizeof(Pixel));
  }
}

}  // namespace

void setPixelFormat(GPixelBlock& block, int number) {
  if (number < 0 || number >= static_cast<int>(sizeof(kFormats) / sizeof(kFormats[0]))) return;
  const Format& f = kFormats[number];
  block.bitsPerPixel = f.bits;
  block.kind = f.kind;
  block.alphaMode = f.alphaMode;
  block.maxBlue = f.maxima[0];
  block.maxGreen = f.maxima[1];
  block.maxRed = f.maxima[2];
  block.maxAlpha = f.maxima[3];
  block.shiftBlue = f.shifts[0];
  block.shiftGreen = f.shifts[1];
  block.shiftRed = f.shifts[2];
  block.shiftAlpha = f.shifts[3];
}

void fillPixelBlock(const GPixelBlock& block, const GColor16& color) {
  if (block.width <= 0 || block.height <= 0) return;
  const int bits = block.bitsPerPixel;
  if (bits != 32 && bits != 16 && bits != 8) return;
  if (!block.pixels) throw GNilParamException();
  if (static_cast<int64_t>(block.width) * (bits / 8) > block.rowBytes) throw GBadParamException(block.rowBytes);
  if (bits == 32) {
    const uint32_t pixel = uint32_t{static_cast<uint8_t>(color.alpha >> 8)} << 24 |
                           uint32_t{static_cast<uint8_t>(color.red >> 8)} << 16 |
                           uint32_t{static_cast<uint8_t>(color.green >> 8)} << 8 | (color.blue >> 8);
    fillRows(block, pixel);
  } else if (bits == 16) {
    // Bit 15 stays clear here; the blitters set it on the pixels they write.
    fillRows(block, static_cast<uint16_t>((color.red >> 11) << 10 | (color.green >> 11) << 5 | color.blue >> 11));
  } else {
    if (!block.colorTable) throw GNilParamException();
    fillRows(block, block.colorTable->nearestIndex(color));
  }
}

}  // namespace drawcore
