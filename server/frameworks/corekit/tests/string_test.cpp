// CVemString and CVemStringArray.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "corekit/CVemString.h"
#include "corekit/CVemUString.h"

TEST(String, EqualityIgnoresCaseUnlessAsked) {
  CVemString a("Abc"), b("aBC");
  EXPECT_EQ(a.equals(b, 0), 1);
  EXPECT_EQ(a.equals(b, 1), 0);
  EXPECT_TRUE(a == "ABC");
  EXPECT_TRUE(a != "abd");
  CVemString freed;
  freed.free();
  EXPECT_EQ(freed.equals(CVemString(""), 1), 1);
  EXPECT_EQ(freed.equals(CVemString("x"), 1), 0);
  EXPECT_STREQ(static_cast<const char*>(freed), "");
}

TEST(String, TrimsAndCuts) {
  struct Case {
    const char* text;
    const char* trimmed;
  } cases[] = {{"xxabxx", "ab"}, {"xxx", ""}, {"ab", "ab"}, {"", ""}};
  for (const Case& c : cases) {
    CVemString s(c.text);
    s.trim('x');
    EXPECT_STREQ(s, c.trimmed) << c.text;
  }
  CVemString s("key=value");
  s.trimAt('=');
  EXPECT_STREQ(s, "key");
  s.trimAt(10);
  EXPECT_STREQ(s, "key");
  s.trimAt(1);
  EXPECT_STREQ(s, "k");
}

TEST(String, StripsQuotesOnlyAroundText) {
  struct Case {
    const char* text;
    const char* after;
  } cases[] = {{"\"abc\"", "abc"}, {"\"", "\""}, {"\"\"", ""}, {"\"abc", "\"abc"}};
  for (const Case& c : cases) {
    CVemString s(c.text);
    s.stripQuotes();
    EXPECT_STREQ(s, c.after) << c.text;
  }
}

TEST(String, PathOperations) {
  struct Case {
    const char* before;
    const char* after;
    int result;
  } cases[] = {{"dir/sub/file", "dir/sub", 0}, {"C:\\file", "C:\\", 1}, {"file", "file", 0}, {"\\file", "\\file", 0}};
  for (const Case& c : cases) {
    CVemString s(c.before);
    EXPECT_EQ(s.subtractFile(), c.result) << c.before;
    EXPECT_STREQ(s, c.after) << c.before;
  }
  struct Join {
    const char* dir;
    const char* expected;
  } joins[] = {{"a", "a/b"}, {"dir", "dir/b"}, {"dir\\", "dir\\b"}, {"/", "/b"}, {"", "b"}};
  for (const Join& j : joins) {
    CVemString s(j.dir);
    s.addFile(CVemString("b"));
    EXPECT_STREQ(s, j.expected) << j.dir;
  }
}

TEST(String, ParseReplacesTheArrayAndSkipsEmptyPieces) {
  CVemStringArray out;
  out.add(CVemString("old"));
  CVemString("a,,b,").parse(',', out);
  ASSERT_EQ(out.getCount(), 2);
  EXPECT_STREQ(out[0], "a");
  EXPECT_STREQ(out[1], "b");
  CVemString(" a , b ").parse(',', out);
  EXPECT_STREQ(out[0], " a ");
  CVemString("").parse(',', out);
  EXPECT_EQ(out.getCount(), 0);
  EXPECT_STREQ(out.get(5), "");
}

TEST(String, AppendingGrowsAndKeepsTheText) {
  CVemString s("abc");
  EXPECT_EQ(s.capacity(), 3);
  s += 'd';
  EXPECT_STREQ(s, "abcd");
  EXPECT_EQ(s.capacity(), 7);
  s += '\0';
  EXPECT_EQ(s.length(), 4u);
  s += "efgh";
  EXPECT_STREQ(s, "abcdefgh");
  s += s;
  EXPECT_STREQ(s, "abcdefghabcdefgh");
  s += static_cast<const char*>(s) + 8;
  EXPECT_STREQ(s, "abcdefghabcdefghabcdefgh");
  std::string longText(1000, 'z');
  CVemString grown;
  for (char c : longText) grown += c;
  EXPECT_EQ(std::string(grown), longText);
  EXPECT_EQ(s.at(0), 'a');
  EXPECT_EQ(s.at(-1), 0);
  EXPECT_EQ(s.at(static_cast<int>(s.length())), 0);
  EXPECT_EQ(s.at(1000), 0);
}

// Request text must reach its reader whole: the counted constructor stops at a NUL, the
// byte copy keeps every byte, and copies of it keep them too.
TEST(String, FromBytesKeepsNulBytesThatTheConstructorsStopAt) {
  const char bytes[] = {'a', '\0', 'b', '\0'};
  EXPECT_EQ(CVemString(bytes, 4).length(), 1u);
  const CVemString whole = CVemString::fromBytes(bytes, 4);
  ASSERT_EQ(whole.length(), 4u);
  EXPECT_EQ(std::string(static_cast<const char*>(whole), 4), std::string(bytes, 4));
  EXPECT_EQ(static_cast<const char*>(whole)[4], '\0');
  CVemString copy(whole);
  CVemString assigned;
  assigned = whole;
  for (const CVemString* s : {&copy, &assigned}) {
    ASSERT_EQ(s->length(), 4u);
    EXPECT_EQ(std::string(static_cast<const char*>(*s), 4), std::string(bytes, 4));
  }
  struct Case {
    const char* name;
    const char* bytes;
    int count;
  };
  const Case empty[] = {{"null bytes", nullptr, 3}, {"no bytes", bytes, 0}, {"negative count", bytes, -1}};
  for (const Case& c : empty) {
    SCOPED_TRACE(c.name);
    const CVemString none = CVemString::fromBytes(c.bytes, c.count);
    EXPECT_EQ(none.length(), 0u);
    EXPECT_STREQ(none, "");
  }
}

TEST(String, ConvertsFromAndToUnicode) {
  CVemUString unicode(u"Zürich");
  CVemString bytes(unicode);
  EXPECT_STREQ(bytes, "Z\xC3\xBCrich");
  CVemString joined = CVemString("in ") + unicode;
  EXPECT_STREQ(joined, "in Z\xC3\xBCrich");
  CVemUString back = CVemUString("to ") + bytes;
  EXPECT_EQ(back, icu::UnicodeString(u"to Zürich"));
  std::ostringstream stream;
  stream << bytes;
  EXPECT_EQ(stream.str(), "Z\xC3\xBCrich");
}

TEST(String, ArrayGrowsFindsAndCopies) {
  CVemStringArray array(2);
  for (int i = 0; i < 40; ++i) array.add(CVemString(std::to_string(i).c_str()));
  EXPECT_EQ(array.getCount(), 40);
  array.setString(CVemString("Roads"), 39);
  array.setString(CVemString("ignored"), 40);
  EXPECT_EQ(array.find(CVemString("ROADS")), 39);
  EXPECT_EQ(array.find(CVemString("none")), -1);
  CVemStringArray copy(array);
  EXPECT_STREQ(copy[39], "Roads");
  CVemString items[2] = {CVemString("x"), CVemString("y")};
  copy.set(items, 2);
  EXPECT_EQ(copy.getCount(), 2);
  EXPECT_STREQ(copy[1], "y");
}
