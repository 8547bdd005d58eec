// The log-line template language and template checks.
#include <gtest/gtest.h>

#include "corekit/VemLogLine.h"
#include "corekit/VemThreads.h"
#include "vemtest/Utf8.h"

using vemtest::utf8;

namespace {
std::string line(const char* pattern, int level, const char* message) {
  CVemUString out, lineTemplate(pattern);
  DateTime when{2003, 0, 5, 14, 7, 9, 0};
  vemora_logFormatLine(out, level, lineTemplate, CVemUString(message), &when, nullptr, nullptr);
  return utf8(out);
}

class LogLine : public testing::Test {
 protected:
  void SetUp() override {
    VemFrameworksInit(nullptr);
    CVemUString date("yyyy-MM-dd"), time("HH:mm:ss");
    VemFrameworksSetDateTimeFmt(date, time);
  }
  void TearDown() override { VemFrameworksFree(); }
};
}  // namespace

TEST_F(LogLine, TemplatesProduceTheirLines) {
  const std::string pid = std::to_string(getProcessID());
  const std::string tid = std::to_string(getThreadID());
  struct Case {
    const char* name;
    const char* pattern;
    int level;
    const char* message;
    std::string expected;
  } cases[] = {
      {"left-justified level", "%-8l|", 2, "m", "WARNING |"},
      {"right-justified level keeps leading blanks", "%8l", 1, "m", "   ERROR"},
      {"default template", "", 16, "hello", "[2003-01-05 14:07:09][" + pid + " " + tid + " INFO1] hello"},
      {"unknown level", "%l %m", 3, "x", "UNKNOWN x"},
      {"xml escaping drops padding", "%x%20d %m", 1, "a<b", "2003-01-05 a&lt;b"},
      {"quoted fields and message", "%q%l,%m", 1, "say \"hi\"", "\"ERROR\",\"say \"hi\"\""},
      {"quoted fields only", "%y%l %m", 1, "text", "\"ERROR\" text"},
      {"csv doubles quotes", "%c%z%m", 1, "a\"b", "\"a\"\"b\""},
      {"script escaping", "%s%m", 1, "$x \\ \"", "\\$x \\\\ \\\""},
      {"trailing white space goes", "%m", 1, "text  \n", "text"},
      {"inner line feed stays", "%m|", 1, "a\nb", "a\nb|"},
      {"flattening", "%f%m|", 1, "a\r\nb", "a b|"},
      {"names in lower case and capitals", "%D %L %u%T %M", 1, "", "date msglevel TIME TEXT"},
      {"percent and quote", "%% %Q %k", 1, "", "% \" %k"},
      {"width of message ignored", "%-30m|", 1, "m", "m|"},
      {"dangling percent stops", "%m %", 1, "m", "m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(line(c.pattern, c.level, c.message), c.expected);
  }
}

TEST_F(LogLine, LevelNames) {
  const std::pair<int, const char*> levels[] = {{0, "INIT"},   {1, "ERROR"},  {2, "WARNING"},
                                                {4, "STAT1"},  {8, "STAT2"},  {16, "INFO1"},
                                                {32, "INFO2"}, {64, "INFO3"}, {5, "UNKNOWN"}};
  for (const auto& level : levels) EXPECT_STREQ(vemora_logLevelName(level.first), level.second);
}

TEST(LogTemplate, CheckKeepsValidTemplatesAndReplacesTheRest) {
  struct Case {
    const char* given;
    const char* kept;  // null: replaced by the default
  } cases[] = {{"%m", "%m"},  {" %-20m ", "%-20m"}, {"%d %t", nullptr},
               {"", nullptr}, {"%m %", nullptr},    {"%m %-3", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    CVemUString t(c.given);
    vemora_logCheckTemplate(t);
    EXPECT_EQ(utf8(t), c.kept ? c.kept : "[%d %t][%p %h %l] %m");
  }
}
