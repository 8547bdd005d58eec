// The log settings and log types of requestbroker.cfg.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParsedXml.h"
#include "requestbroker/LogSettings.h"
#include "vemtest/Utf8.h"

using requestbroker::LogSettings;
using vemtest::utf8;

namespace {

std::vector<LogSettings> typesOf(const std::string& config, LogSettings& defaults) {
  ParsedXml xml(config);
  readLogSettings(xml.root(), defaults, false);
  return readLogTypes(xml.root(), defaults);
}

std::vector<std::string> typeNames(const std::vector<LogSettings>& types) {
  std::vector<std::string> names;
  for (const LogSettings& settings : types) names.push_back(utf8(settings.type));
  return names;
}

}  // namespace

TEST(LogSettings, RootKeysSetTheDefaults) {
  LogSettings defaults;
  typesOf(R"(<REQUESTBROKER logmsglevel="minimal" logdatefmt=" yyyy " logformat="%m!" logheader="H"
      logtrailer="!" logextension=".txt" logmaxsize="4" logmaxlines="2" logmaxfiles="3" savefiles="TRUE"
      logusehostname="true"/>)",
          defaults);
  EXPECT_EQ(defaults.levelMask, 23);
  EXPECT_EQ(utf8(defaults.dateFormat), "yyyy");
  EXPECT_EQ(utf8(defaults.lineTemplate), "%m!");
  EXPECT_EQ(utf8(defaults.header), "H");
  EXPECT_EQ(utf8(defaults.trailer), "!");
  EXPECT_EQ(utf8(defaults.extension), "txt");
  EXPECT_EQ(defaults.maxSizeKb, 4);
  EXPECT_EQ(defaults.maxLinesK, 2);
  EXPECT_EQ(defaults.maxFiles, 3);
  EXPECT_TRUE(defaults.saveFiles);
  EXPECT_TRUE(defaults.useHostName);
}

TEST(LogSettings, AbsentEmptyOrUnknownValuesKeepTheDefaults) {
  LogSettings defaults;
  typesOf(R"(<REQUESTBROKER logmsglevel="" logfiles="bogus" logmaxfiles="" logusehostname="yes"/>)", defaults);
  EXPECT_EQ(defaults.levelMask, 3);
  EXPECT_EQ(defaults.maxFiles, -1);
  EXPECT_FALSE(defaults.useHostName);
  EXPECT_EQ(utf8(defaults.lineTemplate), "[%d %t][%p %h %l] %m");
}

// The one flag reader of requestbroker.cfg, behind its root flags and the log flags alike.
TEST(LogSettings, FlagsChangeOnlyForTrueOrFalse) {
  struct Case {
    const char* name;
    const char* element;
    bool before;
    bool after;
  };
  const Case cases[] = {
      {"lower-case true sets", R"(<C flag="true"/>)", false, true},
      {"letter case does not matter", R"(<C flag="TrUe"/>)", false, true},
      {"blanks around are ignored", R"(<C flag="  false "/>)", true, false},
      {"upper-case false clears", R"(<C flag="FALSE"/>)", true, false},
      {"absent keeps set", R"(<C other="false"/>)", true, true},
      {"empty keeps clear", R"(<C flag=""/>)", false, false},
      {"another word keeps set", R"(<C flag="no"/>)", true, true},
      {"a number keeps clear", R"(<C flag="1"/>)", false, false},
      {"a word that starts with true keeps clear", R"(<C flag="trueish"/>)", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParsedXml xml(c.element);
    bool flag = c.before;
    requestbroker::readFlag(xml.root(), u"flag", flag);
    EXPECT_EQ(flag, c.after);
  }
}

TEST(LogSettings, LogfilesStandsInForAnEmptyLevel) {
  LogSettings defaults;
  typesOf(R"(<REQUESTBROKER logfiles="all"/>)", defaults);
  EXPECT_EQ(defaults.levelMask, 127);
}

TEST(LogSettings, TypeListsAndLogElementsMakeTheLogTypes) {
  struct Case {
    const char* name;
    const char* config;
    std::vector<std::string> types;
  };
  const Case cases[] = {
      {"no types", "<REQUESTBROKER/>", {""}},
      {"root list without repeats", R"(<REQUESTBROKER logtype="log, XML,xml,csv"/>)", {"log", "XML", "csv"}},
      {"LOG adds a type",
       R"(<REQUESTBROKER logtype="log"><LOGTYPES><LOG logtype="xml"/></LOGTYPES></REQUESTBROKER>)",
       {"log", "xml"}},
      {"LOG without type is dropped",
       R"(<REQUESTBROKER><LOGTYPES><LOG logmaxfiles="2"/></LOGTYPES></REQUESTBROKER>)",
       {""}},
      {"LOG of a listed type replaces it",
       R"(<REQUESTBROKER logtype="xml,csv"><LOGTYPES><LOG logtype="XML"/></LOGTYPES></REQUESTBROKER>)",
       {"XML", "csv"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogSettings defaults;
    const std::vector<LogSettings> types = typesOf(c.config, defaults);
    EXPECT_EQ(typeNames(types), c.types);
    EXPECT_TRUE(defaults.type.isEmpty());
  }
}

TEST(LogSettings, LogElementTakesItsTextsButInheritsNumbersAndLevels) {
  LogSettings defaults;
  const std::vector<LogSettings> types = typesOf(
      R"(<REQUESTBROKER logformat="%l: %m" logmsglevel="all" logmaxfiles="4" logextension="txt">
           <LOGTYPES><LOG logtype="plain"/><LOG logtype="brief" logmsglevel="errors" logmaxfiles="1"/></LOGTYPES>
         </REQUESTBROKER>)",
      defaults);
  ASSERT_EQ(types.size(), 2u);
  // A text key the LOG element lacks is empty there: the file falls back to the default template.
  EXPECT_TRUE(types[0].lineTemplate.isEmpty());
  EXPECT_TRUE(types[0].extension.isEmpty());
  EXPECT_EQ(types[0].levelMask, 127);
  EXPECT_EQ(types[0].maxFiles, 4);
  EXPECT_EQ(types[1].levelMask, 1);
  EXPECT_EQ(types[1].maxFiles, 1);
}
