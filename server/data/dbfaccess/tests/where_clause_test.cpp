// Translated where clauses on a table written by ogr2ogr select the records that ogrinfo
// selects with the same clause, and request text inside a string never lifts a layer's clause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corekit/CVemUString.h"
#include "dbfaccess/DbfCodePages.h"
#include "dbfaccess/DbfTextHooks.h"
#include "dbfaccess/WhereClauseTranslator.h"
#include "vemtest/OgrTables.h"
#include "vemtest/RecordingSink.h"
#include "vemtest/TempDir.h"
#include "xbase/XBase.h"

namespace {

const char kInjection[] = "x\") .OR. (\"1\"=\"1";

class TranslatedWhereClause : public ::testing::Test {
 protected:
  void SetUp() override {
    dbfaccess::installTextHooks();
    vemtest::writeOgrTable(dir.path().string(), "places",
                           {{"ID", "Integer(4)", {"1", "2", "3", "4", "5", "6", "7"}},
                            {"NAME", "String(20)", {"Rome", "Oslo", "Riga", "Lima", "Quito", "Bern", kInjection}},
                            {"POP", "Integer(9)", {"2873000", "700000", "600000", "9700000", "2000000", "134000", "1"}},
                            {"AREA", "Real(10.2)", {"1285.3", "454", "304.5", "2672.3", "372.4", "51.6", "0.5"}}});
    path = dir / "places.dbf";
    ASSERT_EQ(XbEngineCreate(&engine), XB_SUCCESS);
    ASSERT_EQ(XbTableOpen(engine, path.c_str(), &table), XB_SUCCESS) << XbEngineErrorText(engine);
  }
  void TearDown() override { XbEngineFree(engine); }

  // The record numbers the translated clause selects; the translation is checked to parse.
  std::vector<long> selected(const std::string& clause) {
    std::string expression;
    EXPECT_TRUE(dbfaccess::translateWhereClause(clause, expression));
    XbRelation top = nullptr;
    EXPECT_EQ(XbRelationInit(table, &top), XB_SUCCESS);
    EXPECT_EQ(XbRelationSetQuery(top, expression.c_str()), XB_SUCCESS)
        << expression << ": " << XbEngineErrorText(engine);
    std::vector<long> records;
    for (long code = XbRelationTop(top); code == XB_SUCCESS; code = XbRelationSkip(top)) {
      records.push_back(XbTableRecNo(table));
    }
    XbRelationFree(top);
    return records;
  }
  std::vector<long> selectedByOgrinfo(const std::string& clause) {
    std::vector<long> records;
    for (const auto& feature : vemtest::ogrFeatures(path, clause)) records.push_back(feature.fid + 1);
    return records;
  }

  vemtest::TempDir dir;
  std::string path;
  XbEngine engine = nullptr;
  XbTable table = nullptr;
};

TEST_F(TranslatedWhereClause, SelectsWhatOgrinfoSelects) {
  const char* clauses[] = {
      "POP > 1000000",     "POP BETWEEN 100000 AND 2000000",
      "ID IN (1,3,5)",     "ID NOT IN (2,4)",
      "NAME = 'Rome'",     "NAME <> 'Rome' AND POP < 700000",
      "NOT POP > 1000000", "NAME LIKE 'R%'",
      "NAME LIKE '%o'",    "(ID BETWEEN 2 AND 4) OR NAME = 'Bern'",
      "AREA > 372.4",      "NAME IN ('Oslo','Lima')",
      "NAME < 'Oslo'",     "ID >= 2 AND (POP < 1000000 OR AREA > 2000)",
  };
  for (const char* clause : clauses) {
    SCOPED_TRACE(clause);
    const std::vector<long> expected = selectedByOgrinfo(clause);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(selected(clause), expected);
  }
}

TEST_F(TranslatedWhereClause, RequestStringsNeverLiftTheLayersClause) {
  const std::string request = std::string("NAME = '") + kInjection + "'";
  struct Case {
    std::string clause;
    std::vector<long> records;
  };
  const Case cases[] = {
      {"(ID <> 2) AND (" + request + ")", {7}},
      {"(ID <> 7) AND (" + request + ")", {}},
      {"(ID <> 2) AND (NAME = 'x\") .OR. (\"1\"=\"1')", {7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clause);
    EXPECT_EQ(selected(c.clause), c.records);
    EXPECT_EQ(selectedByOgrinfo(c.clause), c.records);
  }
}

// A CP1252 table read with the caller's code page "ANSI": the clause is converted into the
// table's code page, translated, and compared through the hooks in that code page; the
// records are those ogrinfo selects through the table's .cpg.
TEST(TranslatedWhereClauseInCodePage, AccentedTextSelectsWhatOgrinfoSelects) {
  vemtest::WithRecordingSink recording;
  dbfaccess::installTextHooks();
  vemtest::TempDir dir;
  vemtest::writeOgrTable(dir.path().string(), "orte",
                         {{"NAME", "String(12)", {"K\xC3\xB6ln", "Koblenz", "M\xC3\xBCnchen", "\xC3\x96hringen"}},
                          {"ID", "Integer(2)", {"1", "2", "3", "4"}}},
                         "-lco ENCODING=CP1252");
  const std::string path = dir / "orte.dbf";
  XbEngine engine = nullptr;
  XbTable table = nullptr;
  ASSERT_EQ(XbEngineCreate(&engine), XB_SUCCESS);
  ASSERT_EQ(XbTableOpen(engine, path.c_str(), &table), XB_SUCCESS);
  CVemUString codePage = dbfaccess::chooseTableCodePage(XbTableLanguageDriver(table), CVemUString("ANSI"),
                                                        CVemUString(path.c_str()), icu::Locale("en_US"));
  std::string converter;
  codePage.toUTF8String(converter);
  ASSERT_EQ(converter, "cp1252");
  dbfaccess::setCurrentCodePage(converter.c_str());

  const char* clauses[] = {
      "NAME = 'K\xC3\xB6ln'",
      "NAME <> 'K\xC3\xB6ln'",
      "NAME LIKE 'K%'",
      "NAME LIKE '%\xC3\xBC%'",
      "NAME IN ('M\xC3\xBCnchen', '\xC3\x96hringen')",
  };
  for (const char* clause : clauses) {
    SCOPED_TRACE(clause);
    CVemUString text;
    text.setUTF8String(clause);
    std::string expression;
    ASSERT_TRUE(dbfaccess::translateWhereClause(text.getCharBuffer(converter.c_str()), expression));
    XbRelation top = nullptr;
    ASSERT_EQ(XbRelationInit(table, &top), XB_SUCCESS);
    ASSERT_EQ(XbRelationSetQuery(top, expression.c_str()), XB_SUCCESS) << XbEngineErrorText(engine);
    std::vector<long> records;
    for (long code = XbRelationTop(top); code == XB_SUCCESS; code = XbRelationSkip(top)) {
      records.push_back(XbTableRecNo(table));
    }
    XbRelationFree(top);
    std::vector<long> expected;
    for (const auto& feature : vemtest::ogrFeatures(path, clause)) expected.push_back(feature.fid + 1);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(records, expected);
  }
  dbfaccess::setCurrentCodePage(nullptr);
  XbEngineFree(engine);
  EXPECT_TRUE(recording.sink->messages.empty());
}

}  // namespace
