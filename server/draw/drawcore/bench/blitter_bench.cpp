// Hot paths of the blitters and of anti-aliased filling: glyph masks stamped through the text
// blitters, coverage rows through the anti-aliasing colour blitters, palette-device rows, sprites,
// transformed bitmap rows, vertex-coloured triangles, and polygons and curve paths filled through
// the 4 x 4 supersampling mask.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "BenchFixtures.h"
#include "corekit/VemRef.h"
#include "drawcore/GAntialiasFill.h"
#include "drawcore/GBitmapBlitters.h"
#include "drawcore/GCoverageBlitters.h"
#include "drawcore/GCurvePath.h"
#include "drawcore/GFloatMatrix.h"
#include "drawcore/GInk.h"
#include "drawcore/GPaletteBlitters.h"
#include "drawcore/GPolygon.h"
#include "drawcore/GRegion.h"
#include "drawcore/GSpriteBlitters.h"
#include "drawcore/GTextBlitters.h"
#include "drawcore/GTriangleBlitters.h"
#include "drawcore/GTriangleFill.h"

namespace {

using drawbench::Device;
using drawbench::identity;
using drawbench::kSize;
using drawbench::star;

VemRef<GInk> inkOf(uint16_t alpha) {
  VemRef<GInk> ink(new GInk());
  ink->setColorChannels(alpha, 0x2000, 0x8000, 0xE000);
  return ink;
}

// A 16 x 16 glyph of a ring: 1-bit rows of 2 bytes and 8-bit rows of 16.
struct Glyph {
  Glyph() : bits(32, 0), bytes(256, 0) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const float d = std::hypot(x - 7.5f, y - 7.5f);
        const int cov = d < 5 || d > 8 ? 0 : static_cast<int>(255 * std::min(1.0f, 8 - d));
        bytes[y * 16 + x] = static_cast<uint8_t>(cov);
        if (cov > 127) bits[y * 2 + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
  }
  std::vector<uint8_t> bits, bytes;
};

// Arguments: mask kind (0 1-bit, 1 8-bit), device depth, clip (0 none, 1 rectangle, 2 region), ink
// alpha (0 opaque, 1 translucent).
void BM_GlyphMask(benchmark::State& state) {
  const int maskKind = static_cast<int>(state.range(0)), bits = static_cast<int>(state.range(1));
  const int clipKind = static_cast<int>(state.range(2));
  Device d(bits);
  Glyph glyph;
  VemRef<GInk> ink = inkOf(state.range(3) ? 0x8000 : 0xFFFF);
  VemRef<GITextBlitter> b(bits == 8 ? drawcore::createPaletteTextBlitter(&d.block, ink.get(), maskKind)
                                    : drawcore::createTextBlitter(&d.block, ink.get(), maskKind));
  const int rowBytes = maskKind == drawcore::kByteMask ? 16 : 2;
  const uint8_t* mask = maskKind == drawcore::kByteMask ? glyph.bytes.data() : glyph.bits.data();
  const GIntRect rect{3, 0, kSize, kSize};
  GRegion region;
  std::vector<GRegionSpan> spans;
  for (int16_t y = 0; y < 16; ++y) spans.push_back({y, 0, 6}), spans.push_back({y, 8, 200});
  region.setSpans(spans);
  for (auto _ : state) {
    for (int i = 0; i < 32; ++i) {
      const int x = i * 5;
      if (clipKind == 0)
        b->blitMask(x, 0, 16, 16, rowBytes, mask);
      else if (clipKind == 1)
        b->blitMaskInRect(x, 0, 16, 16, rowBytes, mask, &rect);
      else
        b->blitMaskInRegion(x, 0, 16, 16, rowBytes, mask, &region);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 32);
}
BENCHMARK(BM_GlyphMask)->ArgsProduct({{0, 1}, {32, 16, 8}, {0, 1, 2}, {0, 1}});

// Arguments: device depth, ink alpha (0 opaque, 1 translucent). One row of 512 pixels with a
// coverage ramp through the anti-aliasing blitter the ink hands out.
void BM_CoverageRow(benchmark::State& state) {
  Device d(static_cast<int>(state.range(0)));
  VemRef<GInk> ink = inkOf(state.range(1) ? 0x8000 : 0xFFFF);
  VemRef<GISpanBlitter> b(ink->getSpanBlitter(d.block, true, identity()));
  uint8_t* coverage = static_cast<GSpanBlitterBase*>(b.get())->coverageRow();
  for (int x = 0; x < kSize; ++x) coverage[x] = static_cast<uint8_t>(x % 3 == 0 ? 255 : x & 0xFF);
  for (auto _ : state) {
    b->blitRow(7, 0, kSize);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_CoverageRow)->ArgsProduct({{32, 16, 8}, {0, 1}});

// Argument: 0 opaque fill, 1 translucent fill, 2 through the source-over blend mode. One row of
// 512 pixels of a palette device.
void BM_PaletteRow(benchmark::State& state) {
  Device d(8);
  VemRef<GInk> ink = inkOf(state.range(0) == 1 ? 0x8000 : 0xFFFF);
  if (state.range(0) == 2) ink->setBlendMode(drawcore::sharedSourceOverBlendMode());
  VemRef<GISpanBlitter> b(ink->getSpanBlitter(d.block, false, identity()));
  for (auto _ : state) {
    b->blitRow(7, 0, kSize);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_PaletteRow)->DenseRange(0, 2);

// Arguments: shape (0 the 64-tip star, 1 the cubic oval, 2 the quadratic ellipse), clip (0 none,
// 1 a region of two spans a row).
void BM_AntialiasFill(benchmark::State& state) {
  Device d(32);
  VemRef<GInk> ink = inkOf(0xFFFF);
  VemRef<GISpanBlitter> b(ink->getSpanBlitter(d.block, true, identity()));
  const GPolygon polygon = star(64);
  const GCurvePath oval = GCurvePath::oval({20, 30, 490, 480});
  GCurvePath ellipse;
  ellipse.setQuadEllipse({20, 30, 490, 480});
  GRegion stripes;
  std::vector<GRegionSpan> spans;
  for (int16_t y = 0; y < kSize; ++y) spans.push_back({y, 0, 200}), spans.push_back({y, 210, kSize});
  stripes.setSpans(spans);
  GRegion* clip = state.range(1) ? &stripes : nullptr;
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0:
        drawcore::fillAntialiasedPolygon(&polygon, true, clip, b.get());
        break;
      case 1:
        drawcore::fillAntialiasedCubicPath(&oval, true, clip, b.get());
        break;
      default:
        drawcore::fillAntialiasedQuadPath(&ellipse, true, clip, b.get());
        break;
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AntialiasFill)->ArgsProduct({{0, 1, 2}, {0, 1}});

// A 64 x 64 bitmap with an alpha ramp.
struct Bitmap {
  Bitmap() : words(64 * 64) {
    for (int i = 0; i < 64 * 64; ++i) words[i] = static_cast<uint32_t>((i * 4) & 0xFF) << 24 | 0x00336699u | i;
    block.pixels = words.data();
    block.width = block.height = 64;
    block.rowBytes = 64 * 4;
    block.bitsPerPixel = 32;
    block.kind = GPixelBlock::kDirect;
  }
  std::vector<uint32_t> words;
  GPixelBlock block;
};

// Arguments: device depth, kind (0 copy, 1 by the source alpha, 2 faded by the ink's alpha). A
// 64 x 64 sprite.
void BM_Sprite(benchmark::State& state) {
  Device d(static_cast<int>(state.range(0)));
  Bitmap bitmap;
  const GColor16 ink{static_cast<uint16_t>(state.range(1) == 2 ? 0x8000 : 0xFFFF), 0, 0, 0};
  for (auto _ : state) {
    drawcore::drawSprite(&d.block, &bitmap.block, 100, 100, &ink, state.range(1) == 1, nullptr, nullptr);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 64 * 64);
}
BENCHMARK(BM_Sprite)->ArgsProduct({{32, 16, 8}, {0, 1, 2}});

// Arguments: device depth, ink flags (0 nearest, 2 bitmap alpha, 4 filtered, 6 both), perspective.
// One row of 512 pixels of the bitmap scaled by 3 and rotated.
void BM_BitmapRow(benchmark::State& state) {
  Device d(static_cast<int>(state.range(0)));
  Bitmap bitmap;
  VemRef<GInk> ink = inkOf(0xFFFF);
  ink->setFlags(static_cast<uint32_t>(state.range(1)));
  GFloatMatrix m;
  m.setScale(3, 3);
  m.postRotate(20, 256, 256);
  if (state.range(2)) m.persp0 = 0.0005f;
  VemRef<GISpanBlitter> b(drawcore::createBitmapBlitter(d.block, false, bitmap.block, *ink, m));
  for (auto _ : state) {
    b->blitRow(100, 0, kSize);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_BitmapRow)->ArgsProduct({{32, 16}, {0, 2, 4, 6}, {0, 1}});

// Arguments: device depth, vertex alpha. A triangle of about 100,000 pixels with three colours.
void BM_TriangleFill(benchmark::State& state) {
  Device d(static_cast<int>(state.range(0)));
  const uint32_t flags = GTriangleBlitterBase::kColors | (state.range(1) ? GTriangleBlitterBase::kVertexAlpha : 0);
  VemRef<GTriangleBlitterBase> b(drawcore::createRampBlitter(d.block, flags, nullptr));
  const GFloatPoint points[3] = {{10, 10}, {500, 60}, {80, 480}};
  const GColor16 colors[3] = {{0xFFFF, 65024, 0, 0}, {0x8000, 0, 65024, 0}, {0xFFFF, 0, 0, 65024}};
  b->setupTriangle(points, colors, nullptr, nullptr);
  for (auto _ : state) {
    drawcore::fillTriangle(points, nullptr, b.get());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TriangleFill)->ArgsProduct({{32, 16, 8}, {0, 1}});

}  // namespace
