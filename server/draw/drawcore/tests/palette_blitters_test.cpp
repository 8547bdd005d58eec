// Span blitters of 8-bit palette devices: fills, coverage, translucency, shaders, blend modes,
// bitmaps through a shader, and the ink's choice and reuse of them.
#include <gtest/gtest.h>

#include <cstring>
#include <typeinfo>
#include <vector>

#include "corekit/VemRef.h"
#include "drawcore/GFloatMatrix.h"
#include "drawcore/GInk.h"
#include "drawcore/GPaletteBlitters.h"

namespace {

struct Palette {
  Palette(int width, int height, uint8_t fill = 0) : bytes(static_cast<size_t>(width) * height + 8, fill) {
    block.width = width;
    block.height = height;
    block.bitsPerPixel = 8;
    block.kind = GPixelBlock::kIndexed;
    block.rowBytes = width;
    block.pixels = bytes.data();
    block.colorTable.reset(new GColorTableData());
    block.colorTable->setDefaultColors();
  }
  uint8_t nearest(uint8_t r, uint8_t g, uint8_t b) const { return block.colorTable->nearestIndex(r, g, b); }
  std::vector<uint8_t> bytes;
  GPixelBlock block;
};

VemRef<GInk> inkOf(uint16_t a, uint8_t r, uint8_t g, uint8_t b) {
  VemRef<GInk> ink(new GInk());
  ink->setColorChannels(a, static_cast<uint16_t>(r * 257), static_cast<uint16_t>(g * 257),
                        static_cast<uint16_t>(b * 257));
  return ink;
}

GFloatMatrix identity() {
  GFloatMatrix m;
  m.setIdentity();
  return m;
}

struct FlatShader : GIShader {
  explicit FlatShader(uint32_t c) : color(c) {}
  void setContext(const GInk&, const GFloatMatrix&) override { ++contexts; }
  bool isOpaque() const override { return (color >> 24) == 0xFF; }
  void shadeRow(int, int, int count, uint32_t* out) override {
    counts.push_back(count);
    for (int i = 0; i < count; ++i) out[i] = color;
  }
  uint32_t color;
  int contexts = 0;
  std::vector<int> counts;
};

}  // namespace

TEST(PaletteBlitterTest, FactoryPicksByShaderBlendAlphaAndCoverage) {
  Palette d(4, 1);
  VemRef<GInk> opaque = inkOf(0xFF00, 1, 2, 3), translucent = inkOf(0xFEFF, 1, 2, 3);
  VemRef<GInk> blended = inkOf(0xFFFF, 1, 2, 3);
  blended->setBlendMode(drawcore::sharedSourceOverBlendMode());
  VemRef<GInk> shaded = inkOf(0xFFFF, 1, 2, 3), blendShaded = inkOf(0xFFFF, 1, 2, 3);
  VemRef<FlatShader> solid(new FlatShader(0xFF00FF00)), seeThrough(new FlatShader(0x8000FF00));
  shaded->setShader(solid.get());
  blendShaded->setShader(seeThrough.get());
  blendShaded->setBlendMode(drawcore::sharedSourceOverBlendMode());
  VemRef<GInk> seeThroughInk = inkOf(0xFFFF, 0, 0, 0);
  seeThroughInk->setShader(seeThrough.get());
  struct Case {
    const char* name;
    const GInk& ink;
    bool antiAlias;
    const std::type_info& expected;
  } cases[] = {
      {"65280 is opaque", *opaque, false, typeid(GPaletteFillBlitter8)},
      {"opaque with coverage", *opaque, true, typeid(GPaletteCoverageBlitter8)},
      {"translucent", *translucent, false, typeid(GPaletteTranslucentBlitter8)},
      {"translucent with coverage", *translucent, true, typeid(GPaletteTranslucentCoverageBlitter8)},
      {"blend mode", *blended, true, typeid(GPaletteBlendFillBlitter8)},
      {"opaque shader", *shaded, false, typeid(GPaletteOpaqueShaderBlitter8)},
      {"translucent shader", *seeThroughInk, true, typeid(GPaletteShaderBlitter8)},
      {"shader and blend mode", *blendShaded, false, typeid(GPaletteBlendShaderBlitter8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<GISpanBlitter> b(
        drawcore::createPaletteSpanBlitter(d.block, c.ink, nullptr, identity(), c.antiAlias, nullptr));
    ASSERT_TRUE(b);
    EXPECT_EQ(typeid(*b), c.expected);
    EXPECT_EQ(static_cast<GSpanBlitterBase*>(b.get())->coverageRow() != nullptr, c.antiAlias);
  }
  EXPECT_GE(solid->contexts, 1);
  Palette noTable(4, 1);
  noTable.block.colorTable.reset();
  EXPECT_FALSE(VemRef<GISpanBlitter>(
      drawcore::createPaletteSpanBlitter(noTable.block, *opaque, nullptr, identity(), false, nullptr)));
}

TEST(PaletteBlitterTest, InkRetargetsTheFillOnlyAtFullAlpha) {
  Palette d(4, 1), e(8, 2);
  VemRef<GInk> ink = inkOf(0xFF00, 255, 0, 0);
  VemRef<GISpanBlitter> first(ink->getSpanBlitter(d.block, false, identity()));
  ASSERT_TRUE(first);
  EXPECT_EQ(typeid(*first), typeid(GPaletteFillBlitter8));
  VemRef<GISpanBlitter> second(ink->getSpanBlitter(d.block, false, identity()));
  EXPECT_NE(first.get(), second.get());

  ink->setColorChannels(0xFFFF, 0, 0, 0xFFFF);
  VemRef<GISpanBlitter> blue(ink->getSpanBlitter(d.block, false, identity()));
  VemRef<GISpanBlitter> blueAgain(ink->getSpanBlitter(e.block, false, identity()));
  EXPECT_EQ(blue.get(), blueAgain.get());
  uint32_t pixel = 0;
  EXPECT_EQ(blueAgain->getSolidColor(&pixel)->width, 8);
  EXPECT_EQ(pixel, e.nearest(0, 0, 255));
}

TEST(PaletteBlitterTest, FillsCoverageAndTranslucency) {
  // Nine pixels from one byte past a word boundary, neighbours untouched.
  Palette d(16, 1, 7);
  VemRef<GInk> red = inkOf(0xFFFF, 255, 0, 0);
  const uint8_t redIndex = d.nearest(255, 0, 0);
  const int start = static_cast<int>((4 - (reinterpret_cast<uintptr_t>(d.bytes.data()) & 3)) & 3) + 1;
  VemRef<GISpanBlitter> fill(drawcore::createPaletteSpanBlitter(d.block, *red, nullptr, identity(), false, nullptr));
  fill->blitRow(0, start, 9);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(d.bytes[x], x >= start && x < start + 9 ? redIndex : 7) << x;

  // Coverage 255 stores the index, 0 leaves the pixel, 128 blends black toward red.
  Palette c(3, 1, 0);
  VemRef<GISpanBlitter> cov(drawcore::createPaletteSpanBlitter(c.block, *red, nullptr, identity(), true, nullptr));
  uint8_t* row = static_cast<GSpanBlitterBase*>(cov.get())->coverageRow();
  row[0] = 255;
  row[1] = 0;
  row[2] = 128;
  c.bytes[1] = 9;
  cov->blitRow(0, 0, 3);
  const uint32_t black = c.block.colorTable->colors()[0];
  EXPECT_EQ(c.bytes[0], redIndex);
  EXPECT_EQ(c.bytes[1], 9);
  EXPECT_EQ(c.bytes[2],
            c.nearest(static_cast<uint8_t>(((black >> 16) & 0xFF) + ((255 - ((black >> 16) & 0xFF)) * 129 >> 8)),
                      static_cast<uint8_t>((black >> 8) & 0xFF), static_cast<uint8_t>(black & 0xFF)));

  // A_hi 128 (s = 129) over a palette black toward red: red 128 before the search.
  Palette t(2, 1, 0);
  ASSERT_EQ(t.block.colorTable->colors()[0] & 0xFFFFFF, 0u);
  VemRef<GISpanBlitter> half(
      drawcore::createPaletteSpanBlitter(t.block, *inkOf(0x8000, 255, 0, 0), nullptr, identity(), false, nullptr));
  half->blitRow(0, 0, 2);
  EXPECT_EQ(t.bytes[0], t.nearest(128, 0, 0));
  EXPECT_EQ(t.bytes[1], t.nearest(128, 0, 0));
}

TEST(PaletteBlitterTest, ShadersWorkInChunksOf64) {
  Palette d(100, 1, 0);
  VemRef<GInk> ink = inkOf(0xFFFF, 0, 0, 0);
  VemRef<FlatShader> green(new FlatShader(0xFF00FF00));
  ink->setShader(green.get());
  VemRef<GISpanBlitter> b(ink->getSpanBlitter(d.block, false, identity()));
  b->blitRow(0, 0, 100);
  EXPECT_EQ(green->counts, (std::vector<int>{64, 36}));
  EXPECT_EQ(d.bytes[99], d.nearest(0, 255, 0));

  // A transparent shader colour leaves the pixels.
  Palette e(4, 1, 5);
  VemRef<FlatShader> clear(new FlatShader(0x0000FF00));
  ink->setShader(clear.get());
  VemRef<GISpanBlitter> c(ink->getSpanBlitter(e.block, false, identity()));
  c->blitRow(0, 0, 4);
  EXPECT_EQ(e.bytes[0], 5);
}

TEST(PaletteBlitterTest, BitmapDrawsThroughAClampedShader) {
  std::vector<uint32_t> pixels = {0xFFFF0000, 0xFF0000FF};
  GPixelBlock bitmap;
  bitmap.pixels = pixels.data();
  bitmap.width = 2;
  bitmap.height = 1;
  bitmap.rowBytes = 8;
  bitmap.bitsPerPixel = 32;
  bitmap.kind = GPixelBlock::kDirect;
  Palette d(4, 1, 0);
  VemRef<GISpanBlitter> b(
      drawcore::createPaletteSpanBlitter(d.block, *inkOf(0xFFFF, 0, 0, 0), nullptr, identity(), false, &bitmap));
  ASSERT_TRUE(b);
  b->blitRow(0, 0, 4);
  // Clamped: the last column repeats past the bitmap.
  EXPECT_EQ(d.bytes[0], d.nearest(255, 0, 0));
  EXPECT_EQ(d.bytes[1], d.nearest(0, 0, 255));
  EXPECT_EQ(d.bytes[3], d.nearest(0, 0, 255));
}
