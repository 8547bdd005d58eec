// The table relation judged by ogrinfo on tables ogr2ogr wrote: the rows a where clause selects
// are the features ogrinfo's -where selects, and an exact join's rows carry the values of OGR's
// LEFT JOIN on the same key.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "RelationFixture.h"
#include "dataobjects/CVemVariant.h"
#include "dataobjects/CVemVariantCollection.h"
#include "vemtest/OgrTables.h"
#include "vemtest/TempDir.h"
#include "vemtest/Utf8.h"

namespace {

using namespace relationtest;

void writeCities(const std::string& folder) {
  vemtest::writeOgrTable(
      folder, "cities",
      {{"NAME", "String(12)", {"Rome", "Milan", "Monza", "Turin", "Bari", "O'Neil", "Como", "Modena"}},
       {"POP", "Integer(9)", {"2800000", "1400000", "120000", "870000", "320000", "10", "85000", "185000"}},
       {"AREA", "Real(10.2)", {"1285.31", "181.67", "33.09", "130.17", "117.39", "0.5", "37.12", "183.19"}},
       {"CODE", "String(4)", {"X", "Y", "Y", "X", "Z", "Z", "Y", "X"}},
       {"STATE_ID", "Integer(4)", {"1", "2", "2", "3", "4", "9", "2", "5"}}});
}

TEST(CShpRelationOgr, SelectionsAgreeWithOgrinfo) {
  struct Case {
    const char* where;     // ours
    const char* ogrWhere;  // OGR's, where it is written otherwise
  };
  const Case cases[] = {
      {"POP > 500000", nullptr},
      {"NAME = 'Rome'", nullptr},
      {"NAME = 'O''Neil'", nullptr},
      {"POP IN (10, 2800000, 85000)", nullptr},
      {"NAME NOT IN ('Rome', 'Milan', 'Bari')", nullptr},
      {"CODE IN ('X', 'Z') AND POP < 500000", nullptr},
      {"POP BETWEEN 100000 AND 900000", nullptr},
      {"(AREA BETWEEN 30 AND 140) OR CODE = 'Z'", nullptr},
      {"NOT POP > 300000", nullptr},
      {"NOT CODE = 'Y' AND AREA > 100", nullptr},
      {"AREA >= 181.67", nullptr},
      {"#ID# <= 3", "FID <= 2"},
      {"#ID# > 5 AND CODE <> 'X'", "FID > 4 AND CODE <> 'X'"},
      {"NAME LIKE 'M%'", nullptr},
      {"NAME LIKE '%o%'", nullptr},
      {"NAME LIKE 'Mo%a'", nullptr},
      {"(POP < 100000 OR POP > 2000000) AND NOT CODE = 'X'", nullptr},
  };
  vemtest::TempDir dir;
  writeCities(dir.path().string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    std::vector<long> expected;
    for (const vemtest::OgrFeature& f : vemtest::ogrFeatures(dir / "cities.dbf", c.ogrWhere ? c.ogrWhere : c.where))
      expected.push_back(f.fid + 1);
    ASSERT_FALSE(expected.empty());
    vemtest::WithRecordingSink recording;
    CShpRelation relation;
    OpenArgs args;
    args.where = c.where;
    ASSERT_EQ(openTable(relation, dir.path().string(), "cities", args), 0);
    EXPECT_EQ(rowIds(relation), expected);
  }
}

TEST(CShpRelationOgr, ExactJoinAgreesWithOgrLeftJoin) {
  vemtest::TempDir dir;
  writeCities(dir.path().string());
  vemtest::writeOgrTable(dir.path().string(), "states",
                         {{"ID", "Integer(4)", {"1", "2", "3", "4", "2"}},
                          {"SNAME", "String(10)", {"Lazio", "Lombardy", "Piedmont", "Apulia", "Second"}},
                          {"SPOP", "Real(12.1)", {"5700000.5", "10000000.0", "4300000.25", "3900000.0", "1.0"}}});
  // OGR's rows by city number; cities without a state (9 and 5) have no joined fields.
  std::map<long, std::vector<std::string>> expected;
  for (const vemtest::OgrFeature& f : vemtest::ogrSqlFeatures(
           dir.path().string(), "SELECT * FROM cities LEFT JOIN states ON cities.STATE_ID = states.ID")) {
    std::map<std::string, std::string> byName(f.fields.begin(), f.fields.end());
    if (!byName.count("SNAME") || byName["SNAME"] == "(null)") continue;
    // Numbers compared as numbers: ogrinfo writes the field's decimals.
    char number[32];
    std::snprintf(number, sizeof number, "%.15g", std::stod(byName["SPOP"]));
    expected[f.fid + 1] = {byName["NAME"], byName["SNAME"], number};
  }
  ASSERT_EQ(expected.size(), 6u);

  vemtest::WithRecordingSink recording;
  CShpRelation relation;
  OpenArgs args;
  args.joinTables = "states";
  args.joinExpression = "TO [CITIES.STATE_ID], FROM [STATES.ID], TYPE [EXACT]";
  args.subFields = "CITIES.NAME STATES.SNAME STATES.SPOP";
  ASSERT_EQ(openTable(relation, dir.path().string(), "cities", args), 0);
  VemRef<CVemVariantCollection> values(new CVemVariantCollection(3));
  std::map<long, std::vector<std::string>> ours;
  for (int rc = relation.top(); rc == 0; rc = relation.next()) {
    ASSERT_EQ(relation.readFields(*values), 1);
    std::vector<std::string> row;
    for (int i = 0; i < 2; ++i) {
      CVemUString value = static_cast<CVemUString>(*VemRef<CVemVariant>(values->get(i)));
      value.trim();
      row.push_back(vemtest::utf8(value));
    }
    char number[32];
    std::snprintf(number, sizeof number, "%.15g", static_cast<double>(*VemRef<CVemVariant>(values->get(2))));
    row.push_back(number);
    ours[relation.getRowId()] = row;
  }
  EXPECT_EQ(ours, expected);
}

}  // namespace
