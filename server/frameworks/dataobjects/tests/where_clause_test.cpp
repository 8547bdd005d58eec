// Where clauses: the accepted forms and their canonical texts, the refusal of every form that a
// database reads differently (with its reason and position), the bound on nesting, long
// clauses, tree comparison, and the name lists of a query.
#include <gtest/gtest.h>

#include <string>

#include "dataobjects/QueryNameLists.h"
#include "dataobjects/WhereClause.h"
#include "vemtest/Utf8.h"

using dataobjects::WhereClause;
using dataobjects::WhereFault;
using dataobjects::WhereRefusal;
using vemtest::utf8;

namespace {

CVemUString text(const std::string& utf8Text) { return CVemUString(icu::UnicodeString::fromUTF8(utf8Text)); }

std::string canonical(const WhereClause& clause) {
  CVemUString out;
  clause.write(out);
  return utf8(out);
}

std::string repeated(const std::string& piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

// Reads `clause`, expects its canonical text, and expects that text to read to the same tree
// and write to itself.
void expectCanonical(const std::string& clause, const std::string& expected) {
  WhereClause first;
  ASSERT_TRUE(first.read(text(clause))) << utf8(first.refusal().describe());
  const std::string written = canonical(first);
  EXPECT_EQ(written, expected);
  WhereClause second;
  ASSERT_TRUE(second.read(text(written))) << utf8(second.refusal().describe());
  EXPECT_TRUE(second.sameTree(first));
  EXPECT_EQ(canonical(second), written);
}

}  // namespace

TEST(WhereClauseTest, OrdinaryClausesHaveOneCanonicalText) {
  struct Case {
    const char* name;
    const char* clause;
    const char* canonical;
  } cases[] = {
      {"equality", "X=1", "X = 1"},
      {"both forms of unequal", "A<>1 AND B!=2", "A <> 1 AND B <> 2"},
      {"all comparisons", "A<1 OR A<=2 OR A>3 OR A>=4", "A < 1 OR A <= 2 OR A > 3 OR A >= 4"},
      {"like with escape", "NAME like 'a!%%' escape '!'", "NAME LIKE 'a!%%' ESCAPE '!'"},
      {"not like", "NAME not like 'x_'", "NAME NOT LIKE 'x_'"},
      {"in", "CODE in (1,2 , 3)", "CODE IN (1, 2, 3)"},
      {"not in strings", "T NOT IN ('a','b')", "T NOT IN ('a', 'b')"},
      {"between takes its own AND", "POP between 10 and 20 and X=1", "POP BETWEEN 10 AND 20 AND X = 1"},
      {"not between", "POP NOT BETWEEN -1 AND 1", "POP NOT BETWEEN -1 AND 1"},
      {"is null and is not null", "A is null or B is NOT null", "A IS NULL OR B IS NOT NULL"},
      {"date escapes", "D > {d '2003-01-31'} AND T < {TS '2003-02-01 10:00:00'}",
       "D > {d '2003-01-31'} AND T < {ts '2003-02-01 10:00:00'}"},
      {"function escape", "{fn ucase(NAME)} = 'A(' AND {fn LEFT(NAME, 1)} = 'B'",
       "{fn UCASE(NAME)} = 'A(' AND {fn LEFT(NAME, 1)} = 'B'"},
      {"upper and lower", "upper(NAME) = Lower('X')", "UPPER(NAME) = LOWER('X')"},
      {"calls with several arguments", "SUBSTRING(NAME,1,3)='abc' AND COALESCE(A,B,NULL,0)>0",
       "SUBSTRING(NAME, 1, 3) = 'abc' AND COALESCE(A, B, NULL, 0) > 0"},
      {"quoted names", "\"odd)name\" = 1 AND \"a\"\"b\" = 2", "\"odd)name\" = 1 AND \"a\"\"b\" = 2"},
      {"qualified names", "t.c = s . t . \"C d\"", "t.c = s.t.\"C d\""},
      {"arithmetic", "(A+B)*2 > C/4-1", "(A + B) * 2 > C / 4 - 1"},
      {"grouping on the right is kept", "A - (B - C) = 0", "A - (B - C) = 0"},
      {"grouping on the left is kept", "(A - B) - C = 0", "(A - B) - C = 0"},
      {"negative numbers", "X > -1 AND Y < - -2 AND Z = A - -1", "X > -1 AND Y < -(-2) AND Z = A - -1"},
      {"minus before a product", "-(A*B) = -A*B", "-(A * B) = -A * B"},
      {"exponent numbers", "X>1e5 AND Y<1.5E-3 AND Z=.5 AND W=2.", "X > 1e5 AND Y < 1.5E-3 AND Z = .5 AND W = 2."},
      {"doubled quote in a string", "NAME = 'O''Brien) OR (1=1'", "NAME = 'O''Brien) OR (1=1'"},
      {"OR inside AND keeps its parentheses", "(A=1 OR B=2) AND C=3", "(A = 1 OR B = 2) AND C = 3"},
      {"needless parentheses go", "((A=1)) AND ((B + 1)) = 2", "A = 1 AND B + 1 = 2"},
      {"a nested chain keeps its parentheses", "A=1 AND (B=2 AND C=3)", "A = 1 AND (B = 2 AND C = 3)"},
      {"not", "not (A=1 and B=2) AND NOT NOT C=3", "NOT (A = 1 AND B = 2) AND NOT NOT C = 3"},
      {"keywords in any case", "a = 1 And b = 2 oR c = 3", "a = 1 AND b = 2 OR c = 3"},
      {"blanks, tabs and line breaks between tokens", "A = 1\n\tAND\r\nB = 'x\ty\nz'", "A = 1 AND B = 'x\ty\nz'"},
      {"letters of other scripts", "STRAẞE = 'Hauptstraße' AND 名前 = '東京'",
       "STRAẞE = 'Hauptstraße' AND 名前 = '東京'"},
      {"typographic quotes inside a string",
       "NAME = 'O\xE2\x80\x99"
       "Brien'",
       "NAME = 'O\xE2\x80\x99"
       "Brien'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectCanonical(c.clause, c.canonical);
  }
}

// Each of these would lift a layer's restriction, read other tables or run other statements
// on some database, or reads differently from one database to the next.
TEST(WhereClauseTest, HostileClausesAreRefusedWithTheirReasonAndPosition) {
  struct Case {
    const char* name;
    const char* clause;
    WhereFault fault;
    int32_t position;
  } cases[] = {
      {"a block comment holding the braces of a date escape", "D > {d '2003-01-01'} /* { */ OR 1=1 /* } */",
       WhereFault::Comment, 21},
      {"a line comment holding a brace", "X = 1 -- {\n} OR 1=1", WhereFault::Comment, 6},
      {"dollar quoting", "NAME = $$x') OR (1=1$$", WhereFault::DollarSign, 7},
      {"tagged dollar quoting", "NAME = $t$ ') OR 1=1 -- $t$", WhereFault::DollarSign, 7},
      {"an escaped string", "NAME = E'\\' OR 1=1 --'", WhereFault::PrefixedString, 7},
      {"a backslash in a plain string", "NAME = 'a\\' OR 1=1 OR NAME = ''", WhereFault::Backslash, 9},
      {"a backslash outside strings", "A = 1 \\ 2", WhereFault::Backslash, 6},
      {"a backslash in a quoted name", "\"a\\\" = 1", WhereFault::Backslash, 2},
      {"a bracketed name with a doubled bracket", "[a]]b] = 1", WhereFault::BracketedName, 0},
      {"a subquery in a list", "X IN (SELECT ID FROM T)", WhereFault::Subquery, 5},
      {"a subquery as a value", "(select 1) = 1", WhereFault::Subquery, 0},
      {"a second statement", "X = 1; DROP TABLE T", WhereFault::StatementSeparator, 5},
      {"a union", "X = 1 UNION SELECT * FROM T", WhereFault::Keyword, 6},
      {"an unknown function", "SLEEP(10) = 1", WhereFault::UnknownFunction, 0},
      {"a qualified function", "s.UPPER(A) = 'X'", WhereFault::UnknownFunction, 0},
      {"a quoted function name", "\"UPPER\"(A) = 'X'", WhereFault::UnknownFunction, 0},
      {"a keyword as a function", "EXISTS(1) AND A = 1", WhereFault::Keyword, 0},
      {"a string left open", "NAME = 'abc", WhereFault::UnclosedString, 7},
      {"a doubled quote at the end leaves the string open", "NAME = 'abc''", WhereFault::UnclosedString, 7},
      {"a quoted name left open", "\"NAME = 1", WhereFault::UnclosedName, 0},
      {"an empty quoted name", "\"\" = 1", WhereFault::EmptyName, 0},
      {"concatenation", "A || B = 'ab'", WhereFault::UnknownCharacter, 2},
      {"a number sign", "X = 1 # note", WhereFault::NumberSign, 6},
      {"a back-quoted name", "`a` = 1", WhereFault::BackQuotedName, 0},
      {"a national string", "NAME = N'x'", WhereFault::PrefixedString, 7},
      {"an alternative-quoted string", "X = q'[ ' ]' OR 1=1", WhereFault::PrefixedString, 4},
      {"a character set introducer", "X = _utf8'a'", WhereFault::PrefixedString, 4},
      {"a unicode-escaped name", "U&\"a\" = 1", WhereFault::PrefixedString, 0},
      {"a fullwidth apostrophe", "NAME = 'a\xEF\xBC\x87 OR 1=1'", WhereFault::LookAlikeCharacter, 9},
      {"a yen sign", "NAME = 'a\xC2\xA5'", WhereFault::LookAlikeCharacter, 9},
      {"a modifier apostrophe in a name", "A\xCA\xBC = 1", WhereFault::LookAlikeCharacter, 1},
      {"a control character in a string", "NAME = 'a\x01'", WhereFault::ControlCharacter, 9},
      {"a vertical tab between tokens", "A = 1\vOR B = 2", WhereFault::ControlCharacter, 5},
      {"a hexadecimal number", "X = 0x1F", WhereFault::MalformedNumber, 4},
      {"an exponent without digits", "X = 1e", WhereFault::MalformedNumber, 4},
      {"a number with two points", "X = 1.2.3", WhereFault::MalformedNumber, 4},
      {"a keyword as a name", "USER = 'me'", WhereFault::Keyword, 0},
      {"a keyword spelt with a long s",
       "X = 1 OR \xC5\xBF"
       "ELECT = 1",
       WhereFault::Keyword, 9},
      {"a pseudo column", "ROWNUM < 10", WhereFault::Keyword, 0},
      {"nothing but blanks", " \t\n", WhereFault::Empty, 0},
      {"a value, not a condition", "A + 1", WhereFault::Syntax, 0},
      {"a condition in arithmetic", "(A = 1) + 1 = 2", WhereFault::Syntax, 0},
      {"a closing parenthesis first", "X=1) OR (1=1", WhereFault::Syntax, 3},
      {"an opening parenthesis left open", "(X=1", WhereFault::Syntax, 4},
      {"a closing parenthesis after a string", "N='a') OR ('1'='1", WhereFault::Syntax, 5},
      {"an unknown escape", "X = {t '10:00:00'}", WhereFault::MalformedEscape, 5},
      {"a date escape without a date", "D > {d 'x}'}", WhereFault::MalformedEscape, 7},
      {"a date escape with a doubled quote", "D > {d '2003-01-01'' OR 1=1 OR ''2003-01-01'}",
       WhereFault::MalformedEscape, 7},
      {"a date escape left open", "X=1 AND D > {d '2003-01-31'", WhereFault::Syntax, 27},
      {"a brace inside a function escape", "{fn UCASE('}')} = 'x'", WhereFault::MalformedEscape, 11},
      {"an escape inside a function escape", "{fn UCASE({fn LCASE(A)})} = 'x'", WhereFault::MalformedEscape, 10},
      {"a brace that is no escape", "X = { ( } ) OR (1=1 { ) }", WhereFault::MalformedEscape, 6},
      {"too many arguments", "UPPER(A, B) = 'AB'", WhereFault::Syntax, 0},
      {"too few arguments", "MOD(A) = 1", WhereFault::Syntax, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WhereClause clause;
    EXPECT_FALSE(clause.read(text(c.clause)));
    EXPECT_EQ(clause.refusal().fault, c.fault) << utf8(clause.refusal().reason);
    EXPECT_EQ(clause.refusal().position, c.position) << utf8(clause.refusal().reason);
    EXPECT_FALSE(clause.refusal().reason.isEmpty());
    EXPECT_EQ(canonical(clause), "");
  }
}

TEST(WhereClauseTest, ARefusalNamesItsPositionAndReason) {
  WhereClause clause;
  ASSERT_FALSE(clause.read(CVemUString("X = 1 -- note")));
  EXPECT_EQ(utf8(clause.refusal().describe()), "at position 7: a comment is not allowed");
  ASSERT_FALSE(clause.read(CVemUString("FOO(A) = 1")));
  EXPECT_EQ(utf8(clause.refusal().describe()), "at position 1: the function FOO is not one of the allowed functions");
  ASSERT_FALSE(clause.read(CVemUString("A = 1 UNION SELECT 1")));
  EXPECT_EQ(utf8(clause.refusal().describe()), "at position 7: the keyword UNION is not allowed here");
  // A clause read after a refusal starts afresh.
  ASSERT_TRUE(clause.read(CVemUString("A = 1")));
  EXPECT_EQ(clause.refusal().fault, WhereFault::None);
  EXPECT_EQ(canonical(clause), "A = 1");
}

// The sanitizer build runs with a small stack: a hostile clause must be refused, not recursed
// into, however deep it nests.
TEST(WhereClauseTest, NestingIsBoundedAndAMillionParenthesesAreRefused) {
  const int limit = WhereClause::kMaxNesting;
  struct Case {
    const char* name;
    std::string clause;
    bool accepted;
  } cases[] = {
      {"parentheses at the limit", repeated("(", limit) + "A = 1" + repeated(")", limit), true},
      {"parentheses beyond the limit", repeated("(", limit + 1) + "A = 1" + repeated(")", limit + 1), false},
      {"NOT at the limit", repeated("NOT ", limit) + "A = 1", true},
      {"NOT beyond the limit", repeated("NOT ", limit + 1) + "A = 1", false},
      {"signs beyond the limit", "A = " + repeated("- ", limit + 1) + "1", false},
      {"calls beyond the limit", repeated("UPPER(", limit + 1) + "A" + repeated(")", limit + 1) + " = 'A'", false},
      {"a million parentheses", repeated("(", 1000000) + "A = 1", false},
      {"a million NOT", repeated("NOT ", 1000000) + "A = 1", false},
      {"a million signs", "A = " + repeated("- ", 1000000) + "1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WhereClause clause;
    EXPECT_EQ(clause.read(text(c.clause)), c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(clause.refusal().fault, WhereFault::TooDeep);
    }
  }
}

// Chains of AND, OR, + and * are read and written without recursion per link.
TEST(WhereClauseTest, LongChainsReadAndWriteBack) {
  const int terms = 200000;
  std::string ors = "A = 0", orsWritten = "A = 0";
  std::string sum = "B = 0", sumWritten = "B = 0";
  for (int i = 1; i < terms; ++i) {
    ors += " or A=" + std::to_string(i);
    orsWritten += " OR A = " + std::to_string(i);
    sum += "+1";
    sumWritten += " + 1";
  }
  expectCanonical(ors, orsWritten);
  expectCanonical(sum, sumWritten);
}

TEST(WhereClauseTest, TreesCompareByOperatorsAndTexts) {
  struct Case {
    const char* name;
    const char* first;
    const char* second;
    bool same;
  } cases[] = {
      {"blanks and needless parentheses do not count", "(A=1) AND (B=2)", "A = 1  AND B = 2", true},
      {"keyword case does not count", "a IS NULL", "a is null", true},
      {"!= and <> are one operator", "A != 1", "A <> 1", true},
      {"another number", "A = 1", "A = 2", false},
      {"the case of a name counts", "a = 1", "A = 1", false},
      {"the grouping of a difference counts", "A - B - C = 0", "A - (B - C) = 0", false},
      {"NOT LIKE and NOT of LIKE differ", "A NOT LIKE 'x'", "NOT A LIKE 'x'", false},
      {"a date and a timestamp differ", "D = {d '2003-1-1'}", "D = {ts '2003-1-1'}", false},
      {"an escape and a call differ", "{fn UCASE(A)} = 'X'", "UCASE(A) = 'X'", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WhereClause first, second;
    ASSERT_TRUE(first.read(text(c.first)));
    ASSERT_TRUE(second.read(text(c.second)));
    EXPECT_EQ(first.sameTree(second), c.same);
    EXPECT_EQ(second.sameTree(first), c.same);
  }
}

TEST(QueryNameListsTest, ListsHoldPlainNamesAndTheirSeparators) {
  using Check = bool (*)(const CVemUString&, WhereRefusal&);
  struct Case {
    const char* name;
    Check check;
    const char* list;
    WhereFault fault;  // None: accepted
    int32_t position;
  } cases[] = {
      {"tables by blanks", dataobjects::checkJoinTables, "A  owner.B", WhereFault::None, 0},
      {"tables by commas", dataobjects::checkJoinTables, "a,b, c", WhereFault::None, 0},
      {"a table with a tab", dataobjects::checkJoinTables, "a\tb", WhereFault::NotAName, 1},
      {"a quoted table", dataobjects::checkJoinTables, "\"a b\"", WhereFault::NotAName, 0},
      {"a table subquery", dataobjects::checkJoinTables, "(SELECT 1)", WhereFault::NotAName, 0},
      {"a keyword table", dataobjects::checkJoinTables, "A, SELECT", WhereFault::Keyword, 3},
      {"no table", dataobjects::checkJoinTables, "  ", WhereFault::Empty, 0},
      {"pairs by semicolons", dataobjects::checkJoinExpression, "A.ID=B.ID;B.K = C.K", WhereFault::None, 0},
      {"pairs by AND", dataobjects::checkJoinExpression, "A.ID=B.ID and B.K=C.K", WhereFault::None, 0},
      {"a pair against a number", dataobjects::checkJoinExpression, "A.ID=1", WhereFault::NotAName, 5},
      {"a pair with OR", dataobjects::checkJoinExpression, "A.ID=B.ID OR 1=1", WhereFault::Keyword, 10},
      {"half a pair", dataobjects::checkJoinExpression, "A.ID", WhereFault::NotAName, 4},
      {"an empty pair", dataobjects::checkJoinExpression, "A.ID=B.ID;", WhereFault::NotAName, 10},
      {"a comment after a pair", dataobjects::checkJoinExpression, "A.ID=B.ID --", WhereFault::Comment, 10},
      {"an order", dataobjects::checkOrderBy, "NAME, t.POP desc,AREA ASC", WhereFault::None, 0},
      {"an order without commas", dataobjects::checkOrderBy, "NAME POP", WhereFault::NotAName, 5},
      {"an order by number", dataobjects::checkOrderBy, "1", WhereFault::NotAName, 0},
      {"an order by expression", dataobjects::checkOrderBy, "NAME, (SELECT 1)", WhereFault::NotAName, 6},
      {"an order with a separator", dataobjects::checkOrderBy, "NAME; DROP TABLE T", WhereFault::StatementSeparator, 4},
      {"fields", dataobjects::checkSubfields, "NAME t.POP #shape# #ID# #ALL#", WhereFault::None, 0},
      {"fields with a comma", dataobjects::checkSubfields, "NAME,POP", WhereFault::NotAName, 4},
      {"fields with an expression", dataobjects::checkSubfields, "NAME (SELECT", WhereFault::NotAName, 5},
      {"an unknown special field", dataobjects::checkSubfields, "#PASSWORD#", WhereFault::NumberSign, 0},
      {"fields with a line break", dataobjects::checkSubfields, "NAME\nPOP", WhereFault::NotAName, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WhereRefusal refusal;
    const bool accepted = c.check(text(c.list), refusal);
    EXPECT_EQ(accepted, c.fault == WhereFault::None);
    EXPECT_EQ(refusal.fault, c.fault) << utf8(refusal.reason);
    if (!accepted) {
      EXPECT_EQ(refusal.position, c.position) << utf8(refusal.reason);
    }
  }
}
