// The engine's text hooks: patterns, upper-casing in a multi-byte code page, and comparisons
// that trim, collate and follow the current code page.
#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <string>

#include "dbfaccess/DbfTextHooks.h"

namespace {

// Makes a code page current for one test and the default one again after it.
struct CurrentCodePage {
  explicit CurrentCodePage(const char* name) { dbfaccess::setCurrentCodePage(name); }
  ~CurrentCodePage() { dbfaccess::setCurrentCodePage(nullptr); }
};

// The process collator is made once, for the default locale of the first call. Making it
// under "en_US" before any test runs keeps the collation tests independent of which other
// test of this program (some switch the default locale) happens to run first.
class EnglishCollatorEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const icu::Locale previous = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en_US"), status);
    dbfaccess::installTextHooks();
    icu::Locale::setDefault(previous, status);
  }
};
const auto* const kEnglishCollator = ::testing::AddGlobalTestEnvironment(new EnglishCollatorEnvironment);

TEST(DbfTextHooks, MatchesPatterns) {
  struct Case {
    const char* text;
    const char* pattern;
    int matches;
  };
  const Case cases[] = {
      {"A", "A%", 1},     {"ABC", "A%", 1},   {"ABC", "A?C", 1}, {"AC", "A?C", 0},      {"A1", "A#", 1},
      {"AB", "A#", 0},    {"abc", "A%", 0},   {"ABC", "%C", 1},  {"ABC", "*B*", 1},     {"ABC", "A%%", 1},
      {"", "%", 1},       {"", "", 1},        {"A", "", 0},      {"ABCABD", "%AB?", 1}, {"ABCABD", "%ABC", 0},
      {"AXB", "A%B%", 1}, {"ABC", "ABCD", 0}, {"AB", "A?", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " LIKE " + c.pattern);
    EXPECT_EQ(dbfaccess::matchPattern(c.text, c.pattern), c.matches);
  }
}

TEST(DbfTextHooks, PatternsMatchCharactersNotBytes) {
  CurrentCodePage page("cp1252");
  EXPECT_EQ(dbfaccess::matchPattern("K\xF6ln", "K?ln"), 1);
  dbfaccess::setCurrentCodePage("UTF-8");
  EXPECT_EQ(dbfaccess::matchPattern("K\xC3\xB6ln", "K?ln"), 1);
  EXPECT_EQ(dbfaccess::matchPattern("K\xC3\xB6ln", "K??ln"), 0);
}

TEST(DbfTextHooks, PatternMatchTimeStaysBounded) {
  // Many runs against a long text that almost matches: a backtracking matcher would not end.
  const std::string text(4000, 'A');
  std::string pattern;
  for (int i = 0; i < 200; ++i) pattern += "%A";
  pattern += "B";
  EXPECT_EQ(dbfaccess::matchPattern(text.c_str(), pattern.c_str()), 0);
}

TEST(DbfTextHooks, UpperCasesWithinTheCodePage) {
  struct Case {
    const char* name;
    const char* codePage;
    std::string text;
    std::string upper;
  };
  const Case cases[] = {
      {"ascii, trimmed", nullptr, "  abc  ", "ABC"},
      {"accented in cp1252", "cp1252", "k\xF6ln", "K\xD6LN"},
      {"half of a Shift-JIS character dropped", "cp932", "abc\x82", "ABC"},
      {"whole Shift-JIS character kept", "cp932", "abc\x82\xA0", "ABC\x82\xA0"},
      {"half of a UTF-8 character dropped", "UTF-8", "\xC3\xA9t\xC3", "\xC3\x89T"},
      {"only half a character", "UTF-8", "\xC3", ""},
      {"sharp s never lengthens the text", "UTF-8", "stra\xC3\x9F", "STRASS"},
      {"empty", nullptr, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CurrentCodePage page(c.codePage);
    std::string buffer = c.text;
    buffer.push_back('\0');
    dbfaccess::upperText(buffer.data());
    EXPECT_EQ(std::string(buffer.c_str()), c.upper);
  }
}

TEST(DbfTextHooks, ComparesTrimmedTextsByTheCollator) {
  // The collator is made for the default locale at the first comparison of the process.
  const icu::Locale previous = icu::Locale::getDefault();
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(icu::Locale("en_US"), status);
  struct Case {
    const char* left;
    const char* right;
    int sign;
  };
  const Case cases[] = {
      {"Rome      ", "Rome", 0}, {"  Rome", "Rome ", 0},    {"rome", "Rome", -1},
      {"Oslo", "Rome", -1},      {"\xC4pfel", "Birne", -1},  // the collator, not the bytes, puts Ä beside A
      {"Zebra", "\xC4pfel", 1},
  };
  CurrentCodePage page("cp1252");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " vs " + c.right);
    const int result = dbfaccess::compareTexts(c.left, static_cast<unsigned>(std::string(c.left).size()), c.right,
                                               static_cast<unsigned>(std::string(c.right).size()));
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
  }
  EXPECT_EQ(dbfaccess::compareKeys("Rome  ", "Rome  ", 6), 0);
  EXPECT_LT(dbfaccess::compareKeys("Lima  ", "Rome  ", 6), 0);
  icu::Locale::setDefault(previous, status);
}

}  // namespace
