// Join expressions: three parts in any order and letter case, and the malformed items that
// make the whole expression invalid.
#include <gtest/gtest.h>

#include <string>

#include "corekit/VemInterfaceIds.h"
#include "corekit/VemRef.h"
#include "dbfaccess/CJoinTablesInfo.h"
#include "vemtest/Utf8.h"

namespace {

using vemtest::utf8;

std::string describe(const CJoinTableInfo* join) {
  return utf8(join->fromTable) + "." + utf8(join->fromField) + "->" + utf8(join->toTable) + "." + utf8(join->toField) +
         ":" + utf8(join->type);
}

TEST(CJoinTablesInfo, ParsesItemsInAnyPartOrder) {
  struct Case {
    const char* name;
    const char* expression;
    std::vector<std::string> joins;
  };
  const Case cases[] = {
      {"written order", "TO [CITIES.STATE_ID], FROM [STATES.ID], TYPE [SCAN]", {"STATES.ID->CITIES.STATE_ID:SCAN"}},
      {"other order, lower case",
       "type [scan], from [states.id], to [cities.state_id]",
       {"STATES.ID->CITIES.STATE_ID:SCAN"}},
      {"no blank before the brackets",
       "TO[CITIES.STATE_ID],FROM[STATES.ID],TYPE[EXACT]",
       {"STATES.ID->CITIES.STATE_ID:EXACT"}},
      {"blanks inside the brackets",
       "TO [ CITIES . STATE_ID ], FROM [STATES.ID], TYPE [ONE]",
       {"STATES.ID->CITIES.STATE_ID:ONE"}},
      {"two items and an empty one",
       "TO [A.X], FROM [B.Y], TYPE [SCAN];;TO [B.Y], FROM [C.Z], TYPE [ONE];",
       {"B.Y->A.X:SCAN", "C.Z->B.Y:ONE"}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CJoinTablesInfo> info(new CJoinTablesInfo());
    ASSERT_TRUE(info->parse(CVemUString(c.expression)));
    ASSERT_EQ(info->getCount(), static_cast<int>(c.joins.size()));
    for (size_t i = 0; i < c.joins.size(); ++i) EXPECT_EQ(describe(info->getJoin(static_cast<int>(i))), c.joins[i]);
    EXPECT_EQ(info->getJoin(-1), nullptr);
    EXPECT_EQ(info->getJoin(info->getCount()), nullptr);
  }
}

TEST(CJoinTablesInfo, RefusesMalformedItems) {
  const char* cases[] = {
      "TO [CITIES.STATE_ID], FROM [STATES.ID], TYPE [SCAN], EXTRA [X]",
      "TO [CITIES.STATE_ID], FROM [STATES.ID]",
      "TO [CITIESSTATE_ID], FROM [STATES.ID], TYPE [SCAN]",
      "TO [CITIES.STATE.ID], FROM [STATES.ID], TYPE [SCAN]",
      "TO ]CITIES.STATE_ID[, FROM [STATES.ID], TYPE [SCAN]",
      "TO [CITIES.STATE_ID], FROM [STATES.ID], TYPE []",
      "TO [CITIES.STATE_ID], FROM [STATES.ID], KIND [SCAN]",
      "TO [A.X], FROM [B.Y], TYPE [SCAN]; TO [A.X], FROM [B.Y]",
  };
  for (const char* expression : cases) {
    SCOPED_TRACE(expression);
    VemRef<CJoinTablesInfo> info(new CJoinTablesInfo());
    EXPECT_FALSE(info->parse(CVemUString(expression)));
    EXPECT_EQ(info->getCount(), 0);
  }
}

TEST(CJoinTablesInfo, AnswersOnlyTheObjectInterface) {
  VemRef<CJoinTablesInfo> info(new CJoinTablesInfo());
  void* object = info->queryInterface(IID_IVemObject);
  ASSERT_EQ(object, static_cast<IVemObject*>(info.get()));
  static_cast<IVemObject*>(object)->release();
  EXPECT_EQ(info->queryInterface(IID_IVemObject + 1), nullptr);
  EXPECT_EQ(info->clone(), nullptr);
}

}  // namespace
