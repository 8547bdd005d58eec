// An engine instance for a test, with the tables it writes into a temporary folder and opens.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vemtest/DbfBytes.h"
#include "vemtest/TempDir.h"
#include "xbase/XBase.h"

namespace xbtest {

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(XbEngineCreate(&engine), XB_SUCCESS); }
  void TearDown() override {
    XbEngineFree(engine);
    XbSetTextHooks(nullptr, nullptr, nullptr, nullptr);
  }
  XbTable open(const std::string& name, const std::vector<vemtest::DbfField>& fields,
               const std::vector<std::string>& records) {
    const std::string path = dir / (name + ".dbf");
    vemtest::writeFile(path, vemtest::dbfBytes(fields, records));
    XbTable table = nullptr;
    EXPECT_EQ(XbTableOpen(engine, path.c_str(), &table), XB_SUCCESS) << XbEngineErrorText(engine);
    return table;
  }
  // The record numbers of `table` for which `expression` holds, or the parse error's code.
  std::vector<long> select(XbTable table, const std::string& expression, long* code = nullptr) {
    XbExpr expr = nullptr;
    const long parsed = XbExprParse(table, expression.c_str(), &expr);
    if (code) *code = parsed;
    std::vector<long> records;
    if (parsed != XB_SUCCESS) return records;
    for (long rec = 1; rec <= XbTableRecordCount(table); ++rec) {
      EXPECT_EQ(XbTableGo(table, rec), XB_SUCCESS);
      const long holds = XbExprTrue(expr);
      EXPECT_GE(holds, 0) << expression;
      if (holds == 1) records.push_back(rec);
    }
    XbExprFree(expr);
    return records;
  }

  vemtest::TempDir dir;
  XbEngine engine = nullptr;
};

}  // namespace xbtest
