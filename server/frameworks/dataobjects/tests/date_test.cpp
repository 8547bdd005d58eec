// Dates: GMT fields through the calendar, roll-over of out-of-range fields, dates read
// from literals, the packed 64-bit form and the printed forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "dataobjects/CVemDate.h"
#include "vemtest/Utf8.h"

using vemtest::utf8;

namespace {

struct Fields {
  int year, month, day, hours, minutes, seconds;
};

Fields fieldsOf(const CVemDate& date) {
  Fields f{};
  EXPECT_EQ(1, date.get(&f.year, &f.month, &f.day, &f.hours, &f.minutes, &f.seconds));
  return f;
}

int64_t bitsOf(double packed) {
  int64_t bits;
  std::memcpy(&bits, &packed, sizeof bits);
  return bits;
}

}  // namespace

TEST(DateTest, SetAndGetRoundTripAndRollOver) {
  struct Case {
    const char* name;
    Fields in;
    Fields expected;
  } cases[] = {
      {"plain", {2003, 1, 31, 15, 30, 0}, {2003, 1, 31, 15, 30, 0}},
      {"month 13 is January of the next year", {2003, 13, 5, 0, 0, 0}, {2004, 1, 5, 0, 0, 0}},
      {"day 32 of January", {2003, 1, 32, 0, 0, 0}, {2003, 2, 1, 0, 0, 0}},
      {"hour 24", {2003, 12, 31, 24, 0, 0}, {2004, 1, 1, 0, 0, 0}},
      {"leap day", {2004, 2, 29, 23, 59, 59}, {2004, 2, 29, 23, 59, 59}},
      {"no leap day in 1900", {1900, 2, 29, 0, 0, 0}, {1900, 3, 1, 0, 0, 0}},
      {"before 1970", {1969, 12, 31, 23, 59, 59}, {1969, 12, 31, 23, 59, 59}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVemDate date;
    EXPECT_EQ(1, date.set(c.in.year, c.in.month, c.in.day, c.in.hours, c.in.minutes, c.in.seconds));
    Fields got = fieldsOf(date);
    EXPECT_EQ(c.expected.year, got.year);
    EXPECT_EQ(c.expected.month, got.month);
    EXPECT_EQ(c.expected.day, got.day);
    EXPECT_EQ(c.expected.hours, got.hours);
    EXPECT_EQ(c.expected.minutes, got.minutes);
    EXPECT_EQ(c.expected.seconds, got.seconds);
  }
}

TEST(DateTest, TimeIsGmtMillisecondsWithoutStrayMilliseconds) {
  EXPECT_EQ(0.0, CVemDate().getTime());
  EXPECT_EQ(1000.0, CVemDate(1970, 1, 1, 0, 0, 1).getTime());
  EXPECT_EQ(-1000.0, CVemDate(1969, 12, 31, 23, 59, 59).getTime());
  // 2003-01-31 00:00:00 GMT, checked against `date -u -d 2003-01-31 +%s`.
  EXPECT_EQ(1043971200000.0, CVemDate(2003, 1, 31).getTime());
  // Two dates made from the same fields at different moments compare equal.
  EXPECT_TRUE(CVemDate(2010, 6, 1, 12, 0, 0) == CVemDate(2010, 6, 1, 12, 0, 0));
}

TEST(DateTest, GetSkipsNullTimeFields) {
  CVemDate date(2003, 1, 31, 15, 30, 10);
  int year = 0, month = 0, day = 0, seconds = 0;
  EXPECT_EQ(1, date.get(&year, &month, &day, nullptr, nullptr, &seconds));
  EXPECT_EQ(2003, year);
  EXPECT_EQ(1, month);
  EXPECT_EQ(31, day);
  EXPECT_EQ(10, seconds);
}

TEST(DateTest, DateFromLiteralText) {
  struct Case {
    const char* name;
    const char* text;
    Fields expected;
  } cases[] = {
      {"date only", "'2003-01-31'", {2003, 1, 31, 0, 0, 0}},
      {"date and time", "{ts '2003-01-31 10:20:30'}", {2003, 1, 31, 10, 20, 30}},
      {"hours only", "'2003-1-5 7'", {2003, 1, 5, 7, 0, 0}},
      {"no apostrophes gives the converter's start", "2003-01-31", {2000, 1, 1, 0, 0, 0}},
      {"one apostrophe", "'2003-01-31", {2000, 1, 1, 0, 0, 0}},
      {"two dashes", "'2003-01'", {2000, 1, 1, 0, 0, 0}},
      {"not digits", "'2003-Jan-31'", {2000, 1, 1, 0, 0, 0}},
      {"three pieces", "'2003-01-31 10:00 PM'", {2000, 1, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVemUString text(c.text);
    CVemDate date(text);
    Fields got = fieldsOf(date);
    EXPECT_EQ(c.expected.year, got.year);
    EXPECT_EQ(c.expected.month, got.month);
    EXPECT_EQ(c.expected.day, got.day);
    EXPECT_EQ(c.expected.hours, got.hours);
    EXPECT_EQ(c.expected.minutes, got.minutes);
    EXPECT_EQ(c.expected.seconds, got.seconds);
  }
}

TEST(DateTest, PackedTimeCarriesTheIntegerBits) {
  CVemDate date(1970, 1, 1, 0, 0, 1);
  EXPECT_EQ(1000, bitsOf(date.getPackedTime()));
  CVemDate before(1969, 12, 31, 23, 59, 59);
  EXPECT_EQ(-1000, bitsOf(before.getPackedTime()));
  EXPECT_EQ(1043971200000LL, bitsOf(CVemDate(2003, 1, 31).getPackedTime()));
}

TEST(DateTest, PrintedForms) {
  CVemDate date(2003, 1, 31);
  EXPECT_EQ("1043971200000", utf8(date.toString()));
  EXPECT_EQ("-1000", utf8(CVemDate(1969, 12, 31, 23, 59, 59).toString()));

  CVemDate afternoon(2003, 1, 31, 15, 30, 5);
  std::string english = utf8(afternoon.toString(icu::Locale("en", "US")));
  // Medium date and medium time, in GMT whatever the machine's zone.
  EXPECT_NE(std::string::npos, english.find("Jan 31, 2003")) << english;
  EXPECT_NE(std::string::npos, english.find("3:30:05")) << english;
  std::string german = utf8(afternoon.toString(icu::Locale("de", "DE")));
  EXPECT_NE(std::string::npos, german.find("31.01.2003")) << german;
  EXPECT_NE(std::string::npos, german.find("15:30:05")) << german;
  // The buffer is the date's own and is refilled, not appended to.
  EXPECT_EQ(english, utf8(afternoon.toString(icu::Locale("en", "US"))));
}

TEST(DateTest, ComparisonsAndCopies) {
  CVemDate early(2003, 1, 1), late(2003, 1, 2);
  EXPECT_TRUE(early < late);
  EXPECT_TRUE(early <= late);
  EXPECT_TRUE(late > early);
  EXPECT_TRUE(late >= early);
  EXPECT_FALSE(early == late);
  CVemDate copy(late);
  EXPECT_TRUE(copy == late);
  EXPECT_TRUE(copy <= late);
  EXPECT_TRUE(copy >= late);
  copy = early;
  EXPECT_TRUE(copy == early);
}
