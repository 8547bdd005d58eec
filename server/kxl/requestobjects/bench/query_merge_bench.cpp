// The per-request work of a query: merging a layer's standing query into the request's query
// and making its data query, beside the data query's own merge of the same texts.
#include <benchmark/benchmark.h>

#include "corekit/VemRef.h"
#include "dataobjects/CVemQueryImpl.h"
#include "requestobjects/CKxlQuery.h"

namespace {

const CVemUString kRequestWhere("POP > 1000 AND NAME LIKE 'A%' AND (STATE = 'X' OR STATE = 'Y')");
const CVemUString kLayerWhere("TYPE IN (1, 2, 3)");

void BM_KxlQueryMergeAndDataQuery(benchmark::State& state) {
  VemRef<CKxlQuery> layer(new CKxlQuery(1));
  layer->setWhereClause(kLayerWhere);
  layer->setFromConfiguration(true);
  for (auto _ : state) {
    VemRef<CKxlQuery> request(new CKxlQuery(1));
    request->setWhereClause(kRequestWhere);
    request->merge(layer.get());
    VemRef<IVemQuery> query(request->getVemQuery());
    benchmark::DoNotOptimize(query.get());
  }
}
BENCHMARK(BM_KxlQueryMergeAndDataQuery);

void BM_DataQueryMerge(benchmark::State& state) {
  VemRef<CVemQueryImpl> layer(new CVemQueryImpl(CVemUString("#ALL#"), kLayerWhere, CVemUString()));
  for (auto _ : state) {
    VemRef<CVemQueryImpl> request(new CVemQueryImpl(CVemUString("#ALL#"), kRequestWhere, CVemUString()));
    request->merge(layer.get());
    benchmark::DoNotOptimize(request.get());
  }
}
BENCHMARK(BM_DataQueryMerge);

}  // namespace
