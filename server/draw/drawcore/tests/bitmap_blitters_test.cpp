// Bitmap blitters: the factory's routing (sprites, palette devices, indexed bitmaps), sampling
// positions, bilinear weights and the colour rules that differ between members.
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "corekit/VemRef.h"
#include "drawcore/GBitmapBlitters.h"
#include "drawcore/GColorBlitters.h"
#include "drawcore/GFloatMatrix.h"
#include "drawcore/GInk.h"
#include "drawcore/GPaletteBlitters.h"
#include "drawcore/GSpriteBlitters.h"

namespace {

struct Block {
  Block(int bits, int width, int height, uint32_t fill = 0) : words(static_cast<size_t>(width) * height + 2, 0) {
    block.width = width;
    block.height = height;
    block.bitsPerPixel = static_cast<uint8_t>(bits);
    block.rowBytes = width * bits / 8;
    block.pixels = words.data();
    block.kind = bits == 8 ? GPixelBlock::kIndexed : GPixelBlock::kDirect;
    if (bits == 32) std::fill_n(words.begin(), static_cast<size_t>(width) * height, fill);
    if (bits == 8) {
      block.colorTable.reset(new GColorTableData());
      block.colorTable->setDefaultColors();
    }
  }
  uint32_t& at32(int x, int y) { return words[static_cast<size_t>(y) * block.width + x]; }
  uint16_t at16(int x, int y) { return reinterpret_cast<uint16_t*>(words.data())[y * block.width + x]; }
  std::vector<uint32_t> words;
  GPixelBlock block;
};

// Pixel (x, y) of the source is 0xFF000000 | y << 8 | x.
Block numbered(int width, int height) {
  Block b(32, width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.at32(x, y) = 0xFF000000u | static_cast<uint32_t>(y << 8 | x);
  return b;
}

GFloatMatrix scale(float s, float tx = 0) {
  GFloatMatrix m;
  m.setScale(s, s);
  m.postTranslate(tx, 0);
  return m;
}

VemRef<GISpanBlitter> blitter(Block& device, Block& bitmap, const GInk& ink, const GFloatMatrix& m) {
  return VemRef<GISpanBlitter>(drawcore::createBitmapBlitter(device.block, false, bitmap.block, ink, m));
}

}  // namespace

TEST(BitmapBlitterTest, FactoryRoutesAndChooses) {
  Block d32(32, 8, 8), d16(16, 8, 8), d8(8, 8, 8), d24(24, 8, 8), src = numbered(4, 4), idx(8, 4, 4);
  VemRef<GInk> plain(new GInk()), alpha(new GInk()), filtered(new GInk()), both(new GInk()), blended(new GInk());
  alpha->setFlags(GInk::kUseBitmapAlpha);
  filtered->setFlags(GInk::kFilterBitmap);
  both->setFlags(GInk::kUseBitmapAlpha | GInk::kFilterBitmap);
  blended->setBlendMode(drawcore::sharedSourceOverBlendMode());
  GFloatMatrix persp = scale(2);
  persp.persp0 = 0.01f;
  struct Case {
    const char* name;
    Block& device;
    Block& bitmap;
    const GInk& ink;
    GFloatMatrix matrix;
    const std::type_info& expected;
  } cases[] = {
      {"pure move to the sprite path", d32, src, *plain, scale(1, 3), typeid(GSpriteCopyBlitter32)},
      {"32 nearest", d32, src, *plain, scale(2), typeid(GNearestBitmapBlitter32)},
      {"32 nearest alpha", d32, src, *alpha, scale(2), typeid(GNearestAlphaBitmapBlitter32)},
      {"32 filtered", d32, src, *filtered, scale(2), typeid(GFilteredBitmapBlitter32)},
      {"32 filtered alpha", d32, src, *both, scale(2), typeid(GFilteredAlphaBitmapBlitter32)},
      {"32 perspective", d32, src, *both, persp, typeid(GPerspectiveBitmapBlitter32)},
      {"16 nearest", d16, src, *alpha, scale(2), typeid(GNearestBitmapBlitter16)},
      {"16 filtered", d16, src, *both, scale(2), typeid(GFilteredBitmapBlitter16)},
      {"16 perspective", d16, src, *plain, persp, typeid(GPerspectiveBitmapBlitter16)},
      {"32 blend", d32, src, *blended, persp, typeid(GBlendBitmapBlitter32)},
      {"16 blend", d16, src, *blended, scale(2), typeid(GBlendBitmapBlitter16)},
      {"palette device", d8, src, *plain, scale(2), typeid(GPaletteOpaqueShaderBlitter8)},
      {"indexed bitmap through the shader", d32, idx, *plain, scale(2), typeid(GShaderSpanBlitter)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<GISpanBlitter> b = blitter(c.device, c.bitmap, c.ink, c.matrix);
    ASSERT_TRUE(b);
    EXPECT_EQ(typeid(*b), c.expected);
  }
  EXPECT_FALSE(blitter(d24, src, *plain, scale(2)));
  EXPECT_FALSE(blitter(d32, src, *plain, scale(0)));
  Block s16(16, 4, 4);
  EXPECT_FALSE(blitter(d32, s16, *plain, scale(2)));
}

TEST(BitmapBlitterTest, AHalfPixelMoveRoundsAwayFromZero) {
  Block d(32, 8, 8), src = numbered(4, 4);
  VemRef<GInk> ink(new GInk());
  GFloatMatrix m;
  m.setTranslate(2.5f, -1.5f);
  VemRef<GISpanBlitter> b(ink->getBitmapBlitter(d.block, false, src.block, m));
  b->blitRect(0, 3, 1, 1);
  EXPECT_EQ(d.at32(3, 0), 0xFF000200u);  // source (0, 2): the sprite sits at (3, -2)
}

TEST(BitmapBlitterTest, SamplingPositions) {
  Block src = numbered(16, 2);
  VemRef<GInk> ink(new GInk());
  // Half size: 32-bit spans start at the pixel corner, 16-bit ones at the centre.
  Block d32(32, 8, 1);
  blitter(d32, src, *ink, scale(0.5f))->blitRow(0, 0, 3);
  EXPECT_EQ(d32.at32(0, 0) & 0xFF, 0u);
  EXPECT_EQ(d32.at32(1, 0) & 0xFF, 2u);
  EXPECT_EQ(d32.at32(2, 0) & 0xFF, 4u);
  // The 16-bit centre (0.5, 0.5) maps to source (1, 1); blue x * 8 keeps each column apart in
  // five bits.
  Block d16(16, 8, 1);
  Block wide(32, 16, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 16; ++x) wide.at32(x, y) = 0xFF000000u | static_cast<uint32_t>(x * 8);
  blitter(d16, wide, *ink, scale(0.5f))->blitRow(0, 0, 3);
  EXPECT_EQ(d16.at16(0, 0) & 0x1F, 1);
  EXPECT_EQ(d16.at16(1, 0) & 0x1F, 3);
  EXPECT_EQ(d16.at16(2, 0) & 0x1F, 5);

  // A first point at -0.25 starts at column 0 and keeps stepping from there.
  Block e(32, 8, 1);
  GFloatMatrix m = scale(2, 0.5f);
  blitter(e, src, *ink, m)->blitRow(0, 0, 4);
  EXPECT_EQ(e.at32(0, 0) & 0xFF, 0u);
  EXPECT_EQ(e.at32(2, 0) & 0xFF, 1u);
}

TEST(BitmapBlitterTest, WeightsAndAlphaBytes) {
  EXPECT_EQ(std::vector<int>(drawcore::bilinearWeights[5], drawcore::bilinearWeights[5] + 4),
            (std::vector<int>{9, 3, 3, 1}));
  for (const auto& w : drawcore::bilinearWeights) EXPECT_EQ(w[0] + w[1] + w[2] + w[3], 16);

  Block src(32, 4, 4, 0x40FFFFFF);
  VemRef<GInk> nearest(new GInk()), filtered(new GInk());
  filtered->setFlags(GInk::kFilterBitmap);
  Block d(32, 4, 1, 0x11000000);
  blitter(d, src, *nearest, scale(1.5f))->blitRow(0, 0, 1);
  EXPECT_EQ(d.at32(0, 0), 0x40FFFFFFu);
  Block f(32, 4, 1, 0x11000000);
  blitter(f, src, *filtered, scale(1.5f))->blitRow(0, 0, 1);
  EXPECT_EQ(f.at32(0, 0), 0x11FFFFFFu);
}
