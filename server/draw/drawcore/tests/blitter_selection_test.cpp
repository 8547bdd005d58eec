// Blitter selection: which blitter an ink hands out for a device, which ones it caches and reuses,
// and the effect-mask and glyph-mask inks.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "TestDevice.h"
#include "corekit/VemRef.h"
#include "drawcore/GAntialiasFill.h"
#include "drawcore/GColorBlitters.h"
#include "drawcore/GCoverageBlitters.h"
#include "drawcore/GException.h"
#include "drawcore/GFloatMatrix.h"
#include "drawcore/GInk.h"
#include "drawcore/GMaskInks.h"
#include "drawcore/GPaletteBlitters.h"
#include "drawcore/GPolygon.h"

namespace {

using Device = drawtest::TestDevice;

GFloatMatrix identity() {
  GFloatMatrix m;
  m.setIdentity();
  return m;
}

struct FlatShader : GIShader {
  void setContext(const GInk&, const GFloatMatrix&) override {}
  bool isOpaque() const override { return true; }
  void shadeRow(int, int, int count, uint32_t* out) override {
    for (int i = 0; i < count; ++i) out[i] = 0xFF00FF00;
  }
};

template <typename Call>
std::string failureText(Call call) {
  try {
    call();
  } catch (const GTextException& e) {
    return e.what();
  }
  return "no exception";
}

}  // namespace

TEST(BlitterSelectionTest, ColorBlitterByDepthAndBlendMode) {
  Device d32(32, 4, 1), d24(24, 4, 1), d1(1, 16, 1), d8(8, 4, 1);
  VemRef<GInk> ink(new GInk());
  EXPECT_FALSE(VemRef<GISpanBlitter>(drawcore::createColorBlitter(d24.block, *ink)));
  EXPECT_FALSE(VemRef<GISpanBlitter>(drawcore::createColorBlitter(d1.block, *ink)));
  EXPECT_EQ(typeid(*VemRef<GISpanBlitter>(drawcore::createColorBlitter(d8.block, *ink))), typeid(GPaletteFillBlitter8));
  ink->setBlendMode(drawcore::sharedSourceOverBlendMode());
  ASSERT_EQ(ink->color().alpha, 0xFFFF);
  EXPECT_EQ(typeid(*VemRef<GISpanBlitter>(drawcore::createColorBlitter(d32.block, *ink))), typeid(GBlendFillBlitter32));
}

TEST(BlitterSelectionTest, AntiAliasedBlitterIsCachedUntilTheShaderChanges) {
  Device d(32, 8, 8);
  VemRef<GInk> ink(new GInk());
  VemRef<GISpanBlitter> first(ink->getSpanBlitter(d.block, true, identity()));
  const long count = first->getRefCount();
  VemRef<GISpanBlitter> second(ink->getSpanBlitter(d.block, true, identity()));
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(first->getRefCount(), count + 1);

  VemRef<FlatShader> a(new FlatShader()), b(new FlatShader());
  ink->setShader(a.get());
  VemRef<GISpanBlitter> shadedA(ink->getSpanBlitter(d.block, true, identity()));
  ink->setShader(b.get());
  VemRef<GISpanBlitter> shadedB(ink->getSpanBlitter(d.block, true, identity()));
  EXPECT_NE(shadedA.get(), shadedB.get());
  EXPECT_EQ(typeid(*shadedB), typeid(GShaderSpanBlitter));
  // The shader change dropped the cached colour blitter.
  ink->setShader(nullptr);
  VemRef<GISpanBlitter> plain(ink->getSpanBlitter(d.block, true, identity()));
  EXPECT_NE(plain.get(), first.get());
}

TEST(BlitterSelectionTest, RetargetToAWiderDeviceWidensTheCoverageRow) {
  Device narrow(32, 8, 4), wide(32, 300, 4);
  VemRef<GInk> ink(new GInk());
  ink->setColorChannels(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF);
  VemRef<GISpanBlitter> first(ink->getSpanBlitter(narrow.block, true, identity()));
  VemRef<GISpanBlitter> reused(ink->getSpanBlitter(wide.block, true, identity()));
  ASSERT_EQ(first.get(), reused.get());
  GPolygon bar;
  const GFloatPoint pts[4] = {{0, 1}, {300, 1}, {300, 3}, {0, 3}};
  bar.addContour(pts, 4);
  drawcore::fillAntialiasedPolygon(&bar, true, nullptr, reused.get());
  EXPECT_EQ(wide.at32(299, 2), 0xFFFFFFFFu);
  EXPECT_EQ(wide.at32(0, 1), 0xFFFFFFFFu);
}

TEST(BlitterSelectionTest, TextBlittersAreReusedOnlyWhenReusable) {
  Device d8(8, 16, 2), e8(8, 32, 2), d32(32, 16, 2);
  VemRef<GInk> ink(new GInk());
  VemRef<GITextBlitter> first(ink->getTextBlitter(d8.block, identity(), false));
  ASSERT_EQ(typeid(*first), typeid(GBitMaskOpaqueBlitter8));
  VemRef<GITextBlitter> again(ink->getTextBlitter(e8.block, identity(), false));
  EXPECT_EQ(first.get(), again.get());
  VemRef<GITextBlitter> bytes(ink->getTextBlitter(e8.block, identity(), true));
  EXPECT_EQ(typeid(*bytes), typeid(GByteMaskOpaqueBlitter8));
  VemRef<GITextBlitter> wide(ink->getTextBlitter(d32.block, identity(), true));
  VemRef<GITextBlitter> wideAgain(ink->getTextBlitter(d32.block, identity(), true));
  EXPECT_EQ(typeid(*wide), typeid(GByteMaskOpaqueBlitter32));
  EXPECT_NE(wide.get(), wideAgain.get());
}

TEST(BlitterSelectionTest, MaskInks) {
  Device bits(1, 16, 1), bytes(8, 4, 1), nibbles(4, 8, 1);
  VemRef<GGlyphMaskInk> glyph(new GGlyphMaskInk());
  EXPECT_EQ(typeid(*VemRef<GISpanBlitter>(glyph->getSpanBlitter(bits.block, false, identity()))),
            typeid(GBitGlyphMaskBlitter));
  EXPECT_EQ(typeid(*VemRef<GISpanBlitter>(glyph->getSpanBlitter(bytes.block, true, identity()))),
            typeid(GByteGlyphMaskBlitter));
  EXPECT_EQ(failureText([&] { VemRef<GISpanBlitter>(glyph->getSpanBlitter(nibbles.block, false, identity())); }),
            "bad pixel size");
  EXPECT_EQ(failureText([&] { VemRef<GITextBlitter>(glyph->getTextBlitter(bytes.block, identity(), false)); }),
            "no text blitter");
  EXPECT_EQ(
      failureText([&] { VemRef<GISpanBlitter>(glyph->getBitmapBlitter(bytes.block, false, bytes.block, identity())); }),
      "no bitmap blitter");

  VemRef<GEffectMaskInk> effect(new GEffectMaskInk());
  EXPECT_EQ(effect->flags() & GInk::kAntiAlias, GInk::kAntiAlias);
  VemRef<GISpanBlitter> span(effect->getSpanBlitter(bytes.block, true, identity()));
  EXPECT_EQ(typeid(*span), typeid(GEffectMaskBlitter));
  EXPECT_NE(static_cast<GSpanBlitterBase*>(span.get())->coverageRow(), nullptr);
  VemRef<GISpanBlitter> footprint(effect->getBitmapBlitter(bytes.block, false, bits.block, identity()));
  EXPECT_EQ(typeid(*footprint), typeid(GEffectMaskBlitter));
  VemRef<GITextBlitter> text(effect->getTextBlitter(bytes.block, identity(), true));
  VemRef<GITextBlitter> text2(effect->getTextBlitter(bytes.block, identity(), true));
  EXPECT_EQ(typeid(*text), typeid(ByteTextBlitter));
  EXPECT_NE(text.get(), text2.get());
}
