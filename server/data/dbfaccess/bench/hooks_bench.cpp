// Scanning a table of 100 000 records with a query over a text field: through the engine's own
// byte-wise comparison, and through dbfaccess's hooks (code page conversion and collation), on
// the same table; and translating a where clause with a long IN list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "dbfaccess/DbfTextHooks.h"
#include "dbfaccess/WhereClauseTranslator.h"
#include "vemtest/DbfBytes.h"
#include "xbase/XBase.h"

namespace {

constexpr long kRecords = 100000;
// Kept as plain bytes so that the removal at exit does not read a destroyed string.
char g_path[64];
void removeTable() { std::remove(g_path); }

// NAME C(20) and POP N(9), written once in the temporary folder.
const char* tablePath() {
  static const bool written = [] {
    std::snprintf(g_path, sizeof g_path, "/tmp/dbfaccess_hooks_bench_%d.dbf", static_cast<int>(getpid()));
    std::vector<std::string> records;
    char record[64];
    for (long i = 0; i < kRecords; ++i) {
      std::snprintf(record, sizeof record, "%-20s%9ld", i % 7 == 0 ? "Rome" : "K\xF6ln", i * 37 % 1000000);
      records.emplace_back(record);
    }
    std::ofstream(g_path, std::ios::binary) << vemtest::dbfBytes({{"NAME", 'C', 20}, {"POP", 'N', 9}}, records);
    std::atexit(removeTable);
    return true;
  }();
  (void)written;
  return g_path;
}

void scan(benchmark::State& state, const char* query) {
  XbEngine engine = nullptr;
  XbTable table = nullptr;
  XbRelation top = nullptr;
  XbEngineCreate(&engine);
  XbTableOpen(engine, tablePath(), &table);
  XbRelationInit(table, &top);
  XbRelationSetQuery(top, query);
  for (auto _ : state) {
    long rows = 0;
    for (long code = XbRelationTop(top); code == XB_SUCCESS; code = XbRelationSkip(top)) ++rows;
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  XbEngineFree(engine);
}

const char kQuery[] = "NAME = \"Rome\" .AND. POP > 1000";

void BM_ScanEngineCompare(benchmark::State& state) {
  XbSetTextHooks(nullptr, nullptr, nullptr, nullptr);
  scan(state, kQuery);
}
BENCHMARK(BM_ScanEngineCompare)->Unit(benchmark::kMillisecond);

void BM_ScanHookCompare(benchmark::State& state) {
  dbfaccess::setCurrentCodePage("cp1252");
  XbSetTextHooks(dbfaccess::compareKeys, dbfaccess::compareTexts, dbfaccess::matchPattern, dbfaccess::upperText);
  scan(state, kQuery);
  dbfaccess::setCurrentCodePage(nullptr);
}
BENCHMARK(BM_ScanHookCompare)->Unit(benchmark::kMillisecond);

void BM_ScanHookLike(benchmark::State& state) {
  dbfaccess::setCurrentCodePage("cp1252");
  XbSetTextHooks(dbfaccess::compareKeys, dbfaccess::compareTexts, dbfaccess::matchPattern, dbfaccess::upperText);
  scan(state, "UPPER(NAME) LIKE \"K%N\"");
  dbfaccess::setCurrentCodePage(nullptr);
}
BENCHMARK(BM_ScanHookLike)->Unit(benchmark::kMillisecond);

void BM_TranslateInList(benchmark::State& state) {
  std::string clause = "A = 1 AND CITIES.NAME IN (";
  for (int i = 0; i < 200; ++i) clause += (i ? ",'" : "'") + std::to_string(i) + "'";
  clause += ")";
  std::string expression;
  for (auto _ : state) {
    dbfaccess::translateWhereClause(clause, expression);
    benchmark::DoNotOptimize(expression.data());
  }
}
BENCHMARK(BM_TranslateInList);

}  // namespace
