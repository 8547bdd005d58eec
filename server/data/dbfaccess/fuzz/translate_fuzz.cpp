// Fuzzes the where-clause translator and the join-expression parser with request text, and
// hands each translation to the engine's parser over a small table: every input must give a
// translation and a parse result, never a crash or a read outside a buffer, and an input
// placed in a string must stay that string's content.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "corekit/VemRef.h"
#include "dbfaccess/CJoinTablesInfo.h"
#include "dbfaccess/DbfTextHooks.h"
#include "dbfaccess/WhereClauseTranslator.h"
#include "vemtest/DbfBytes.h"
#include "xbase/XBase.h"

namespace {

// NAME C(10), X N(5,1), FLAG L(1), D D(8) with two records, in memory.
XbTable fixtureTable() {
  static XbEngine engine = nullptr;
  static XbTable table = nullptr;
  if (table) return table;
  const std::string bytes = vemtest::dbfBytes({{"NAME", 'C', 10}, {"X", 'N', 5, 1}, {"FLAG", 'L', 1}, {"D", 'D', 8}},
                                              {"Rome        1.5T20200517", "Oslo       -2.0F        "});
  const int fd = memfd_create("fixture.dbf", MFD_CLOEXEC);
  if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return nullptr;
  dbfaccess::installTextHooks();
  XbEngineCreate(&engine);
  XbTableOpen(engine, ("/proc/self/fd/" + std::to_string(fd)).c_str(), &table);
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string clause = input.substr(0, input.find('\0'));
  std::string expression;
  if (!dbfaccess::translateWhereClause(clause, expression)) {
    if (!expression.empty()) __builtin_trap();
    return 0;
  }
  std::string balanced = expression;
  dbfaccess::balanceParentheses(balanced);
  if (balanced.size() != expression.size()) __builtin_trap();

  if (XbTable table = fixtureTable()) {
    XbExpr expr = nullptr;
    if (XbExprParse(table, expression.c_str(), &expr) == XB_SUCCESS) {
      for (long rec = 1; rec <= 2; ++rec) {
        XbTableGo(table, rec);
        XbExprTrue(expr);
      }
      XbExprFree(expr);
    }
  }

  // The input as the content of a string: whatever it holds, it stays one string value, so
  // the comparison always parses.
  if (clause.find('\'') == std::string::npos) {
    if (XbTable table = fixtureTable()) {
      std::string comparison;
      XbExpr expr = nullptr;
      if (!dbfaccess::translateWhereClause("NAME = '" + clause + "'", comparison) ||
          XbExprParse(table, comparison.c_str(), &expr) != XB_SUCCESS)
        __builtin_trap();
      XbExprFree(expr);
    }
  }

  VemRef<CJoinTablesInfo> joins(new CJoinTablesInfo());
  if (joins->parse(CVemUString(clause.c_str(), static_cast<long>(clause.size()), "UTF-8"))) {
    for (int i = 0; i < joins->getCount(); ++i) {
      if (!joins->getJoin(i) || joins->getJoin(i)->type.isEmpty()) __builtin_trap();
    }
  }
  return 0;
}
