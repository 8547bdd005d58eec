// Allocation failures: every allocation of opening tables, parsing expressions, building
// relations and walking them is made to fail in turn; each call must then answer
// XB_ERR_MEMORY (or carry on), never crash, leak or leave a handle to freed memory.
#include <gtest/gtest.h>

#include <string>

#include "vemtest/DbfBytes.h"
#include "vemtest/FailingAllocator.h"
#include "vemtest/TempDir.h"
#include "xbase/XBase.h"

namespace {

bool expected(long code) { return code == XB_SUCCESS || code == XB_EOF || code == XB_ERR_MEMORY; }

struct Outcome {
  bool sound = true;  // every call answered a code it may answer
  long rows = -1;     // rows walked, when everything succeeded
};

// Opens both tables, relates them, queries and walks: what the table relation does.
Outcome scenario(const char* cities, const char* states) {
  Outcome outcome;
  XbEngine engine = nullptr;
  long code = XbEngineCreate(&engine);
  if (code != XB_SUCCESS) {
    outcome.sound = code == XB_ERR_MEMORY && engine == nullptr;
    return outcome;
  }
  bool complete = false;
  XbTable master = nullptr, slave = nullptr;
  XbRelation top = nullptr, joined = nullptr;
  XbExpr expr = nullptr;
  do {
    if ((code = XbTableOpen(engine, cities, &master)) != XB_SUCCESS) break;
    if ((code = XbTableOpen(engine, states, &slave)) != XB_SUCCESS) break;
    if ((code = XbExprParse(master, "UPPER(TRIM(NAME)) + \"x\" <> \"ROMEx\"", &expr)) != XB_SUCCESS) break;
    if ((code = XbRelationInit(master, &top)) != XB_SUCCESS) break;
    if ((code = XbRelationCreateSlave(top, slave, "STATE_ID", "ID", &joined)) != XB_SUCCESS) break;
    if ((code = XbRelationSetType(joined, XB_RELATE_SCAN)) != XB_SUCCESS) break;
    if ((code = XbRelationSetQuery(top, "STATES->SNAME LIKE \"I%\" .OR. NAME = \"Paris\"")) != XB_SUCCESS) break;
    long rows = 0;
    for (code = XbRelationTop(top); code == XB_SUCCESS; code = XbRelationSkip(top)) {
      if (XbExprTrue(expr) < 0) break;
      ++rows;
    }
    if (code != XB_EOF) break;
    outcome.rows = rows;
    complete = true;
  } while (false);
  if (!complete) outcome.sound = code == XB_ERR_MEMORY;
  // What was handed out is a live handle: using it after a failure is safe.
  if (master) outcome.sound = outcome.sound && XbTableFieldCount(master) == 2;
  if (joined) outcome.sound = outcome.sound && XbRelationTable(joined) == slave;
  outcome.sound = outcome.sound && expected(XbEngineError(engine));
  XbEngineFree(engine);
  return outcome;
}

TEST(XbAllocationFailure, EveryFailingAllocationGivesACode) {
  vemtest::TempDir dir;
  const std::string cities = dir / "cities.dbf";
  const std::string states = dir / "states.dbf";
  vemtest::writeFile(cities, vemtest::dbfBytes({{"NAME", 'C', 6}, {"STATE_ID", 'N', 2}},
                                               {"Rome   1", "Paris  2", "Milan  1", "Lyon   2"}));
  vemtest::writeFile(states, vemtest::dbfBytes({{"ID", 'N', 2}, {"SNAME", 'C', 6}}, {" 1Italy", " 2France"}));

  const Outcome whole = scenario(cities.c_str(), states.c_str());
  ASSERT_TRUE(whole.sound);
  ASSERT_EQ(whole.rows, 3);
  long failing = 0;
  for (;; ++failing) {
    vemtest::failAllocationAfter(failing);
    const Outcome outcome = scenario(cities.c_str(), states.c_str());
    const bool injected = vemtest::stopFailingAllocations();
    ASSERT_TRUE(outcome.sound) << "allocation " << failing;
    if (!injected) {
      EXPECT_EQ(outcome.rows, 3);
      break;
    }
  }
  EXPECT_GT(failing, 20) << failing;  // the scenario allocates: the failures were really taken
}

}  // namespace
