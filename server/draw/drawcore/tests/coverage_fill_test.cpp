// Coverage and mask blitters, and anti-aliased filling through the 4 x 4 supersampling mask.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#include "TestDevice.h"
#include "corekit/VemRef.h"
#include "drawcore/GAntialiasFill.h"
#include "drawcore/GCoverageBlitters.h"
#include "drawcore/GCurvePath.h"
#include "drawcore/GException.h"
#include "drawcore/GFloatMatrix.h"
#include "drawcore/GInk.h"
#include "drawcore/GPolygon.h"
#include "drawcore/GRegion.h"

namespace {

using Device = drawtest::TestDevice;

VemRef<GInk> inkOf(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  VemRef<GInk> ink(new GInk());
  ink->setColorChannels(static_cast<uint16_t>(a * 257), static_cast<uint16_t>(r * 257), static_cast<uint16_t>(g * 257),
                        static_cast<uint16_t>(b * 257));
  return ink;
}

GFloatMatrix identity() {
  GFloatMatrix m;
  m.setIdentity();
  return m;
}

// Records each run with the coverage bytes the fill left for it.
class CoverageRecorder : public GSpanBlitterBase {
 public:
  explicit CoverageRecorder(const GPixelBlock& device, bool antiAlias = true) : GSpanBlitterBase(device, antiAlias) {}
  void blitRow(int y, int x, int count) override {
    runs.push_back({y, x, std::vector<int>(coverageRow() + x, coverageRow() + x + count)});
  }
  struct Run {
    int y, x;
    std::vector<int> coverage;
  };
  std::vector<Run> runs;
};

GPolygon rectPolygon(float l, float t, float r, float b) {
  GPolygon p;
  const GFloatPoint pts[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
  p.addContour(pts, 4);
  return p;
}

}  // namespace

TEST(CoverageBlitterTest, OpaqueAndTranslucentWeighByCoverage) {
  // Ink (16, 32, 48) at coverage 128 (s = 129) over white of alpha 0.
  Device d(32, 3, 1, 0x00FFFFFF);
  VemRef<GISpanBlitter> b(drawcore::createCoverageBlitter(d.block, *inkOf(255, 16, 32, 48)));
  ASSERT_EQ(typeid(*b), typeid(GOpaqueCoverageBlitter32));
  auto* base = static_cast<GSpanBlitterBase*>(b.get());
  const uint8_t cov[3] = {128, 0, 255};
  std::memcpy(base->coverageRow(), cov, 3);
  b->blitRow(0, 0, 3);
  EXPECT_EQ(d.at32(0, 0), 0xFF868E96u);
  EXPECT_EQ(d.at32(1, 0), 0x00FFFFFFu);
  EXPECT_EQ(d.at32(2, 0), 0xFF102030u);

  // Alpha 0 at coverage 255 keeps the colour and sets alpha; coverage 0 changes nothing.
  Device e(32, 2, 1, 0x00123456);
  VemRef<GISpanBlitter> t(drawcore::createCoverageBlitter(e.block, *inkOf(0, 255, 255, 255)));
  ASSERT_EQ(typeid(*t), typeid(GTranslucentCoverageBlitter32));
  const uint8_t cov2[2] = {255, 0};
  std::memcpy(static_cast<GSpanBlitterBase*>(t.get())->coverageRow(), cov2, 2);
  t->blitRow(0, 0, 2);
  EXPECT_EQ(e.at32(0, 0), 0xFF123456u);
  EXPECT_EQ(e.at32(1, 0), 0x00123456u);

  // 16 bits: full coverage stores the packed colour, half coverage of white over black gives 15.
  Device f(16, 2, 1);
  VemRef<GISpanBlitter> o16(drawcore::createCoverageBlitter(f.block, *inkOf(255, 255, 255, 255)));
  ASSERT_EQ(typeid(*o16), typeid(GOpaqueCoverageBlitter16));
  const uint8_t cov3[2] = {255, 128};
  std::memcpy(static_cast<GSpanBlitterBase*>(o16.get())->coverageRow(), cov3, 2);
  o16->blitRow(0, 0, 2);
  EXPECT_EQ(f.at16(0, 0), 0xFFFF);
  EXPECT_EQ(f.at16(1, 0), 0x8000 | 15 << 10 | 15 << 5 | 15);

  Device g(8, 2, 1, 0, drawtest::Palette::kNone);
  EXPECT_FALSE(VemRef<GISpanBlitter>(drawcore::createCoverageBlitter(g.block, *inkOf(255, 0, 0, 0))));
  VemRef<GInk> blended = inkOf(255, 0, 0, 0);
  blended->setBlendMode(drawcore::sharedSourceOverBlendMode());
  EXPECT_EQ(typeid(*VemRef<GISpanBlitter>(drawcore::createCoverageBlitter(f.block, *blended))),
            typeid(GBlendCoverageBlitter));
}

TEST(CoverageBlitterTest, InkCachesAndRetargetsTheAntiAliasedBlitter) {
  Device d(32, 4, 4), e(32, 8, 2);
  VemRef<GInk> ink = inkOf(255, 1, 2, 3);
  VemRef<GISpanBlitter> first(ink->getSpanBlitter(d.block, true, identity()));
  ASSERT_TRUE(first);
  EXPECT_EQ(typeid(*first), typeid(GOpaqueCoverageBlitter32));
  VemRef<GISpanBlitter> again(ink->getSpanBlitter(d.block, true, identity()));
  EXPECT_EQ(first.get(), again.get());
  // An aliased request replaces it; a translucent colour does not fit the opaque blitter.
  VemRef<GISpanBlitter> aliased(ink->getSpanBlitter(d.block, false, identity()));
  EXPECT_NE(typeid(*aliased), typeid(GOpaqueCoverageBlitter32));
  ink->setColorChannels(0x8000, 0, 0, 0);
  VemRef<GISpanBlitter> translucent(ink->getSpanBlitter(e.block, true, identity()));
  EXPECT_EQ(typeid(*translucent), typeid(GTranslucentCoverageBlitter32));
  EXPECT_FALSE(translucent->retarget(e.block, *ink, false));
}

TEST(MaskBlitterTest, GlyphAndEffectMasks) {
  EXPECT_EQ(drawcore::coverageUnion(128, 128), 192);
  EXPECT_EQ(drawcore::coverageUnion(0, 77), 77);
  EXPECT_EQ(drawcore::coverageUnion(77, 0), 77);

  struct Case {
    const char* name;
    int x, count;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"straddles two bytes", 3, 10, {0x1F, 0xF8, 0x00}},
      {"exactly byte 1", 8, 8, {0x00, 0xFF, 0x00}},
      {"inside one byte", 2, 3, {0x38, 0x00, 0x00}},
      {"whole middle bytes", 4, 16, {0x0F, 0xFF, 0xF0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Device d(1, 24, 1);
    d.block.rowBytes = 3;
    GBitGlyphMaskBlitter b(d.block);
    b.blitRow(0, c.x, c.count);
    EXPECT_EQ(std::vector<uint8_t>(d.bytes(), d.bytes() + 3), c.bytes);
  }

  // 8-bit glyph image: alpha 255 without coverage fills; with coverage 128 over 128 unites to 192.
  Device g(8, 2, 1, 0, drawtest::Palette::kNone);
  g.bytes()[1] = 128;
  GByteGlyphMaskBlitter solid(g.block, false, 0xFFFF);
  solid.blitRow(0, 0, 1);
  EXPECT_EQ(g.bytes()[0], 255);
  GByteGlyphMaskBlitter covered(g.block, true, 0xFFFF);
  covered.coverageRow()[1] = 128;
  covered.blitRow(0, 1, 1);
  EXPECT_EQ(g.bytes()[1], 192);

  // Effect masks take the coverage bytes as they are, or 255 without a coverage row.
  Device m(8, 4, 1, 0, drawtest::Palette::kNone);
  m.bytes()[0] = 200;
  GEffectMaskBlitter aa(m.block, true);
  aa.coverageRow()[0] = 10;
  aa.coverageRow()[1] = 20;
  aa.blitRow(0, 0, 2);
  GEffectMaskBlitter plain(m.block, false);
  plain.blitRow(0, 2, 1);
  EXPECT_EQ(std::vector<uint8_t>(m.bytes(), m.bytes() + 4), (std::vector<uint8_t>{10, 20, 255, 0}));
}

TEST(MaskBlitterTest, ByteTextBlitterUnitesClipsAndRefusesRegions) {
  Device d(8, 6, 2, 0, drawtest::Palette::kNone);
  d.row8(0)[0] = 128;
  VemRef<ByteTextBlitter> b(new ByteTextBlitter(d.block));
  const uint8_t glyph[] = {1, 2, 128, 4, 5, 6, 7, 8};
  // x = -2 with clip left 0: width - 2 columns from the glyph's third column.
  const GIntRect clip{0, 0, 6, 1};
  b->blitMaskInRect(-2, 0, 4, 2, 4, glyph, &clip);
  EXPECT_EQ(d.row8(0)[0], 192);
  EXPECT_EQ(d.row8(0)[1], 4);
  EXPECT_EQ(d.row8(0)[2], 0);
  EXPECT_EQ(d.row8(1)[0], 0);
  EXPECT_FALSE(b->retarget(&d.block, nullptr, false));
  GRegion region;
  region.setRect(0, 0, 6, 2);
  try {
    b->blitMaskInRegion(0, 0, 1, 1, 1, glyph, &region);
    FAIL() << "region clipping was accepted";
  } catch (const GTextException& e) {
    EXPECT_STREQ(e.what(), "no ByteTextBlitter for region-clipping");
  }
}

TEST(AntialiasFillTest, CoverageCountsSubSamples) {
  Device d(32, 8, 4);
  CoverageRecorder rec(d.block);
  // Pixel (1,1) wholly inside, (2,1) half covered in x, (0,3) one sub-sample.
  GPolygon shape = rectPolygon(1, 1, 2.5f, 2);
  drawcore::fillAntialiasedPolygon(&shape, true, nullptr, &rec);
  GPolygon corner = rectPolygon(0, 3, 0.25f, 3.25f);
  drawcore::fillAntialiasedPolygon(&corner, false, nullptr, &rec);
  ASSERT_EQ(rec.runs.size(), 2u);
  EXPECT_EQ(rec.runs[0].y, 1);
  EXPECT_EQ(rec.runs[0].x, 1);
  EXPECT_EQ(rec.runs[0].coverage, (std::vector<int>{255, 127}));
  EXPECT_EQ(rec.runs[1].y, 3);
  EXPECT_EQ(rec.runs[1].x, 0);
  EXPECT_EQ(rec.runs[1].coverage, (std::vector<int>{16}));
}

TEST(AntialiasFillTest, TargetsWithoutCoverageRowAreRefused) {
  Device d(32, 4, 4);
  CoverageRecorder aliased(d.block, false);
  GPolygon shape = rectPolygon(0, 0, 2, 2);
  GCurvePath oval = GCurvePath::oval({0, 0, 3, 3});
  const auto expectNil = [](auto call) {
    try {
      call();
      FAIL() << "no exception";
    } catch (const GNilParamException& e) {
      EXPECT_EQ(e.kind(), 2);
      EXPECT_EQ(e.detail(), 0);
    }
  };
  expectNil([&] { drawcore::fillAntialiasedPolygon(&shape, true, nullptr, &aliased); });
  expectNil([&] { drawcore::fillAntialiasedQuadPath(&oval, true, nullptr, &aliased); });
  expectNil([&] { drawcore::fillAntialiasedCubicPath(&oval, true, nullptr, &aliased); });
  expectNil([&] { drawcore::fillAntialiasedPolygon(nullptr, true, nullptr, &aliased); });
  expectNil([&] { drawcore::fillAntialiasedPolygon(&shape, true, nullptr, nullptr); });
  EXPECT_TRUE(aliased.runs.empty());
}

TEST(AntialiasFillTest, ClipsCutToBoundsSpansAndDevice) {
  Device d(32, 16, 8);
  GPolygon wide = rectPolygon(-5, 1, 30, 3);

  CoverageRecorder unclipped(d.block);
  drawcore::fillAntialiasedPolygon(&wide, true, nullptr, &unclipped);
  ASSERT_EQ(unclipped.runs.size(), 2u);
  EXPECT_EQ(unclipped.runs[0].x, 0);
  EXPECT_EQ(unclipped.runs[0].coverage.size(), 16u);

  CoverageRecorder rect(d.block);
  GRegion clip;
  clip.setRect(2, 0, 6, 2);
  drawcore::fillAntialiasedPolygon(&wide, true, &clip, &rect);
  ASSERT_EQ(rect.runs.size(), 1u);
  EXPECT_EQ(rect.runs[0].y, 1);
  EXPECT_EQ(rect.runs[0].x, 2);
  EXPECT_EQ(rect.runs[0].coverage, (std::vector<int>{255, 255, 255, 255}));

  CoverageRecorder spans(d.block);
  GRegion pieces;
  pieces.setSpans({{1, 1, 3}, {1, 5, 6}, {2, 0, 2}});
  drawcore::fillAntialiasedPolygon(&wide, true, &pieces, &spans);
  ASSERT_EQ(spans.runs.size(), 3u);
  EXPECT_EQ(spans.runs[0].x, 1);
  EXPECT_EQ(spans.runs[0].coverage.size(), 2u);
  EXPECT_EQ(spans.runs[1].x, 5);
  EXPECT_EQ(spans.runs[2].y, 2);

  CoverageRecorder none(d.block);
  GRegion empty;
  drawcore::fillAntialiasedPolygon(&wide, true, &empty, &none);
  GPolygon outside = rectPolygon(100, 100, 200, 200);
  drawcore::fillAntialiasedPolygon(&outside, true, nullptr, &none);
  GPolygon nothing;
  drawcore::fillAntialiasedPolygon(&nothing, true, nullptr, &none);
  EXPECT_TRUE(none.runs.empty());
}

TEST(AntialiasFillTest, CurvesAndQuadsDrawThroughAnInkBlitter) {
  Device d(32, 12, 12);
  VemRef<GInk> ink = inkOf(255, 255, 255, 255);
  VemRef<GISpanBlitter> b(ink->getSpanBlitter(d.block, true, identity()));
  GCurvePath oval = GCurvePath::oval({1, 1, 11, 11});
  drawcore::fillAntialiasedCubicPath(&oval, true, nullptr, b.get());
  EXPECT_EQ(d.at32(6, 6), 0xFFFFFFFFu);
  EXPECT_EQ(d.at32(0, 0), 0u);
  const uint32_t edge = d.at32(2, 2);
  EXPECT_GT(edge & 0xFF, 0u);
  EXPECT_LT(edge & 0xFF, 0xFFu);

  Device q(32, 8, 8);
  VemRef<GISpanBlitter> qb(ink->getSpanBlitter(q.block, true, identity()));
  const GFloatPoint diamond[4] = {{4, 0}, {8, 4}, {4, 8}, {0, 4}};
  drawcore::fillAntialiasedQuad(diamond, nullptr, qb.get());
  EXPECT_EQ(q.at32(4, 4), 0xFFFFFFFFu);
  // A pixel the diagonal edge crosses is partly covered.
  EXPECT_GT(q.at32(3, 0) & 0xFF, 0u);
  EXPECT_LT(q.at32(3, 0) & 0xFF, 0xFFu);
  EXPECT_EQ(q.at32(0, 0), 0u);
}
