// Benchmarks of the geometry hot paths: polygons from flat arrays, envelopes,
// rectangle clipping, densify, and the conversion into library shapes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "geomkit/CVemClipRegion.h"
#include "geomkit/CVemPolygonImpl.h"
#include "geomkit/CVemRingCollectionImpl.h"
#include "vexel/Vexel.h"

namespace {

// A clockwise star-shaped ring of n points around (0, 0), closed.
std::vector<CVemPt> star(int n, double radius) {
  std::vector<CVemPt> pts;
  for (int i = 0; i < n; ++i) {
    double a = -2.0 * M_PI * i / n;
    double r = radius * (i % 2 ? 0.6 : 1.0);
    pts.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  pts.push_back(pts.front());
  return pts;
}

}  // namespace

static void BM_PolygonFromFlatArray(benchmark::State& state) {
  std::vector<CVemPt> pts = star(static_cast<int>(state.range(0)), 100.0);
  unsigned long start = 0;
  for (auto _ : state) {
    CVemPolygonImpl* p = new CVemPolygonImpl(pts.data(), pts.size(), 1, &start, 0, nullptr, 0.0);
    benchmark::DoNotOptimize(p);
    p->release();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PolygonFromFlatArray)->Arg(64)->Arg(4096);

static void BM_EnvelopeRebuild(benchmark::State& state) {
  std::vector<CVemPt> pts = star(static_cast<int>(state.range(0)), 100.0);
  unsigned long start = 0;
  CVemPolygonImpl* p = new CVemPolygonImpl(pts.data(), pts.size(), 1, &start, 0, nullptr, 0.0);
  for (auto _ : state) {
    p->invalidateEnvelope();
    IVemEnvelope* e = p->getEnvelope();
    benchmark::DoNotOptimize(e->getWidth());
    e->release();
  }
  p->release();
}
BENCHMARK(BM_EnvelopeRebuild)->Arg(64)->Arg(4096);

static void BM_RectangleClip(benchmark::State& state) {
  std::vector<CVemPt> pts = star(static_cast<int>(state.range(0)), 100.0);
  unsigned long start = 0;
  CVemPolygonImpl* p = new CVemPolygonImpl(pts.data(), pts.size(), 1, &start, 0, nullptr, 0.0);
  CVemClipRegion region(-50, 70, -30, 80);
  for (auto _ : state) {
    IVemPolygon* clipped = region.clip(p);
    benchmark::DoNotOptimize(clipped);
    if (clipped) clipped->release();
  }
  p->release();
}
BENCHMARK(BM_RectangleClip)->Arg(64)->Arg(4096);

static void BM_Densify(benchmark::State& state) {
  std::vector<CVemPt> pts = star(64, 1000.0);
  unsigned long start = 0;
  for (auto _ : state) {
    CVemPolygonImpl* p = new CVemPolygonImpl(pts.data(), pts.size(), 1, &start, 0, nullptr, 0.0);
    p->densify(1.0);
    benchmark::DoNotOptimize(p);
    p->release();
  }
}
BENCHMARK(BM_Densify);

static void BM_PolygonToShape(benchmark::State& state) {
  std::vector<CVemPt> pts = star(static_cast<int>(state.range(0)), 100.0);
  unsigned long start = 0;
  CVemPolygonImpl* p = new CVemPolygonImpl(pts.data(), pts.size(), 1, &start, 0, nullptr, 0.0);
  VexelCoordRef ref = nullptr;
  VexelCoordRefCreate(&ref);
  const double rect[4] = {-100, -100, 100, 100};
  VexelCoordRefSetXYByEnvelope(ref, rect);
  VexelShape shape = nullptr;
  VexelShapeCreate(ref, &shape);
  for (auto _ : state) benchmark::DoNotOptimize(p->ConvertToVexelShape(&shape));
  VexelShapeFree(shape);
  VexelCoordRefFree(ref);
  p->release();
}
BENCHMARK(BM_PolygonToShape)->Arg(64)->Arg(4096);
