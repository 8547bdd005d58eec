// The built-in blend modes over 32-, 16- and 8-bit rows, with and without coverage.
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "corekit/VemRef.h"
#include "drawcore/GColorTableData.h"
#include "drawcore/GIBlendMode.h"

namespace {

// Sixteen greys: index i is grey 17 i, so the nearest index of a grey g is g >> 4.
VemRef<GColorTableData> greyTable() {
  VemRef<GColorTableData> table(new GColorTableData());
  std::vector<uint32_t> colors;
  for (uint32_t v = 0; v < 256; v += 17) colors.push_back(0xFF000000u | v << 16 | v << 8 | v);
  table->setCount(static_cast<int>(colors.size()));
  table->setColors(0, table->count(), colors.data());
  return table;
}

}  // namespace

TEST(BlendModeTest, EveryModeAndDepthOnColourPairs) {
  GIBlendMode* opaque = drawcore::sharedOpaqueSourceBlendMode();
  GIBlendMode* over = drawcore::sharedSourceOverBlendMode();
  struct Case {
    const char* name;
    GIBlendMode* mode;
    uint32_t source;
    uint32_t device32;
    int coverage;  // -1: none
    uint32_t expected32;
    uint16_t device16;
    uint16_t expected16;
  };
  const Case cases[] = {
      // Opaque source ignores the source alpha; coverage 128 is the weight 129.
      {"opaque, no coverage", opaque, 0x00FF8040, 0x00000000, -1, 0xFFFF8040, 0x0000, 0xFE08},
      {"opaque, coverage 255", opaque, 0x10FFFFFF, 0x12345678, 255, 0xFFFFFFFF, 0x0000, 0xFFFF},
      {"opaque, coverage 0", opaque, 0xFFFFFFFF, 0x12345678, 0, 0x12345678, 0x1234, 0x1234},
      {"opaque, coverage 128 white over black", opaque, 0xFFFFFFFF, 0x00000000, 128, 0xFF808080, 0x0000, 0xBDEF},
      // Source over weighs by the source alpha (times the coverage); the shift rounds down.
      {"over, alpha 0", over, 0x00FFFFFF, 0x12345678, -1, 0x12345678, 0x1234, 0x1234},
      {"over, alpha 255, coverage 255", over, 0xFFFF0000, 0x0000FF00, 255, 0xFFFF0000, 0x03E0, 0xFC00},
      {"over, alpha 128 red over black", over, 0x80FF0000, 0x00000000, -1, 0xFF800000, 0x0000, 0xBC00},
      {"over, alpha 128 red over green", over, 0x80FF0000, 0xFF00FF00, -1, 0xFF807E00, 0x83E0, 0xBDE0},
      {"over, alpha 255, coverage 128", over, 0xFFFFFFFF, 0x00000000, 128, 0xFF808080, 0x0000, 0xBDEF},
      {"over, alpha 128, coverage 128", over, 0x80FFFFFF, 0x00000000, 128, 0xFF404040, 0x0000, 0x9CE7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint8_t coverage = static_cast<uint8_t>(c.coverage);
    const uint8_t* cov = c.coverage < 0 ? nullptr : &coverage;
    uint32_t d32 = c.device32;
    c.mode->blendRow32(1, &c.source, &d32, cov);
    EXPECT_EQ(d32, c.expected32) << std::hex << d32;
    uint16_t d16 = c.device16;
    c.mode->blendRow16(1, &c.source, &d16, cov);
    EXPECT_EQ(d16, c.expected16) << std::hex << d16;
  }
}

TEST(BlendModeTest, EightBitRowsGoThroughThePalette) {
  VemRef<GColorTableData> table = greyTable();  // index i is grey 17 i
  GIBlendMode* opaque = drawcore::sharedOpaqueSourceBlendMode();
  GIBlendMode* over = drawcore::sharedSourceOverBlendMode();
  const uint32_t white = 0xFFFFFFFF, halfWhite = 0x80FFFFFF, clear = 0x00FFFFFF;
  struct Case {
    const char* name;
    GIBlendMode* mode;
    uint32_t source;
    int coverage;
    uint8_t device, expected;
  };
  const Case cases[] = {
      {"opaque, no coverage", opaque, white, -1, 0, 15},
      {"opaque, coverage 0 keeps the index", opaque, white, 0, 3, 3},
      {"opaque, coverage 128 from black", opaque, white, 128, 0, 8},  // 128 -> nearest grey 136
      {"over, alpha 0 keeps the index", over, clear, -1, 4, 4},
      {"over, full weight looks the source up", over, white, 255, 0, 15},
      {"over, half alpha from black", over, halfWhite, -1, 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint8_t coverage = static_cast<uint8_t>(c.coverage);
    uint8_t index = c.device;
    c.mode->blendRow8(1, &c.source, &index, *table, c.coverage < 0 ? nullptr : &coverage);
    EXPECT_EQ(index, c.expected);
  }
}

TEST(BlendModeTest, OpaqueEightBitRunOfEqualSourcesKeepsItsIndex) {
  VemRef<GColorTableData> table = greyTable();
  const uint32_t src[] = {0xFF888888, 0xFF888888, 0xFF888888, 0xFF000000};
  uint8_t dst[4] = {};
  drawcore::sharedOpaqueSourceBlendMode()->blendRow8(4, src, dst, *table, nullptr);
  EXPECT_EQ(dst[0], 8);
  EXPECT_EQ(dst[2], 8);
  EXPECT_EQ(dst[3], 0);
}

TEST(BlendModeTest, CreateInstanceMakesTheSameClassAndColoursPassUnchanged) {
  for (GIBlendMode* shared : {drawcore::sharedOpaqueSourceBlendMode(), drawcore::sharedSourceOverBlendMode()}) {
    VemRef<GIBlendMode> fresh(shared->createInstance());
    EXPECT_NE(fresh.get(), shared);
    EXPECT_EQ(typeid(*fresh), typeid(*shared));
    EXPECT_EQ(fresh->getRefCount(), 1);
    const GColor16 in = {1, 2, 3, 4};
    GColor16 out = {};
    fresh->filterColor(&in, &out);
    EXPECT_EQ(out.blue, 4);
    EXPECT_EQ(out.alpha, 1);
  }
  EXPECT_EQ(drawcore::sharedOpaqueSourceBlendMode(), drawcore::sharedOpaqueSourceBlendMode());
}
