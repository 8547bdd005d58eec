// Benchmarks of the per-request query work: merging a request query into a layer query
// (field lists, where clauses read and written in their canonical text, filters) and cloning
// spatial queries and filters.
#include <benchmark/benchmark.h>

#include "corekit/VemRef.h"
#include "dataobjects/CVemQueryImpl.h"
#include "dataobjects/CVemSpatialFilterImpl.h"
#include "dataobjects/CVemSpatialQueryImpl.h"
#include "dataobjects/VemQueryFunctions.h"
#include "dataobjects/WhereClause.h"
#include "geomkit/CVemPolygonImpl.h"

namespace {

VemRef<CVemPolygonImpl> rectangle(double x0, double y0, double x1, double y1) {
  CVemPt points[5] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
  unsigned long offsets[1] = {0};
  return VemRef<CVemPolygonImpl>(new CVemPolygonImpl(points, 5, 1, offsets, 0, nullptr, 0.0));
}

VemRef<CVemSpatialQueryImpl> queryWithFilters(int filters) {
  VemRef<CVemSpatialQueryImpl> query(new CVemSpatialQueryImpl(
      CVemUString("NAME POP AREA #SHAPE#"), CVemUString("POP > 1000 AND NAME LIKE 'A%'"), CVemUString("NAME")));
  for (int i = 0; i < filters; ++i) {
    VemRef<CVemPolygonImpl> box = rectangle(i, i, i + 10, i + 10);
    VemRef<CVemSpatialFilterImpl> filter(new CVemSpatialFilterImpl(*box, 1));
    filter->setSpatialRelation(VemSpatialRelationAreaIntersection);
    query->addSpatialFilter(filter.get());
  }
  return query;
}

}  // namespace

static void BM_MergeSubfields(benchmark::State& state) {
  CVemUString layer("NAME AREA POP OWNER PARCEL_ID ZONING #SHAPE# #ID#");
  CVemUString request("pop name zoning #shape# other");
  for (auto _ : state) benchmark::DoNotOptimize(mergeSubfields(layer, request));
}
BENCHMARK(BM_MergeSubfields);

// The work a merge does on a request clause of an ordinary size: reading it and writing its
// canonical text.
static void BM_WhereClauseReadAndWrite(benchmark::State& state) {
  CVemUString clause("(ZONING = 'R-1' OR ZONING = 'R-2') AND NAME <> 'O''Hare (North)' AND (POP > 10)");
  for (auto _ : state) {
    dataobjects::WhereClause read;
    benchmark::DoNotOptimize(read.read(clause));
    CVemUString canonical;
    read.write(canonical);
    benchmark::DoNotOptimize(canonical.length());
  }
}
BENCHMARK(BM_WhereClauseReadAndWrite);

// A layer query merged with a request query of the same system carrying `range(0)` filters.
static void BM_MergeSpatialQuery(benchmark::State& state) {
  VemRef<CVemSpatialQueryImpl> request = queryWithFilters(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    VemRef<CVemSpatialQueryImpl> layer(
        new CVemSpatialQueryImpl(CVemUString("#ALL#"), CVemUString("OWNER = 'city'"), CVemUString()));
    layer->merge(request.get());
    benchmark::DoNotOptimize(layer->getWhereClause().length());
  }
}
BENCHMARK(BM_MergeSpatialQuery)->Arg(0)->Arg(1)->Arg(8);

static void BM_CloneSpatialQuery(benchmark::State& state) {
  VemRef<CVemSpatialQueryImpl> query = queryWithFilters(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    VemRef<IVemObject> copy(query->clone());
    benchmark::DoNotOptimize(copy.get());
  }
}
BENCHMARK(BM_CloneSpatialQuery)->Arg(1)->Arg(8);

static void BM_CloneSpatialFilter(benchmark::State& state) {
  VemRef<CVemPolygonImpl> box = rectangle(0, 0, 10, 10);
  VemRef<CVemSpatialFilterImpl> filter(new CVemSpatialFilterImpl(*box, 1));
  for (auto _ : state) {
    VemRef<IVemObject> copy(filter->clone());
    benchmark::DoNotOptimize(copy.get());
  }
}
BENCHMARK(BM_CloneSpatialFilter);
