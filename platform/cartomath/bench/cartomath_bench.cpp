// Benchmarks of point conversion: 10,000 points projected and unprojected through the engine.
#include "cartomath/cartomath.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<double> geographicGrid(int count) {
  std::vector<double> points;
  points.reserve(2 * count);
  for (int i = 0; i < count; ++i) {
    points.push_back(10.0 + (i % 100) * 0.1);  // longitude 10-20, around UTM zone 33's meridian
    points.push_back(40.0 + (i / 100) * 0.1);  // latitude 40-50
  }
  return points;
}

void convertRoundTrip(benchmark::State& state, int code) {
  cartomath_struct_t* system = cartomath_factory_projcs(code);
  const std::vector<double> grid = geographicGrid(10000);
  std::vector<double> points;
  for (auto _ : state) {
    points = grid;
    benchmark::DoNotOptimize(cartomath_geog_to_proj(system, 10000, points.data()));
    benchmark::DoNotOptimize(cartomath_proj_to_geog(system, 10000, points.data()));
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  cartomath_coordsys_del(system);
}

void BM_RoundTripWebMercator(benchmark::State& state) { convertRoundTrip(state, 3857); }
void BM_RoundTripUtm33(benchmark::State& state) { convertRoundTrip(state, 32633); }

void BM_DatumShiftNad27(benchmark::State& state) {
  cartomath_struct_t* tran = cartomath_factory_geogtran(1173);
  std::vector<double> grid = geographicGrid(10000);
  for (size_t i = 0; i < grid.size(); i += 2) grid[i] -= 110;  // into the conterminous United States
  std::vector<double> points;
  for (auto _ : state) {
    points = grid;
    benchmark::DoNotOptimize(cartomath_geog1_to_geog2(tran, 10000, points.data(), nullptr));
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  cartomath_geogtran_del(tran);
}

}  // namespace

BENCHMARK(BM_RoundTripWebMercator);
BENCHMARK(BM_RoundTripUtm33);
BENCHMARK(BM_DatumShiftNad27);
