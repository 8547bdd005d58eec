// CVemUString and CVemUStringArray: splitting, paths, escaping, buffers and numbers.
#include <gtest/gtest.h>

#include "corekit/CFormatter.h"
#include "corekit/CVemUString.h"
#include "corekit/CVemUStringArray.h"
#include "vemtest/RecordingSink.h"
#include "vemtest/Utf8.h"

using vemtest::utf8;
using vemtest::WithRecordingSink;

namespace {
std::vector<std::string> pieces(const CVemUStringArray& array) {
  std::vector<std::string> out;
  for (int i = 0; i < array.getCount(); ++i) out.push_back(utf8(array[i]));
  return out;
}
}  // namespace

TEST(UString, SplitsAtOneSeparator) {
  struct Case {
    const char* text;
    std::vector<std::string> expected;
  } cases[] = {
      {",a,,b,", {"a", "b"}}, {"a, ,b", {"a", "", "b"}}, {"", {}}, {"  name  ", {"name"}}, {"a", {"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CVemUStringArray out;
    CVemUString(c.text).parse(u',', out);
    EXPECT_EQ(pieces(out), c.expected);
  }
}

TEST(UString, SplitsAtAnyOfSeveralSeparatorsAndAppends) {
  CVemUStringArray out;
  out.add(CVemUString("first"));
  CVemUString("x; y z").parse(CVemUString(" ;"), out);
  EXPECT_EQ(pieces(out), (std::vector<std::string>{"first", "x", "y", "z"}));
  CVemUStringArray whole;
  CVemUString("a b").parse(CVemUString(""), whole);
  EXPECT_EQ(pieces(whole), (std::vector<std::string>{"a b"}));
}

TEST(UString, PiecesCarryTheFormatter) {
  CFormatter* german = new CFormatter(CVemUString("de"), CVemUString("DE"), CVemUString(""));
  CVemUString list("1,5;2,25");
  list.setFormatter(german);
  CVemUStringArray out;
  list.parse(u';', out);
  ASSERT_EQ(out.getCount(), 2);
  EXPECT_EQ(out[0].getFormatter(), german);
  EXPECT_DOUBLE_EQ(out[1].toDouble(), 2.25);
  german->release();
}

TEST(UString, PathOperationsReadBothSeparatorsAndWriteSlash) {
  struct Case {
    const char* before;
    const char* after;
    int result;
  } subtractFile[] = {
      {"C:\\dir\\file", "C:\\dir", 0},     {"C:\\file", "C:\\", 1}, {"file", "", 0}, {"\\file", "\\file", 0},
      {"/srv/maps/x.shp", "/srv/maps", 0}, {"a/b\\c", "a/b", 0},
  };
  for (const Case& c : subtractFile) {
    SCOPED_TRACE(c.before);
    CVemUString s(c.before);
    EXPECT_EQ(s.subtractFile(), c.result);
    EXPECT_EQ(utf8(s), c.after);
  }
  Case subtractPath[] = {{"a\\b\\c", "c", 1}, {"abc", "abc", 1}, {"/x", "/x", 0}, {"a/b\\c", "c", 1}};
  for (const Case& c : subtractPath) {
    SCOPED_TRACE(c.before);
    CVemUString s(c.before);
    EXPECT_EQ(s.subtractPath(), c.result);
    EXPECT_EQ(utf8(s), c.after);
  }
  struct Join {
    const char* dir;
    const char* expected;
  } joins[] = {{"dir/", "dir/x"}, {"dir\\", "dir\\x"}, {"dir", "dir/x"}, {"", "/x"}};
  for (const Join& j : joins) {
    SCOPED_TRACE(j.dir);
    CVemUString s(j.dir);
    s.addFile(CVemUString("x"));
    EXPECT_EQ(utf8(s), j.expected);
  }
  CVemUString windows("C:\\data\\roads.shp");
  windows.correctPath();
  EXPECT_EQ(utf8(windows), "C:/data/roads.shp");
}

TEST(UString, EscapeAndUnescapeRoundTrip) {
  const char* texts[] = {
      "a < b & c > d",      "it's \"quoted\"", "already &amp; escaped", "", "&lt;", "A=1\r\n\tAND B=2 -- line\nC=3",
      "&#10; kept as text", "&&amp;lt;"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    CVemUString s(text);
    s.Escape();
    EXPECT_EQ(s.indexOf(u'<'), -1);
    s.unEscape();
    EXPECT_EQ(utf8(s), text);
  }
  CVemUString all("&'\"<>");
  all.Escape();
  EXPECT_EQ(utf8(all), "&amp;&apos;&quot;&lt;&gt;");
  // Line breaks and tabs become character references, so an XML reader keeps them in
  // attribute values instead of turning them into blanks.
  CVemUString breaks("a\r\n\tb");
  breaks.Escape();
  EXPECT_EQ(utf8(breaks), "a&#13;&#10;&#9;b");
}

TEST(UString, ALongTextFullOfMarkupEscapesAndComesBack) {
  std::string text;
  for (int i = 0; i < 200000; ++i) text += "<&\n\"'";
  CVemUString s(text.c_str());
  s.Escape();
  EXPECT_EQ(s.length(), 200000 * (4 + 5 + 5 + 6 + 6));
  s.unEscape();
  EXPECT_EQ(utf8(s), text);
}

TEST(UString, StripRemovesTrailingWhiteSpaceButNeverTheFirstCharacter) {
  struct Case {
    const char* before;
    const char* after;
  } cases[] = {{"ab  ", "ab"}, {"   ", " "}, {" ", " "}, {" a\t\n", " a"}, {"", ""}};
  for (const Case& c : cases) {
    CVemUString s(c.before);
    s.strip();
    EXPECT_EQ(utf8(s), c.after) << '"' << c.before << '"';
  }
}

TEST(UString, CaseInsensitiveComparison) {
  EXPECT_EQ(CVemUString("Layer").isEqualTo(CVemUString("LAYER")), 1);
  EXPECT_EQ(CVemUString("Layer").isEqualTo(CVemUString("Layers")), 0);
  EXPECT_EQ(CVemUString(u"STRASSE").isEqualTo(CVemUString(u"strasse")), 1);
  EXPECT_EQ(CVemUString("xxLAYERyy").isEqualTo(2, 5, CVemUString("layer")), 1);
  CVemUStringArray array;
  array.add(CVemUString("Roads"));
  array.add(CVemUString("Rivers"));
  EXPECT_EQ(array.find(CVemUString("RIVERS")), 1);
  EXPECT_EQ(array.find(CVemUString("lakes")), -1);
}

TEST(UString, ArrayAddTrimsRemoveKeepsOrderAndOutOfRangeIsHarmless) {
  CVemUStringArray array;
  array.add(CVemUString("  name \t"));
  EXPECT_EQ(utf8(array[0]), "name");
  for (int i = 0; i < 20; ++i) array.add(CVemUString(std::to_string(i).c_str()));
  EXPECT_EQ(array.getCount(), 21);
  EXPECT_EQ(array.getCapacity(), 32);
  EXPECT_EQ(array.remove(1), 1);
  EXPECT_EQ(utf8(array[1]), "1");
  EXPECT_EQ(array.remove(99), 0);
  EXPECT_EQ(utf8(array.get(-1)), "");
  CVemUString x("X");
  EXPECT_EQ(array.set(x, 50), 0);

  CVemUStringArray repeated;
  for (const char* s : {"a", "b", "A", "c", "a"}) repeated.add(CVemUString(s));
  CVemUString a("a");
  EXPECT_EQ(repeated.remove(a, 1), 0);
  EXPECT_EQ(pieces(repeated), (std::vector<std::string>{"b", "c"}));
  CVemUString b("B");
  EXPECT_EQ(repeated.remove(b, 0), 1);

  CVemUStringArray merged;
  merged.add(CVemUString("c"));
  merged.add(&repeated, 1);
  merged.add(&merged, 0);
  EXPECT_EQ(pieces(merged), (std::vector<std::string>{"c", "c"}));
}

TEST(UString, NonAsciiTextRoundTripsThroughUtf8AndASingleByteCodePage) {
  const icu::UnicodeString original(u"Zürich Straße Ærø");
  CVemUString s(original);
  const char* bytes = s.getUTF8EncodedBuffer();
  EXPECT_STREQ(bytes,
               "Z\xC3\xBCrich Stra\xC3\x9F"
               "e \xC3\x86r\xC3\xB8");
  CVemUString back;
  back.setUTF8String(bytes);
  s.releaseCharBuffer();
  EXPECT_EQ(back, original);

  const char* latin1 = s.getCharBuffer("ISO-8859-1");
  EXPECT_STREQ(latin1,
               "Z\xFCrich Stra\xDF"
               "e \xC6r\xF8");
  CVemUString fromLatin1(latin1, "ISO-8859-1");
  s.releaseCharBuffer();
  EXPECT_EQ(fromLatin1, original);

  CVemUString tail(u"Zürich");
  EXPECT_STREQ(tail.getCharBuffer("UTF-8", 1), "\xC3\xBCrich");
  tail.releaseCharBuffer();
}

TEST(UString, WideCodePageBuffersHoldTheWholeText) {
  // GB18030 needs four bytes for some single UTF-16 units.
  CVemUString s(u"\u00e9\u00e9\u00e9\u00e9");
  const char* bytes = s.getCharBuffer("GB18030");
  CVemUString back(bytes, "GB18030");
  s.releaseCharBuffer();
  EXPECT_EQ(back, s);
}

TEST(UString, EmptyStringHandsOutItsOwnTerminator) {
  CVemUString empty;
  const char* a = empty.getCharBuffer();
  const char* b = empty.getUTF8EncodedBuffer();
  EXPECT_STREQ(a, "");
  EXPECT_EQ(a, b);
  EXPECT_EQ(empty.getBuffer()[0], 0);
}

TEST(UString, SecondBufferWithoutReleaseIsReportedOnce) {
  WithRecordingSink installed;
  CVemUString s("text");
  const char* first = s.getCharBuffer();
  ASSERT_STREQ(first, "text");
  const char* second = s.getCharBuffer();
  EXPECT_STREQ(second, "text");
  s.releaseCharBuffer();
  ASSERT_EQ(installed.sink->messages.size(), 1u);
  EXPECT_EQ(installed.sink->messages[0].level, VEM_MSG_ERROR);
  EXPECT_EQ(installed.sink->messages[0].text, "CVemUString::getCharBuffer() - previous buffer was not released");
  s.getUTF8EncodedBuffer();
  s.getUTF8EncodedBuffer();
  s.releaseCharBuffer();
  ASSERT_EQ(installed.sink->messages.size(), 2u);
  EXPECT_EQ(installed.sink->messages[1].text,
            "CVemUString::getCharUTF8EncodedBuffer() - previous buffer was not released");
}

TEST(UString, InvalidUtf8EmptiesTheString) {
  CVemUString s("keep");
  s.setUTF8String("ab\xC3\x28", -1);
  EXPECT_TRUE(s.isEmpty());
  s.setUTF8String("abc\0def", 7);
  EXPECT_EQ(utf8(s), "abc");
  s.setUTF8String(nullptr);
  EXPECT_TRUE(s.isEmpty());
}

TEST(UString, NumbersWithoutAFormatterReadLikeTheRunTime) {
  struct Case {
    const char* text;
    int asInt;
    double asDouble;
  } cases[] = {{"12abc", 12, 12}, {"", 0, 0}, {"  -7.5", -7, -7.5}, {"x", 0, 0}, {"1e3", 1, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CVemUString s(c.text);
    EXPECT_EQ(s.toInt(), c.asInt);
    EXPECT_DOUBLE_EQ(s.toDouble(), c.asDouble);
  }
  EXPECT_EQ(CVemUString("9000000000").toLongLong(), 9000000000LL);
}

TEST(UString, CopiesShareTheFormatterNotTheBuffer) {
  CFormatter* formatter = new CFormatter;
  {
    CVemUString a("1");
    a.setFormatter(formatter);
    EXPECT_EQ(formatter->refCount(), 2);
    a.getCharBuffer();
    CVemUString b(a);
    EXPECT_EQ(formatter->refCount(), 3);
    CVemUString c = a + CVemUString("2");
    EXPECT_EQ(c.getFormatter(), formatter);
    EXPECT_EQ(c.toInt(), 12);
    a = a;
    EXPECT_EQ(formatter->refCount(), 4);
    a.releaseCharBuffer();
  }
  EXPECT_EQ(formatter->refCount(), 1);
  formatter->release();
}

TEST(UString, ReadOnlyAliasCopiesOnWrite) {
  UChar buffer[] = u"alias";
  CVemUString s(1, buffer, -1);
  EXPECT_EQ(utf8(s), "alias");
  s.append(u'!');
  EXPECT_EQ(utf8(s), "alias!");
  EXPECT_EQ(std::u16string(buffer), u"alias");
}

TEST(UString, SplitsLongListsAtMixedSeparators) {
  // A request coordinate list of 200,000 numbers; only blanks occur, never ';'.
  std::string text;
  for (int i = 0; i < 200000; ++i) text += std::to_string(i) + (i % 3 ? "  " : " ");
  CVemUStringArray out;
  CVemUString(text.c_str()).parse(CVemUString(" ;"), out);
  ASSERT_EQ(out.getCount(), 200000);
  EXPECT_EQ(utf8(out[0]), "0");
  EXPECT_EQ(utf8(out[199999]), "199999");
  EXPECT_GE(out.getCapacity(), 200000);
}
