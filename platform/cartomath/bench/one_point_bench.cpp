// Benchmarks of one-point conversion, the call a request makes per feature vertex: the engine beside
// PROJ called directly with a context of its own per thread, from 1, 4, 8 and 16 threads sharing
// one engine object.
#include "cartomath/cartomath.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// (longitude, latitude) pairs around the meridian of UTM zone 33 (and inside the conterminous
// United States, 110 degrees west of it, for the datum shift).
std::vector<double> geographicPoints(double longitudeShift) {
  std::vector<double> points;
  for (int i = 0; i < 1024; ++i) {
    points.push_back(10.0 + (i % 32) * 0.3 + longitudeShift);
    points.push_back(40.0 + (i / 32) * 0.3);
  }
  return points;
}

// What the engine converts and what PROJ converts directly, with the same operation.
struct Conversion {
  const cartomath_struct_t* object;
  int (*engineCall)(const cartomath_struct_t*, double*);
  const char* source;  // PROJ's own definition of the same operation
  const char* target;  // null when `source` names the operation itself
  std::vector<double> points;
};

int projectOne(const cartomath_struct_t* utm, double* point) { return cartomath_geog_to_proj(utm, 1, point); }
int shiftOne(const cartomath_struct_t* tran, double* point) {
  return cartomath_geog1_to_geog2(tran, 1, point, nullptr);
}

struct EngineObjects {
  std::unique_ptr<cartomath_struct_t, void (*)(cartomath_struct_t*)> utm{cartomath_factory_projcs(32633),
                                                                         cartomath_coordsys_del};
  std::unique_ptr<cartomath_struct_t, void (*)(cartomath_struct_t*)> nad27{cartomath_factory_geogtran(1173),
                                                                           cartomath_geogtran_del};
};

// Made once and shared by every thread of every benchmark, as a server shares its systems.
const EngineObjects& engineObjects() {
  static const EngineObjects objects;
  return objects;
}

Conversion projection() {
  return {engineObjects().utm.get(), projectOne, "EPSG:4326", "EPSG:32633", geographicPoints(0)};
}

Conversion datumShift() {
  return {engineObjects().nad27.get(), shiftOne, "urn:ogc:def:coordinateOperation:EPSG::1173", nullptr,
          geographicPoints(-110)};
}

// PROJ as its documentation shows it for threads: a context of the calling thread, the operation
// in longitude-latitude order, proj_trans on one coordinate.
class DirectConverter {
 public:
  explicit DirectConverter(const Conversion& conversion) : ctx_(proj_context_create()) {
    PJ* defined = conversion.target ? proj_create_crs_to_crs(ctx_, conversion.source, conversion.target, nullptr)
                                    : proj_create(ctx_, conversion.source);
    op_ = proj_normalize_for_visualization(ctx_, defined);
    proj_destroy(defined);
  }
  ~DirectConverter() {
    proj_destroy(op_);
    proj_context_destroy(ctx_);
  }
  DirectConverter(const DirectConverter&) = delete;
  DirectConverter& operator=(const DirectConverter&) = delete;

  bool ok() const { return op_ != nullptr; }

  int convert(double* point) const {
    PJ_COORD coord = proj_coord(point[0], point[1], 0, HUGE_VAL);
    coord = proj_trans(op_, PJ_FWD, coord);
    point[0] = coord.xy.x;
    point[1] = coord.xy.y;
    return std::isfinite(point[0]) ? 1 : 0;
  }

 private:
  PJ_CONTEXT* ctx_;
  PJ* op_ = nullptr;
};

// Nanoseconds per call of `convert` over `count` points taken in turn from `points`.
template <class Convert>
double nanosecondsPerPoint(const std::vector<double>& points, int count, Convert convert) {
  const size_t pairs = points.size() / 2;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) {
    double point[2] = {points[2 * (i % pairs)], points[2 * (i % pairs) + 1]};
    benchmark::DoNotOptimize(convert(point));
    benchmark::DoNotOptimize(point);
  }
  const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / count;
}

// The engine converting one point per call. Before the timed loop each thread times the same
// points through the engine and through PROJ directly; "vs_proj" is the engine's time per point
// over PROJ's (the threads' mean).
void engineOnePoint(benchmark::State& state, const Conversion& conversion) {
  DirectConverter direct(conversion);
  if (!conversion.object || !direct.ok()) {
    state.SkipWithError("the engine or PROJ cannot make the operation");
    return;
  }
  auto engine = [&](double* point) { return conversion.engineCall(conversion.object, point); };
  const int calibration = 20000;
  nanosecondsPerPoint(conversion.points, 1000, engine);  // the thread's converter is made here
  const double directNs =
      nanosecondsPerPoint(conversion.points, calibration, [&](double* p) { return direct.convert(p); });
  const double engineNs = nanosecondsPerPoint(conversion.points, calibration, engine);

  const size_t pairs = conversion.points.size() / 2;
  size_t i = 0;
  for (auto _ : state) {
    double point[2] = {conversion.points[2 * i], conversion.points[2 * i + 1]};
    benchmark::DoNotOptimize(engine(point));
    benchmark::DoNotOptimize(point);
    if (++i == pairs) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["vs_proj"] = benchmark::Counter(engineNs / directNs, benchmark::Counter::kAvgThreads);
}

// PROJ alone, one point per proj_trans, a context per thread: the figure the engine is held to.
void directOnePoint(benchmark::State& state, const Conversion& conversion) {
  DirectConverter direct(conversion);
  if (!direct.ok()) {
    state.SkipWithError("PROJ cannot make the operation");
    return;
  }
  const size_t pairs = conversion.points.size() / 2;
  size_t i = 0;
  for (auto _ : state) {
    double point[2] = {conversion.points[2 * i], conversion.points[2 * i + 1]};
    benchmark::DoNotOptimize(direct.convert(point));
    benchmark::DoNotOptimize(point);
    if (++i == pairs) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_OnePointProjectUtm33(benchmark::State& state) { engineOnePoint(state, projection()); }
void BM_OnePointProjectUtm33_ProjDirect(benchmark::State& state) { directOnePoint(state, projection()); }
void BM_OnePointDatumShiftNad27(benchmark::State& state) { engineOnePoint(state, datumShift()); }
void BM_OnePointDatumShiftNad27_ProjDirect(benchmark::State& state) { directOnePoint(state, datumShift()); }

// Points per second of all threads together: real time, not the threads' summed CPU time.
void threadCounts(benchmark::internal::Benchmark* b) {
  b->Threads(1)->Threads(4)->Threads(8)->Threads(16)->UseRealTime();
}

}  // namespace

BENCHMARK(BM_OnePointProjectUtm33)->Apply(threadCounts);
BENCHMARK(BM_OnePointProjectUtm33_ProjDirect)->Apply(threadCounts);
BENCHMARK(BM_OnePointDatumShiftNad27)->Apply(threadCounts);
BENCHMARK(BM_OnePointDatumShiftNad27_ProjDirect)->Apply(threadCounts);
