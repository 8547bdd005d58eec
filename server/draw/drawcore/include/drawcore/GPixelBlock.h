// GPixelBlock: the description of a block of pixels that every drawing target and source bitmap
// shares (copied by value into surfaces, blitters and shaders); the six numbered pixel formats;
// filling a block with one colour. 32-bit pixels are 0xAARRGGBB words, 16-bit pixels 1-5-5-5
// with red in bits 10-14, 8-bit pixels indexes into the block's colour table.
#pragma once
#include <cstdint>

#include "corekit/VemRef.h"
#include "drawcore/GColor16.h"
#include "drawcore/GColorTableData.h"
#include "drawcore/drawcore_export.h"

struct GPixelBlock {
  // Kinds of pixel.
  static constexpr uint8_t kDirect = 1, kGrey = 2, kIndexed = 3;
  // Alpha modes.
  static constexpr uint16_t kNoAlpha = 0, kAlphaChannel = 1, kOneBitAlpha = 2;

  void* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t rowBytes = 0;
  uint8_t bitsPerPixel = 0;
  uint8_t kind = 0;
  uint16_t alphaMode = kNoAlpha;
  // Indexed blocks' colours; a copy of the block holds a reference of its own.
  VemRef<GColorTableData> colorTable;
  uint8_t maxBlue = 0, maxGreen = 0, maxRed = 0, maxAlpha = 0;
  uint8_t shiftBlue = 0, shiftGreen = 0, shiftRed = 0, shiftAlpha = 0;
};

namespace drawcore {

// Formats by number: 0 32-bit direct, 1 32-bit with alpha, 2 16-bit 1-5-5-5, 3 8-bit indexed,
// 4 8-bit grey with 4-bit alpha, 5 4-bit grey. Any other number leaves the block unchanged.
DRAWCORE_EXPORT void setPixelFormat(GPixelBlock& block, int number);

// Every pixel of a 32-, 16- or 8-bit block gets the colour (an 8-bit block's nearest table index);
// blocks of other depths, and empty ones, are left untouched. An 8-bit block without a colour
// table throws GNilParamException; a row stride too short for the width throws GBadParamException.
DRAWCORE_EXPORT void fillPixelBlock(const GPixelBlock& block, const GColor16& color);

}  // namespace drawcore
