// Point conversion between coordinate systems: the hot path of every projected request.
#include <benchmark/benchmark.h>

#include <vector>

#include "coordsys/CVemCoordSys.h"
#include "coordsys/VemCoordSysConvert.h"
#include "corekit/VemRef.h"

namespace {

VemRef<CVemCoordSys> systemFromCode(int code) {
  VemRef<CVemCoordSys> cs(new CVemCoordSys);
  cs->setCartomath_CoordSys(code);
  return cs;
}

std::vector<CVemPt> grid(int n, double x0, double y0, double step) {
  std::vector<CVemPt> points;
  for (int i = 0; i < n; ++i) points.emplace_back(x0 + step * (i % 100), y0 + step * (i / 100) * 0.5);
  return points;
}

// Geographic to projected: the projection of features for drawing.
void BM_ConvertWgs84ToWebMercator(benchmark::State& state) {
  VemRef<CVemCoordSys> from = systemFromCode(4326), to = systemFromCode(3857);
  const std::vector<CVemPt> source = grid(static_cast<int>(state.range(0)), -120, -60, 1.2);
  std::vector<CVemPt> points;
  for (auto _ : state) {
    points = source;
    benchmark::DoNotOptimize(convertCS(points.data(), static_cast<int>(points.size()), from.get(), to.get()));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ConvertWgs84ToWebMercator)->Arg(1)->Arg(100)->Arg(10000);

// Projected to geographic: the unprojection with its seam repair.
void BM_UnprojectUtmWithSeamRepair(benchmark::State& state) {
  VemRef<CVemCoordSys> from = systemFromCode(32633), to = systemFromCode(4326);
  std::vector<CVemPt> source = grid(static_cast<int>(state.range(0)), 10, 40, 0.05);
  convertCS(source.data(), static_cast<int>(source.size()), to.get(), from.get());
  std::vector<CVemPt> points;
  for (auto _ : state) {
    points = source;
    benchmark::DoNotOptimize(convertCS(points.data(), static_cast<int>(points.size()), from.get(), to.get()));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UnprojectUtmWithSeamRepair)->Arg(1)->Arg(100)->Arg(10000);

// Projected to projected through WGS84 with a datum shift on the way.
void BM_ConvertNad27UtmToWebMercator(benchmark::State& state) {
  VemRef<CVemCoordSys> from = systemFromCode(26715), to = systemFromCode(3857);
  from->setCartomath_DatumTransToWGS84(1173);
  std::vector<CVemPt> source = grid(static_cast<int>(state.range(0)), -96, 30, 0.03);
  VemRef<CVemCoordSys> wgs84 = systemFromCode(4326);
  convertCS(source.data(), static_cast<int>(source.size()), wgs84.get(), from.get());
  std::vector<CVemPt> points;
  for (auto _ : state) {
    points = source;
    benchmark::DoNotOptimize(convertCS(points.data(), static_cast<int>(points.size()), from.get(), to.get()));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ConvertNad27UtmToWebMercator)->Arg(100)->Arg(10000);

// One point per call from 1, 4, 8 and 16 threads sharing the two systems, as concurrent requests
// share them: projected to geographic with the seam repair, and geographic to projected. The rate
// is that of all threads together (real time).
void BM_OnePointUtm33RoundTrip(benchmark::State& state) {
  static const VemRef<CVemCoordSys> utm = systemFromCode(32633);
  static const VemRef<CVemCoordSys> wgs84 = systemFromCode(4326);
  std::vector<CVemPt> projected = grid(1024, 10, 40, 0.3);
  convertCS(projected.data(), static_cast<int>(projected.size()), wgs84.get(), utm.get());
  size_t i = 0;
  for (auto _ : state) {
    CVemPt point = projected[i];
    benchmark::DoNotOptimize(utm->convert(point, *wgs84));
    benchmark::DoNotOptimize(wgs84->convert(point, *utm));
    if (++i == projected.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_OnePointUtm33RoundTrip)->Threads(1)->Threads(4)->Threads(8)->Threads(16)->UseRealTime();

}  // namespace
