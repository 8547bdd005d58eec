// geomkit's own buffers beside GEOS's buffer (GEOSBuffer_r) of the same input, with arcs of
// the same fineness: GEOS's 8 segments a quarter circle, and for ours the tolerance those
// chords keep, d (1 - cos(pi / 32)). Each iteration builds both, one after the other on the
// same thread; the counters give each one's time per call and ours over GEOS's.
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "BenchShapes.h"
#include "GeosContext.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemMultiPointImpl.h"
#include "geomkit/CVemPolygonImpl.h"
#include "geomkit/CVemPolylineImpl.h"
#include "geomkit/VemNativeBuffer.h"

namespace {

constexpr int kQuadrantSegments = 8;
// The buffer distance of every run.
constexpr double kDistance = 5.0;

double toleranceOf(double d) { return d * (1 - std::cos(M_PI / (4 * kQuadrantSegments))); }

GEOSCoordSequence* sequenceOf(const std::vector<CVemPt>& pts) {
  return GEOSCoordSeq_copyFromBuffer_r(geos(), &pts[0].x, static_cast<unsigned int>(pts.size()), 0, 0);
}

// A path of n points along a sine wave whose crests come closer than 2 d: the outline's
// offsets cross on every bend.
std::vector<CVemPt> wavePath(int n) {
  std::vector<CVemPt> pts;
  for (int i = 0; i < n; ++i) pts.emplace_back(i * 4.0, 40.0 * std::sin(i * 0.35));
  return pts;
}

// n points on a jittered grid 8 apart: circles of radius 5 overlap their neighbours.
std::vector<CVemPt> pointCloud(int n) {
  std::vector<CVemPt> pts;
  int side = static_cast<int>(std::ceil(std::sqrt(n)));
  for (int i = 0; i < n; ++i)
    pts.emplace_back((i % side) * 8.0 + 3.0 * std::sin(i * 1.7), (i / side) * 8.0 + 3.0 * std::cos(i * 2.3));
  return pts;
}

// Runs ours and GEOS's in turn, timing each, and reports both and their ratio.
template <class Ours, class Geos>
void pairedRun(benchmark::State& state, Ours ours, Geos theirs) {
  using Clock = std::chrono::steady_clock;
  double oursSeconds = 0, geosSeconds = 0;
  for (auto _ : state) {
    Clock::time_point a = Clock::now();
    if (!ours()) state.SkipWithError("our buffer failed");
    Clock::time_point b = Clock::now();
    if (!theirs()) state.SkipWithError("GEOS's buffer failed");
    Clock::time_point c = Clock::now();
    oursSeconds += std::chrono::duration<double>(b - a).count();
    geosSeconds += std::chrono::duration<double>(c - b).count();
  }
  double n = static_cast<double>(state.iterations());
  state.counters["ours_us"] = 1e6 * oursSeconds / n;
  state.counters["geos_us"] = 1e6 * geosSeconds / n;
  state.counters["ratio"] = oursSeconds / geosSeconds;
}

// Our buffer `ours` of `geometry` beside GEOSBuffer_r of `shape`, the same input made in GEOS,
// which is destroyed after the run; the items are the input's points (the benchmark's argument).
template <class Buffer, class Geometry>
void bufferBesideGeos(benchmark::State& state, Buffer ours, Geometry* geometry, GEOSGeometry* shape) {
  pairedRun(
      state, [&] { return VemRef<IVemPolygon>(ours(geometry, kDistance, toleranceOf(kDistance))).get() != nullptr; },
      [&] {
        GEOSGeometry* b = GEOSBuffer_r(geos(), shape, kDistance, kQuadrantSegments);
        GEOSGeom_destroy_r(geos(), b);
        return b != nullptr;
      });
  GEOSGeom_destroy_r(geos(), shape);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

static void BM_PolygonBufferBesideGeos(benchmark::State& state) {
  std::vector<CVemPt> ring = wavyRing(static_cast<int>(state.range(0)), 0, 0, 100.0, false);
  unsigned long start = 0;
  VemRef<CVemPolygonImpl> polygon(new CVemPolygonImpl(ring.data(), ring.size(), 1, &start, 0, nullptr, 0.0));
  bufferBesideGeos(state, polygonBuffer, polygon.get(),
                   GEOSGeom_createPolygon_r(geos(), GEOSGeom_createLinearRing_r(geos(), sequenceOf(ring)), nullptr, 0));
}
BENCHMARK(BM_PolygonBufferBesideGeos)->Arg(64)->Arg(512)->Arg(4096);

static void BM_PolylineBufferBesideGeos(benchmark::State& state) {
  std::vector<CVemPt> path = wavePath(static_cast<int>(state.range(0)));
  unsigned long start = 0;
  VemRef<CVemPolylineImpl> line(new CVemPolylineImpl(path.data(), path.size(), 1, &start, 0.0));
  bufferBesideGeos(state, polylineBuffer, line.get(), GEOSGeom_createLineString_r(geos(), sequenceOf(path)));
}
BENCHMARK(BM_PolylineBufferBesideGeos)->Arg(64)->Arg(512)->Arg(4096);

static void BM_MultiPointBufferBesideGeos(benchmark::State& state) {
  std::vector<CVemPt> pts = pointCloud(static_cast<int>(state.range(0)));
  VemRef<CVemMultiPointImpl> points(new CVemMultiPointImpl(pts.data(), pts.size(), 0));
  std::vector<GEOSGeometry*> members;
  for (const CVemPt& p : pts) members.push_back(GEOSGeom_createPointFromXY_r(geos(), p.x, p.y));
  bufferBesideGeos(
      state, multiPointBuffer, points.get(),
      GEOSGeom_createCollection_r(geos(), GEOS_MULTIPOINT, members.data(), static_cast<unsigned int>(members.size())));
}
BENCHMARK(BM_MultiPointBufferBesideGeos)->Arg(16)->Arg(256)->Arg(1024);
