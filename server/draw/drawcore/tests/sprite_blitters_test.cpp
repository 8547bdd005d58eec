// Sprite blitters: 32-bit and indexed sources on 32-, 16- and 8-bit devices, their factories, and
// drawSprite's clipping.
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "corekit/VemRef.h"
#include "drawcore/GPaletteBlitters.h"
#include "drawcore/GRegion.h"
#include "drawcore/GSpriteBlitters.h"

namespace {

// A block over its own storage; 8-bit blocks are indexed with the default palette.
struct Block {
  Block(int bits, int width, int height, uint32_t fill = 0) : words(static_cast<size_t>(width) * height + 2, 0) {
    block.width = width;
    block.height = height;
    block.bitsPerPixel = static_cast<uint8_t>(bits);
    block.rowBytes = width * bits / 8;
    block.pixels = words.data();
    if (bits == 32) {
      block.kind = GPixelBlock::kDirect;
      std::fill_n(words.begin(), static_cast<size_t>(width) * height, fill);
    }
    if (bits == 8) {
      block.kind = GPixelBlock::kIndexed;
      block.colorTable.reset(new GColorTableData());
      block.colorTable->setDefaultColors();
    }
  }
  uint32_t& at32(int x, int y) { return words[static_cast<size_t>(y) * block.width + x]; }
  uint16_t& at16(int x, int y) { return reinterpret_cast<uint16_t*>(words.data())[y * block.width + x]; }
  uint8_t& at8(int x, int y) { return reinterpret_cast<uint8_t*>(words.data())[y * block.rowBytes + x]; }
  std::vector<uint32_t> words;
  GPixelBlock block;
};

GColor16 alphaOnly(uint16_t a) { return {a, 0, 0, 0}; }

// Counts the rows each depth's operation receives and writes the source colours unchanged.
struct RecordingBlendMode : GBuiltInBlendMode {
  void blendRow32(int count, const uint32_t* src, uint32_t* dst, const uint8_t*) override {
    rows32.push_back(count);
    for (int i = 0; i < count; ++i) dst[i] = src[i];
  }
  void blendRow16(int count, const uint32_t*, uint16_t*, const uint8_t*) override { rows16.push_back(count); }
  void blendRow8(int count, const uint32_t*, uint8_t*, GColorTableData&, const uint8_t*) override {
    rows8.push_back(count);
  }
  GIBlendMode* createInstance() const override { return new RecordingBlendMode(); }
  std::vector<int> rows32, rows16, rows8;
};

VemRef<GISpanBlitter> sprite(Block& device, Block& source, uint16_t alpha, bool srcAlpha, GIBlendMode* mode = nullptr) {
  const GColor16 ink = alphaOnly(alpha);
  return VemRef<GISpanBlitter>(drawcore::createSpriteBlitter(&device.block, &source.block, 0, 0, &ink, srcAlpha, mode));
}

}  // namespace

TEST(SpriteBlitterTest, FactoryPicksByDepthsAlphaAndBlendMode) {
  Block d32(32, 4, 1), d16(16, 4, 1), d8(8, 4, 1), d24(24, 4, 1), s32(32, 4, 1), s8(8, 4, 1), s16(16, 4, 1);
  Block otherPalette(8, 4, 1);
  otherPalette.block.colorTable.reset(new GColorTableData());
  otherPalette.block.colorTable->setCount(2);
  VemRef<RecordingBlendMode> mode(new RecordingBlendMode());
  struct Case {
    const char* name;
    Block& device;
    Block& source;
    uint16_t alpha;
    bool srcAlpha;
    GIBlendMode* mode;
    const std::type_info& expected;
  } cases[] = {
      {"32 copy", d32, s32, 0xFFFF, false, nullptr, typeid(GSpriteCopyBlitter32)},
      {"32 fade at 32768", d32, s32, 0x8000, false, nullptr, typeid(GSpriteFadeBlitter32)},
      {"32 source alpha", d32, s32, 0xFFFF, true, nullptr, typeid(GSpriteSrcAlphaBlitter32)},
      {"16 source alpha fade", d16, s32, 0x8000, true, nullptr, typeid(GSpriteSrcAlphaFadeBlitter16)},
      {"16 copy", d16, s32, 0xFFFF, false, nullptr, typeid(GSpriteCopyBlitter16)},
      {"32 blend", d32, s32, 0xFFFF, false, mode.get(), typeid(GSpriteBlendBlitter)},
      {"indexed 32 copy", d32, s8, 0xFFFF, true, nullptr, typeid(GIndexedSpriteCopyBlitter32)},
      {"indexed 16 fade", d16, s8, 0x8000, false, nullptr, typeid(GIndexedSpriteFadeBlitter16)},
      {"indexed blend", d16, s8, 0xFFFF, false, mode.get(), typeid(GIndexedSpriteBlendBlitter)},
      {"palette copy of the same colours", d8, s8, 0xFFFF, false, nullptr, typeid(GIndexedSpriteCopyBlitter8)},
      {"palette remap", d8, otherPalette, 0xFFFF, false, nullptr, typeid(GIndexedSpriteRemapBlitter8)},
      {"palette indexed fade", d8, s8, 0x8000, false, nullptr, typeid(GIndexedSpriteFadeBlitter8)},
      {"palette indexed blend", d8, s8, 0xFFFF, false, mode.get(), typeid(GIndexedSpriteBlendBlitter8)},
      {"32-bit to palette", d8, s32, 0xFFFF, false, nullptr, typeid(GSpriteToPaletteBlitter8)},
      {"32-bit to palette faded", d8, s32, 0x8000, false, nullptr, typeid(GSpriteToPaletteFadeBlitter8)},
      {"32-bit to palette by its alpha", d8, s32, 0xFFFF, true, nullptr, typeid(GPaletteShaderBlitter8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<GISpanBlitter> b = sprite(c.device, c.source, c.alpha, c.srcAlpha, c.mode);
    ASSERT_TRUE(b);
    EXPECT_EQ(typeid(*b), c.expected);
  }
  EXPECT_FALSE(sprite(d24, s32, 0xFFFF, false));
  // A 16-bit source is not read as 32-bit pixels.
  EXPECT_FALSE(sprite(d32, s16, 0xFFFF, false));
  Block noTable(8, 4, 1);
  noTable.block.colorTable.reset();
  EXPECT_FALSE(sprite(d32, noTable, 0xFFFF, false));
}

TEST(SpriteBlitterTest, PixelsByMember) {
  Block src(32, 2, 1);
  src.at32(0, 0) = 0x80FF0000;
  src.at32(1, 0) = 0x00123456;
  Block d(32, 2, 1, 0xFF0000FF);
  sprite(d, src, 0xFFFF, true)->blitRow(0, 0, 2);
  EXPECT_EQ(d.at32(0, 0), 0xFF80007Eu);
  EXPECT_EQ(d.at32(1, 0), 0xFF0000FFu);

  // A_hi 127 fades by e = 127 over a run of equal sources.
  Block white(32, 3, 1, 0xFFFFFFFF);
  Block black(32, 3, 1, 0xFF000000);
  const GColor16 half = alphaOnly(0x7F00);  // A_hi 127: e = 127.
  VemRef<GISpanBlitter> fade(drawcore::createSpriteBlitter(&black.block, &white.block, 0, 0, &half, true, nullptr));
  ASSERT_EQ(typeid(*fade), typeid(GSpriteSrcAlphaFadeBlitter32));
  fade->blitRow(0, 0, 3);
  // w = (127 * 256) >> 8 = 127: 0 + (255 * 127 >> 8) = 126.
  for (int x = 0; x < 3; ++x) EXPECT_EQ(black.at32(x, 0), 0xFF7E7E7Eu);

  Block s16(32, 1, 1, 0x12345678);
  Block d16(16, 1, 1);
  sprite(d16, s16, 0xFFFF, false)->blitRow(0, 0, 1);
  EXPECT_EQ(d16.at16(0, 0), 0x994F);

  // Indexed: the entry as stored on 32 bits; faded on 32 bits by the entry's alpha too.
  Block idx(8, 2, 1);
  idx.at8(0, 0) = 5;
  idx.at8(1, 0) = 5;
  Block d32(32, 2, 1, 0);
  sprite(d32, idx, 0xFFFF, false)->blitRow(0, 0, 2);
  EXPECT_EQ(d32.at32(1, 0), idx.block.colorTable->colors()[5]);
}

TEST(SpriteBlitterTest, BlendMembersChunkAndPickTheDepthOperation) {
  Block src(8, 100, 1), d32(32, 100, 1), d16(16, 100, 1);
  VemRef<RecordingBlendMode> mode(new RecordingBlendMode());
  sprite(d32, src, 0xFFFF, false, mode.get())->blitRow(0, 0, 100);
  EXPECT_EQ(mode->rows32, (std::vector<int>{64, 36}));
  sprite(d16, src, 0xFFFF, false, mode.get())->blitRow(0, 0, 100);
  EXPECT_EQ(mode->rows16, (std::vector<int>{64, 36}));

  // 32-bit sources without source alpha take the ink's alpha byte.
  Block s32(32, 2, 1, 0x00ABCDEF), out(32, 2, 1);
  const GColor16 ink = alphaOnly(0x8000);
  VemRef<GISpanBlitter> b(drawcore::createSpriteBlitter(&out.block, &s32.block, 0, 0, &ink, false, mode.get()));
  b->blitRow(0, 0, 2);
  EXPECT_EQ(out.at32(0, 0), 0x80ABCDEFu);
}

TEST(SpriteBlitterTest, DrawSpriteClipsToDeviceAndRegion) {
  Block src(32, 10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) src.at32(x, y) = 0xFF000000u | static_cast<uint32_t>(y << 8 | x);
  Block d(32, 100, 100);
  drawcore::drawSprite(&d.block, &src.block, -3, 4, nullptr, false, nullptr, nullptr);
  EXPECT_EQ(d.at32(0, 4), 0xFF000003u);
  EXPECT_EQ(d.at32(6, 13), 0xFF000909u);
  EXPECT_EQ(d.at32(7, 4), 0u);
  EXPECT_EQ(d.at32(0, 3), 0u);

  // Two rectangles on the same rows: one row call per rectangle per row.
  VemRef<RecordingBlendMode> mode(new RecordingBlendMode());
  GRegion region;
  std::vector<GRegionSpan> spans;
  for (int16_t y = 0; y < 3; ++y) spans.push_back({y, 0, 2}), spans.push_back({y, 5, 8});
  region.setSpans(spans);
  Block e(32, 20, 20);
  drawcore::drawSprite(&e.block, &src.block, 0, 0, nullptr, false, mode.get(), &region);
  EXPECT_EQ(mode->rows32, (std::vector<int>{2, 3, 2, 3, 2, 3}));
  EXPECT_EQ(e.at32(6, 1), 0xFF000106u);
  EXPECT_EQ(e.at32(3, 1), 0u);

  // Nothing inside the device, or an empty clip, draws nothing.
  GRegion empty;
  drawcore::drawSprite(&e.block, &src.block, 0, 0, nullptr, false, mode.get(), &empty);
  drawcore::drawSprite(&e.block, &src.block, 30, 0, nullptr, false, mode.get(), nullptr);
  EXPECT_EQ(mode->rows32.size(), 6u);
}

TEST(SpriteBlitterTest, PaletteSpritesMapToNearestIndexes) {
  Block src(32, 2, 1, 0xFF000000);
  src.at32(1, 0) = 0xFFFF0000;
  Block d(8, 2, 1);
  d.at8(0, 0) = 200;
  sprite(d, src, 0xFFFF, false)->blitRow(0, 0, 2);
  EXPECT_EQ(d.at8(0, 0), d.block.colorTable->nearestIndex(0, 0, 0));
  EXPECT_EQ(d.at8(1, 0), d.block.colorTable->nearestIndex(255, 0, 0));

  Block idx(8, 3, 1), other(8, 3, 1);
  other.block.colorTable.reset(new GColorTableData());
  const uint32_t colors[2] = {0xFF00FF00, 0xFF0000FF};
  other.block.colorTable->setCount(2);
  other.block.colorTable->setColors(0, 2, colors);
  other.at8(0, 0) = 0;
  other.at8(1, 0) = 1;
  other.at8(2, 0) = 1;
  sprite(idx, other, 0xFFFF, false)->blitRow(0, 0, 3);
  EXPECT_EQ(idx.at8(0, 0), idx.block.colorTable->nearestIndex(0, 255, 0));
  EXPECT_EQ(idx.at8(2, 0), idx.block.colorTable->nearestIndex(0, 0, 255));
}
