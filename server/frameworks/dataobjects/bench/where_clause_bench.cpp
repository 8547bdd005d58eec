// Benchmarks of reading where clauses and writing their canonical text, and of rewriting their
// date escapes, on clauses of up to 1 MB: many comparisons, many date escapes, many strings.
// The reported complexity should stay linear in the clause's length.
#include <benchmark/benchmark.h>

#include <string>

#include "dataobjects/VemDateConverter.h"
#include "dataobjects/WhereClause.h"

namespace {

enum Shape { kTerms, kDateEscapes, kStrings };

// A clause of about `bytes` characters built from one repeated term.
CVemUString clauseOf(Shape shape, int64_t bytes) {
  std::string text;
  text.reserve(static_cast<size_t>(bytes) + 128);
  for (int i = 0; static_cast<int64_t>(text.size()) < bytes; ++i) {
    if (i > 0) text += i % 3 ? " AND " : " OR ";
    const std::string n = std::to_string(i);
    switch (shape) {
      case kTerms:
        text += "(POP" + n + " >= " + n + " OR t.AREA * 2 - " + n + " < -1.5e3)";
        break;
      case kDateEscapes:
        text += "D BETWEEN {d '2003-01-" + std::to_string(i % 28 + 1) + "'} AND {ts '2004-02-01 10:00:00'}";
        break;
      case kStrings:
        text += "NAME LIKE 'O''Brien " + n + " (North)%' ESCAPE '!'";
        break;
    }
  }
  return CVemUString(icu::UnicodeString::fromUTF8(text));
}

}  // namespace

static void BM_WhereClauseReadAndWriteLarge(benchmark::State& state) {
  const CVemUString clause = clauseOf(static_cast<Shape>(state.range(0)), state.range(1));
  for (auto _ : state) {
    dataobjects::WhereClause read;
    if (!read.read(clause)) state.SkipWithError("the clause was refused");
    CVemUString canonical;
    read.write(canonical);
    benchmark::DoNotOptimize(canonical.length());
  }
  state.SetComplexityN(clause.length());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * clause.length() * 2);
}
BENCHMARK(BM_WhereClauseReadAndWriteLarge)
    ->ArgsProduct({{kTerms, kDateEscapes, kStrings}, {64 << 10, 256 << 10, 1 << 20}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

static void BM_DateEscapesConvertedLarge(benchmark::State& state) {
  const CVemUString clause = clauseOf(kDateEscapes, state.range(0));
  for (auto _ : state) {
    VemDateConverter converter;
    CVemUString out;
    if (!converter.convert(out, clause, VemDateConverter::ModeToDateCall))
      state.SkipWithError("the clause was refused");
    benchmark::DoNotOptimize(out.length());
  }
  state.SetComplexityN(clause.length());
}
BENCHMARK(BM_DateEscapesConvertedLarge)
    ->Arg(64 << 10)
    ->Arg(256 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
