// Hot paths of filling: the span blitters' row loops (opaque, translucent, through a blend mode,
// through the gradient shader), the scan converter on polygons and curve paths (plain, clipped to
// a rectangle and to a region of spans), building regions from paths, hairlines and convex quads.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "BenchFixtures.h"
#include "corekit/VemRef.h"
#include "drawcore/GBitmapShader.h"
#include "drawcore/GColorBlitters.h"
#include "drawcore/GCurvePath.h"
#include "drawcore/GFloatMatrix.h"
#include "drawcore/GHairline.h"
#include "drawcore/GInk.h"
#include "drawcore/GLinearGradientShader.h"
#include "drawcore/GPolygon.h"
#include "drawcore/GRectFill.h"
#include "drawcore/GRegion.h"
#include "drawcore/GScanFill.h"

namespace {

using drawbench::Device;
using drawbench::identity;
using drawbench::kSize;
using drawbench::star;

// A region of two spans per row over the device: what a clipped fill cuts against.
GRegion stripes() {
  std::vector<int16_t> list;
  for (int16_t y = 0; y < kSize; ++y) list.insert(list.end(), {y, 0, 200, y, 210, static_cast<int16_t>(kSize)});
  GRegion r;
  r.setFromSpanList(static_cast<int32_t>(list.size() / 3), list.data());
  return r;
}

// Span blitters: one row of `width` pixels per iteration. Kinds: 0 opaque 32, 1 translucent 32,
// 2 source-over blend mode 32, 3 opaque 16, 4 translucent 16, 5 gradient shader 32, 6 a 64 x 64
// bitmap tile through the repeat shader (fixed stepping), 7 the same rotated with the bitmap's
// alpha through the general shader (float mapping per pixel), 8 rotated and filtered (fixed).
void BM_SpanBlitterRow(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const int width = static_cast<int>(state.range(1));
  Device device(kind == 3 || kind == 4 ? 16 : 32);
  VemRef<GInk> ink(new GInk());
  if (kind == 1 || kind == 4) ink->setColorChannels(0x8080, 0xFFFF, 0x8080, 0);
  if (kind == 2) {
    ink->setColorChannels(0x8080, 0xFFFF, 0x8080, 0);
    ink->setBlendMode(drawcore::sharedSourceOverBlendMode());
  }
  VemRef<GLinearGradientShader> gradient(new GLinearGradientShader());
  if (kind == 5) {
    const float points[4] = {0, 0, kSize, 100};
    const GColor16 colors[2] = {{0xFFFF, 0, 0, 0}, {0xFFFF, 0xFFFF, 0x8000, 0}};
    gradient->setGradient(points, colors, 1);
    ink->setShader(gradient.get());
  }
  Device tile(32);
  tile.block.width = tile.block.height = 64;
  VemRef<GIShader> bitmapShader;
  if (kind >= 6) {
    GFloatMatrix m = identity();
    if (kind >= 7) m.setRotate(20);
    if (kind == 7) ink->setFlags(GInk::kUseBitmapAlpha);
    if (kind == 8) ink->setFlags(GInk::kFilterBitmap);
    bitmapShader.reset(drawcore::makeBitmapShader(tile.block, *ink, m, 1, 1));
    ink->setShader(bitmapShader.get());
  }
  VemRef<GISpanBlitter> blitter(ink->getSpanBlitter(device.block, false, identity()));
  int y = 0;
  for (auto _ : state) {
    blitter->blitRow(y, 0, width);
    y = (y + 1) % kSize;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * width);
}
BENCHMARK(BM_SpanBlitterRow)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8}, {16, 512}});

// The scan converter: a 64-tip star filled whole (0), clipped to a rectangle (1), clipped to a
// region of two spans a row (2); the fill rule by the second argument.
void BM_FillPolygon(benchmark::State& state) {
  const int clipKind = static_cast<int>(state.range(0));
  const bool nonZero = state.range(1) != 0;
  Device device(32);
  VemRef<GInk> ink(new GInk());
  VemRef<GISpanBlitter> blitter(ink->getSpanBlitter(device.block, false, identity()));
  GPolygon polygon = star(64);
  GRegion rect;
  rect.setRect(100, 100, 400, 400);
  GRegion spans = stripes();
  GRegion* clip = clipKind == 0 ? nullptr : clipKind == 1 ? &rect : &spans;
  for (auto _ : state) {
    drawcore::fillPolygon(&polygon, nonZero, clip, blitter.get());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillPolygon)->ArgsProduct({{0, 1, 2}, {0, 1}});

// Curve paths: the cubic oval (0) and the quadratic ellipse (1) over most of the device.
void BM_FillCurvePath(benchmark::State& state) {
  Device device(32);
  VemRef<GInk> ink(new GInk());
  VemRef<GISpanBlitter> blitter(ink->getSpanBlitter(device.block, false, identity()));
  GCurvePath path;
  if (state.range(0) == 0)
    path = GCurvePath::oval({6, 6, 506, 506});
  else
    path.setQuadEllipse({6, 6, 506, 506});
  for (auto _ : state) {
    if (state.range(0) == 0)
      drawcore::fillCubicPath(&path, true, nullptr, blitter.get());
    else
      drawcore::fillQuadPath(&path, true, nullptr, blitter.get());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillCurvePath)->Arg(0)->Arg(1);

void BM_RegionFromPolygon(benchmark::State& state) {
  GPolygon polygon = star(64);
  GRegion region;
  for (auto _ : state) {
    region.setFromPolygon(polygon, true);
    benchmark::DoNotOptimize(region.spanCount());
  }
}
BENCHMARK(BM_RegionFromPolygon);

// 256 hairlines across the device: solid colour stored directly (0), through a region (1).
void BM_Hairlines(benchmark::State& state) {
  Device device(32);
  VemRef<GInk> ink(new GInk());
  VemRef<GISpanBlitter> blitter(ink->getSpanBlitter(device.block, false, identity()));
  GRegion spans = stripes();
  GRegion* clip = state.range(0) ? &spans : nullptr;
  for (auto _ : state) {
    for (int i = 0; i < 256; ++i)
      drawcore::drawHairline({1.5f, i * 2.0f}, {510.5f, 511.0f - i * 2.0f}, clip, blitter.get());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_Hairlines)->Arg(0)->Arg(1);

void BM_ConvexQuad(benchmark::State& state) {
  Device device(32);
  VemRef<GInk> ink(new GInk());
  VemRef<GISpanBlitter> blitter(ink->getSpanBlitter(device.block, false, identity()));
  const GFloatPoint quad[4] = {{256, 10}, {500, 200}, {300, 500}, {20, 260}};
  for (auto _ : state) {
    drawcore::fillConvexQuad(quad, nullptr, blitter.get());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ConvexQuad);

}  // namespace
