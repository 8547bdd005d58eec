// Relations: the rows a master table gives with exact and scan slaves, a missing slave record
// skipped or blank-joined, a query over the joined fields, and slaves below slaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XbFixture.h"

namespace {

class XbRelations : public xbtest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    cities = open("cities", {{"NAME", 'C', 6}, {"STATE_ID", 'N', 2}},
                  {"Rome   1", "Paris  2", "Milan  1", "Nobody 9", "Lyon   2"});
    states = open("states", {{"ID", 'N', 2}, {"SNAME", 'C', 6}, {"CONT", 'C', 2}},
                  {" 1Italy EU", " 2FranceEU", " 3Spain EU", " 4Peru  SA"});
    continents = open("conts", {{"CODE", 'C', 2}, {"CNAME", 'C', 8}}, {"SAS.America", "EUEurope"});
  }
  static std::string text(XbTable table, const char* field) {
    const long number = XbTableFieldNumber(table, field);
    std::string value(XbFieldRaw(table, number), static_cast<size_t>(XbFieldLength(table, number)));
    while (!value.empty() && value.back() == ' ') value.pop_back();
    return value;
  }
  // Every row as "master field/slave field", walking from the top.
  std::vector<std::string> rows(XbRelation top, XbTable first, const char* firstField, XbTable second,
                                const char* secondField) {
    std::vector<std::string> out;
    for (long code = XbRelationTop(top); code == XB_SUCCESS; code = XbRelationSkip(top)) {
      out.push_back(text(first, firstField) + "/" + text(second, secondField));
    }
    EXPECT_EQ(XbEngineError(engine), XB_SUCCESS) << XbEngineErrorText(engine);
    return out;
  }
  XbTable cities = nullptr, states = nullptr, continents = nullptr;
};

TEST_F(XbRelations, ExactSlaveGivesTheFirstMatchAndBlankOrSkipWithout) {
  XbRelation top = nullptr, slave = nullptr;
  ASSERT_EQ(XbRelationInit(cities, &top), XB_SUCCESS);
  ASSERT_EQ(XbRelationCreateSlave(top, states, "STATE_ID", "ID", &slave), XB_SUCCESS) << XbEngineErrorText(engine);
  EXPECT_EQ(rows(top, cities, "NAME", states, "SNAME"),
            (std::vector<std::string>{"Rome/Italy", "Paris/France", "Milan/Italy", "Nobody/", "Lyon/France"}));
  ASSERT_EQ(XbRelationSetErrorAction(top, XB_RELATE_SKIP), XB_SUCCESS);
  EXPECT_EQ(rows(top, cities, "NAME", states, "SNAME"),
            (std::vector<std::string>{"Rome/Italy", "Paris/France", "Milan/Italy", "Lyon/France"}));
  EXPECT_EQ(XbTableRecNo(cities), 0);  // past the end
  EXPECT_EQ(XbRelationSetErrorAction(slave, XB_RELATE_SKIP), XB_ERR_RELATE);
  EXPECT_EQ(XbRelationSetErrorAction(top, 107), XB_ERR_RELATE);
}

TEST_F(XbRelations, ScanSlaveGivesOneRowPerMatch) {
  XbRelation top = nullptr, slave = nullptr;
  ASSERT_EQ(XbRelationInit(states, &top), XB_SUCCESS);
  ASSERT_EQ(XbRelationCreateSlave(top, cities, "ID", "STATE_ID", &slave), XB_SUCCESS);
  ASSERT_EQ(XbRelationSetType(slave, XB_RELATE_SCAN), XB_SUCCESS);
  ASSERT_EQ(XbRelationSetErrorAction(top, XB_RELATE_SKIP), XB_SUCCESS);
  EXPECT_EQ(rows(top, states, "SNAME", cities, "NAME"),
            (std::vector<std::string>{"Italy/Rome", "Italy/Milan", "France/Paris", "France/Lyon"}));
  // The query sees the slave's fields of each row.
  ASSERT_EQ(XbRelationSetQuery(top, "CITIES->NAME = \"Lyon\" .OR. RECNO() = 1"), XB_SUCCESS);
  EXPECT_EQ(rows(top, states, "SNAME", cities, "NAME"),
            (std::vector<std::string>{"Italy/Rome", "Italy/Milan", "France/Lyon"}));
  ASSERT_EQ(XbRelationSetErrorAction(top, XB_RELATE_BLANK), XB_SUCCESS);
  ASSERT_EQ(XbRelationSetQuery(top, "ID > 2"), XB_SUCCESS);
  EXPECT_EQ(rows(top, states, "SNAME", cities, "NAME"), (std::vector<std::string>{"Spain/", "Peru/"}));
  EXPECT_EQ(XbRelationSetQuery(top, "ID + 1"), XB_ERR_EXPR);
  EXPECT_EQ(XbRelationSetQuery(top, "NOPE = 1"), XB_ERR_FIELD);
  EXPECT_EQ(XbRelationSetType(top, XB_RELATE_SCAN), XB_ERR_RELATE);
}

TEST_F(XbRelations, SlavesBelowSlavesFollowTheirMaster) {
  XbRelation top = nullptr, toStates = nullptr, toContinents = nullptr;
  ASSERT_EQ(XbRelationInit(cities, &top), XB_SUCCESS);
  ASSERT_EQ(XbRelationCreateSlave(top, states, "STATE_ID", "ID", &toStates), XB_SUCCESS);
  ASSERT_EQ(XbRelationCreateSlave(toStates, continents, "STATES->CONT", "CODE", &toContinents), XB_SUCCESS)
      << XbEngineErrorText(engine);
  ASSERT_EQ(XbRelationSetErrorAction(top, XB_RELATE_SKIP), XB_SUCCESS);
  EXPECT_EQ(rows(top, cities, "NAME", continents, "CNAME"),
            (std::vector<std::string>{"Rome/Europe", "Paris/Europe", "Milan/Europe", "Lyon/Europe"}));
  EXPECT_EQ(XbRelationNext(top), toStates);
  EXPECT_EQ(XbRelationNext(toStates), toContinents);
  EXPECT_EQ(XbRelationNext(toContinents), nullptr);
  EXPECT_EQ(XbRelationTable(toContinents), continents);
}

TEST_F(XbRelations, RefusesSlavesThatCannotMatch) {
  XbRelation top = nullptr, slave = nullptr;
  ASSERT_EQ(XbRelationInit(cities, &top), XB_SUCCESS);
  EXPECT_EQ(XbRelationCreateSlave(top, states, "STATE_ID", "MISSING", &slave), XB_ERR_FIELD);
  EXPECT_EQ(XbRelationCreateSlave(top, states, "NAME", "ID", &slave), XB_ERR_RELATE);
  EXPECT_EQ(XbRelationCreateSlave(top, states, "NAME +", "ID", &slave), XB_ERR_EXPR);
  EXPECT_EQ(slave, nullptr);
  EXPECT_EQ(XbRelationFree(top), XB_SUCCESS);
}

// A table that a relation or an expression reads stays open until they are freed.
TEST_F(XbRelations, TablesInUseAreNotClosed) {
  XbRelation top = nullptr, slave = nullptr;
  ASSERT_EQ(XbRelationInit(cities, &top), XB_SUCCESS);
  ASSERT_EQ(XbRelationCreateSlave(top, states, "STATE_ID", "ID", &slave), XB_SUCCESS);
  XbExpr expr = nullptr;
  ASSERT_EQ(XbExprParse(cities, "NAME = CONTS->CODE", &expr), XB_SUCCESS);
  EXPECT_EQ(XbTableClose(states), XB_ERR_RELATE);
  EXPECT_EQ(XbTableClose(continents), XB_ERR_RELATE);
  EXPECT_EQ(XbRelationFree(top), XB_SUCCESS);
  EXPECT_EQ(XbTableClose(states), XB_SUCCESS);
  EXPECT_EQ(XbTableClose(cities), XB_ERR_RELATE);
  EXPECT_EQ(XbExprFree(expr), XB_SUCCESS);
  EXPECT_EQ(XbTableClose(cities), XB_SUCCESS);
  EXPECT_EQ(XbTableClose(continents), XB_SUCCESS);
}

}  // namespace
