// The projection pipelines: request envelopes and filters, and the per-feature path of every
// data source read in another system.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "coordsys/CVemCoordSys.h"
#include "coordsys/CVemPointCoordSysApplicator.h"
#include "coordsys/VemProjectionPipelines.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemPolygonImpl.h"

namespace {

VemRef<CVemCoordSys> systemFromCode(int code) {
  VemRef<CVemCoordSys> cs(new CVemCoordSys);
  cs->setCartomath_CoordSys(code);
  return cs;
}

VemRef<CVemPolygonImpl> rectangle(double x0, double y0, double x1, double y1) {
  CVemPt ring[] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
  unsigned long offset = 0;
  return VemRef<CVemPolygonImpl>(new CVemPolygonImpl(ring, 5, 1, &offset, 0, nullptr, 0.0));
}

// A ring of n points around a circle, as features of a data source are.
VemRef<CVemPolygonImpl> circle(double cx, double cy, double radius, int n) {
  std::vector<CVemPt> ring;
  for (int i = 0; i < n; ++i) {
    const double a = -6.283185307179586 * i / n;
    ring.emplace_back(cx + radius * std::cos(a), cy + radius * std::sin(a));
  }
  ring.push_back(ring.front());
  unsigned long offset = 0;
  return VemRef<CVemPolygonImpl>(new CVemPolygonImpl(ring.data(), ring.size(), 1, &offset, 0, nullptr, 0.0));
}

using Pipeline = IVemGeometry* (*)(IVemGeometry*, IVemPointApplicator&);

void runPipeline(benchmark::State& state, Pipeline pipeline, int fromCode, int toCode, double x0, double y0, double x1,
                 double y1) {
  VemRef<CVemCoordSys> from = systemFromCode(fromCode), to = systemFromCode(toCode);
  VemRef<CVemPointCoordSysApplicator> applicator(new CVemPointCoordSysApplicator(*from, *to));
  for (auto _ : state) {
    VemRef<CVemPolygonImpl> input = rectangle(x0, y0, x1, y1);
    VemRef<IVemGeometry> result(pipeline(input.get(), *applicator));
    benchmark::DoNotOptimize(result.get());
  }
}

void BM_EnvelopeWgs84ToWebMercator(benchmark::State& state) {
  runPipeline(state, FilterEnvelopeApplicator, 4326, 3857, -10, 40, 20, 60);
}
BENCHMARK(BM_EnvelopeWgs84ToWebMercator);

void BM_EnvelopeWebMercatorToUtm(benchmark::State& state) {
  runPipeline(state, FilterEnvelopeApplicator, 3857, 32633, 1000000, 5000000, 2000000, 6000000);
}
BENCHMARK(BM_EnvelopeWebMercatorToUtm);

void BM_FilterWgs84ToUtm(benchmark::State& state) {
  runPipeline(state, FilterGeometryApplicator, 4326, 32633, 10, 40, 20, 50);
}
BENCHMARK(BM_FilterWgs84ToUtm);

// One feature per iteration, of the given number of points, from UTM to WGS84 and to Web Mercator.
void BM_FeatureUtmTo(benchmark::State& state, int toCode) {
  VemRef<CVemCoordSys> from = systemFromCode(32633), to = systemFromCode(toCode);
  VemRef<CVemPointCoordSysApplicator> applicator(new CVemPointCoordSysApplicator(*from, *to));
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    VemRef<CVemPolygonImpl> feature = circle(500000, 5000000, 20000, n);
    VemRef<IVemGeometry> result(FeatureGeometryApplicator(feature.get(), *applicator));
    benchmark::DoNotOptimize(result.get());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_FeatureUtmTo, wgs84, 4326)->Arg(16)->Arg(1000);
BENCHMARK_CAPTURE(BM_FeatureUtmTo, webMercator, 3857)->Arg(16)->Arg(1000);

}  // namespace
