// Table code pages: the language-driver table, the locale code pages and keyword resolution
// over several locales, converter names the converter library knows, and a table read through
// the chosen converter exactly as ogrinfo reads it.
#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <string>

#include "dbfaccess/DbfCodePages.h"
#include "dbfaccess/DbfTextHooks.h"
#include "vemtest/OgrTables.h"
#include "vemtest/RecordingSink.h"
#include "vemtest/TempDir.h"
#include "vemtest/Utf8.h"
#include "xbase/XBase.h"

namespace {

using vemtest::utf8;

TEST(DbfCodePages, LanguageDriverBytes) {
  struct Case {
    int driver;
    const char* codePage;
  };
  const Case cases[] = {{3, "cp1252"},   {1, "cp437"}, {19, "cp932"}, {79, "big5hkscs"}, {200, "cp1250"},
                        {204, "cp1257"}, {0, ""},      {87, ""},      {255, ""},         {-1, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    EXPECT_STREQ(dbfaccess::languageDriverCodePage(c.driver), c.codePage);
  }
}

TEST(DbfCodePages, ResolvesKeywordsByTheLocale) {
  struct Case {
    const char* locale;
    const char* text;
    const char* resolved;
  };
  const Case cases[] = {
      {"de_DE", "ANSI", "1252"},        {"en_US", "ANSI", "1252"},   {"ru_RU", "ANSI", "1251"},
      {"vi_VN", "ANSI", "1258"},        {"cs_CZ", "ISO", "88592"},   {"de_DE", "ISO", "885915"},
      {"en_US", "ISO", "88591"},        {"en_US", "EUC", "88591"},   {"en_US", "OEM", "437"},
      {"en_GB", "OEM", "850"},          {"zh_CN", "OEM", "936"},     {"zh_TW", "OEM", "950"},
      {"ar_SA", "OEM", "720"},          {"ar_SA", "ANSI", "1256"},   {"ja_JP", "ISO", "885932"},
      {"en_US", "UTF-8", ""},           {"en_US", "CP1252", "1252"}, {"en_US", "cp 1252", "1252"},
      {"en_US", "ISO 8859-1", "88591"}, {"en_US", "ansi", "1252"},   {"en_US", "al arabi", ""},
      {"en_US", "ALARABI", "448"},      {"en_US", "99999999", ""},   {"en_US", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.text);
    EXPECT_EQ(utf8(dbfaccess::resolveCodePage(CVemUString(c.text), icu::Locale(c.locale))), c.resolved);
  }
}

TEST(DbfCodePages, NumbersBecomeNamesTheConverterKnows) {
  struct Case {
    const char* name;
    const char* converter;
  };
  const Case cases[] = {
      {"1252", "cp1252"}, {"1251", "cp1251"},   {"1258", "cp1258"},   {"936", "cp936"}, {"437", "437"},
      {"88591", "88591"}, {"885915", "885915"}, {"cp1252", "cp1252"}, {"", ""},         {"885932", ""},
      {"720", "DOS-720"}, {"867", ""},          {"448", ""},          {"nonsense", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CVemUString name = dbfaccess::converterName(CVemUString(c.name));
    EXPECT_EQ(utf8(name), c.converter);
    EXPECT_TRUE(dbfaccess::codePageConverts(name));
  }
}

TEST(DbfCodePages, ChoosesTheTablesConverter) {
  struct Case {
    const char* name;
    int driver;
    const char* callerPage;
    const char* locale;
    const char* chosen;
    bool logged;
  };
  const Case cases[] = {
      {"header byte 3", 3, "OEM", "en_US", "cp1252", false},
      {"header byte 0 keeps the caller's", 0, "cp850", "en_US", "cp850", false},
      {"header byte 87 keeps the caller's", 87, "cp850", "en_US", "cp850", false},
      {"ANSI on German", 0, "ANSI", "de_DE", "cp1252", false},
      {"ANSI on Russian", 0, "ANSI", "ru_RU", "cp1251", false},
      {"ISO on Czech", 0, "ISO", "cs_CZ", "88592", false},
      {"OEM on Simplified Chinese", 0, "OEM", "zh_CN", "cp936", false},
      {"CP1252, a name the converter knows", 0, "CP1252", "en_US", "CP1252", false},
      {"no code page", 0, "", "en_US", "", false},
      {"UTF-8", 0, "UTF-8", "en_US", "UTF-8", false},
      {"OEM on Arabic", 0, "OEM", "ar_SA", "DOS-720", false},
      {"header byte 32, a code page the converters lack", 32, "cp850", "en_US", "", true},
      {"unknown", 0, "KLINGON", "en_US", "", true},
      {"ISO on Japanese names no converter", 0, "ISO", "ja_JP", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vemtest::WithRecordingSink recording;
    const CVemUString chosen = dbfaccess::chooseTableCodePage(c.driver, CVemUString(c.callerPage),
                                                              CVemUString("/data/t.dbf"), icu::Locale(c.locale));
    EXPECT_EQ(utf8(chosen), c.chosen);
    if (c.logged) {
      ASSERT_EQ(recording.sink->messages.size(), 1u);
      EXPECT_EQ(recording.sink->messages[0].level, VEM_MSG_ERROR);
      EXPECT_EQ(recording.sink->messages[0].text, "dbfaccess:msgINVALIDCODEPAGE");
    } else {
      EXPECT_TRUE(recording.sink->messages.empty());
    }
  }
}

// A table written in CP1252 whose caller names the code page "ANSI" reads its names as
// ogrinfo reads them through the table's .cpg.
TEST(DbfCodePages, AnsiTableReadsAsOgrinfoReadsIt) {
  vemtest::TempDir dir;
  vemtest::writeOgrTable(dir.path().string(), "places",
                         {{"NAME", "String(20)", {"K\xC3\xB6ln", "Mal\xC3\xA9", "Z\xC3\xBCrich", "Plain"}},
                          {"ID", "Integer(4)", {"1", "2", "3", "4"}}},
                         "-lco ENCODING=CP1252");
  const std::string path = dir / "places.dbf";
  const auto features = vemtest::ogrFeatures(path);
  ASSERT_EQ(features.size(), 4u);

  XbEngine engine = nullptr;
  ASSERT_EQ(XbEngineCreate(&engine), XB_SUCCESS);
  XbTable table = nullptr;
  ASSERT_EQ(XbTableOpen(engine, path.c_str(), &table), XB_SUCCESS);
  vemtest::WithRecordingSink recording;
  CVemUString codePage = dbfaccess::chooseTableCodePage(XbTableLanguageDriver(table), CVemUString("ANSI"),
                                                        CVemUString(path.c_str()), icu::Locale("en_US"));
  EXPECT_EQ(utf8(codePage), "cp1252");
  std::string converter = utf8(codePage);
  for (long rec = 1; rec <= 4; ++rec) {
    ASSERT_EQ(XbTableGo(table, rec), XB_SUCCESS);
    CVemUString name(XbFieldRaw(table, 1), XbFieldLength(table, 1), converter.c_str());
    std::string text = utf8(name);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    EXPECT_EQ(text, features[static_cast<size_t>(rec - 1)].fields.at(0).second);
  }
  EXPECT_TRUE(recording.sink->messages.empty());
  XbEngineFree(engine);
}

}  // namespace
