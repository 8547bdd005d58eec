// Scanning a table of 100 000 records: walking the records and reading a field, walking the
// top relation, and walking it with a query that tests a number and a text on every record.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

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
    std::string p = g_path;
    std::ofstream out(p, std::ios::binary);
    const int recordLength = 1 + 20 + 9 + 12;
    const int headerLength = 32 + 3 * 32 + 1;
    std::string head(32, '\0');
    head[0] = 3;
    for (int i = 0; i < 4; ++i) head[4 + i] = static_cast<char>((kRecords >> (8 * i)) & 0xFF);
    head[8] = static_cast<char>(headerLength & 0xFF);
    head[9] = static_cast<char>(headerLength >> 8);
    head[10] = static_cast<char>(recordLength);
    const struct {
      const char* name;
      char type;
      char length;
      char decimals;
    } fields[] = {{"NAME", 'C', 20, 0}, {"POP", 'N', 9, 0}, {"AREA", 'N', 12, 3}};
    for (const auto& f : fields) {
      std::string d(32, '\0');
      d.replace(0, std::string(f.name).size(), f.name);
      d[11] = f.type;
      d[16] = f.length;
      d[17] = f.decimals;
      head += d;
    }
    head += '\x0D';
    out << head;
    char record[64];
    for (long i = 0; i < kRecords; ++i) {
      std::snprintf(record, sizeof record, " %-20s%9ld%12.3f", i % 7 == 0 ? "Rome" : "Elsewhere", i * 37 % 1000000,
                    static_cast<double>(i) / 8);
      out.write(record, recordLength);
    }
    out << '\x1A';
    std::atexit(removeTable);
    return p;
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
