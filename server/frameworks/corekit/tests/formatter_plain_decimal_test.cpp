// CFormatter reads plain decimals ("-12.5") without its ICU format: every text gives the
// same answer and the same bits as the format, in every locale and for formats that must
// not take the short way (percent, other separators).
#include <gtest/gtest.h>
#include <unicode/fmtable.h>
#include <unicode/numfmt.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "corekit/CFormatter.h"
#include "corekit/VemRef.h"

namespace {

// A format set up as CFormatter sets up its own.
std::unique_ptr<icu::NumberFormat> referenceFormat(const icu::Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, status));
  format->setGroupingUsed(false);
  format->setMaximumFractionDigits(15);
  return format;
}

// What str2double answers through the ICU format alone: 1 and the value, or 0.
int readByFormat(const icu::NumberFormat& format, const icu::UnicodeString& text, double& out) {
  icu::UnicodeString trimmed(text);
  trimmed.trim();
  if (trimmed.isEmpty()) return 0;
  icu::Formattable result;
  UErrorCode status = U_ZERO_ERROR;
  format.parse(trimmed, result, status);
  if (U_FAILURE(status)) return 0;
  if (result.getType() != icu::Formattable::kDouble && result.getType() != icu::Formattable::kLong &&
      result.getType() != icu::Formattable::kInt64)
    return 0;
  out = result.getDouble(status);
  return U_SUCCESS(status) ? 1 : 0;
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Compares CFormatter with the format on `text`; a message on any difference.
::testing::AssertionResult readsAsTheFormat(CFormatter* formatter, const icu::NumberFormat& format,
                                            const std::string& text) {
  double expected = 0, got = 0;
  const int expectedOk = readByFormat(format, icu::UnicodeString::fromUTF8(text), expected);
  CVemUString copy(icu::UnicodeString::fromUTF8(text));
  const int gotOk = formatter->str2double(copy, got);
  if (gotOk == expectedOk && (!gotOk || sameBits(got, expected))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << '"' << text << "\": " << gotOk << ' ' << got << " instead of " << expectedOk
                                       << ' ' << expected;
}

TEST(FormatterPlainDecimal, TableOfTexts) {
  struct Case {
    const char* name;
    const char* text;
    int ok;
    double value;
  } cases[] = {
      {"integer", "42", 1, 42},
      {"negative", "-3.75", 1, -3.75},
      {"leading zeros", "007.50", 1, 7.5},
      {"negative zero", "-0", 1, -0.0},
      {"negative zero fraction", "-0.000", 1, -0.0},
      {"many digits", "3.14159265358979323846264338327950288", 1, 3.14159265358979323846},
      {"past the long range", "123456789012345678901234567890", 1, 1.2345678901234568e29},
      {"rounding midpoint", "9007199254740993", 1, 9007199254740992.0},
      {"trailing point", "12.", 1, 12},
      {"leading point", ".5", 1, 0.5},
      {"plus sign", "+4", 0, 0},
      {"exponent", "1e3", 1, 1000},
      {"trailing text", "12abc", 1, 12},
      {"surrounding space", "  2.25\t", 1, 2.25},
      {"comma", "1,5", 1, 1},
      {"letters", "abc", 0, 0},
      {"lone minus", "-", 0, 0},
  };
  VemRef<CFormatter> formatter(new CFormatter(CVemUString("en"), CVemUString("US"), CVemUString("")));
  const std::unique_ptr<icu::NumberFormat> format = referenceFormat(icu::Locale("en", "US"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(readsAsTheFormat(formatter.get(), *format, c.text));
    CVemUString text(c.text);
    double out = 0;
    EXPECT_EQ(formatter->str2double(text, out), c.ok);
    if (c.ok) {
      EXPECT_TRUE(sameBits(out, c.value)) << out;
    }
  }
}

// Random texts near the plain-decimal shape (and broken variants of it) in locales with
// other separators, digits and signs: always the format's answer, bit for bit.
TEST(FormatterPlainDecimal, AgreesWithTheFormatOnRandomTexts) {
  std::mt19937 random(1234);
  auto digits = [&](int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>('0' + random() % 10);
    return out;
  };
  const char* const extras[] = {"",  "",  "",  "",  ".",        ",", "e",           "E5",
                                "+", "-", " ", "x", "\xd9\xa3", "%", "\xe2\x88\x92"};
  for (const char* name : {"en_US", "de_DE", "fr_FR", "ar_EG", "fa_IR", "hi_IN", "", "en_US_POSIX", "de_CH"}) {
    SCOPED_TRACE(name);
    const icu::Locale locale(name);
    VemRef<CFormatter> formatter(new CFormatter(CVemUString(locale.getLanguage()), CVemUString(locale.getCountry()),
                                                CVemUString(locale.getVariant())));
    const std::unique_ptr<icu::NumberFormat> format = referenceFormat(locale);
    int failures = 0;
    for (int i = 0; i < 6000 && failures < 5; ++i) {
      std::string text;
      if (random() % 3 == 0) text += '-';
      text += digits(static_cast<int>(random() % 24));
      if (random() % 2) text += "." + digits(static_cast<int>(random() % 24));
      if (random() % 4 == 0) text.insert(random() % (text.size() + 1), extras[random() % 15]);
      if (!readsAsTheFormat(formatter.get(), *format, text)) {
        ++failures;
        ADD_FAILURE() << readsAsTheFormat(formatter.get(), *format, text).message();
      }
    }
  }
}

// A percent format or a format with another decimal sign reads plain digits its own way.
TEST(FormatterPlainDecimal, OtherFormatsKeepTheirOwnReading) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> percent(icu::NumberFormat::createPercentInstance(icu::Locale("en", "US"), status));
  VemRef<CFormatter> percentFormatter(new CFormatter(percent.get()));
  CVemUString half("50%");
  double out = 0;
  ASSERT_EQ(percentFormatter->str2double(half, out), 1);
  EXPECT_EQ(out, 0.5);
  EXPECT_TRUE(readsAsTheFormat(percentFormatter.get(), *percent, "50"));

  std::unique_ptr<icu::NumberFormat> integers(icu::NumberFormat::createInstance(icu::Locale("en", "US"), status));
  integers->setParseIntegerOnly(true);
  VemRef<CFormatter> integerFormatter(new CFormatter(integers.get()));
  CVemUString fraction("2.75");
  ASSERT_EQ(integerFormatter->str2double(fraction, out), 1);
  EXPECT_EQ(out, 2);

  VemRef<CFormatter> german(new CFormatter(CVemUString("de"), CVemUString("DE"), CVemUString("")));
  CVemUString dotted("1.5");
  ASSERT_EQ(german->str2double(dotted, out), 1);
  EXPECT_EQ(out, 1);
}

}  // namespace
