// Benchmarks of the string operations on the request path: splitting,
// case-insensitive comparison and UTF-8 conversion.
#include <benchmark/benchmark.h>

#include "corekit/CVemUString.h"
#include "corekit/CVemUStringArray.h"

static void BM_ParseFieldList(benchmark::State& state) {
  CVemUString fields("NAME, AREA, POP_1990, POP_2000, STATE_FIPS, CNTY_FIPS, SHAPE_LEN, SHAPE_AREA");
  for (auto _ : state) {
    CVemUStringArray out;
    fields.parse(u',', out);
    benchmark::DoNotOptimize(out.getCount());
  }
}
BENCHMARK(BM_ParseFieldList);

static void BM_IsEqualToIgnoringCase(benchmark::State& state) {
  CVemUString a("Counties_Of_The_United_States"), b("COUNTIES_OF_THE_UNITED_STATES");
  for (auto _ : state) benchmark::DoNotOptimize(a.isEqualTo(b));
}
BENCHMARK(BM_IsEqualToIgnoringCase);

static void BM_Utf8Buffer(benchmark::State& state) {
  CVemUString text(u"Straße nach Zürich — 東京 ");
  for (auto _ : state) {
    benchmark::DoNotOptimize(text.getUTF8EncodedBuffer());
    text.releaseCharBuffer();
  }
}
BENCHMARK(BM_Utf8Buffer);

// A long coordinate list as requests carry them: the split must stay linear.
static void BM_ParseLongCoordinateList(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < state.range(0); ++i) text += std::to_string(i * 0.5) + (i % 2 ? ";" : " ");
  CVemUString list(text.c_str());
  for (auto _ : state) {
    CVemUStringArray out;
    list.parse(CVemUString(" ;"), out);
    benchmark::DoNotOptimize(out.getCount());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseLongCoordinateList)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

// Escaping and unescaping texts where every character needs it (a where clause or label full of
// markup): time grows with the length, one pass each way.
static void BM_EscapeMarkupHeavyText(benchmark::State& state) {
  std::string text;
  for (int64_t i = 0; i < state.range(0); ++i) text += "<&\n\"'";
  const CVemUString original(text.c_str());
  for (auto _ : state) {
    CVemUString s(original);
    s.Escape();
    s.unEscape();
    benchmark::DoNotOptimize(s.length());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EscapeMarkupHeavyText)->RangeMultiplier(10)->Range(100, 100000)->Complexity();
