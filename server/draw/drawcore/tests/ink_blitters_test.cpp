// The ink's state and stream form, the colour and shader span blitters, and the linear gradient.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "TestDevice.h"
#include "corekit/VemRef.h"
#include "drawcore/GColorBlitters.h"
#include "drawcore/GException.h"
#include "drawcore/GFloatMatrix.h"
#include "drawcore/GInk.h"
#include "drawcore/GLinearGradientShader.h"
#include "drawcore/GMemoryRecordStream.h"

namespace {

GColor16 wide(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  return {static_cast<uint16_t>(a * 257), static_cast<uint16_t>(r * 257), static_cast<uint16_t>(g * 257),
          static_cast<uint16_t>(b * 257)};
}

using Device = drawtest::TestDevice;

// Records the calls a blitter receives.
struct RecordingBlitter : GISpanBlitter {
  void blitRow(int y, int x, int count) override { rows.push_back({y, x, count}); }
  struct Row {
    int y, x, count;
  };
  std::vector<Row> rows;
};

// Colours each pixel by its column and counts the calls.
struct ColumnShader : GIShader {
  void setContext(const GInk&, const GFloatMatrix&) override {}
  bool isOpaque() const override { return true; }
  void shadeRow(int, int x, int count, uint32_t* out) override {
    counts.push_back(count);
    for (int i = 0; i < count; ++i) out[i] = 0xFF000000u | static_cast<uint32_t>(x + i);
  }
  std::vector<int> counts;
};

GFloatMatrix identity() {
  GFloatMatrix m;
  m.setIdentity();
  return m;
}

}  // namespace

TEST(InkTest, DefaultsColourAndStreamForm) {
  VemRef<GInk> ink(new GInk());
  EXPECT_EQ(ink->color().alpha, 0xFFFF);
  EXPECT_EQ(ink->typeId(), 9);
  ink->setColorChannels(1, 2, 3, 4);
  ink->setColor(nullptr);
  GColor16 c = {};
  EXPECT_EQ(ink->getColor(&c), &c);
  EXPECT_EQ(c.alpha, 0xFFFF);
  EXPECT_EQ(c.red | c.green | c.blue, 0);
  EXPECT_EQ(ink->getColor(nullptr), nullptr);

  ink->setFlags(0x1FF);
  ink->setColorChannels(0x0102, 0x0304, 0x0506, 0x0708);
  GMemoryRecordStream out;
  ink->write(out);
  const std::vector<uint8_t> expected = {0xFF, 1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(out.written(), expected);
  GMemoryRecordStream in(out.written().data(), out.written().size());
  VemRef<GInk> back(new GInk());
  back->read(in);
  EXPECT_EQ(back->flags(), 0xFFu);
  EXPECT_EQ(back->color().blue, 0x0708);
  // A record cut short is refused and changes nothing.
  GMemoryRecordStream cut(out.written().data(), 5);
  VemRef<GInk> untouched(new GInk());
  untouched->setColorChannels(1, 2, 3, 4);
  EXPECT_THROW(untouched->read(cut), GOSException);
  EXPECT_EQ(untouched->flags(), 0u);
  EXPECT_EQ(untouched->color().red, 2);
}

TEST(InkTest, CloneCopiesStateButNotTheCache) {
  VemRef<GInk> ink(new GInk());
  VemRef<GIBlendMode> mode(drawcore::sharedSourceOverBlendMode()->createInstance());
  ink->setFlags(5);
  ink->setColorChannels(1, 2, 3, 4);
  ink->setBlendMode(mode.get());
  VemRef<GInk> copy(ink->clone());
  EXPECT_EQ(copy->flags(), 5u);
  EXPECT_EQ(copy->color().green, 3);
  EXPECT_EQ(copy->blendMode(), mode.get());
  EXPECT_EQ(copy->getRefCount(), 1);
  EXPECT_EQ(ink->copyTo(ink.get()), ink.get());
}

TEST(InkTest, CachedBlitterIsKeptForTheSameShaderAndDroppedForAnother) {
  Device device(32, 4, 1);
  VemRef<GInk> ink(new GInk());
  VemRef<GISpanBlitter> first(ink->getSpanBlitter(device.block, false, identity()));
  ASSERT_TRUE(first);
  VemRef<GISpanBlitter> again(ink->getSpanBlitter(device.block, false, identity()));
  EXPECT_EQ(first.get(), again.get());
  // The same (null) shader again keeps the cache.
  ink->setShader(nullptr);
  VemRef<GISpanBlitter> third(ink->getSpanBlitter(device.block, false, identity()));
  EXPECT_EQ(first.get(), third.get());
  // A different blend mode drops it.
  ink->setBlendMode(drawcore::sharedSourceOverBlendMode());
  VemRef<GISpanBlitter> fourth(ink->getSpanBlitter(device.block, false, identity()));
  EXPECT_NE(first.get(), fourth.get());
  EXPECT_NE(dynamic_cast<GBlendFillBlitter32*>(fourth.get()), nullptr);
  // An ink that turns translucent gets a new blitter: the opaque one does not retarget.
  ink->setBlendMode(nullptr);
  VemRef<GISpanBlitter> opaque(ink->getSpanBlitter(device.block, false, identity()));
  ink->setColorChannels(65534, 0, 0, 0);
  EXPECT_FALSE(opaque->retarget(device.block, *ink, false));
  VemRef<GISpanBlitter> translucent(ink->getSpanBlitter(device.block, false, identity()));
  EXPECT_NE(dynamic_cast<GTranslucentFillBlitter32*>(translucent.get()), nullptr);
}

TEST(SpanBlitterTest, ChoosersPickTheClassByDepthAndInk) {
  VemRef<GInk> opaque(new GInk());
  VemRef<GInk> translucent(new GInk());
  translucent->setColorChannels(0x8000, 0, 0, 0);
  VemRef<GInk> blended(new GInk());
  blended->setBlendMode(drawcore::sharedOpaqueSourceBlendMode());
  Device d32(32, 2, 1), d16(16, 2, 1), d8(8, 4, 1, 0, drawtest::Palette::kNone);
  struct Case {
    const char* name;
    const GPixelBlock& device;
    const GInk& ink;
    bool (*is)(GISpanBlitter*);
  };
  const Case cases[] = {
      {"32 opaque", d32.block, *opaque, [](GISpanBlitter* b) { return !!dynamic_cast<GOpaqueFillBlitter32*>(b); }},
      {"32 translucent", d32.block, *translucent,
       [](GISpanBlitter* b) { return !!dynamic_cast<GTranslucentFillBlitter32*>(b); }},
      {"32 blend", d32.block, *blended, [](GISpanBlitter* b) { return !!dynamic_cast<GBlendFillBlitter32*>(b); }},
      {"16 opaque", d16.block, *opaque, [](GISpanBlitter* b) { return !!dynamic_cast<GOpaqueFillBlitter16*>(b); }},
      {"16 translucent", d16.block, *translucent,
       [](GISpanBlitter* b) { return !!dynamic_cast<GTranslucentFillBlitter16*>(b); }},
      {"16 blend", d16.block, *blended, [](GISpanBlitter* b) { return !!dynamic_cast<GBlendFillBlitter16*>(b); }},
      {"8 bits: no palette blitter here", d8.block, *opaque, [](GISpanBlitter* b) { return b == nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<GISpanBlitter> b(drawcore::createColorBlitter(c.device, c.ink));
    EXPECT_TRUE(c.is(b.get()));
  }
}

TEST(SpanBlitterTest, TranslucentFillsBlendByTheInkAlpha) {
  struct Case {
    const char* name;
    GColor16 ink;
    uint32_t device, expected;
  };
  const Case cases[] = {
      {"red a 128 over clear black", wide(128, 255, 0, 0), 0x00000000, 0xFF800000},
      {"red a 128 over red", wide(128, 255, 0, 0), 0x00FF0000, 0xFFFF0000},
      {"alpha 0 only sets alpha", wide(0, 255, 255, 255), 0x00123456, 0xFF123456},
      {"alpha 255 channel 254 ink", wide(254, 0, 0, 255), 0x00000000, 0xFF0000FE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Device device(32, 5, 1, c.device);
    VemRef<GInk> ink(new GInk());
    ink->setColor(&c.ink);
    VemRef<GISpanBlitter> b(drawcore::createColorBlitter(device.block, *ink));
    b->blitRow(0, 1, 3);
    EXPECT_EQ(device.at32(0, 0), c.device);
    for (int x = 1; x < 4; ++x) EXPECT_EQ(device.at32(x, 0), c.expected) << x;
    EXPECT_EQ(device.at32(4, 0), c.device);
  }
  // 16 bits: 5-bit units, bit 15 set; red 31 at weight 129 over 0 gives 15.
  Device d16(16, 4, 1);
  VemRef<GInk> ink(new GInk());
  ink->setColorChannels(128 * 257, 0xFFFF, 0, 0);
  VemRef<GISpanBlitter> b(drawcore::createColorBlitter(d16.block, *ink));
  b->blitRow(0, 0, 2);
  EXPECT_EQ(d16.at16(0, 0), 0xBC00);
  EXPECT_EQ(d16.at16(1, 0), 0xBC00);
  EXPECT_EQ(d16.at16(2, 0), 0);
}

TEST(SpanBlitterTest, OpaqueSixteenBitRowsWriteAlignedPairs) {
  // Row start at byte 2 (mod 4): one pixel, one pair, one trailing pixel; count 0 writes nothing.
  Device device(16, 8, 1);
  VemRef<GInk> ink(new GInk());
  ink->setColorChannels(0xFFFF, 0xFFFF, 0, 0xFFFF);
  VemRef<GISpanBlitter> b(drawcore::createColorBlitter(device.block, *ink));
  b->blitRow(0, 1, 4);
  b->blitRow(0, 7, 0);
  const uint16_t magenta = 0xFC1F;
  const uint16_t expected[8] = {0, magenta, magenta, magenta, magenta, 0, 0, 0};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(device.at16(x, 0), expected[x]) << x;
  uint32_t pixel = 0;
  EXPECT_EQ(b->getSolidColor(&pixel), &static_cast<GSpanBlitterBase*>(b.get())->device());
  EXPECT_EQ(pixel, magenta);
}

TEST(SpanBlitterTest, BlitRectCallsRowsInOrderAndOpaqueRectsFill) {
  RecordingBlitter rec;
  rec.blitRect(5, 2, 7, 3);
  ASSERT_EQ(rec.rows.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rec.rows[i].y, 5 + i);
    EXPECT_EQ(rec.rows[i].x, 2);
    EXPECT_EQ(rec.rows[i].count, 7);
  }
  Device device(32, 4, 4);
  VemRef<GInk> ink(new GInk());
  VemRef<GISpanBlitter> b(drawcore::createColorBlitter(device.block, *ink));
  b->blitRect(1, 1, 2, 2);
  int filled = 0;
  for (uint32_t w : device.words) filled += w == 0xFF000000u;
  EXPECT_EQ(filled, 4);
  EXPECT_EQ(device.at32(2, 2), 0xFF000000u);
}

TEST(SpanBlitterTest, ShaderBlitterShadesAtMost64PixelsACall) {
  Device device(32, 160, 1);
  VemRef<ColumnShader> shader(new ColumnShader());
  VemRef<GInk> ink(new GInk());
  ink->setShader(shader.get());
  VemRef<GISpanBlitter> b(ink->getSpanBlitter(device.block, false, identity()));
  ASSERT_NE(dynamic_cast<GShaderSpanBlitter*>(b.get()), nullptr);
  b->blitRow(0, 5, 150);
  EXPECT_EQ(shader->counts, (std::vector<int>{64, 64, 22}));
  EXPECT_EQ(device.at32(5, 0), 0xFF000005u);
  EXPECT_EQ(device.at32(154, 0), 0xFF00009Au);
  EXPECT_EQ(device.at32(155, 0), 0u);
  // A shader blitter is not reused: each request makes a new one.
  VemRef<GISpanBlitter> other(ink->getSpanBlitter(device.block, false, identity()));
  EXPECT_NE(b.get(), other.get());
}

TEST(GradientTest, ClampedGradientAlongX) {
  VemRef<GLinearGradientShader> g(new GLinearGradientShader());
  const float points[4] = {0, 0, 100, 0};
  const GColor16 colors[2] = {wide(255, 0, 0, 0), wide(255, 255, 255, 255)};
  g->setGradient(points, colors, 0);
  VemRef<GInk> ink(new GInk());
  g->setContext(*ink, identity());
  EXPECT_EQ(g->step(), 655);
  std::vector<uint32_t> row(120);
  g->shadeRow(0, 0, 120, row.data());
  auto channel = [](int32_t f) { return static_cast<uint32_t>((255 * f) >> 16); };
  auto grey = [](uint32_t v) { return 0xFF000000u | v << 16 | v << 8 | v; };
  EXPECT_EQ(row[0], 0xFF000000u);
  EXPECT_EQ(row[50], grey(channel(32750)));
  EXPECT_EQ(row[100], grey(channel(65500)));
  EXPECT_NE(row[100], 0xFFFFFFFFu);
  for (int i = 101; i < 120; ++i) EXPECT_EQ(row[i], 0xFFFFFFFFu) << i;
  // t is recomputed at each call: from column 50 it starts at 32768.
  uint32_t first = 0;
  g->shadeRow(0, 50, 1, &first);
  EXPECT_EQ(first, grey(127));
  EXPECT_TRUE(g->isOpaque());
}

TEST(GradientTest, MirrorReversedAndTranslucentForms) {
  const float points[4] = {0, 0, 100, 0};
  const GColor16 colors[2] = {wide(255, 0, 0, 0), wide(254, 255, 255, 255)};
  VemRef<GLinearGradientShader> g(new GLinearGradientShader());
  g->setGradient(points, colors, 1);
  EXPECT_FALSE(g->isOpaque());
  VemRef<GInk> ink(new GInk());
  g->setContext(*ink, identity());
  uint32_t from50 = 0, fromMinus50 = 0;
  // f = 0x10000 - 32714 = 32822 at pixel 150 of a row from column 0: shade that row.
  std::vector<uint32_t> row(151);
  g->shadeRow(0, 0, 151, row.data());
  const uint32_t red = (255 * 32822) >> 16;
  EXPECT_EQ(row[150] & 0xFF0000, red << 16);
  g->shadeRow(0, 50, 1, &from50);
  g->shadeRow(0, -50, 1, &fromMinus50);
  EXPECT_EQ(from50, fromMinus50);
  // End left of the start: columns left of the end take colour 1, right of the start colour 0.
  const float reversed[4] = {100, 0, 0, 0};
  g->setGradient(reversed, colors, 0);
  g->setContext(*ink, identity());
  uint32_t left = 0, right = 0;
  g->shadeRow(3, -20, 1, &left);
  g->shadeRow(3, 120, 1, &right);
  EXPECT_EQ(left, 0xFEFFFFFFu);
  EXPECT_EQ(right, 0xFF000000u);
  // Equal end points make no number; the saturating conversions give colour 0, not undefined values.
  const float point[4] = {5, 5, 5, 5};
  g->setGradient(point, colors, 0);
  g->setContext(*ink, identity());
  g->shadeRow(0, 0, 1, &left);
  EXPECT_EQ(left, 0xFF000000u);
}

TEST(GradientTest, DeviceMatrixAndStreamForm) {
  const float points[4] = {0, 0, 100, 0};
  const GColor16 colors[2] = {wide(255, 0, 0, 0), wide(255, 255, 255, 255)};
  VemRef<GLinearGradientShader> g(new GLinearGradientShader());
  g->setGradient(points, colors, 1);
  // A device scaled by 2: the gradient spans 200 device pixels.
  GFloatMatrix scale;
  scale.setScale(2, 2);
  VemRef<GInk> ink(new GInk());
  g->setContext(*ink, scale);
  EXPECT_EQ(g->step(), 327);
  GMemoryRecordStream out;
  g->write(out);
  ASSERT_EQ(out.written().size(), static_cast<size_t>(GLinearGradientShader::kRecordSize));
  EXPECT_EQ(out.written()[8], 0x42);  // 100.0f = 0x42C80000
  EXPECT_EQ(out.written()[20], 0xFF);
  EXPECT_EQ(out.written()[24], 1);
  GMemoryRecordStream in(out.written().data(), out.written().size());
  VemRef<GLinearGradientShader> back(new GLinearGradientShader());
  back->read(in);
  GMemoryRecordStream cut(out.written().data(), 24);
  VemRef<GLinearGradientShader> untouched(new GLinearGradientShader());
  EXPECT_THROW(untouched->read(cut), GOSException);
  EXPECT_EQ(untouched->color1(), 0u);
  VemRef<GLinearGradientShader> copy(back->clone());
  GMemoryRecordStream again;
  copy->write(again);
  EXPECT_EQ(again.written(), out.written());
}

TEST(GradientTest, BlackToWhiteHalfwayIs127) {
  // Shaded through the shader blitter onto a device: the colour channels at f = 0x8000.
  const float points[4] = {0, 0, 2, 0};
  const GColor16 colors[2] = {wide(255, 0, 0, 0), wide(255, 255, 255, 255)};
  VemRef<GLinearGradientShader> g(new GLinearGradientShader());
  g->setGradient(points, colors, 0);
  VemRef<GInk> ink(new GInk());
  ink->setShader(g.get());
  Device device(32, 3, 1);
  VemRef<GISpanBlitter> b(ink->getSpanBlitter(device.block, false, identity()));
  b->blitRow(0, 0, 3);
  EXPECT_EQ(device.at32(0, 0), 0xFF000000u);
  EXPECT_EQ(device.at32(1, 0), 0xFF7F7F7Fu);
  EXPECT_EQ(device.at32(2, 0), 0xFFFFFFFFu);
}
