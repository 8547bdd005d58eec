// Reading tables: every value of tables written by ogr2ogr comes back as ogrinfo reads it, and
// tables whose sizes and counts do not agree with the file are refused with a reason.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "vemtest/DbfBytes.h"
#include "vemtest/OgrTables.h"
#include "vemtest/TempDir.h"
#include "xbase/XBase.h"

namespace {

struct Engine {
  XbEngine engine = nullptr;
  Engine() { EXPECT_EQ(XbEngineCreate(&engine), XB_SUCCESS); }
  ~Engine() { XbEngineFree(engine); }
};

std::string rawText(XbTable table, long field) {
  std::string text(XbFieldRaw(table, field), static_cast<size_t>(XbFieldLength(table, field)));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The field's value as ogrinfo writes it.
std::string asOgrinfo(XbTable table, long field) {
  const std::string raw = rawText(table, field);
  switch (XbFieldType(table, field)) {
    case XB_FIELD_DATE:
      if (raw.empty() || raw == "00000000") return "(null)";
      return raw.substr(0, 4) + "/" + raw.substr(4, 2) + "/" + raw.substr(6, 2);
    case XB_FIELD_NUMERIC:
      if (XbFieldDecimals(table, field) == 0) {
        // Widths below 10 are longs; the wider ones are read as doubles, as callers do.
        if (XbFieldLength(table, field) < 10) return std::to_string(XbFieldLong(table, field));
        return std::to_string(static_cast<long long>(XbFieldDouble(table, field)));
      } else {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(XbFieldDecimals(table, field)),
                      XbFieldDouble(table, field));
        return buffer;
      }
    default: {
      // ogrinfo shows text without its leading blanks; the engine keeps them (checked below).
      const size_t first = raw.find_first_not_of(' ');
      return first == std::string::npos ? std::string() : raw.substr(first);
    }
  }
}

TEST(XbTable, ReadsEveryValueAsOgrinfoDoes) {
  vemtest::TempDir dir;
  vemtest::writeOgrTable(dir.path().string(), "cities",
                         {{"NAME", "String(20)", {"Rome", "Oslo", "Lima", "  Padded", "Quito"}},
                          {"POP9", "Integer(9)", {"2873000", "-5", "0", "999999999", "-99999999"}},
                          {"POP10", "Integer64(10)", {"1234567890", "42", "-123456789", "0", "9999999999"}},
                          {"AREA", "Real(12.3)", {"1285.5", "-0.25", "0", "3.125", "100000.001"}},
                          {"FOUNDED", "Date", {"1871/07/01", "", "1535/01/18", "2000/02/29", ""}},
                          {"CAPITAL", "Integer(1)", {"1", "0", "1", "0", "1"}}});
  const std::string path = dir / "cities.dbf";
  vemtest::makeLogicalColumn(path, "CAPITAL", "TF?TF");
  const auto features = vemtest::ogrFeatures(path);
  ASSERT_EQ(features.size(), 5u);

  Engine e;
  XbTable table = nullptr;
  ASSERT_EQ(XbTableOpen(e.engine, path.c_str(), &table), XB_SUCCESS) << XbEngineErrorText(e.engine);
  EXPECT_STREQ(XbTableAlias(table), "CITIES");
  ASSERT_EQ(XbTableRecordCount(table), 5);
  ASSERT_EQ(XbTableFieldCount(table), 6);
  EXPECT_EQ(XbFieldType(table, 1), XB_FIELD_CHARACTER);
  EXPECT_EQ(XbFieldLength(table, 2), 9);
  EXPECT_EQ(XbFieldLength(table, 3), 10);
  EXPECT_EQ(XbFieldDecimals(table, 4), 3);
  EXPECT_EQ(XbFieldType(table, 5), XB_FIELD_DATE);
  EXPECT_EQ(XbFieldType(table, 6), XB_FIELD_LOGICAL);
  for (long rec = 1; rec <= 5; ++rec) {
    ASSERT_EQ(XbTableGo(table, rec), XB_SUCCESS);
    const auto& feature = features[static_cast<size_t>(rec - 1)];
    ASSERT_EQ(feature.fid, rec - 1);
    ASSERT_EQ(feature.fields.size(), 6u);
    for (long f = 1; f <= 6; ++f) {
      SCOPED_TRACE("record " + std::to_string(rec) + " field " + XbFieldName(table, f));
      EXPECT_EQ(feature.fields[static_cast<size_t>(f - 1)].first, XbFieldName(table, f));
      EXPECT_EQ(asOgrinfo(table, f), feature.fields[static_cast<size_t>(f - 1)].second);
    }
  }
  // The raw text keeps the blank padding, leading blanks included.
  ASSERT_EQ(XbTableGo(table, 4), XB_SUCCESS);
  EXPECT_EQ(std::string(XbFieldRaw(table, 1), 20), "  Padded            ");
  EXPECT_EQ(XbTableGo(table, 6), XB_ERR_RECORD);
  EXPECT_EQ(XbTableGo(table, 0), XB_ERR_RECORD);
  XbEngineSetError(e.engine, XB_SUCCESS);
  EXPECT_EQ(XbEngineError(e.engine), XB_SUCCESS);
}

TEST(XbTable, OneTableOpensTwiceWithItsOwnPosition) {
  vemtest::TempDir dir;
  vemtest::writeFile(dir / "t.dbf", vemtest::dbfBytes({{"N", 'N', 3}}, {"  1", "  2"}, 3));
  Engine e;
  XbTable a = nullptr, b = nullptr;
  ASSERT_EQ(XbTableOpen(e.engine, (dir / "t.dbf").c_str(), &a), XB_SUCCESS);
  ASSERT_EQ(XbTableOpen(e.engine, (dir / "t.dbf").c_str(), &b), XB_SUCCESS);
  EXPECT_EQ(XbTableLanguageDriver(a), 3);
  XbTableGo(a, 1);
  XbTableGo(b, 2);
  EXPECT_EQ(XbFieldLong(a, 1), 1);
  EXPECT_EQ(XbFieldLong(b, 1), 2);
  EXPECT_EQ(XbTableClose(a), XB_SUCCESS);
  EXPECT_EQ(XbFieldLong(b, 1), 2);
}

// Broken tables: each is refused at open, with a reason that names what is wrong.
TEST(XbTable, RefusesTablesWhoseSizesDisagree) {
  const std::string good = vemtest::dbfBytes({{"NAME", 'C', 4}, {"N", 'N', 2}}, {"abcd12", "efgh34"});
  auto with = [&](size_t at, char value) {
    std::string bytes = good;
    bytes[at] = value;
    return bytes;
  };
  struct Case {
    const char* name;
    std::string bytes;
    long code;
    const char* reason;
  };
  const size_t headerLength = 32 + 2 * 32 + 1;
  const Case cases[] = {
      {"record count larger than the file", with(4, 3), XB_ERR_DATA, "counts 3 records but the file holds 2"},
      {"header length past the end", with(9, 0x7F), XB_ERR_DATA, "header length"},
      {"header length below one descriptor", with(8, 0x10), XB_ERR_DATA, "header length"},
      {"no 0x0D terminator", with(headerLength - 1, ' '), XB_ERR_DATA, "no 0x0D end"},
      {"cut inside a record", good.substr(0, headerLength + 7 + 3), XB_ERR_DATA,
       "counts 2 records but the file holds 1"},
      {"record length shorter than the fields", with(10, 6), XB_ERR_DATA, "runs past the record"},
      {"record length longer than the fields", with(10, 9), XB_ERR_DATA, "not the field lengths plus one"},
      {"shorter than a header", good.substr(0, 20), XB_ERR_DATA, "shorter than a table header"},
      {"no fields", vemtest::dbfBytes({}, {}), XB_ERR_DATA, "no fields"},
  };
  vemtest::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / "broken.dbf";
    vemtest::writeFile(path, c.bytes);
    Engine e;
    XbTable table = reinterpret_cast<XbTable>(1);
    EXPECT_EQ(XbTableOpen(e.engine, path.c_str(), &table), c.code);
    EXPECT_EQ(table, nullptr);
    EXPECT_EQ(XbEngineError(e.engine), c.code);
    EXPECT_NE(std::string(XbEngineErrorText(e.engine)).find(c.reason), std::string::npos)
        << XbEngineErrorText(e.engine);
  }
}

TEST(XbTable, AFileCutAfterOpenGivesAnErrorNotARead) {
  vemtest::TempDir dir;
  const std::string path = dir / "t.dbf";
  std::vector<std::string> records(3000, "x");
  vemtest::writeFile(path, vemtest::dbfBytes({{"C", 'C', 40}}, records));
  Engine e;
  XbTable table = nullptr;
  ASSERT_EQ(XbTableOpen(e.engine, path.c_str(), &table), XB_SUCCESS);
  ASSERT_EQ(truncate(path.c_str(), 32 + 32 + 1 + 41 * 10), 0);
  EXPECT_EQ(XbTableGo(table, 2999), XB_ERR_OPEN);
  EXPECT_NE(std::string(XbEngineErrorText(e.engine)).find("no longer holds record 2999"), std::string::npos);
  EXPECT_EQ(XbTableGo(table, 5), XB_SUCCESS);
}

TEST(XbTable, MissingFileIsAnOpenError) {
  Engine e;
  XbTable table = nullptr;
  EXPECT_EQ(XbTableOpen(e.engine, "/nonexistent/t.dbf", &table), XB_ERR_OPEN);
  EXPECT_NE(std::string(XbEngineErrorText(e.engine)).find("/nonexistent/t.dbf"), std::string::npos);
}

}  // namespace
