// The where-clause translator: every example of the translation rules byte for byte, the
// keyword boundaries, strings that are never translated nor left, and parenthesis balancing.
#include <gtest/gtest.h>

#include <string>

#include "dbfaccess/WhereClauseTranslator.h"

namespace {

std::string translated(const std::string& clause) {
  std::string expression;
  EXPECT_TRUE(dbfaccess::translateWhereClause(clause, expression)) << clause;
  return expression;
}

TEST(WhereClauseTranslator, TranslatesByteForByte) {
  struct Case {
    const char* name;
    const char* clause;
    const char* expression;
  };
  const Case cases[] = {
      {"between", "X BETWEEN 1 AND 5", "X >= 1 .AND.X <= 5"},
      {"in", "X IN (1,2)", "(X=1.OR.X =2)"},
      {"not in after and", "A = 1 AND B NOT IN (3,4)", "A = 1 .AND.( B<>3.AND. B <>4)"},
      {"between in parentheses", "(X BETWEEN 1 AND 5) OR Y = 2", "(X >= 1 .AND. X <= 5) .OR. Y = 2"},
      {"not", "NOT POP > 5", ".NOT. POP > 5"},
      {"true", "FLAG = TRUE", "FLAG = .T."},
      {"false in lower case", "FLAG = false", "FLAG = .F."},
      {"row id", "#ID# < 10", "RECNO() < 10"},
      {"decimal point", "X > 1.5", "X > 1.5"},
      {"field named INDEX", "INDEX = 3", "INDEX = 3"},
      {"field named OR1", "OR1 = 3", "OR1 = 3"},
      {"field named NOT_X", "NOT_X = 3", "NOT_X = 3"},
      {"keyword inside a name", "A = 1 AND BAND = 2", "A = 1 .AND. BAND = 2"},
      {"and before a minus sign", "A = 1 AND-B < 0", "A = 1 .AND.-B < 0"},
      {"alias", "CITIES.NAME = 'Rome'", "CITIES->NAME = \"Rome\""},
      {"upper and like", "Ucase(NAME) LK 'A%'", "UPPER(NAME) LIKE \"A%\""},
      {"like in lower case", "NAME like 'A%'", "NAME LIKE \"A%\""},
      {"functions", "DayOfMonth(D) = 1 AND RTrim(N) = SubString(M,1,2) AND CurDate() > D",
       "DAY(D) = 1 .AND. TRIM(N) = SUBSTR(M,1,2) .AND. DATE() > D"},
      {"keywords inside strings", "NAME = 'A AND B OR NOT C. IN (1,2)'", "NAME = \"A AND B OR NOT C. IN (1,2)\""},
      {"escaped quote", "NAME = 'O'+CHR(39)+'Neil'", "NAME = \"O\"+CHR(39)+\"Neil\""},
      {"in list of strings", "N IN ('a,b','c')", "(N=\"a,b\".OR.N =\"c\")"},
      {"in after or", "A = 1 OR B IN (1,2,3)", "A = 1 .OR.( B=1.OR. B =2.OR. B =3)"},
      {"in list with a call", "N IN (SUBSTR(M,1,2),'x')", "(N=SUBSTR(M,1,2).OR.N =\"x\")"},
      {"in without a list", "X IN 5", "X "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(translated(c.clause), c.expression);
  }
}

// Request text never leaves its string: a double quote inside a string is concatenated as a
// character, so the rest of the string stays string, whether the string ends or not.
TEST(WhereClauseTranslator, StringContentNeverBecomesExpression) {
  struct Case {
    const char* name;
    const char* clause;
    const char* expression;
  };
  const Case cases[] = {
      {"closed", "NAME = 'x\") .OR. (\"1\"=\"1'",
       "NAME = \"x\"+CHR(34)+\") .OR. (\"+CHR(34)+\"1\"+CHR(34)+\"=\"+CHR(34)+\"1\""},
      {"unterminated", "NAME = 'x\" .OR. \"1\"=\"1",
       "NAME = \"x\"+CHR(34)+\" .OR. \"+CHR(34)+\"1\"+CHR(34)+\"=\"+CHR(34)+\"1"},
      {"quote alone", "NAME = '\"'", "NAME = \"\"+CHR(34)+\"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(translated(c.clause), c.expression);
  }
}

TEST(WhereClauseTranslator, LongInListsGrowTheOutput) {
  std::string clause = "SOME_LONG_FIELD_NAME IN (";
  std::string expected = "(SOME_LONG_FIELD_NAME=";
  for (int i = 0; i < 500; ++i) {
    clause += (i ? "," : "") + std::to_string(i % 10);
    expected += (i ? ".OR.SOME_LONG_FIELD_NAME =" : "") + std::to_string(i % 10);
  }
  clause += ")";
  expected += ")";
  const std::string expression = translated(clause);
  EXPECT_GT(expression.size(), 10 * clause.size());
  EXPECT_EQ(expression, expected);
}

// Each IN list nested in another repeats a clause that holds the outer list's expansion: the
// output would grow exponentially with the nesting. It is refused once it passes the limit.
TEST(WhereClauseTranslator, RefusesTranslationsPastTheLimit) {
  std::string clause = "X";
  for (int level = 0; level < 12; ++level) clause += " IN (" + std::string(40, ',') + "Y";
  std::string expression = "left over";
  EXPECT_FALSE(dbfaccess::translateWhereClause(clause, expression));
  EXPECT_TRUE(expression.empty());
  // A long but linear translation stays whole.
  std::string list = "NAME IN (";
  for (int i = 0; i < 20000; ++i) list += (i ? ",'" : "'") + std::to_string(i) + "'";
  EXPECT_TRUE(dbfaccess::translateWhereClause(list + ")", expression));
  EXPECT_GT(expression.size(), 20000u * 10);
}

TEST(BalanceParentheses, BlanksTheUnmatchedOnes) {
  struct Case {
    const char* text;
    const char* balanced;
  };
  const Case cases[] = {
      {"(X <=", " X <="},     {"((X) <=", " (X) <="},       {"X) <=", "X  <="},
      {"(A)) B)", "(A)  B "}, {"\"(\" + (X", "\"(\" +  X"}, {"(a)(b)", "(a)(b)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    dbfaccess::balanceParentheses(text);
    EXPECT_EQ(text, c.balanced);
  }
}

}  // namespace
