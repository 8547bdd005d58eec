// Benchmarks of the per-query and per-value hot paths: rewriting the date escapes of a
// where clause, and converting and formatting the values of rows.
#include <benchmark/benchmark.h>

#include <unicode/locid.h>

#include "dataobjects/CVemDate.h"
#include "dataobjects/CVemVariant.h"
#include "dataobjects/VemDateConverter.h"

static void BM_ConvertWhereClause(benchmark::State& state) {
  CVemUString clause(
      "NAME = 'Main {Street}' AND D >= {d '2003-1-5'} AND T < {ts '2004-12-31 23:59:59'} AND POP > 1000");
  for (auto _ : state) {
    VemDateConverter converter;
    CVemUString out;
    benchmark::DoNotOptimize(converter.convert(out, clause, static_cast<int>(state.range(0))));
  }
}
BENCHMARK(BM_ConvertWhereClause)->DenseRange(0, 6);

static void BM_DateFromLiteral(benchmark::State& state) {
  CVemUString literal("'2003-01-31 10:30:00'");
  for (auto _ : state) {
    CVemDate date(literal);
    benchmark::DoNotOptimize(date.getTime());
  }
}
BENCHMARK(BM_DateFromLiteral);

static void BM_VariantToString(benchmark::State& state) {
  CVemVariant* value = new CVemVariant(1234567.891);
  value->setPrecision(2);
  for (auto _ : state) benchmark::DoNotOptimize(value->toString());
  value->release();
}
BENCHMARK(BM_VariantToString);

static void BM_VariantToStringLocale(benchmark::State& state) {
  CVemVariant* value = new CVemVariant(1234567.891);
  value->setPrecision(2);
  icu::Locale german("de", "DE");
  for (auto _ : state) benchmark::DoNotOptimize(value->toString(german));
  value->release();
}
BENCHMARK(BM_VariantToStringLocale);

static void BM_VariantCopyText(benchmark::State& state) {
  CVemVariant* value = new CVemVariant(CVemUString("a text value of a row"));
  for (auto _ : state) {
    IVemObject* copy = value->clone();
    benchmark::DoNotOptimize(copy);
    copy->release();
  }
  value->release();
}
BENCHMARK(BM_VariantCopyText);

static void BM_VariantAssignNumbers(benchmark::State& state) {
  CVemVariant* value = new CVemVariant();
  long long n = 0;
  for (auto _ : state) {
    *value = static_cast<long>(n);
    *value = static_cast<double>(n) * 0.5;
    *value = n++;
    benchmark::DoNotOptimize(static_cast<long long>(*value));
  }
  value->release();
}
BENCHMARK(BM_VariantAssignNumbers);
