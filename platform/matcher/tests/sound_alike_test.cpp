// The sound-alike rule and the definition text, case by case.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "Definition.h"
#include "IndexQuery.h"
#include "matcher/Matcher.h"

TEST(SoundAlike, CodesFollowTheStatedRule) {
  struct Case {
    const char* text;
    const char* code;
  } cases[] = {
      {"Smith", "S530"},
      {"Smyth", "S530"},
      {"Robert", "R163"},
      {"Rupert", "R163"},
      {"Ashcraft", "A261"},  // H does not separate S and C
      {"Tymczak", "T522"},   // the vowel A separates the two 2s
      {"Pfister", "P236"},   // F repeats the first letter's digit
      {"lee", "L000"},
      {"Main St", "M500 S300"},
      {"12 Oak", "12 O200"},
      {"  --  ", ""},
      {"", ""},
      {"a b c d e f g h i j k l", "A000 B000 C000 D000 E000 F000 G000 H000 I000 J000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.code, matcher::soundAlikeCode(c.text));
  }
  EXPECT_EQ("M500", matcher::soundAlikeCode("Main St", 1));
}

TEST(Definition, AcceptsOnlyTheStatedForm) {
  struct Case {
    const char* name;
    const char* text;
    bool accepted;
  } cases[] = {
      {"one index", "FILE streets.gci\nINDEX 1 STNAME\nEND", true},
      {"closing line break", "FILE /x/streets.gci\nINDEX 1 STNAME\nINDEX 256 ZONE\nEND\n", true},
      {"path with blanks", "FILE /my data/s.gci\nINDEX 1 A\nEND", true},
      {"no index", "FILE s.gci\nEND", false},
      {"no END", "FILE s.gci\nINDEX 1 A\n", false},
      {"sequence 0", "FILE s.gci\nINDEX 0 A\nEND", false},
      {"sequence 257", "FILE s.gci\nINDEX 257 A\nEND", false},
      {"sequence not a number", "FILE s.gci\nINDEX x A\nEND", false},
      {"name twice", "FILE s.gci\nINDEX 1 A\nINDEX 2 A\nEND", false},
      {"empty name", "FILE s.gci\nINDEX 1 \nEND", false},
      {"empty file", "FILE \nINDEX 1 A\nEND", false},
      {"text after END", "FILE s.gci\nINDEX 1 A\nEND\nX", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    matcher::Definition definition;
    EXPECT_EQ(c.accepted, matcher::parseDefinition(c.text, definition));
  }
  matcher::Definition definition;
  ASSERT_TRUE(matcher::parseDefinition("FILE /my data/s.gci\nINDEX 1 A\nINDEX 2 B\nEND", definition));
  EXPECT_EQ("/my data/s.gci", definition.file);
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), definition.names);
}

namespace {

// The textbook full table, to judge the bounded one by.
int plainEditDistance(const std::string& a, const std::string& b) {
  std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = static_cast<int>(i);
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = static_cast<int>(j);
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j)
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
  return d[a.size()][b.size()];
}

}  // namespace

TEST(EditDistance, BoundedAgreesWithThePlainTable) {
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    std::string a, b;
    const size_t lengthA = random() % 9, lengthB = random() % 9;
    for (size_t i = 0; i < lengthA; ++i) a += static_cast<char>('A' + random() % 3);
    for (size_t i = 0; i < lengthB; ++i) b += static_cast<char>('A' + random() % 3);
    const int bound = static_cast<int>(random() % 6);
    const int plain = plainEditDistance(a, b);
    SCOPED_TRACE(a + " / " + b + " bound " + std::to_string(bound));
    EXPECT_EQ(plain <= bound ? plain : bound + 1, matcher::boundedEditDistance(a, b, bound));
  }
}
