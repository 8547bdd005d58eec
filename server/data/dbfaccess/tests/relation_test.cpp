// The table relation: the selected fields and their names, field kinds and the values read by
// kind, where clauses with escaped quotes and invalid ones, and the join expression's errors.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "RelationFixture.h"
#include "corekit/IVemErrorHandler.h"
#include "dataobjects/CVemDate.h"
#include "dataobjects/CVemVariant.h"
#include "dataobjects/CVemVariantCollection.h"
#include "vemtest/TempDir.h"
#include "vemtest/Utf8.h"

namespace {

using namespace relationtest;
using vemtest::utf8;

std::vector<std::string> fieldNames(const CShpRelation& relation) {
  std::vector<std::string> names;
  VemRef<IVemFieldCollection> fields(relation.getFields());
  if (!fields) return names;
  for (int i = 0; i < fields->getCount(); ++i) {
    VemRef<IVemField> field(fields->get(i));
    names.push_back(utf8(field->getName()));
  }
  return names;
}

// CITIES (NAME, STATE_ID, POP) and STATES (ID, SNAME), joined on CITIES.STATE_ID = STATES.ID.
void writeCitiesAndStates(const vemtest::TempDir& dir) {
  vemtest::writeFile(dir / "cities.dbf", dbfBytes({{"NAME", 'C', 10, 0}, {"STATE_ID", 'N', 4, 0}, {"POP", 'N', 9, 0}},
                                                  {{"Rome", "   1", "  2800000"},
                                                   {"Milan", "   2", "  1400000"},
                                                   {"O'Neil", "   9", "       10"},
                                                   {"Turin", "   2", "   870000"}}));
  vemtest::writeFile(dir / "states.dbf",
                     dbfBytes({{"ID", 'N', 4, 0}, {"SNAME", 'C', 10, 0}}, {{"   1", "Lazio"}, {"   2", "Lombardy"}}));
}

const char* kJoin = "TO [CITIES.STATE_ID], FROM [STATES.ID], TYPE [EXACT]";

TEST(CShpRelation, SelectsFieldsByTheSubFieldList) {
  struct Case {
    const char* name;
    int tableMode;
    const char* subFields;
    const char* joinExpression;
    std::vector<std::string> fields;
    int shapeField;
    bool notFoundLogged;
  };
  const Case cases[] = {
      {"all", 0, "#ALL#", "", {"NAME", "STATE_ID", "POP", "#SHAPE#", "#ID#"}, 3, false},
      {"all and a name", 0, "#ALL# POP", "", {"POP"}, -1, true},
      {"names in any order", 0, "#ID# POP NAME", "", {"NAME", "POP", "#ID#"}, -1, false},
      {"a name that is not there", 0, "NAME NOPE", "", {"NAME"}, -1, true},
      {"table mode", 1, "#ALL#", "", {"CITIES.NAME", "CITIES.STATE_ID", "CITIES.POP"}, -1, false},
      {"table mode ignores the pseudo-fields", 1, "CITIES.POP #SHAPE# #ID#", "", {"CITIES.POP"}, -1, false},
      {"a join qualifies every name",
       0,
       "#ALL#",
       kJoin,
       {"CITIES.NAME", "CITIES.STATE_ID", "CITIES.POP", "STATES.ID", "STATES.SNAME", "#SHAPE#", "#ID#"},
       5,
       false},
      {"a join, names chosen", 0, "STATES.SNAME CITIES.NAME", kJoin, {"CITIES.NAME", "STATES.SNAME"}, -1, false},
  };
  vemtest::TempDir dir;
  writeCitiesAndStates(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vemtest::WithRecordingSink recording;
    CShpRelation relation(c.tableMode);
    OpenArgs args;
    args.subFields = c.subFields;
    args.joinExpression = c.joinExpression;
    ASSERT_EQ(openTable(relation, dir.path().string(), "cities", args), 0);
    EXPECT_EQ(fieldNames(relation), c.fields);
    EXPECT_EQ(relation.getShapeFieldNumber(), c.shapeField);
    EXPECT_EQ(logged(*recording.sink, "msgFLDNOTFND", VEM_MSG_ERROR), c.notFoundLogged);
  }
}

TEST(CShpRelation, FindsFieldsByTheirRunningNumber) {
  vemtest::TempDir dir;
  writeCitiesAndStates(dir);
  vemtest::WithRecordingSink recording;
  CShpRelation relation;
  OpenArgs args;
  args.subFields = "STATES.SNAME CITIES.POP";
  args.joinExpression = kJoin;
  ASSERT_EQ(openTable(relation, dir.path().string(), "cities", args), 0);
  VemRef<IVemField> pop(relation.getField(3));
  VemRef<IVemField> state(relation.getField(5));
  ASSERT_TRUE(pop && state);
  EXPECT_EQ(utf8(pop->getName()), "CITIES.POP");
  EXPECT_EQ(utf8(state->getName()), "STATES.SNAME");
  EXPECT_EQ(relation.getField(1), nullptr);
  EXPECT_EQ(relation.getField(-1), nullptr);

  // With every field the pseudo-fields are selected too; they have no running number.
  CShpRelation all;
  ASSERT_EQ(openTable(all, dir.path().string(), "cities"), 0);
  EXPECT_EQ(all.getField(-1), nullptr);
  EXPECT_EQ(all.getField(0), nullptr);
  VemRef<IVemField> name(all.getField(1));
  ASSERT_TRUE(name);
  EXPECT_EQ(utf8(name->getName()), "NAME");
}

TEST(CShpRelation, TypesAndValuesByFieldKind) {
  vemtest::TempDir dir;
  const std::vector<FieldSpec> fields = {{"TEXT", 'C', 6, 0},   {"DAY", 'D', 8, 0},   {"FLAG", 'L', 1, 0},
                                         {"BIG", 'N', 10, 0},   {"SMALL", 'N', 9, 0}, {"FRAC", 'N', 8, 2},
                                         {"FLOAT", 'F', 12, 3}, {"MEMO", 'M', 10, 0}};
  vemtest::writeFile(
      dir / "kinds.dbf",
      dbfBytes(fields, {{"ab", "20240229", "T", "4000000000", "123456789", "   -1.25", "       2.500", "         1"},
                        {"", "        ", "?", "", "", "", "", ""},
                        {"x", "00000000", "N", "         1", "        2", "", "", ""},
                        {"y", "20241301", "y", "", "", "", "", ""}}));
  vemtest::WithRecordingSink recording;
  CShpRelation relation;
  ASSERT_EQ(openTable(relation, dir.path().string(), "kinds"), 0);
  VemRef<IVemFieldCollection> collection(relation.getFields());
  const IVemField::Type types[] = {IVemField::TypeString,  IVemField::TypeDate,    IVemField::TypeLogical,
                                   IVemField::TypeDouble,  IVemField::TypeInteger, IVemField::TypeDouble,
                                   IVemField::TypeDouble,  IVemField::TypeOther,   IVemField::TypeShape,
                                   IVemField::TypeRecordId};
  ASSERT_EQ(collection->getCount(), 10);
  for (int i = 0; i < 10; ++i) {
    VemRef<IVemField> field(collection->get(i));
    EXPECT_EQ(field->getType(), types[i]) << i;
  }

  VemRef<CVemVariantCollection> values(new CVemVariantCollection(collection->getCount()));
  ASSERT_EQ(relation.top(), 0);
  ASSERT_EQ(relation.readFields(*values), 1);
  auto at = [&](int i) { return VemRef<CVemVariant>(values->get(i)); };
  EXPECT_EQ(utf8(static_cast<CVemUString>(*at(0))), "ab    ");
  ASSERT_EQ(at(1)->type(), CVemVariant::TypeDate);
  int year = 0, month = 0, day = 0;
  static_cast<CVemDate>(*at(1)).get(&year, &month, &day, nullptr, nullptr, nullptr);
  EXPECT_EQ(year * 10000 + month * 100 + day, 20240229);
  EXPECT_EQ(at(2)->type(), CVemVariant::TypeBoolean);
  EXPECT_EQ(static_cast<int>(*at(2)), 1);
  EXPECT_EQ(at(3)->type(), CVemVariant::TypeDouble);
  EXPECT_DOUBLE_EQ(static_cast<double>(*at(3)), 4000000000.0);
  EXPECT_EQ(at(4)->type(), CVemVariant::TypeLong);
  EXPECT_EQ(static_cast<long>(*at(4)), 123456789L);
  EXPECT_DOUBLE_EQ(static_cast<double>(*at(5)), -1.25);
  EXPECT_DOUBLE_EQ(static_cast<double>(*at(6)), 2.5);
  EXPECT_EQ(at(7)->type(), CVemVariant::TypeEmpty);  // a memo's slot is made but never written
  EXPECT_EQ(static_cast<long>(*at(9)), 1L);

  // Blank or zero dates and a logical "?" read as null.
  ASSERT_EQ(relation.next(), 0);
  ASSERT_EQ(relation.readFields(*values), 1);
  EXPECT_EQ(at(1), nullptr);
  EXPECT_EQ(at(2), nullptr);
  EXPECT_EQ(static_cast<long>(*at(9)), 2L);
  ASSERT_EQ(relation.next(), 0);
  ASSERT_EQ(relation.readFields(*values), 1);
  EXPECT_EQ(at(1), nullptr);
  EXPECT_EQ(static_cast<int>(*at(2)), 0);
  EXPECT_EQ(static_cast<long>(*at(4)), 2L);
  ASSERT_EQ(relation.next(), 0);
  ASSERT_EQ(relation.readFields(*values), 1);
  EXPECT_EQ(at(2), nullptr);  // lower-case "y" is no truth value
  EXPECT_EQ(relation.next(), DBF_END);

  // A collection with fewer slots than fields is refused rather than half filled.
  VemRef<CVemVariantCollection> tooSmall(new CVemVariantCollection(3));
  EXPECT_EQ(relation.readFields(*tooSmall), 0);
}

TEST(CShpRelation, WhereClauses) {
  struct Case {
    const char* name;
    const char* where;
    std::vector<long> rows;
  };
  const Case cases[] = {
      {"escaped quote", "NAME = 'O''Neil'", {3}},  {"number", "POP > 1000000", {1, 2}}, {"row id", "#ID# >= 3", {3, 4}},
      {"in", "NAME IN ('Rome', 'Turin')", {1, 4}}, {"like", "NAME LIKE 'M%'", {2}},
  };
  vemtest::TempDir dir;
  writeCitiesAndStates(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vemtest::WithRecordingSink recording;
    CShpRelation relation;
    OpenArgs args;
    args.where = c.where;
    ASSERT_EQ(openTable(relation, dir.path().string(), "cities", args), 0);
    EXPECT_EQ(relation.canGo(), 0);
    EXPECT_EQ(rowIds(relation), c.rows);
  }
}

TEST(CShpRelation, InvalidWhereClauseKeepsTheTableOpenWithoutRows) {
  vemtest::TempDir dir;
  writeCitiesAndStates(dir);
  for (const char* where : {"NAME = ", "POP > 'text'", "NOPE = 1", "POP IN (1, 2"}) {
    SCOPED_TRACE(where);
    vemtest::WithRecordingSink recording(icu::Locale::getRoot());
    CShpRelation relation;
    OpenArgs args;
    args.where = where;
    EXPECT_EQ(openTable(relation, dir.path().string(), "cities", args), DBF_ERR_INVALID_SQL);
    EXPECT_EQ(relation.getLastError(), DBF_ERR_INVALID_SQL);
    CVemUString message;
    relation.getErrorMsg(message);
    EXPECT_EQ(utf8(message), std::string("The where clause is not valid: ") + where);
    EXPECT_TRUE(logged(*recording.sink, "msgINVALIDSQL", VEM_MSG_ERROR));
    EXPECT_TRUE(VemRef<IVemFieldCollection>(relation.getFields()));
    EXPECT_EQ(relation.top(), DBF_END);
    EXPECT_EQ(relation.next(), DBF_END);
  }
}

TEST(CShpRelation, JoinExpressions) {
  struct Case {
    const char* name;
    const char* joinExpression;
    int result;
    const char* message;  // the logged key
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"to another table is ignored",
       "TO [TOWNS.STATE_ID], FROM [STATES.ID], TYPE [EXACT]",
       0,
       nullptr,
       {"NAME", "STATE_ID", "POP", "#SHAPE#", "#ID#"}},
      {"malformed", "TO [CITIES.STATE_ID], FROM [STATES.ID]", DBF_ERR_JOIN_EXPRESSION, "msgINCORRECTJOINEXPR", {}},
      {"a table that is not there",
       "TO [CITIES.STATE_ID], FROM [REGIONS.ID], TYPE [EXACT]",
       DBF_ERR_VALIDATION,
       "msgVALIDATIONFAILED",
       {}},
      {"a to field that is not there",
       "TO [CITIES.NOPE], FROM [STATES.ID], TYPE [EXACT]",
       DBF_ERR_JOIN_FIELD,
       "msgFIELDNOTFOUND",
       {}},
      {"a key of another kind",
       "TO [CITIES.NAME], FROM [STATES.ID], TYPE [EXACT]",
       DBF_ERR_JOIN_FIELD,
       "msgFIELDNOTFOUND",
       {}},
      {"a join back to the master",
       "TO [CITIES.STATE_ID], FROM [STATES.ID], TYPE [EXACT]; TO [STATES.ID], FROM [CITIES.STATE_ID], TYPE [EXACT]",
       DBF_ERR_JOIN_EXPRESSION,
       "msgJOINCYCLE",
       {}},
  };
  vemtest::TempDir dir;
  writeCitiesAndStates(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vemtest::WithRecordingSink recording(icu::Locale::getRoot());
    CShpRelation relation;
    OpenArgs args;
    args.joinExpression = c.joinExpression;
    EXPECT_EQ(openTable(relation, dir.path().string(), "cities", args), c.result);
    EXPECT_EQ(fieldNames(relation), c.fields);
    if (c.message) {
      EXPECT_TRUE(logged(*recording.sink, c.message, VEM_MSG_ERROR));
      CVemUString message;
      relation.getErrorMsg(message);
      EXPECT_FALSE(message.isEmpty());
    }
  }
}

TEST(CShpRelation, JoinedRowsCarryTheirJoinedValues) {
  vemtest::TempDir dir;
  writeCitiesAndStates(dir);
  // CITY_ID of the third state has two cities: a scan join gives a row for each.
  vemtest::writeFile(dir / "towns.dbf", dbfBytes({{"STATE", 'C', 8, 0}, {"TOWN", 'C', 8, 0}},
                                                 {{"Lazio", "Tivoli"}, {"Lombardy", "Monza"}, {"Lazio", "Anzio"}}));
  struct Case {
    const char* name;
    const char* join;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"exact",
       "TO [CITIES.STATE_ID], FROM [STATES.ID], TYPE [EXACT]",
       {"Rome/Lazio", "Milan/Lombardy", "Turin/Lombardy"}},
      {"a join below a join, scan",
       "TO [CITIES.STATE_ID], FROM [STATES.ID], TYPE [EXACT];TO [STATES.SNAME], FROM [TOWNS.STATE], TYPE [SCAN]",
       {"Rome/Lazio/Tivoli", "Rome/Lazio/Anzio", "Milan/Lombardy/Monza", "Turin/Lombardy/Monza"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vemtest::WithRecordingSink recording;
    CShpRelation relation;
    OpenArgs args;
    args.joinTables = "STATES";
    args.joinExpression = c.join;
    args.subFields = "CITIES.NAME STATES.SNAME TOWNS.TOWN";
    ASSERT_EQ(openTable(relation, dir.path().string(), "cities", args), 0);
    EXPECT_EQ(relation.canGo(), 0);
    VemRef<IVemFieldCollection> fields(relation.getFields());
    VemRef<CVemVariantCollection> values(new CVemVariantCollection(fields->getCount()));
    std::vector<std::string> rows;
    for (int rc = relation.top(); rc == 0; rc = relation.next()) {
      ASSERT_EQ(relation.readFields(*values), 1);
      std::string row;
      for (int i = 0; i < fields->getCount(); ++i) {
        CVemUString value = static_cast<CVemUString>(*VemRef<CVemVariant>(values->get(i)));
        value.trim();
        row += (i ? "/" : "") + utf8(value);
      }
      rows.push_back(row);
    }
    EXPECT_EQ(rows, c.rows);
  }
}

TEST(CShpRelation, ClosedAndRefusedTables) {
  vemtest::TempDir dir;
  vemtest::WithRecordingSink recording;
  CShpRelation relation;
  EXPECT_EQ(relation.getFields(), nullptr);
  EXPECT_EQ(relation.top(), DBF_END);
  EXPECT_EQ(relation.go(1), 0);
  relation.close();
  relation.close();

  EXPECT_EQ(openTable(relation, dir.path().string(), "missing"), DBF_ERR_OPEN);
  EXPECT_EQ(relation.getLastError(), DBF_ERR_VALIDATION);
  EXPECT_TRUE(logged(*recording.sink, "msgVALIDATIONFAILED", VEM_MSG_ERROR));

  // A header whose record count the file cannot hold: the engine refuses it and says why.
  std::string bytes = dbfBytes({{"NAME", 'C', 4, 0}}, {{"a"}});
  bytes[4] = 100;
  vemtest::writeFile(dir / "short.dbf", bytes);
  EXPECT_EQ(openTable(relation, dir.path().string(), "short"), DBF_ERR_OPEN);
  EXPECT_TRUE(logged(*recording.sink, "msgTABLEREFUSED", VEM_MSG_ERROR));
  EXPECT_EQ(relation.top(), DBF_END);
  VemRef<CVemVariantCollection> values(new CVemVariantCollection(1));
  EXPECT_EQ(relation.readFields(*values), 0);
}

TEST(CShpRelation, GoesToRowsByNumber) {
  vemtest::TempDir dir;
  writeCitiesAndStates(dir);
  vemtest::WithRecordingSink recording;
  CShpRelation relation;
  OpenArgs args;
  args.subFields = "NAME #ID#";
  // The file's case is found, and a folder written with a backslash reads like one with '/'.
  ASSERT_EQ(openTable(relation, dir.path().string() + "\\", "CITIES", args), 0);
  EXPECT_EQ(relation.canGo(), 1);
  VemRef<CVemVariantCollection> values(new CVemVariantCollection(2));
  ASSERT_EQ(relation.go(4), 0);
  EXPECT_EQ(relation.getRowId(), 4);
  ASSERT_EQ(relation.readFields(*values), 1);
  EXPECT_EQ(utf8(static_cast<CVemUString>(*VemRef<CVemVariant>(values->get(0)))), "Turin     ");
  EXPECT_EQ(static_cast<long>(*VemRef<CVemVariant>(values->get(1))), 4L);
  EXPECT_LT(relation.go(5), 0);
}

// Tables of two code pages, named by their headers, read by several threads at once: each
// relation selects and reads through its own table's code page.
TEST(CShpRelation, ThreadsReadTablesOfTheirOwnCodePages) {
  vemtest::TempDir dir;
  const std::vector<FieldSpec> fields = {{"NAME", 'C', 8, 0}, {"POP", 'N', 9, 0}};
  vemtest::writeFile(dir / "west.dbf",
                     dbfBytes(fields, {{"Koln", "  1000000"}, {"K\xF6ln", "  1080000"}, {"Bonn", "   330000"}}, 0, 3));
  // "Москва" in code page 866 (language driver 38).
  vemtest::writeFile(dir / "east.dbf",
                     dbfBytes(fields, {{"\x8C\xAE\xE1\xAA\xA2\xA0", " 12600000"}, {"Moskva", "        1"}}, 0, 38));
  struct Case {
    const char* table;
    const char* where;
    const char* name;
    long row;
  };
  const Case cases[] = {{"west", "NAME = 'Köln'", "Köln    ", 2}, {"east", "NAME = 'Москва'", "Москва  ", 1}};
  vemtest::WithRecordingSink recording;
  std::vector<std::string> failures[4];
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      const Case& c = cases[t % 2];
      for (int round = 0; round < 50; ++round) {
        CShpRelation relation;
        OpenArgs args;
        args.where = c.where;
        args.subFields = "NAME";
        if (openTable(relation, dir.path().string(), c.table, args) != 0) {
          failures[t].push_back("open");
          return;
        }
        VemRef<CVemVariantCollection> values(new CVemVariantCollection(1));
        std::vector<long> rows;
        for (int rc = relation.top(); rc == 0; rc = relation.next()) {
          rows.push_back(relation.getRowId());
          relation.readFields(*values);
          const std::string name = utf8(static_cast<CVemUString>(*VemRef<CVemVariant>(values->get(0))));
          if (name != c.name) failures[t].push_back("read " + name);
        }
        if (rows != std::vector<long>{c.row}) failures[t].push_back("rows of " + std::string(c.table));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const auto& f : failures) EXPECT_TRUE(f.empty()) << f.front();
}

}  // namespace
