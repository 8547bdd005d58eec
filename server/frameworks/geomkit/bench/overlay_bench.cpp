// Benchmarks of the shape-library bridge: intersection, union and difference of
// polygons with holes, buffers of lines and point sets, and the area-intersection test.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "corekit/CVemObjectList.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemMultiPointImpl.h"
#include "geomkit/CVemPolygonImpl.h"
#include "geomkit/CVemPolylineImpl.h"
#include "geomkit/VemShapeBridge.h"

#include "BenchShapes.h"

namespace {

// An outline of n points with a hole of n / 4 points.
VemRef<CVemPolygonImpl> holedBlob(int n, double cx, double cy) {
  std::vector<CVemPt> pts = wavyRing(n, cx, cy, 100.0, false);
  std::vector<CVemPt> hole = wavyRing(n / 4 < 4 ? 4 : n / 4, cx, cy, 30.0, true);
  unsigned long offsets[2] = {0, static_cast<unsigned long>(pts.size())};
  pts.insert(pts.end(), hole.begin(), hole.end());
  return VemRef<CVemPolygonImpl>(new CVemPolygonImpl(pts.data(), pts.size(), 2, offsets, 0, nullptr, 0.0));
}

}  // namespace

static void BM_PolygonIntersect(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  VemRef<CVemPolygonImpl> a = holedBlob(n, 0, 0), b = holedBlob(n, 60, 20);
  for (auto _ : state) {
    VemRef<IVemGeometry> section(a->intersect(b.get()));
    benchmark::DoNotOptimize(section.get());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PolygonIntersect)->Arg(64)->Arg(4096);

static void BM_PolygonUnion(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  VemRef<CVemPolygonImpl> a = holedBlob(n, 0, 0), b = holedBlob(n, 60, 20);
  for (auto _ : state) {
    VemRef<IVemGeometry> joined(PolygonUnion(a.get(), b.get()));
    benchmark::DoNotOptimize(joined.get());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PolygonUnion)->Arg(64)->Arg(4096);

static void BM_PolygonDifference(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  VemRef<CVemPolygonImpl> a = holedBlob(n, 0, 0), b = holedBlob(n, 60, 20);
  for (auto _ : state) {
    VemRef<IVemGeometry> rest(PolygonDifference(a.get(), b.get()));
    benchmark::DoNotOptimize(rest.get());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PolygonDifference)->Arg(64)->Arg(4096);

static void BM_BufferPolyline(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  std::vector<CVemPt> pts;
  for (int i = 0; i < n; ++i) pts.emplace_back(i * 10.0, 50.0 * std::sin(i * 0.3));
  unsigned long start = 0;
  VemRef<CVemObjectList> list(new CVemObjectList);
  VemRef<CVemPolylineImpl> line(new CVemPolylineImpl(pts.data(), pts.size(), 1, &start, 0.0));
  list->add(static_cast<IVemPolyline*>(line.get()));
  for (auto _ : state) {
    VemRef<IVemGeometry> outline(bufferGeometry(list.get(), 5.0));
    benchmark::DoNotOptimize(outline.get());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BufferPolyline)->Arg(64)->Arg(4096);

static void BM_BufferPointList(benchmark::State& state) {
  // Separate multipoints, so that each member's buffer is united with the ones before.
  int n = static_cast<int>(state.range(0));
  VemRef<CVemObjectList> list(new CVemObjectList);
  for (int i = 0; i < n; ++i) {
    CVemPt p(i * 7.0, (i % 5) * 7.0);
    VemRef<CVemMultiPointImpl> point(new CVemMultiPointImpl(&p, 1, 0));
    list->add(static_cast<IVemMultiPoint*>(point.get()));
  }
  for (auto _ : state) {
    VemRef<IVemGeometry> outline(bufferGeometry(list.get(), 5.0));
    benchmark::DoNotOptimize(outline.get());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BufferPointList)->Arg(16)->Arg(256);

static void BM_AreaIntersectionTest(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  VemRef<CVemPolygonImpl> a = holedBlob(n, 0, 0), b = holedBlob(n, 60, 20);
  long code = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(checkSpatialRelation(VemSpatialRelationAreaIntersection, a.get(), b.get(), 0, code));
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AreaIntersectionTest)->Arg(64)->Arg(4096);
