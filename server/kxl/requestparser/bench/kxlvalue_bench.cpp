// Benchmarks of attribute value reading: colours, doubles, integers and number pairs.
#include <benchmark/benchmark.h>

#include "corekit/CFormatter.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlValue.h"

namespace {

void readValue(benchmark::State& state, const char16_t* text, long type) {
  VemRef<CFormatter> formatter(new CFormatter(CVemUString("en"), CVemUString("US"), CVemUString("")));
  CKxlValue value(formatter.get());
  for (auto _ : state) {
    value.setFromText(text, type, 0);
    benchmark::DoNotOptimize(value.getType());
  }
}

void BM_Colour(benchmark::State& state) { readValue(state, u"255,128,0", KXL_TYPE_COLOR); }
void BM_Double(benchmark::State& state) { readValue(state, u"-12345.678901", KXL_TYPE_DOUBLE); }
void BM_Integer(benchmark::State& state) { readValue(state, u"1024", KXL_TYPE_INT); }
void BM_Pair(benchmark::State& state) { readValue(state, u"-117.25,34.0625", KXL_TYPE_PAIR); }
void BM_Boolean(benchmark::State& state) { readValue(state, u"true", KXL_TYPE_BOOL); }

void BM_WriteDouble(benchmark::State& state) {
  VemRef<CFormatter> formatter(new CFormatter(CVemUString("en"), CVemUString("US"), CVemUString("")));
  CKxlValue value(formatter.get());
  value.setDouble(-12345.678901);
  for (auto _ : state) benchmark::DoNotOptimize(value.getText(nullptr).length());
}

}  // namespace

BENCHMARK(BM_Colour);
BENCHMARK(BM_Double);
BENCHMARK(BM_Integer);
BENCHMARK(BM_Pair);
BENCHMARK(BM_Boolean);
BENCHMARK(BM_WriteDouble);
