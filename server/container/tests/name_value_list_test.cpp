// The name-value list behind the component parameters and the request properties: order,
// repeated names, and lookup by the exact name.
#include <gtest/gtest.h>

#include <string>

#include "requestbroker/NameValueList.h"
#include "vemtest/Utf8.h"

using requestbroker::NameValueList;
using vemtest::utf8;

namespace {

CVemUString fromUtf8(const char* text) {
  CVemUString out;
  out.setUTF8String(text);
  return out;
}

}  // namespace

TEST(NameValueList, FindsTheFirstPairOfExactlyTheName) {
  NameValueList list;
  list.add(fromUtf8("Straße"), fromUtf8("first"));
  list.add(fromUtf8("Écran"), fromUtf8("screen"));
  list.add(fromUtf8("Straße"), fromUtf8("second"));
  struct Case {
    const char* name;
    const char* asked;
    const char* found;  // null: not found
  };
  const Case cases[] = {
      {"the exact name gives the first of its pairs", "Straße", "first"},
      {"a name with another accented capital", "Écran", "screen"},
      {"lower case of an accented capital is another name", "écran", nullptr},
      {"the full case folding of ß is another name", "STRASSE", nullptr},
      {"upper case is another name", "STRAßE", nullptr},
      {"a prefix is another name", "Stra", nullptr},
      {"a name with a trailing blank is another name", "Écran ", nullptr},
      {"the empty name is not there", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVemUString value("unchanged");
    EXPECT_EQ(list.find(fromUtf8(c.asked), value), c.found != nullptr);
    EXPECT_EQ(utf8(value), c.found ? c.found : "unchanged");
  }
}

TEST(NameValueList, KeepsTheOrderAndEmptiesOnClear) {
  NameValueList list;
  list.add(fromUtf8("b"), fromUtf8("2"));
  list.add(fromUtf8("a"), fromUtf8("1"));
  ASSERT_EQ(list.count(), 2);
  CVemUString name("n"), value("v");
  for (const int outside : {-1, 2}) {
    EXPECT_FALSE(list.at(outside, name, value)) << outside;
    EXPECT_EQ(utf8(name) + "=" + utf8(value), "n=v") << "outputs untouched";
  }
  ASSERT_TRUE(list.at(0, name, value));
  EXPECT_EQ(utf8(name) + "=" + utf8(value), "b=2");
  ASSERT_TRUE(list.at(1, name, value));
  EXPECT_EQ(utf8(name) + "=" + utf8(value), "a=1");
  list.clear();
  EXPECT_EQ(list.count(), 0);
  EXPECT_FALSE(list.at(0, name, value));
  EXPECT_FALSE(list.find(fromUtf8("a"), value));
}
