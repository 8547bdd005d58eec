// Typed attribute values: reading attribute text by type, the conversions between
// types, writing back as text, name qualification and comparison.
#include <climits>
#include <functional>

#include "KxlTestSupport.h"
#include "requestparser/CKxlValue.h"

namespace {

class KxlValueTest : public ::testing::Test {
 protected:
  CKxlValue read(const char16_t* text, long type, int escape = 0) {
    CKxlValue value(english.get());
    value.setFromText(text, type, escape);
    return value;
  }
  VemRef<CFormatter> english = formatterFor("en", "US");
};

}  // namespace

TEST_F(KxlValueTest, Booleans) {
  struct Case {
    const char16_t* text;
    long type;
    long value;
  } cases[] = {
      {u"TRUE", KXL_TYPE_BOOL, 1},   {u"true", KXL_TYPE_BOOL, 1}, {u"False", KXL_TYPE_BOOL, 0},
      {u"yes", KXL_TYPE_INVALID, 0}, {u"1", KXL_TYPE_INVALID, 0}, {u" true", KXL_TYPE_INVALID, 0},
      {u"", KXL_TYPE_INVALID, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(icu::UnicodeString(c.text)));
    CKxlValue value = read(c.text, KXL_TYPE_BOOL);
    EXPECT_EQ(value.getType(), c.type);
    EXPECT_EQ(value.getBool(), c.value);
    // The text stays as written.
    EXPECT_EQ(value.getString(), icu::UnicodeString(c.text));
  }
}

TEST_F(KxlValueTest, Integers) {
  struct Case {
    const char16_t* text;
    long type;
    long value;
    const char* storedText;
  } cases[] = {
      {u"12", KXL_TYPE_INT, 12, "12"},
      {u"12.9", KXL_TYPE_INT, 12, "12.9"},
      {u"-12.9", KXL_TYPE_INT, -12, "-12.9"},
      {u"  7 ", KXL_TYPE_INT, 7, "7"},  // the formatter trims the stored text
      {u"abc", KXL_TYPE_INVALID, 0, "abc"},
      {u"", KXL_TYPE_INVALID, 0, ""},
      // Numbers beyond long's range are held at its limits rather than overflowing.
      {u"99999999999999999999999", KXL_TYPE_INT, LONG_MAX, "99999999999999999999999"},
      {u"-99999999999999999999999", KXL_TYPE_INT, LONG_MIN, "-99999999999999999999999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(icu::UnicodeString(c.text)));
    CKxlValue value = read(c.text, KXL_TYPE_INT);
    EXPECT_EQ(value.getType(), c.type);
    EXPECT_EQ(value.getLong(), c.value);
    EXPECT_EQ(utf8(value.getString()), c.storedText);
  }
}

TEST_F(KxlValueTest, Doubles) {
  struct Case {
    const char16_t* text;
    long type;
    double value;
  } cases[] = {
      {u"2.5", KXL_TYPE_DOUBLE, 2.5}, {u"-0.125", KXL_TYPE_DOUBLE, -0.125}, {u"1e3", KXL_TYPE_DOUBLE, 1000},
      {u"x", KXL_TYPE_INVALID, 0},    {u"", KXL_TYPE_INVALID, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(icu::UnicodeString(c.text)));
    CKxlValue value = read(c.text, KXL_TYPE_DOUBLE);
    EXPECT_EQ(value.getType(), c.type);
    EXPECT_EQ(value.getDouble(), c.value);
  }
}

TEST_F(KxlValueTest, Colours) {
  struct Case {
    const char16_t* text;
    long type;
    int red, green, blue;
  } cases[] = {
      {u"255,0,128", KXL_TYPE_COLOR, 255, 0, 128},
      {u"300,-1,0", KXL_TYPE_COLOR, 44, 255, 0},   // the low 8 bits of the truncated numbers
      {u"1,,2,3", KXL_TYPE_COLOR, 1, 2, 3},        // empty pieces are dropped
      {u"1,2,3,banana", KXL_TYPE_COLOR, 1, 2, 3},  // pieces after the third are ignored
      {u"-1.9, 256.7 ,511", KXL_TYPE_COLOR, 255, 0, 255},
      {u"1e30,2,3", KXL_TYPE_COLOR, 0, 2, 3},
      {u"255,0", KXL_TYPE_INVALID, 0, 0, 0},
      {u"1,2,x", KXL_TYPE_INVALID, 0, 0, 0},
      {u",,,", KXL_TYPE_INVALID, 0, 0, 0},
      {u"", KXL_TYPE_INVALID, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(icu::UnicodeString(c.text)));
    CKxlValue value(english.get());
    value.setFromText(u"9,9,9", KXL_TYPE_COLOR, 0);
    value.setFromText(c.text, KXL_TYPE_COLOR, 0);
    EXPECT_EQ(value.getType(), c.type);
    uint8_t r = 1, g = 1, b = 1;
    value.getColor(r, g, b);
    EXPECT_EQ(r, c.red);
    EXPECT_EQ(g, c.green);
    EXPECT_EQ(b, c.blue);
  }
}

TEST_F(KxlValueTest, Pairs) {
  struct Case {
    const char16_t* text;
    long type;
    double x, y;
  } cases[] = {
      {u"10.5,20", KXL_TYPE_PAIR, 10.5, 20}, {u"1,2,3", KXL_TYPE_PAIR, 1, 2},  {u",1,,2", KXL_TYPE_PAIR, 1, 2},
      {u"10.5", KXL_TYPE_INVALID, 0, 0},     {u"a,2", KXL_TYPE_INVALID, 0, 0}, {u"", KXL_TYPE_INVALID, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(icu::UnicodeString(c.text)));
    CKxlValue value = read(c.text, KXL_TYPE_PAIR);
    EXPECT_EQ(value.getType(), c.type);
    double x = -1, y = -1;
    value.getPair(x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(value.getDouble(), 0.0);
  }
}

TEST_F(KxlValueTest, PairsSplitAtCommasInEveryLocale) {
  VemRef<CFormatter> german = formatterFor("de", "DE");
  CKxlValue value(german.get());
  value.setFromText(u"1,5,2,5", KXL_TYPE_PAIR, 0);
  double x = 0, y = 0;
  value.getPair(x, y);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 5);
  value.setFromText(u"1,5", KXL_TYPE_DOUBLE, 0);
  EXPECT_EQ(value.getDouble(), 1.5);
}

TEST_F(KxlValueTest, CharactersAndStrings) {
  CKxlValue semicolon = read(u"; ", KXL_TYPE_CHAR);
  EXPECT_EQ(semicolon.getType(), KXL_TYPE_CHAR);
  EXPECT_EQ(semicolon.getChar(), u';');
  EXPECT_EQ(utf8(semicolon.getString()), ";");
  EXPECT_EQ(semicolon.getLong(), ';');
  EXPECT_EQ(semicolon.getDouble(), ';');
  EXPECT_FALSE(read(u"", KXL_TYPE_CHAR).isValid());

  EXPECT_FALSE(read(u"", KXL_TYPE_STRING).isValid());
  CKxlValue name = read(u" Roads ", KXL_TYPE_STRING);
  EXPECT_TRUE(name.isValid());
  EXPECT_EQ(utf8(name.getString()), " Roads ");
}

TEST_F(KxlValueTest, EscapedText) {
  CKxlValue value = read(u"a<b \"c\" & 'd'", KXL_TYPE_STRING, 1);
  EXPECT_EQ(utf8(value.getString()), "a&lt;b &quot;c&quot; &amp; &apos;d&apos;");
  EXPECT_EQ(utf8(read(u"a<b", KXL_TYPE_STRING, 0).getString()), "a<b");
}

TEST_F(KxlValueTest, NoTextOrNoFormatterChangesNothing) {
  CKxlValue value(english.get());
  value.setFromText(u"3", KXL_TYPE_INT, 0);
  value.setFromText(nullptr, KXL_TYPE_STRING, 0);
  EXPECT_EQ(value.getType(), KXL_TYPE_INT);
  EXPECT_EQ(value.getLong(), 3);

  CKxlValue bare;
  bare.setFromText(u"3", KXL_TYPE_INT, 0);
  EXPECT_FALSE(bare.isValid());
  EXPECT_TRUE(bare.getString().isEmpty());
}

TEST_F(KxlValueTest, OtherTypeCodesAreOnlyStored) {
  CKxlValue value = read(u"anything", 42);
  EXPECT_EQ(value.getType(), 42);
  EXPECT_EQ(utf8(value.getString()), "anything");
}

// An absent attribute reads as an empty text, whether the value had a text before or never
// had one: for the types that need a text the value is then invalid, and either way it gives
// an empty text; assigning an unset value clears a set one.
TEST_F(KxlValueTest, AnEmptyTextOrAnUnsetSourceLeavesNoText) {
  struct Case {
    const char* name;
    const char16_t* text;
    long type;
    long typeWhenEmpty;
  } cases[] = {
      {"boolean", u"true", KXL_TYPE_BOOL, KXL_TYPE_INVALID}, {"string", u"roads", KXL_TYPE_STRING, KXL_TYPE_INVALID},
      {"integer", u"5", KXL_TYPE_INT, KXL_TYPE_INVALID},     {"character", u"x", KXL_TYPE_CHAR, KXL_TYPE_INVALID},
      {"double", u"2.5", KXL_TYPE_DOUBLE, KXL_TYPE_INVALID}, {"colour", u"1,2,3", KXL_TYPE_COLOR, KXL_TYPE_INVALID},
      {"pair", u"1,2", KXL_TYPE_PAIR, KXL_TYPE_INVALID},     {"other type code", u"x", 42, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKxlValue fresh = read(u"", c.type);
    EXPECT_EQ(fresh.getType(), c.typeWhenEmpty);
    EXPECT_TRUE(fresh.getString().isEmpty());
    EXPECT_EQ(fresh.getDouble(), 0);

    CKxlValue emptied = read(c.text, c.type);
    ASSERT_EQ(emptied.getType(), c.type);
    emptied.setFromText(u"", c.type, 0);
    EXPECT_EQ(emptied.getType(), c.typeWhenEmpty);
    EXPECT_TRUE(emptied.getString().isEmpty());

    CKxlValue assigned = read(c.text, c.type);
    assigned = CKxlValue(english.get());
    EXPECT_FALSE(assigned.isValid());
    EXPECT_TRUE(assigned.getString().isEmpty());
    uint8_t red = 1, green = 1, blue = 1;
    assigned.getColor(red, green, blue);
    EXPECT_EQ(red + green + blue, 0);
  }
}

TEST_F(KxlValueTest, ConversionsBetweenTypes) {
  struct Case {
    const char* name;
    const char16_t* text;
    long type;
    long asLong;
    UChar asChar;
    double asDouble;
  } cases[] = {
      {"string with a leading number", u"42abc", KXL_TYPE_STRING, 42, 0, 0},
      {"string without a number", u"abc", KXL_TYPE_STRING, 0, 0, 0},
      {"string of a huge number", u"999999999999999999999999", KXL_TYPE_STRING, LONG_MAX, 0, 0},
      {"boolean", u"true", KXL_TYPE_BOOL, 0, 0, 0},
      {"integer", u"65", KXL_TYPE_INT, 65, u'A', 65},
      {"integer above 16 bits", u"65601", KXL_TYPE_INT, 65601, u'A', 65601},
      {"double", u"-7.9", KXL_TYPE_DOUBLE, -7, 0, -7.9},
      {"huge double", u"1e300", KXL_TYPE_DOUBLE, LONG_MAX, 0, 1e300},
      {"character", u"A", KXL_TYPE_CHAR, 65, u'A', 65},
      {"colour", u"1,2,3", KXL_TYPE_COLOR, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKxlValue value = read(c.text, c.type);
    EXPECT_EQ(value.getLong(), c.asLong);
    EXPECT_EQ(value.getChar(), c.asChar);
    EXPECT_EQ(value.getDouble(), c.asDouble);
  }
}

TEST_F(KxlValueTest, WritingNumbersBack) {
  CKxlValue value(english.get());
  value.setDouble(2.25);
  EXPECT_EQ(value.getType(), KXL_TYPE_DOUBLE);
  EXPECT_EQ(utf8(value.getString()), "2.25");
  VemRef<CFormatter> german = formatterFor("de", "DE");
  EXPECT_EQ(utf8(value.getText(german.get())), "2,25");
  EXPECT_EQ(utf8(value.getText(nullptr)), "2.25");

  value.setInt(-5);
  EXPECT_EQ(value.getType(), KXL_TYPE_INT);
  EXPECT_EQ(utf8(value.getText(german.get())), "-5");

  value.setChar(u'|');
  EXPECT_EQ(value.getChar(), u'|');
  EXPECT_EQ(utf8(value.getString()), "|");

  value.setNarrowString(CVemString("layer 1"));
  EXPECT_EQ(value.getType(), KXL_TYPE_STRING);
  EXPECT_EQ(utf8(value.getText(nullptr)), "layer 1");

  // A value without formatter still writes its number.
  CKxlValue bare;
  bare.setDouble(0.5);
  EXPECT_EQ(utf8(bare.getText(nullptr)), "0.5");
}

TEST_F(KxlValueTest, QualifyingAndStrippingNames) {
  CKxlValue fields = read(u"  NAME   roads.TYPE  POP ", KXL_TYPE_STRING);
  fields.qualifyNames(CVemUString("cities"));
  EXPECT_EQ(utf8(fields.getString()), "cities.NAME roads.TYPE cities.POP");

  CKxlValue field = read(u"db.owner.roads", KXL_TYPE_STRING);
  field.stripQualifier();
  EXPECT_EQ(utf8(field.getString()), "roads");
  CKxlValue plain = read(u"roads", KXL_TYPE_STRING);
  plain.stripQualifier();
  EXPECT_EQ(utf8(plain.getString()), "roads");

  // Other types are left alone.
  CKxlValue number = read(u"1.5", KXL_TYPE_DOUBLE);
  number.qualifyNames(CVemUString("t"));
  number.stripQualifier();
  EXPECT_EQ(utf8(number.getString()), "1.5");
}

TEST_F(KxlValueTest, Equality) {
  struct Case {
    const char* name;
    const char16_t* a;
    long typeA;
    const char16_t* b;
    long typeB;
    bool equal;
  } cases[] = {
      {"same integer from other texts", u"12.9", KXL_TYPE_INT, u"12", KXL_TYPE_INT, true},
      {"different types", u"12", KXL_TYPE_INT, u"12", KXL_TYPE_DOUBLE, false},
      {"strings compare case", u"Roads", KXL_TYPE_STRING, u"roads", KXL_TYPE_STRING, false},
      {"same strings", u"roads", KXL_TYPE_STRING, u"roads", KXL_TYPE_STRING, true},
      {"colours", u"300,0,0", KXL_TYPE_COLOR, u"44,0,0", KXL_TYPE_COLOR, true},
      {"pairs differ in y", u"1,2", KXL_TYPE_PAIR, u"1,3", KXL_TYPE_PAIR, false},
      {"invalid values", u"yes", KXL_TYPE_BOOL, u"", KXL_TYPE_DOUBLE, true},
      {"booleans", u"TRUE", KXL_TYPE_BOOL, u"true", KXL_TYPE_BOOL, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read(c.a, c.typeA).equals(read(c.b, c.typeB)), c.equal);
  }
}

TEST_F(KxlValueTest, AssignmentKeepsTheTargetsFormatter) {
  VemRef<CFormatter> german = formatterFor("de", "DE");
  CKxlValue source(german.get());
  source.setFromText(u"1,5", KXL_TYPE_DOUBLE, 0);
  CKxlValue target(english.get());
  target = source;
  EXPECT_EQ(target.getFormatter(), english.get());
  EXPECT_EQ(target.getDouble(), 1.5);
  EXPECT_EQ(utf8(target.getText(nullptr)), "1.5");
  // A copy made by construction shares the source's formatter.
  CKxlValue copy(source);
  EXPECT_EQ(copy.getFormatter(), german.get());
  EXPECT_TRUE(copy.equals(source));
}

TEST_F(KxlValueTest, FormatterReferencesAreBalanced) {
  VemRef<CFormatter> formatter = formatterFor("en", "US");
  {
    CKxlValue value(formatter.get());
    value.setFromText(u"1,2", KXL_TYPE_PAIR, 0);
    CKxlValue copy(value);
    value.setFormatter(english.get());
    value.setFormatter(nullptr);
  }
  EXPECT_EQ(formatter->refCount(), 1);
}

// A value read again as another type reads only the numbers of the type it holds now (they
// share their room in the value), and a copy reads the same numbers.
TEST_F(KxlValueTest, ReadAgainAsAnotherTypeGivesOnlyTheNewNumbers) {
  struct Case {
    const char* name;
    const char16_t* firstText;
    long firstType;
    const char16_t* text;
    long type;
    long boolean;
    double x, y;
    uint8_t red;
    UChar character;
  } cases[] = {
      {"integer after pair", u"3,4", KXL_TYPE_PAIR, u"7", KXL_TYPE_INT, 7, 0, 0, 0, 7},
      {"double after integer", u"9", KXL_TYPE_INT, u"2.5", KXL_TYPE_DOUBLE, 0, 2.5, 0, 0, 0},
      {"pair after colour", u"200,1,2", KXL_TYPE_COLOR, u"1.5,-2", KXL_TYPE_PAIR, 0, 1.5, -2, 0, 0},
      {"colour after boolean", u"true", KXL_TYPE_BOOL, u"10,20,30", KXL_TYPE_COLOR, 0, 0, 0, 10, 0},
      {"character after double", u"65.5", KXL_TYPE_DOUBLE, u"Z", KXL_TYPE_CHAR, 0, 0, 0, 0, u'Z'},
      {"unusable double keeps the pair", u"3,4", KXL_TYPE_PAIR, u"x", KXL_TYPE_DOUBLE, 0, 3, 4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKxlValue value = read(c.firstText, c.firstType);
    value.setFromText(c.text, c.type, 0);
    const CKxlValue copy(value);
    const CKxlValue* readers[] = {&value, &copy};
    for (const CKxlValue* v : readers) {
      double x = -1, y = -1;
      uint8_t red = 1, green = 1, blue = 1;
      v->getPair(x, y);
      v->getColor(red, green, blue);
      EXPECT_EQ(c.boolean, v->getBool());
      EXPECT_EQ(c.x, x);
      EXPECT_EQ(c.y, y);
      EXPECT_EQ(c.red, red);
      EXPECT_EQ(c.character, v->getChar());
      EXPECT_TRUE(v->equals(value));
    }
  }
}

// A value lives as long as its request: its text takes room of its own size (ICU's strings
// leave room for a quarter more and 128 characters when they allocate), and reading the
// terminated text then moves nothing (several threads read one configuration's values).
TEST_F(KxlValueTest, AHeldTextTakesRoomOfItsOwnSize) {
  icu::UnicodeString text(u"<KRVWORKSPACE name=\"w1234\" file=\"data/w1234.krv\" />, sixty-odd");
  CVemUString appended(u" ");
  for (int32_t i = 0; i < text.length(); ++i) appended.append(text.charAt(i));
  ASSERT_GT(appended.getCapacity(), 2 * appended.length());  // the room the fault kept
  struct Case {
    const char* name;
    std::function<void(CKxlValue&)> set;
    int32_t length;
  } cases[] = {
      {"read as a string", [&](CKxlValue& v) { v.setFromText(text.getTerminatedBuffer(), KXL_TYPE_STRING, 0); },
       text.length()},
      {"read escaped", [&](CKxlValue& v) { v.setFromText(text.getTerminatedBuffer(), KXL_TYPE_STRING, 1); },
       text.length() + 4 * 5 + 2 * 3},
      {"set from an appended text", [&](CKxlValue& v) { v.setString(appended); }, appended.length()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKxlValue value(english.get());
    c.set(value);
    const CVemUString& held = value.getString();
    ASSERT_EQ(held.length(), c.length);
    EXPECT_LE(held.getCapacity(), c.length + 8);
    const UChar* before = static_cast<const icu::UnicodeString&>(held).getBuffer();
    EXPECT_EQ(held.getBuffer(), before);  // terminated in place
    EXPECT_EQ(before[c.length], 0);
  }
}
