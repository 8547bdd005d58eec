// Scanning a table of 100 000 records: walking the records and reading a field, walking the
// top relation, and walking it with a query that tests a number and a text on every record.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "vemtest/DbfBytes.h"
#include "xbase/XBase.h"

namespace {

constexpr long kRecords = 100000;

// Kept as plain bytes so that the removal at exit does not read a destroyed string.
char g_path[64];
void removeTable() { std::remove(g_path); }

// A table NAME C(20), POP N(9), AREA N(12,3) in the temporary folder, written once.
const std::string& tablePath() {
  static const std::string path = [] {
    std::snprintf(g_path, sizeof g_path, "/tmp/xbase_scan_bench_%d.dbf", static_cast<int>(getpid()));
    std::vector<std::string> records;
    char record[64];
    for (long i = 0; i < kRecords; ++i) {
      std::snprintf(record, sizeof record, "%-20s%9ld%12.3f", i % 7 == 0 ? "Rome" : "Elsewhere", i * 37 % 1000000,
                    static_cast<double>(i) / 8);
      records.emplace_back(record);
    }
    std::ofstream(g_path, std::ios::binary)
        << vemtest::dbfBytes({{"NAME", 'C', 20}, {"POP", 'N', 9}, {"AREA", 'N', 12, 3}}, records);
    std::atexit(removeTable);
    return std::string(g_path);
  }();
  return path;
}

struct Open {
  XbEngine engine = nullptr;
  XbTable table = nullptr;
  Open() {
    XbEngineCreate(&engine);
    XbTableOpen(engine, tablePath().c_str(), &table);
  }
  ~Open() { XbEngineFree(engine); }
};

void BM_GoAndReadField(benchmark::State& state) {
  Open open;
  for (auto _ : state) {
    double sum = 0;
    for (long rec = 1; rec <= kRecords; ++rec) {
      XbTableGo(open.table, rec);
      sum += XbFieldDouble(open.table, 2);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_GoAndReadField)->Unit(benchmark::kMillisecond);

void scan(benchmark::State& state, const char* query) {
  Open open;
  XbRelation top = nullptr;
  XbRelationInit(open.table, &top);
  if (query) XbRelationSetQuery(top, query);
  for (auto _ : state) {
    long rows = 0;
    for (long code = XbRelationTop(top); code == XB_SUCCESS; code = XbRelationSkip(top)) ++rows;
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_ScanRelation(benchmark::State& state) { scan(state, nullptr); }
BENCHMARK(BM_ScanRelation)->Unit(benchmark::kMillisecond);

void BM_ScanRelationWithQuery(benchmark::State& state) { scan(state, "POP > 500000 .AND. NAME = \"Rome\""); }
BENCHMARK(BM_ScanRelationWithQuery)->Unit(benchmark::kMillisecond);

void BM_ScanRelationWithLike(benchmark::State& state) { scan(state, "UPPER(NAME) LIKE \"R%\""); }
BENCHMARK(BM_ScanRelationWithLike)->Unit(benchmark::kMillisecond);

}  // namespace
