// Vertex-coloured triangles: the triangle filler's runs and clipping, and the triangle blitters'
// planes and pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "DrawTestSupport.h"
#include "TestDevice.h"
#include "corekit/VemRef.h"
#include "drawcore/GException.h"
#include "drawcore/GInk.h"
#include "drawcore/GMaskInks.h"
#include "drawcore/GRegion.h"
#include "drawcore/GTriangleBlitters.h"
#include "drawcore/GTriangleFill.h"

namespace {

using drawtest::Call;
using drawtest::RecordingBlitter;

const GFloatPoint kCorner[3] = {{0, 0}, {10, 0}, {0, 10}};

using Device = drawtest::TestDevice;

GColor16 grey(uint16_t v, uint16_t alpha = 0xFFFF) { return {alpha, v, v, v}; }

}  // namespace

TEST(TriangleFillTest, RunsByPixelCentres) {
  RecordingBlitter rec;
  drawcore::fillTriangle(kCorner, nullptr, &rec);
  ASSERT_EQ(rec.calls.size(), 10u);
  for (int y = 0; y < 10; ++y) EXPECT_EQ(rec.calls[y], (Call{y, 0, 10 - y, 0})) << y;

  RecordingBlitter flat;
  const GFloatPoint thin[3] = {{0, 2.1f}, {10, 2.3f}, {5, 1.8f}};
  drawcore::fillTriangle(thin, nullptr, &flat);
  EXPECT_TRUE(flat.calls.empty());

  RecordingBlitter line;
  const GFloatPoint collinear[3] = {{0, 0}, {5, 5}, {10, 10}};
  drawcore::fillTriangle(collinear, nullptr, &line);
  EXPECT_TRUE(line.calls.empty());

  RecordingBlitter far;
  const GFloatPoint huge[3] = {{0, 0}, {1e9f, 0}, {0, 10}};
  const GFloatPoint nan[3] = {{0, 0}, {NAN, 0}, {0, 10}};
  drawcore::fillTriangle(huge, nullptr, &far);
  drawcore::fillTriangle(nan, nullptr, &far);
  EXPECT_TRUE(far.calls.empty());
}

TEST(TriangleFillTest, ClipsToRectanglesAndRegions) {
  RecordingBlitter rect;
  GRegion clip;
  clip.setRect(2, 0, 5, 100);
  drawcore::fillTriangle(kCorner, &clip, &rect);
  std::vector<Call> expected;
  for (int y = 0; y <= 5; ++y) expected.push_back({y, 2, 3, 0});
  expected.push_back({6, 2, 2, 0});
  expected.push_back({7, 2, 1, 0});
  EXPECT_EQ(rect.calls, expected);

  RecordingBlitter none;
  GRegion empty;
  drawcore::fillTriangle(kCorner, &empty, &none);
  EXPECT_TRUE(none.calls.empty());

  RecordingBlitter spans;
  GRegion region;
  region.setSpans({{0, 0, 3}, {0, 5, 8}, {1, 0, 4}, {1, 4, 20}});
  drawcore::fillTriangle(kCorner, &region, &spans);
  EXPECT_EQ(spans.calls, (std::vector<Call>{{0, 0, 3, 0}, {0, 5, 3, 0}, {1, 0, 4, 0}, {1, 4, 5, 0}}));
}

TEST(TriangleBlitterTest, PlanesAndPixels) {
  const GFloatPoint tri[3] = {{0, 0}, {16, 0}, {0, 16}};
  // One colour at every vertex: one pixel value everywhere; 65024 gives 239.
  Device d(32, 16, 16);
  VemRef<GTriangleBlitterBase> b(drawcore::createRampBlitter(d.block, GTriangleBlitterBase::kColors, nullptr));
  ASSERT_EQ(typeid(*b), typeid(GOpaqueTriangleBlitter32));
  const GColor16 same[3] = {grey(65024), grey(65024), grey(65024)};
  b->setupTriangle(tri, same, nullptr, nullptr);
  drawcore::fillTriangle(tri, nullptr, b.get());
  EXPECT_EQ(d.at32(0, 0), 0xFFEFEFEFu);
  EXPECT_EQ(d.at32(7, 7), 0xFFEFEFEFu);
  EXPECT_EQ(d.at32(15, 15), 0u);
  b->blitRow(15, 15, 0);
  EXPECT_EQ(d.at32(15, 15), 0u);

  // A ramp in x: red grows from left to right.
  Device r(32, 16, 1);
  VemRef<GTriangleBlitterBase> ramp(drawcore::createRampBlitter(r.block, GTriangleBlitterBase::kColors, nullptr));
  const GColor16 colors[3] = {{0xFFFF, 0, 0, 0}, {0xFFFF, 65024, 0, 0}, {0xFFFF, 0, 0, 0}};
  ramp->setupTriangle(tri, colors, nullptr, nullptr);
  ramp->blitRow(0, 0, 16);
  EXPECT_LT(r.at32(1, 0) >> 16 & 0xFF, r.at32(14, 0) >> 16 & 0xFF);

  // Full vertex alpha: a plane of about 986,880, so a byte moves about 94% of the way.
  Device t(32, 16, 16, 0xFF000000);
  VemRef<GTriangleBlitterBase> tb(drawcore::createRampBlitter(
      t.block, GTriangleBlitterBase::kColors | GTriangleBlitterBase::kVertexAlpha, nullptr));
  ASSERT_EQ(typeid(*tb), typeid(GTranslucentTriangleBlitter32));
  const GColor16 opaque[3] = {grey(65535), grey(65535), grey(65535)};
  tb->setupTriangle(tri, opaque, nullptr, nullptr);
  EXPECT_NEAR(tb->alphaPlane().origin, 986880, 64);
  tb->blitRow(0, 0, 1);
  EXPECT_EQ(t.at32(0, 0), 0xFFE1E1E1u);  // (240 * 986880) >> 20 = 225

  // Three points on one line get finite, flat planes.
  VemRef<GTriangleBlitterBase> line(drawcore::createRampBlitter(d.block, GTriangleBlitterBase::kColors, nullptr));
  const GFloatPoint collinear[3] = {{0, 0}, {5, 5}, {10, 10}};
  const GColor16 three[3] = {grey(65024), grey(0), grey(30000)};
  line->setupTriangle(collinear, three, nullptr, nullptr);
  EXPECT_EQ(line->redPlane().dx, 0);
  EXPECT_EQ(line->redPlane().dy, 0);
  EXPECT_EQ(line->redPlane().origin, static_cast<int32_t>(65024 * 0.00022977941f * 65536.0f));
}

TEST(TriangleBlitterTest, ChoosersAndInks) {
  Device d32(32, 4, 4), d16(16, 4, 4), d8(8, 4, 4), d24(24, 4, 4);
  const uint32_t alpha = GTriangleBlitterBase::kColors | GTriangleBlitterBase::kVertexAlpha;
  struct Case {
    const char* name;
    const Device& device;
    uint32_t flags;
    GIBlendMode* mode;
    const std::type_info& expected;
  } cases[] = {
      {"16 opaque", d16, 1, nullptr, typeid(GOpaqueTriangleBlitter16)},
      {"16 translucent", d16, alpha, nullptr, typeid(GTranslucentTriangleBlitter16)},
      {"32 blend", d32, 1, drawcore::sharedSourceOverBlendMode(), typeid(GBlendTriangleBlitter)},
      {"8 opaque", d8, 1, nullptr, typeid(GOpaqueTriangleBlitter8)},
      {"8 translucent", d8, alpha, nullptr, typeid(GTranslucentTriangleBlitter8)},
      {"8 blend", d8, 1, drawcore::sharedSourceOverBlendMode(), typeid(GBlendTriangleBlitter8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<GTriangleBlitterBase> b(drawcore::createRampBlitter(c.device.block, c.flags, c.mode));
    ASSERT_TRUE(b);
    EXPECT_EQ(typeid(*b), c.expected);
  }
  EXPECT_FALSE(VemRef<GTriangleBlitterBase>(drawcore::createRampBlitter(d24.block, 1, nullptr)));

  VemRef<GInk> ink(new GInk());
  ink->setBlendMode(drawcore::sharedOpaqueSourceBlendMode());
  EXPECT_EQ(typeid(*VemRef<GTriangleBlitterBase>(ink->getRampBlitter(d16.block, 1))), typeid(GBlendTriangleBlitter));

  Device mask(8, 16, 16);  // holds the whole 10 x 10 corner: the fill is not clipped
  VemRef<GEffectMaskInk> effect(new GEffectMaskInk());
  VemRef<GTriangleBlitterBase> fill(effect->getRampBlitter(mask.block, 1));
  drawcore::fillTriangle(kCorner, nullptr, fill.get());
  EXPECT_EQ(mask.bytes()[0], 255);
  VemRef<GGlyphMaskInk> glyph(new GGlyphMaskInk());
  try {
    VemRef<GTriangleBlitterBase>(glyph->getRampBlitter(mask.block, 1));
    FAIL() << "no exception";
  } catch (const GTextException& e) {
    EXPECT_STREQ(e.what(), "no ramp blitter");
  }
}
