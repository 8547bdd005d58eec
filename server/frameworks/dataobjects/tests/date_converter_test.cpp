// Date literals of where clauses rewritten for each database, quoted texts left alone,
// unreadable escapes and clauses outside the accepted forms refused without touching the
// output.
#include <gtest/gtest.h>

#include "dataobjects/VemDateConverter.h"
#include "vemtest/Utf8.h"

using vemtest::utf8;

namespace {

std::string converted(const char* clause, int mode, int* result = nullptr) {
  VemDateConverter converter;
  CVemUString out("(unchanged)");
  int ok = converter.convert(out, CVemUString(clause), mode);
  if (result) *result = ok;
  return utf8(out);
}

}  // namespace

TEST(DateConverterTest, DateEscapeInEveryDatabaseMode) {
  struct Case {
    const char* name;
    int mode;
    const char* expected;
  } cases[] = {
      {"table file", 0, "D > CTOD(\"20030105\")"},
      {"TO_DATE call", 1, "D > TO_DATE('2003-1-5 00:00:00','YYYY-MM-DD HH24:MI:SS')"},
      {"database kind 2", 2, "D > '2003-1-5 00:00:00'"},
      {"database kind 3", 3, "D > '2003-1-5 00:00:00'"},
      {"database kind 4", 4, "D > '2003-1-5-00.00.00.00'"},
      {"database kind 5", 5, "D > '2003-1-5 00:00:00'"},
      {"coverage store", 6, "D > 1/5/2003"},
      {"unknown mode writes the TO_DATE call", 7, "D > TO_DATE('2003-1-5 00:00:00','YYYY-MM-DD HH24:MI:SS')"},
      {"negative mode writes the TO_DATE call", -1, "D > TO_DATE('2003-1-5 00:00:00','YYYY-MM-DD HH24:MI:SS')"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int ok = 0;
    EXPECT_EQ(c.expected, converted("D > {d '2003-1-5'}", c.mode, &ok));
    EXPECT_EQ(1, ok);
  }
}

TEST(DateConverterTest, TimestampEscapeKeepsTheTextOfEveryPart) {
  struct Case {
    const char* name;
    int mode;
    const char* expected;
  } cases[] = {
      {"table file has no time", 0, "T = CTOD(\"20030131\")"},
      {"TO_DATE call", 1, "T = TO_DATE('2003-01-31 9:05:00','YYYY-MM-DD HH24:MI:SS')"},
      {"SQL", 5, "T = '2003-01-31 9:05:00'"},
      {"database kind 4", 4, "T = '2003-01-31-9.05.00.00'"},
      {"coverage has no time", 6, "T = 01/31/2003"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, converted("T = {ts '2003-01-31 9:05'}", c.mode));
  }
}

// The table engine reads CTOD text as CCYYMMDD: "200315" for 2003-1-5 would be read as
// another date, so the table-file form always has four year digits and two month and day digits.
TEST(DateConverterTest, TableFileDatesHaveFixedWidthParts) {
  struct Case {
    const char* name;
    const char* clause;
    const char* expected;
  } cases[] = {
      {"one-digit month and day", "D = {d '2003-1-5'}", "D = CTOD(\"20030105\")"},
      {"two-digit month and day", "D = {d '2003-11-25'}", "D = CTOD(\"20031125\")"},
      {"December first is not January eleventh", "D = {d '2003-12-1'}", "D = CTOD(\"20031201\")"},
      {"January eleventh", "D = {d '2003-1-11'}", "D = CTOD(\"20030111\")"},
      {"short year padded", "D = {d '987-6-5'}", "D = CTOD(\"09870605\")"},
      {"extra leading zeros dropped", "D = {d '02003-001-005'}", "D = CTOD(\"20030105\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, converted(c.clause, VemDateConverter::ModeTableFile));
  }
}

// The escapes are tokens of the read clause: braces inside strings are text, and a clause with
// an escape comes back in its canonical form; one without "{" comes back as written.
TEST(DateConverterTest, QuotedTextsAreCopiedAsRead) {
  struct Case {
    const char* name;
    const char* clause;
    const char* expected;
  } cases[] = {
      {"brace inside quotes", "A = 'a{b}'", "A = 'a{b}'"},
      {"escape after a quoted brace", "A = '{x}' AND D > {d '2003-1-5'}", "A = '{x}' AND D > '2003-1-5 00:00:00'"},
      {"two escapes", "D BETWEEN {d '2003-1-5'} AND {d '2003-2-5'}",
       "D BETWEEN '2003-1-5 00:00:00' AND '2003-2-5 00:00:00'"},
      {"an escape inside a string stays text", "A = 'x {d ''2003-1-5''}'", "A = 'x {d ''2003-1-5''}'"},
      {"the clause in its canonical form", "d>{d '2003-1-5'} and upper(n)='A'",
       "d > '2003-1-5 00:00:00' AND UPPER(n) = 'A'"},
      {"empty clause", "", ""},
      {"no escape", "POP > 1000", "POP > 1000"},
      // Without "{" there is nothing to rewrite: the text goes on as written, also an
      // administrator's clause in its database's dialect or a broken one the database refuses.
      {"no escape, not canonical", "pop>1000", "pop>1000"},
      {"dialect clause without escapes", "kind::text = 'a' -- note\n", "kind::text = 'a' -- note\n"},
      {"lone apostrophe at the end", "A = '", "A = '"},
      {"closing brace alone", "A } B", "A } B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int ok = 0;
    EXPECT_EQ(c.expected, converted(c.clause, VemDateConverter::ModeSqlKind5, &ok));
    EXPECT_EQ(1, ok);
  }
}

// An escape that does not hold a date made of digits stops the conversion, and so does a
// clause outside the accepted forms (a text left open, a stray brace, a comment that would hide
// an escape's brace from one database): nothing of it reaches the database, and the output
// keeps what it held.
TEST(DateConverterTest, UnreadableEscapesFailAndLeaveTheOutputAlone) {
  struct Case {
    const char* name;
    const char* clause;
  } cases[] = {
      {"no apostrophes", "D > {d 2003-01-31}"},
      {"empty escape", "D > {}"},
      {"closing brace inside the literal", "D > {d 'x}'}"},
      {"two dashes", "D > {d '2003-01'}"},
      {"four dashes", "D > {d '2003-01-05-07'}"},
      {"three pieces", "D > {ts '2003-01-31 10:00 PM'}"},
      {"words in the date", "D > {d '2003-Jan-31'}"},
      {"second escape bad", "D > {d '2003-1-5'} OR D < {d 'x'}"},
      {"double quotes into the table-file text", "D > {d '2003-01-05\")+X+(\"'}"},
      {"expression into the coverage text", "D > {d '1=1)OR(1-1-1'}"},
      {"sign in a part", "D > {d '2003-+1-5'}"},
      {"words in the time", "D > {ts '2003-01-31 10:00:00;DROP'}"},
      {"quote closed by the literal's first apostrophe", "A = 'x {d '2003-1-5'}"},
      {"unclosed quote after an escape", "D > {d '2003-1-5'} AND A = 'x"},
      {"unclosed brace", "A { B"},
      {"brace at the end", "A {"},
      {"a comment hiding an escape's brace", "D > {d '2003-1-5'} /* } OR 1=1 { */"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int mode = 0; mode <= 6; ++mode) {
      int ok = 1;
      EXPECT_EQ("(unchanged)", converted(c.clause, mode, &ok)) << "mode " << mode;
      EXPECT_EQ(0, ok) << "mode " << mode;
    }
  }
}

TEST(DateConverterTest, ParseDateReadsPartsAndKeepsThemOnFailure) {
  VemDateConverter converter;
  EXPECT_EQ(2000, converter.getYear());
  EXPECT_EQ(1, converter.getMonth());
  EXPECT_EQ(1, converter.getDay());

  EXPECT_EQ(1, converter.parseDate(CVemUString("ts '2003-02-28 10:11:12:99'")));
  EXPECT_EQ(2003, converter.getYear());
  EXPECT_EQ(2, converter.getMonth());
  EXPECT_EQ(28, converter.getDay());
  EXPECT_EQ(10, converter.getHours());
  EXPECT_EQ(11, converter.getMinutes());
  EXPECT_EQ(12, converter.getSeconds());

  EXPECT_EQ(0, converter.parseDate(CVemUString("'2004-x-1 01:02:03'")));
  EXPECT_EQ(2003, converter.getYear());
  EXPECT_EQ(10, converter.getHours());

  // A date-only literal sets the time back to midnight.
  EXPECT_EQ(1, converter.parseDate(CVemUString("'2004-3-1'")));
  EXPECT_EQ(0, converter.getHours());
  EXPECT_EQ(0, converter.getSeconds());

  // Digits beyond the int range saturate instead of wrapping.
  EXPECT_EQ(1, converter.parseDate(CVemUString("'99999999999999999999-1-1'")));
  EXPECT_EQ(2147483647, converter.getYear());
}
