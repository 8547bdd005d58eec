// Bitmap shaders: tiling rules, the choice of class, sampling and the alpha each class produces.
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "corekit/VemRef.h"
#include "drawcore/GBitmapShader.h"
#include "drawcore/GFloatMatrix.h"
#include "drawcore/GInk.h"

namespace {

struct Bitmap32 {
  Bitmap32(int width, int height, std::vector<uint32_t> words) : pixels(std::move(words)) {
    block.width = width;
    block.height = height;
    block.rowBytes = width * 4;
    block.bitsPerPixel = 32;
    block.kind = GPixelBlock::kDirect;
    block.pixels = pixels.data();
  }
  std::vector<uint32_t> pixels;
  GPixelBlock block;
};

GFloatMatrix identity() {
  GFloatMatrix m;
  m.setIdentity();
  return m;
}

VemRef<GIShader> shaderFor(const GPixelBlock& bitmap, const GInk& ink, const GFloatMatrix& m, int tx, int ty) {
  VemRef<GIShader> s(drawcore::makeBitmapShader(bitmap, ink, m, tx, ty));
  if (s) s->setContext(ink, m);
  return s;
}

}  // namespace

TEST(BitmapShaderTest, TilingRules) {
  struct Case {
    const char* name;
    int mode, width;
    std::vector<int> columns, expected;
  };
  const Case cases[] = {
      {"clamp", GBitmapShaderBase::kClamp, 5, {-3, 0, 4, 10}, {0, 0, 4, 4}},
      {"repeat", GBitmapShaderBase::kRepeat, 3, {-1, -3, 4, 2}, {2, 0, 1, 2}},
      {"mirror", GBitmapShaderBase::kMirror, 4, {-1, -4, 4, 7, 8}, {0, 3, 3, 0, 0}},
      {"transparent", GBitmapShaderBase::kTransparent, 4, {-1, 4, 2}, {-1, -1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (size_t i = 0; i < c.columns.size(); ++i)
      EXPECT_EQ(GBitmapShaderBase::tile(c.columns[i], c.width, c.mode), c.expected[i]) << c.columns[i];
  }
}

TEST(BitmapShaderTest, ClassChosenBySourceMatrixFlagsAndTiles) {
  Bitmap32 bitmap(2, 2, {1, 2, 3, 4});
  std::vector<uint8_t> indexes = {0, 1, 1, 0};
  VemRef<GColorTableData> table(new GColorTableData());
  table->setDefaultColors();
  GPixelBlock indexed;
  indexed.width = indexed.height = 2;
  indexed.rowBytes = 2;
  indexed.bitsPerPixel = 8;
  indexed.kind = GPixelBlock::kIndexed;
  indexed.colorTable = table;
  indexed.pixels = indexes.data();
  GFloatMatrix persp = identity();
  persp.persp0 = 0.001f;
  struct Case {
    const char* name;
    const GPixelBlock* source;
    uint32_t flags;
    bool perspective;
    int tx, ty;
    const std::type_info* type;
  };
  const Case cases[] = {
      {"clamp", &bitmap.block, 0, false, 0, 0, &typeid(GClampBitmapShader)},
      {"repeat", &bitmap.block, 0, false, 1, 1, &typeid(GRepeatBitmapShader)},
      {"filtered", &bitmap.block, GInk::kFilterBitmap, false, 2, 0, &typeid(GFilteredBitmapShader)},
      {"mixed tiles", &bitmap.block, 0, false, 0, 1, &typeid(GBitmapShader)},
      {"bitmap alpha", &bitmap.block, GInk::kUseBitmapAlpha, false, 0, 0, &typeid(GBitmapShader)},
      {"perspective", &bitmap.block, 0, true, 0, 0, &typeid(GBitmapShader)},
      {"indexed clamp", &indexed, GInk::kUseBitmapAlpha, false, 0, 0, &typeid(GClampIndexedShader)},
      {"indexed repeat", &indexed, 0, false, 1, 1, &typeid(GRepeatIndexedShader)},
      {"indexed filtered", &indexed, GInk::kFilterBitmap, false, 0, 0, &typeid(GIndexedShader)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<GInk> ink(new GInk());
    ink->setFlags(c.flags);
    VemRef<GIShader> s(drawcore::makeBitmapShader(*c.source, *ink, c.perspective ? persp : identity(), c.tx, c.ty));
    ASSERT_TRUE(s);
    EXPECT_EQ(typeid(*s), *c.type);
  }
  // Sources the shaders cannot read.
  VemRef<GInk> ink(new GInk());
  GPixelBlock sixteen = bitmap.block;
  sixteen.bitsPerPixel = 16;
  GPixelBlock noTable = indexed;
  noTable.colorTable = VemRef<GColorTableData>();
  GPixelBlock shortRows = bitmap.block;
  shortRows.rowBytes = 4;
  for (const GPixelBlock* bad : {&sixteen, &noTable, &shortRows})
    EXPECT_EQ(drawcore::makeBitmapShader(*bad, *ink, identity(), 0, 0), nullptr);
  EXPECT_EQ(drawcore::makeBitmapShader(bitmap.block, *ink, identity(), 4, 0), nullptr);
}

TEST(BitmapShaderTest, SamplingAndAlpha) {
  // Columns 0..2: red, green, blue with alpha 0x40.
  Bitmap32 bitmap(3, 1, {0x40FF0000, 0x4000FF00, 0x400000FF});
  VemRef<GInk> ink(new GInk());
  ink->setColorChannels(0x80FF, 0, 0, 0);
  std::vector<uint32_t> row(7, 0xDEADBEEF);
  // Clamp: the ink's alpha byte replaces the source's; columns past the ends repeat the edges.
  VemRef<GIShader> clamp = shaderFor(bitmap.block, *ink, identity(), 0, 0);
  clamp->shadeRow(0, -2, 7, row.data());
  EXPECT_EQ(
      row, (std::vector<uint32_t>{0x80FF0000, 0x80FF0000, 0x80FF0000, 0x8000FF00, 0x800000FF, 0x800000FF, 0x800000FF}));
  EXPECT_FALSE(clamp->isOpaque());
  // Repeat with an opaque ink: alpha forced to 255.
  ink->setColorChannels(0xFFFF, 0, 0, 0);
  VemRef<GIShader> repeat = shaderFor(bitmap.block, *ink, identity(), 1, 1);
  repeat->shadeRow(0, -1, 4, row.data());
  EXPECT_EQ(row[0], 0xFF0000FFu);
  EXPECT_EQ(row[1], 0xFFFF0000u);
  EXPECT_EQ(row[3], 0xFF0000FFu);
  EXPECT_TRUE(repeat->isOpaque());
  // The bitmap's own alpha, and transparent tiling producing 0 whatever the buffer held.
  ink->setFlags(GInk::kUseBitmapAlpha);
  VemRef<GIShader> general = shaderFor(bitmap.block, *ink, identity(), 3, 3);
  std::fill(row.begin(), row.end(), 0xDEADBEEF);
  general->shadeRow(0, -1, 5, row.data());
  EXPECT_EQ(row[0], 0u);
  EXPECT_EQ(row[1], 0x40FF0000u);
  EXPECT_EQ(row[4], 0u);
  EXPECT_FALSE(general->isOpaque());
  // Transparent tiling makes colour 0 outside the bitmap: an opaque ink does not make such a
  // shader opaque, or the opaque-source mode would write that 0 as opaque black.
  ink->setFlags(0);
  EXPECT_FALSE(shaderFor(bitmap.block, *ink, identity(), 3, 0)->isOpaque());
  EXPECT_FALSE(shaderFor(bitmap.block, *ink, identity(), 1, 3)->isOpaque());
  EXPECT_TRUE(shaderFor(bitmap.block, *ink, identity(), 2, 1)->isOpaque());
  // A device scaled by 2 samples each source pixel twice.
  ink->setFlags(0);
  GFloatMatrix scale;
  scale.setScale(2, 2);
  VemRef<GIShader> scaled = shaderFor(bitmap.block, *ink, scale, 0, 0);
  scaled->shadeRow(0, 0, 6, row.data());
  EXPECT_EQ(row[0], row[1]);
  EXPECT_EQ(row[2], 0xFF00FF00u);
  EXPECT_EQ(row[5], 0xFF0000FFu);
}

TEST(BitmapShaderTest, BilinearAndIndexedSources) {
  Bitmap32 bitmap(2, 1, {0xFF000000, 0xFFFFFFFF});
  VemRef<GInk> ink(new GInk());
  ink->setFlags(GInk::kFilterBitmap);
  // Half a source pixel per device pixel: device pixel 1 lies halfway (fraction bits 2 of 4).
  GFloatMatrix scale;
  scale.setScale(2, 1);
  VemRef<GIShader> filtered = shaderFor(bitmap.block, *ink, scale, 0, 0);
  uint32_t row[4];
  filtered->shadeRow(0, 0, 4, row);
  EXPECT_EQ(row[0], 0xFF000000u);
  EXPECT_EQ(row[1], 0xFF7F7F7Fu);  // (255 x 8) >> 4
  EXPECT_EQ(row[3], 0xFFFFFFFFu);  // the last column blends with itself
  // Indexed: the table's colours; with the bitmap's alpha the entry's alpha, scaled by the ink.
  VemRef<GColorTableData> table(new GColorTableData());
  const uint32_t colors[2] = {0x80FF0000, 0xFF00FF00};
  table->setCount(2);
  table->setColors(0, 2, colors);
  std::vector<uint8_t> indexes = {1, 0, 7};  // 7 lies past the table
  GPixelBlock indexed;
  indexed.width = 3;
  indexed.height = 1;
  indexed.rowBytes = 3;
  indexed.bitsPerPixel = 8;
  indexed.kind = GPixelBlock::kIndexed;
  indexed.colorTable = table;
  indexed.pixels = indexes.data();
  VemRef<GInk> plain(new GInk());
  VemRef<GIShader> clamp = shaderFor(indexed, *plain, identity(), 0, 0);
  clamp->shadeRow(0, 0, 3, row);
  EXPECT_EQ(row[0], 0xFF00FF00u);
  EXPECT_EQ(row[1], 0xFFFF0000u);
  EXPECT_EQ(row[2], 0xFF000000u);
  plain->setFlags(GInk::kUseBitmapAlpha);
  plain->setColorChannels(0x80FF, 0, 0, 0);
  VemRef<GIShader> withAlpha = shaderFor(indexed, *plain, identity(), 1, 1);
  withAlpha->shadeRow(0, 0, 2, row);
  EXPECT_EQ(row[0], 0x8000FF00u);  // 255 x 129 >> 8
  EXPECT_EQ(row[1], 0x40FF0000u);  // 128 x 129 >> 8
}
