// CFormatter's locale-aware numbers, rounding to a step and the NaN test.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "corekit/CFormatter.h"
#include "corekit/VemNumbers.h"
#include "vemtest/Utf8.h"

using vemtest::utf8;

namespace {
CFormatter* formatterFor(const char* language, const char* country) {
  return new CFormatter(CVemUString(language), CVemUString(country), CVemUString(""));
}
}  // namespace

TEST(Formatter, ParsesInTheClientsLocale) {
  struct Case {
    const char* language;
    const char* country;
    const char* text;
    int ok;
    double value;
  } cases[] = {
      {"de", "DE", "1,5", 1, 1.5},     {"en", "US", "1.5", 1, 1.5}, {"en", "US", "  2.25 ", 1, 2.25},
      {"en", "US", "", 0, -1},         {"en", "US", "   ", 0, -1},  {"en", "US", "abc", 0, -1},
      {"fr", "FR", "-3,75", 1, -3.75}, {"en", "US", "42", 1, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.text);
    CFormatter* f = formatterFor(c.language, c.country);
    CVemUString text(c.text);
    double out = -1;
    EXPECT_EQ(f->str2double(text, out), c.ok);
    EXPECT_DOUBLE_EQ(out, c.value);
    f->release();
  }
}

TEST(Formatter, ParsingTrimsTheText) {
  CFormatter* f = formatterFor("en", "US");
  CVemUString text("  7.5  ");
  double out = 0;
  ASSERT_EQ(f->str2double(text, out), 1);
  EXPECT_EQ(utf8(text), "7.5");
  f->release();
}

TEST(Formatter, IntegersTruncateTowardZero) {
  CFormatter* f = formatterFor("en", "US");
  struct Case {
    const char* text;
    int expected;
  } cases[] = {{"2.9", 2}, {"-2.9", -2}, {"1e20", std::numeric_limits<int>::max()}};
  for (const Case& c : cases) {
    CVemUString text(c.text);
    int out = 0;
    ASSERT_EQ(f->str2int(text, out), 1) << c.text;
    EXPECT_EQ(out, c.expected) << c.text;
  }
  CVemUString big("123456789012");
  int64_t wide = 0;
  ASSERT_EQ(f->str2longlong(big, wide), 1);
  EXPECT_EQ(wide, 123456789012LL);
  f->release();
}

TEST(Formatter, PrintsWithoutGroupingAndUpTo15FractionDigits) {
  CFormatter* f = formatterFor("en", "US");
  CVemUString out;
  f->double2str(0.1, out);
  EXPECT_EQ(utf8(out), "0.1");
  f->double2str(1234567.5, out);
  EXPECT_EQ(utf8(out), "1234567.5");
  f->double2str(0.123456789012345678, out);
  EXPECT_EQ(utf8(out), "0.123456789012346");
  f->release();
  CFormatter* german = formatterFor("de", "DE");
  german->double2str(1234567.5, out);
  EXPECT_EQ(utf8(out), "1234567,5");
  german->release();
}

TEST(Formatter, AdoptsACloneOfAGivenFormat) {
  UErrorCode status = U_ZERO_ERROR;
  icu::NumberFormat* mine = icu::NumberFormat::createInstance(icu::Locale("de", "DE"), status);
  CFormatter* f = new CFormatter(mine);
  delete mine;
  CVemUString text("2,5");
  double out = 0;
  EXPECT_EQ(f->str2double(text, out), 1);
  EXPECT_DOUBLE_EQ(out, 2.5);
  f->release();
}

TEST(Formatter, AttachedFormatterDrivesStringNumbers) {
  CFormatter* f = formatterFor("de", "DE");
  CVemUString text(" 3,5 ");
  text.setFormatter(f);
  EXPECT_DOUBLE_EQ(text.toDouble(), 3.5);
  EXPECT_EQ(utf8(text), "3,5");
  CVemUString bad("abc");
  bad.setFormatter(f);
  EXPECT_EQ(bad.toInt(), 0);
  f->release();
}

// The longest numbers the formatter writes (the largest doubles, with all their integer
// digits) read back in every locale; a text of a million digits is no number, and blanks
// around a number do not count toward its length.
TEST(Formatter, ReadsItsLongestNumbersAndRefusesMillionDigitTexts) {
  const double values[] = {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), -1e300, 0.5};
  for (const char* name : {"en_US", "de_DE", "fr_FR", "ar_EG", "hi_IN"}) {
    SCOPED_TRACE(name);
    const icu::Locale locale(name);
    CFormatter* f = formatterFor(locale.getLanguage(), locale.getCountry());
    for (double value : values) {
      CVemUString written;
      f->double2str(value, written);
      double back = 0;
      EXPECT_EQ(f->str2double(written, back), 1) << utf8(written);
      EXPECT_EQ(back, value) << utf8(written);
    }
    f->release();
  }
  struct Case {
    const char* name;
    std::string text;
    int ok;
    double value;
  } cases[] = {
      {"a million ones", std::string(1 << 20, '1'), 0, -1},
      {"a million zeros after the point", "0." + std::string(1 << 20, '0') + "1", 0, -1},
      {"a million ones and a suffix", std::string(1 << 20, '1') + "x", 0, -1},
      {"a short number among a million blanks", std::string(1 << 19, ' ') + "25" + std::string(1 << 19, ' '), 1, 25},
  };
  CFormatter* f = formatterFor("en", "US");
  CFormatter* german = formatterFor("de", "DE");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (CFormatter* formatter : {f, german}) {
      CVemUString text(c.text.c_str());
      double out = -1;
      EXPECT_EQ(formatter->str2double(text, out), c.ok);
      EXPECT_EQ(out, c.value);
    }
  }
  german->release();
  f->release();
}

TEST(Numbers, RoundToAStep) {
  struct Case {
    double value, step, expected;
  } cases[] = {{7, 5, 5}, {7.5, 5, 5}, {-7.6, 5, -10}, {8, 5, 10}, {3.14159, 0, 3.14159}, {12, 1e-16, 12}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(round(c.value, c.step), c.expected) << c.value << " step " << c.step;
}

TEST(Numbers, NanTest) {
  EXPECT_NE(isAnan(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(isAnan(std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(isAnan(0.0), 0);
}
