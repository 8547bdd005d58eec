// Glyph-mask blitters: 1-bit and 8-bit masks on 32-, 16- and 8-bit devices, their clipping, and
// the factories that pick a member for an ink.
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "TestDevice.h"
#include "corekit/VemRef.h"
#include "drawcore/GFloatMatrix.h"
#include "drawcore/GInk.h"
#include "drawcore/GRegion.h"
#include "drawcore/GTextBlitters.h"

namespace {

using Device = drawtest::TestDevice;

VemRef<GInk> inkOf(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  VemRef<GInk> ink(new GInk());
  ink->setColorChannels(static_cast<uint16_t>(a * 257), static_cast<uint16_t>(r * 257), static_cast<uint16_t>(g * 257),
                        static_cast<uint16_t>(b * 257));
  return ink;
}

VemRef<GITextBlitter> make(const Device& d, const GInk& ink, int maskKind) {
  return VemRef<GITextBlitter>(d.block.bitsPerPixel == 8 ? drawcore::createPaletteTextBlitter(&d.block, &ink, maskKind)
                                                         : drawcore::createTextBlitter(&d.block, &ink, maskKind));
}

// A shader of one colour whose opacity the test chooses.
struct FlatShader : GIShader {
  explicit FlatShader(uint32_t c) : color(c) {}
  void setContext(const GInk&, const GFloatMatrix&) override {}
  bool isOpaque() const override { return (color >> 24) == 0xFF; }
  void shadeRow(int, int x, int count, uint32_t* out) override {
    columns.push_back(x);
    for (int i = 0; i < count; ++i) out[i] = color;
  }
  uint32_t color;
  std::vector<int> columns;
};

}  // namespace

TEST(TextBlitterTest, FactoriesPickTheMemberByDepthMaskKindAndInk) {
  Device d32(32, 4, 1), d16(16, 4, 1), d8(8, 4, 1), d24(24, 4, 1);
  VemRef<GInk> opaque = inkOf(255, 1, 2, 3), translucent = inkOf(128, 1, 2, 3);
  VemRef<GInk> almostOpaque(new GInk());
  almostOpaque->setColorChannels(65300, 0, 0, 0);
  VemRef<GInk> blended = inkOf(255, 1, 2, 3);
  blended->setBlendMode(drawcore::sharedSourceOverBlendMode());
  struct Case {
    const char* name;
    const Device& device;
    const GInk& ink;
    int maskKind;
    const std::type_info& expected;
  } cases[] = {
      {"32 byte opaque", d32, *opaque, 1, typeid(GByteMaskOpaqueBlitter32)},
      {"32 byte translucent", d32, *translucent, 1, typeid(GByteMaskTranslucentBlitter32)},
      {"32 byte blend", d32, *blended, 1, typeid(GByteMaskBlendBlitter32)},
      {"32 bit opaque", d32, *opaque, 0, typeid(GBitMaskOpaqueBlitter32)},
      {"32 bit 65300 is translucent", d32, *almostOpaque, 0, typeid(GBitMaskTranslucentBlitter32)},
      {"32 bit blend", d32, *blended, 2, typeid(GBitMaskBlendBlitter32)},
      {"16 byte opaque", d16, *opaque, 1, typeid(GByteMaskOpaqueBlitter16)},
      {"16 byte translucent", d16, *translucent, 1, typeid(GByteMaskTranslucentBlitter16)},
      {"16 bit translucent", d16, *translucent, 0, typeid(GBitMaskTranslucentBlitter16)},
      {"16 bit blend", d16, *blended, 0, typeid(GBitMaskBlendBlitter16)},
      {"8 bit 65300 is opaque", d8, *almostOpaque, 0, typeid(GBitMaskOpaqueBlitter8)},
      {"8 byte 65300 is opaque", d8, *almostOpaque, 1, typeid(GByteMaskOpaqueBlitter8)},
      {"8 bit translucent", d8, *translucent, 0, typeid(GBitMaskTranslucentBlitter8)},
      {"8 byte translucent", d8, *translucent, 1, typeid(GByteMaskTranslucentBlitter8)},
      {"8 bit blend", d8, *blended, 0, typeid(GBitMaskBlendBlitter8)},
      {"8 byte blend", d8, *blended, 1, typeid(GByteMaskBlendBlitter8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<GITextBlitter> b = make(c.device, c.ink, c.maskKind);
    ASSERT_TRUE(b);
    EXPECT_EQ(typeid(*b), c.expected);
  }
  EXPECT_FALSE(VemRef<GITextBlitter>(drawcore::createTextBlitter(&d24.block, opaque.get(), 1)));
  EXPECT_FALSE(VemRef<GITextBlitter>(drawcore::createTextBlitter(&d8.block, opaque.get(), 1)));
  EXPECT_FALSE(VemRef<GITextBlitter>(drawcore::createPaletteTextBlitter(&d32.block, opaque.get(), 1)));
  Device noTable(8, 4, 1);
  noTable.block.colorTable.reset();
  EXPECT_FALSE(VemRef<GITextBlitter>(drawcore::createPaletteTextBlitter(&noTable.block, opaque.get(), 0)));
}

TEST(TextBlitterTest, ShaderWithoutBlendModeUsesTheSharedModeByOpacity) {
  Device d(32, 4, 1);
  VemRef<GInk> ink = inkOf(255, 0, 0, 0);
  VemRef<FlatShader> opaqueShader(new FlatShader(0xFF102030));
  ink->setShader(opaqueShader.get());
  VemRef<GITextBlitter> b = make(d, *ink, 1);
  auto* blend = dynamic_cast<GByteMaskBlendBlitter32*>(b.get());
  ASSERT_NE(blend, nullptr);
  EXPECT_EQ(blend->blendMode(), drawcore::sharedOpaqueSourceBlendMode());
  EXPECT_EQ(blend->shader(), opaqueShader.get());

  VemRef<FlatShader> seeThrough(new FlatShader(0x80102030));
  ink->setShader(seeThrough.get());
  b = make(d, *ink, 0);
  auto* bitBlend = dynamic_cast<GBitMaskBlendBlitter32*>(b.get());
  ASSERT_NE(bitBlend, nullptr);
  EXPECT_EQ(bitBlend->blendMode(), drawcore::sharedSourceOverBlendMode());
}

TEST(TextBlitterTest, BitMaskStampsSetBitsOfWholeBytes) {
  Device d(32, 16, 1);
  VemRef<GITextBlitter> b = make(d, *inkOf(255, 0x11, 0x22, 0x33), 0);
  const uint8_t mask[] = {0xA5, 0x00};
  b->blitMask(0, 0, 9, 1, 2, mask);
  EXPECT_EQ(d.row32(0), "#.#..#.#........");
  EXPECT_EQ(d.at32(0, 0), 0xFF112233u);
}

TEST(TextBlitterTest, BitMaskInRectUsesTheEdgeByteMasks) {
  // x = 3, width 10, clip left 5: d = 2, first = 0x3F, full = 1, last = 0xC0: pixels 5 .. 12.
  Device d(32, 20, 3);
  VemRef<GITextBlitter> b = make(d, *inkOf(255, 255, 255, 255), 0);
  const uint8_t mask[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const GIntRect clip{5, 1, 100, 2};
  b->blitMaskInRect(3, 0, 10, 3, 2, mask, &clip);
  EXPECT_EQ(d.row32(0), "....................");
  EXPECT_EQ(d.row32(1), ".....########.......");
  EXPECT_EQ(d.row32(2), "....................");

  // A right edge at a byte border: the byte past it is neither read nor drawn.
  Device e(32, 20, 1);
  VemRef<GITextBlitter> c = make(e, *inkOf(255, 255, 255, 255), 0);
  const GIntRect right{0, 0, 11, 1};
  c->blitMaskInRect(3, 0, 16, 1, 2, mask, &right);
  EXPECT_EQ(e.row32(0), "...########.........");
  // A clip that starts more than a byte in.
  Device f(32, 20, 1);
  VemRef<GITextBlitter> g = make(f, *inkOf(255, 255, 255, 255), 0);
  const GIntRect far{13, 0, 15, 1};
  g->blitMaskInRect(2, 0, 16, 1, 2, mask, &far);
  EXPECT_EQ(f.row32(0), ".............##.....");
}

TEST(TextBlitterTest, RegionPiecesClipBothMaskKinds) {
  // Row 0 pieces [4, 7) and [7, 9) abut; row 1 has [2, 3) and [10, 30).
  GRegion region;
  region.setSpans({{0, 4, 7}, {0, 7, 9}, {1, 2, 3}, {1, 10, 30}});
  const uint8_t bits[] = {0xFF, 0xFF, 0xFF, 0xFF};
  Device d(32, 16, 2);
  make(d, *inkOf(255, 9, 9, 9), 0)->blitMaskInRegion(0, 0, 12, 2, 2, bits, &region);
  EXPECT_EQ(d.row32(0), "....#####.......");
  EXPECT_EQ(d.row32(1), "..#.......##....");

  // An 8-bit mask: the piece [x + 4, x + 7) takes mask offsets 4 .. 6.
  GRegion piece;
  piece.setSpans({{0, 6, 9}});
  uint8_t coverage[10];
  for (int i = 0; i < 10; ++i) coverage[i] = static_cast<uint8_t>(i == 4 || i == 5 || i == 6 ? 255 : 0);
  Device e(32, 16, 1);
  make(e, *inkOf(255, 9, 9, 9), 1)->blitMaskInRegion(2, 0, 10, 1, 10, coverage, &piece);
  EXPECT_EQ(e.row32(0), "......###.......");
}

TEST(TextBlitterTest, ByteMaskColoursByCoverage) {
  // Red ink, coverage 128 (w = 129) over blue: red 128, blue 126, alpha 255.
  Device d(32, 3, 1, 0x000000FF);
  make(d, *inkOf(255, 255, 0, 0), 1)->blitMask(0, 0, 3, 1, 3, std::vector<uint8_t>{128, 255, 0}.data());
  EXPECT_EQ(d.at32(0, 0), 0xFF80007Eu);
  EXPECT_EQ(d.at32(1, 0), 0xFFFF0000u);
  EXPECT_EQ(d.at32(2, 0), 0x000000FFu);

  // Alpha 0: colours stay, alpha becomes 255 where covered; coverage 0 leaves the pixel.
  Device e(32, 2, 1, 0x00123456);
  make(e, *inkOf(0, 255, 255, 255), 1)->blitMask(0, 0, 2, 1, 2, std::vector<uint8_t>{255, 0}.data());
  EXPECT_EQ(e.at32(0, 0), 0xFF123456u);
  EXPECT_EQ(e.at32(1, 0), 0x00123456u);

  // Half-transparent white on black at full coverage: w = (129 * 256) >> 8 = 129.
  Device f(32, 1, 1, 0xFF000000);
  make(f, *inkOf(128, 255, 255, 255), 1)->blitMask(0, 0, 1, 1, 1, std::vector<uint8_t>{255}.data());
  EXPECT_EQ(f.at32(0, 0), 0xFF808080u);
}

TEST(TextBlitterTest, SixteenBitMembersWorkOnFiveBitFields) {
  Device d(16, 4, 1);
  make(d, *inkOf(255, 255, 0, 255), 0)->blitMask(0, 0, 4, 1, 1, std::vector<uint8_t>{0x40}.data());
  EXPECT_EQ(d.at16(0, 0), 0);
  EXPECT_EQ(d.at16(1, 0), 0x801F | 0x1F << 10);
  // Coverage 128 of white over black: 0 + ((31 * 129) >> 8) = 15 in each field.
  Device e(16, 2, 1);
  make(e, *inkOf(255, 255, 255, 255), 1)->blitMask(0, 0, 2, 1, 2, std::vector<uint8_t>{128, 255}.data());
  EXPECT_EQ(e.at16(0, 0), 0x8000 | 15 << 10 | 15 << 5 | 15);
  EXPECT_EQ(e.at16(1, 0), 0xFFFF);
}

TEST(TextBlitterTest, BlendMembersShadeEachPixelOrRow) {
  Device d(32, 12, 1);
  VemRef<GInk> ink = inkOf(255, 0, 0, 0);
  VemRef<FlatShader> shader(new FlatShader(0xFF00FF00));
  ink->setShader(shader.get());
  make(d, *ink, 0)->blitMask(2, 0, 8, 1, 1, std::vector<uint8_t>{0x81}.data());
  EXPECT_EQ(shader->columns, (std::vector<int>{2, 9}));
  EXPECT_EQ(d.at32(2, 0), 0xFF00FF00u);
  EXPECT_EQ(d.at32(9, 0), 0xFF00FF00u);
  EXPECT_EQ(d.at32(3, 0), 0u);

  shader->columns.clear();
  Device e(32, 12, 2);
  make(e, *ink, 1)->blitMask(3, 0, 4, 2, 4, std::vector<uint8_t>{255, 0, 0, 255, 255, 255, 255, 255}.data());
  EXPECT_EQ(shader->columns, (std::vector<int>{3, 3}));
  EXPECT_EQ(e.row32(0), "...#..#.....");
  EXPECT_EQ(e.row32(1), "...####.....");
}

TEST(TextBlitterTest, PaletteMembersStoreNearestIndexes) {
  Device d(8, 8, 1);
  VemRef<GInk> red = inkOf(255, 255, 0, 0);
  VemRef<GITextBlitter> b = make(d, *red, 0);
  const uint8_t redIndex = d.block.colorTable->nearestIndex(255, 0, 0);
  b->blitMask(0, 0, 8, 1, 1, std::vector<uint8_t>{0x80}.data());
  EXPECT_EQ(d.at8(0, 0), redIndex);
  EXPECT_EQ(d.at8(1, 0), 0);

  // Only the opaque 1-bit palette member is reusable, and it retargets to another palette device.
  auto* opaque8 = dynamic_cast<GBitMaskOpaqueBlitter8*>(b.get());
  ASSERT_NE(opaque8, nullptr);
  EXPECT_EQ(opaque8->flags() & GTextBlitterBase::kReusable, GTextBlitterBase::kReusable);
  Device other(8, 4, 1);
  VemRef<GInk> white = inkOf(255, 255, 255, 255);
  EXPECT_TRUE(b->retarget(&other.block, white.get(), false));
  EXPECT_EQ(opaque8->index(), other.block.colorTable->nearestIndex(255, 255, 255));
  EXPECT_FALSE(b->retarget(&other.block, white.get(), true));
  EXPECT_FALSE(b->retarget(&other.block, inkOf(254, 0, 0, 0).get(), false));
  Device d32(32, 4, 1);
  EXPECT_FALSE(b->retarget(&d32.block, white.get(), false));
  VemRef<GITextBlitter> bytes32 = make(d32, *white, 1);
  EXPECT_FALSE(bytes32->retarget(&d32.block, white.get(), true));

  // Coverage 255 stores the index; partial coverage blends the palette colour and looks it up.
  Device e(8, 2, 1);
  make(e, *red, 1)->blitMask(0, 0, 2, 1, 2, std::vector<uint8_t>{255, 128}.data());
  EXPECT_EQ(e.at8(0, 0), redIndex);
  const uint32_t black = e.block.colorTable->colors()[0];
  const int half = ((255 - static_cast<int>((black >> 16) & 0xFF)) * 129) >> 8;
  EXPECT_EQ(e.at8(1, 0), e.block.colorTable->nearestIndex(static_cast<uint8_t>(((black >> 16) & 0xFF) + half),
                                                          static_cast<uint8_t>((black >> 8) & 0xFF),
                                                          static_cast<uint8_t>(black & 0xFF)));
}
