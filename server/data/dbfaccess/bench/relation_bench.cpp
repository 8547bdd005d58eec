// Reading the rows of a table of 100 000 records through the table relation (walk, change check,
// lock, and every field converted into the row's values), beside the engine's own walk that reads
// the same fields raw; and the relation's walk under a where clause.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "corekit/VemRef.h"
#include "dataobjects/CVemVariantCollection.h"
#include "dataobjects/IVemField.h"
#include "dbfaccess/CShpRelation.h"
#include "dbfaccess/DbfTextHooks.h"
#include "xbase/XBase.h"

namespace {

constexpr long kRows = 100000;
// Kept as plain bytes so that the removal at exit does not read a destroyed string.
char g_folder[64];
char g_table[96];
void removeTable() {
  std::remove(g_table);
  rmdir(g_folder);
}

// ROWS.dbf: NAME C(20), POP N(9), AREA N(12,3), DAY D(8).
const char* folder() {
  static const bool written = [] {
    std::snprintf(g_folder, sizeof g_folder, "/tmp/dbfaccess_relation_bench_%d", static_cast<int>(getpid()));
    std::snprintf(g_table, sizeof g_table, "%s/rows.dbf", g_folder);
    mkdir(g_folder, 0755);
    std::ofstream out(g_table, std::ios::binary);
    const struct {
      const char* name;
      char type;
      int length;
      int decimals;
    } fields[] = {{"NAME", 'C', 20, 0}, {"POP", 'N', 9, 0}, {"AREA", 'N', 12, 3}, {"DAY", 'D', 8, 0}};
    const int recordLength = 1 + 20 + 9 + 12 + 8;
    const int headerLength = 32 + 4 * 32 + 1;
    std::string head(32, '\0');
    head[0] = 3;
    for (int i = 0; i < 4; ++i) head[4 + i] = static_cast<char>((kRows >> (8 * i)) & 0xFF);
    head[8] = static_cast<char>(headerLength & 0xFF);
    head[9] = static_cast<char>(headerLength >> 8);
    head[10] = static_cast<char>(recordLength);
    for (const auto& f : fields) {
      std::string d(32, '\0');
      d.replace(0, std::string(f.name).size(), f.name);
      d[11] = f.type;
      d[16] = static_cast<char>(f.length);
      d[17] = static_cast<char>(f.decimals);
      head += d;
    }
    head += '\x0D';
    out << head;
    char record[80];
    for (long i = 0; i < kRows; ++i) {
      std::snprintf(record, sizeof record, " %-20s%9ld%12.3f2024%02ld%02ld", i % 7 == 0 ? "Rome" : "Milan",
                    i * 37 % 1000000, static_cast<double>(i) / 8.0, i % 12 + 1, i % 28 + 1);
      out.write(record, recordLength);
    }
    out << '\x1A';
    std::atexit(removeTable);
    return true;
  }();
  (void)written;
  return g_folder;
}

void BM_RelationReadRows(benchmark::State& state, const char* where) {
  CShpRelation relation;
  relation.open(CVemUString(folder()), CVemUString("rows"), CVemUString(), CVemUString("#ALL#"), CVemUString(where),
                CVemUString(), 1, 0, 0);
  VemRef<IVemFieldCollection> fields(relation.getFields());
  VemRef<CVemVariantCollection> values(new CVemVariantCollection(fields ? fields->getCount() : 0));
  long rows = 0;
  for (auto _ : state) {
    for (int rc = relation.top(); rc == 0; rc = relation.next()) {
      relation.readFields(*values);
      ++rows;
    }
  }
  state.SetItemsProcessed(rows);
}
BENCHMARK_CAPTURE(BM_RelationReadRows, all, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RelationReadRows, where, "POP > 500000 AND NAME = 'Rome'")->Unit(benchmark::kMillisecond);

// The engine alone: the same walk and the same fields, read raw, as numbers or as text bytes.
void BM_EngineReadRows(benchmark::State& state) {
  XbEngine engine = nullptr;
  XbTable table = nullptr;
  XbRelation top = nullptr;
  folder();
  XbEngineCreate(&engine);
  XbTableOpen(engine, g_table, &table);
  XbRelationInit(table, &top);
  long rows = 0;
  for (auto _ : state) {
    for (long code = XbRelationTop(top); code == XB_SUCCESS; code = XbRelationSkip(top)) {
      benchmark::DoNotOptimize(XbFieldRaw(table, 1));
      benchmark::DoNotOptimize(XbFieldLong(table, 2));
      benchmark::DoNotOptimize(XbFieldDouble(table, 3));
      benchmark::DoNotOptimize(XbFieldRaw(table, 4));
      ++rows;
    }
  }
  state.SetItemsProcessed(rows);
  XbEngineFree(engine);
}
BENCHMARK(BM_EngineReadRows)->Unit(benchmark::kMillisecond);

}  // namespace
