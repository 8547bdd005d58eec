// Pixel formats, filling pixel blocks, the default palette and its nearest-colour lookup.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "drawcore/GColorTableData.h"
#include "drawcore/GException.h"
#include "drawcore/GPixelBlock.h"

namespace {

uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

GColor16 wide(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  return {static_cast<uint16_t>(a * 257), static_cast<uint16_t>(r * 257), static_cast<uint16_t>(g * 257),
          static_cast<uint16_t>(b * 257)};
}

VemRef<GColorTableData> defaultTable() {
  VemRef<GColorTableData> table(new GColorTableData());
  table->setDefaultColors();
  return table;
}

}  // namespace

TEST(PixelFormatTest, FormatsByNumber) {
  struct Case {
    int number;
    uint8_t bits, kind;
    uint16_t alphaMode;
    uint8_t maxima[4], shifts[4];
  };
  const Case cases[] = {
      {0, 32, 1, 0, {255, 255, 255, 0}, {0, 8, 16, 0}}, {1, 32, 1, 1, {255, 255, 255, 255}, {0, 8, 16, 24}},
      {2, 16, 1, 2, {31, 31, 31, 1}, {0, 5, 10, 15}},   {3, 8, 3, 0, {0, 0, 255, 0}, {0, 0, 0, 0}},
      {4, 8, 2, 1, {0, 0, 15, 15}, {0, 0, 0, 4}},       {5, 4, 2, 0, {0, 0, 15, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    GPixelBlock block;
    drawcore::setPixelFormat(block, c.number);
    EXPECT_EQ(block.bitsPerPixel, c.bits);
    EXPECT_EQ(block.kind, c.kind);
    EXPECT_EQ(block.alphaMode, c.alphaMode);
    const uint8_t maxima[4] = {block.maxBlue, block.maxGreen, block.maxRed, block.maxAlpha};
    const uint8_t shifts[4] = {block.shiftBlue, block.shiftGreen, block.shiftRed, block.shiftAlpha};
    EXPECT_EQ(std::memcmp(maxima, c.maxima, 4), 0);
    EXPECT_EQ(std::memcmp(shifts, c.shifts, 4), 0);
  }
  GPixelBlock block;
  drawcore::setPixelFormat(block, 1);
  for (int number : {-1, 6, 100}) {
    drawcore::setPixelFormat(block, number);
    EXPECT_EQ(block.bitsPerPixel, 32);
    EXPECT_EQ(block.shiftAlpha, 24);
  }
}

TEST(PixelBlockTest, FillStoresThePixelOfEachDepth) {
  // Rows of 3 pixels with one spare pixel each, which the fill must not reach.
  std::vector<uint32_t> words(2 * 4, 0xDEADBEEF);
  GPixelBlock block;
  drawcore::setPixelFormat(block, 1);
  block.pixels = words.data();
  block.width = 3;
  block.height = 2;
  block.rowBytes = 16;
  drawcore::fillPixelBlock(block, wide(0x80, 0x11, 0x22, 0x33));
  EXPECT_EQ(words, (std::vector<uint32_t>{0x80112233, 0x80112233, 0x80112233, 0xDEADBEEF, 0x80112233, 0x80112233,
                                          0x80112233, 0xDEADBEEF}));

  std::vector<uint16_t> shorts(4, 0);
  drawcore::setPixelFormat(block, 2);
  block.pixels = shorts.data();
  block.width = 4;
  block.height = 1;
  block.rowBytes = 8;
  drawcore::fillPixelBlock(block, wide(255, 255, 255, 255));
  EXPECT_EQ(shorts, std::vector<uint16_t>(4, 0x7FFF));
  drawcore::fillPixelBlock(block, wide(255, 255, 0, 8));
  EXPECT_EQ(shorts[0], 0x7C01);

  std::vector<uint8_t> indexes(5, 0);
  drawcore::setPixelFormat(block, 3);
  block.pixels = indexes.data();
  block.width = 5;
  block.rowBytes = 5;
  EXPECT_THROW(drawcore::fillPixelBlock(block, wide(255, 255, 0, 0)), GNilParamException);
  block.colorTable = defaultTable();
  drawcore::fillPixelBlock(block, wide(255, 255, 0, 0));
  EXPECT_EQ(indexes, std::vector<uint8_t>(5, 180));

  // A 4-bit block and an empty block are left untouched; a short row stride is refused.
  std::vector<uint8_t> nibbles(4, 0x5A);
  drawcore::setPixelFormat(block, 5);
  block.pixels = nibbles.data();
  block.width = 8;
  block.rowBytes = 4;
  drawcore::fillPixelBlock(block, wide(255, 0, 0, 0));
  EXPECT_EQ(nibbles, std::vector<uint8_t>(4, 0x5A));
  drawcore::setPixelFormat(block, 1);
  block.width = 0;
  drawcore::fillPixelBlock(block, wide(255, 0, 0, 0));
  EXPECT_EQ(nibbles, std::vector<uint8_t>(4, 0x5A));
  block.width = 2;
  EXPECT_THROW(drawcore::fillPixelBlock(block, wide(255, 0, 0, 0)), GBadParamException);
}

TEST(PixelBlockTest, CopiesHoldTheirOwnReferenceToTheTable) {
  VemRef<GColorTableData> table = defaultTable();
  {
    GPixelBlock block;
    block.colorTable = table;
    GPixelBlock copy = block;
    EXPECT_EQ(table->getRefCount(), 3);
  }
  EXPECT_EQ(table->getRefCount(), 1);
}

TEST(ColorTableDataTest, DefaultColors) {
  VemRef<GColorTableData> table = defaultTable();
  ASSERT_EQ(table->count(), 256);
  struct Case {
    int index;
    uint32_t color;
  };
  const Case cases[] = {{0, rgb(0, 0, 0)},        {1, rgb(0, 0, 51)},        {6, rgb(0, 51, 0)},
                        {36, rgb(51, 0, 0)},      {215, rgb(255, 255, 255)}, {216, rgb(25, 0, 0)},
                        {219, rgb(25, 25, 0)},    {245, rgb(0, 229, 229)},   {246, rgb(17, 17, 17)},
                        {255, rgb(238, 238, 238)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(table->colors()[c.index], c.color);
  }
}

TEST(ColorTableDataTest, NearestIndex) {
  VemRef<GColorTableData> table = defaultTable();
  struct Case {
    uint8_t r, g, b;
    int index;
  };
  const Case cases[] = {{255, 0, 0, 180},
                        {0, 0, 0, 0},
                        {255, 255, 255, 215},
                        {0, 0, 255, 5},
                        // Grid colour (17, 17, 17) is the grey 246 exactly.
                        {17, 17, 17, 246},
                        {0, 229, 229, 245}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(table->nearestIndex(c.r, c.g, c.b), c.index);
    EXPECT_EQ(table->nearestIndex(rgb(c.r, c.g, c.b)), c.index);
    EXPECT_EQ(table->nearestIndex(wide(255, c.r, c.g, c.b)), c.index);
  }
  // Every cell agrees with a brute-force search over the colours, lower index first on ties.
  const uint8_t* cells = table->lookupTable();
  for (int key = 0; key < GColorTableData::kLookupCells; key += 37) {
    const int r = 17 * (key >> 8), g = 17 * ((key >> 4) & 15), b = 17 * (key & 15);
    int best = 0, bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
      const uint32_t c = table->colors()[i];
      const int dr = r - int((c >> 16) & 255), dg = g - int((c >> 8) & 255), db = b - int(c & 255);
      if (dr * dr + dg * dg + db * db < bestDistance) {
        bestDistance = dr * dr + dg * dg + db * db;
        best = i;
      }
    }
    EXPECT_EQ(cells[key], best) << key;
  }
}

TEST(ColorTableDataTest, CountsAndChanges) {
  GColorTableData table;
  EXPECT_EQ(table.count(), 0);
  EXPECT_EQ(table.nearestIndex(255, 255, 255), 0);  // no colours: every cell is 0
  table.setCount(300);
  EXPECT_EQ(table.count(), 256);
  table.setDefaultColors();
  const uint8_t* cells = table.lookupTable();
  table.setCount(256);
  EXPECT_EQ(table.lookupTable(), cells);  // same count: colours and table kept
  EXPECT_EQ(table.colors()[215], rgb(255, 255, 255));

  std::vector<uint32_t> reds(10, rgb(255, 0, 0));
  table.setColors(250, 10, reds.data());
  EXPECT_EQ(table.colors()[249], rgb(85, 85, 85));  // before the start: unchanged
  for (int i = 250; i < 256; ++i) EXPECT_EQ(table.colors()[i], rgb(255, 0, 0)) << i;
  EXPECT_EQ(table.nearestIndex(255, 0, 0), 180);  // table rebuilt: 180 still wins the tie
  table.setColors(256, 1, reds.data());
  EXPECT_THROW(table.setColors(-1, 1, reds.data()), GBadParamException);

  GColorTableData other;
  other.setDefaultColors();
  EXPECT_FALSE(other.sameColors(table));
  EXPECT_TRUE(table.sameColors(table));
  other.setColors(250, 10, reds.data());
  EXPECT_TRUE(other.sameColors(table));
  other.setCount(10);
  EXPECT_FALSE(other.sameColors(table));
}
