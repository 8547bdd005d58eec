// Expressions: what each operator and function selects from a small table, what does not
// parse, and that character comparisons, LIKE and UPPER go through the installed text hooks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "XbFixture.h"

namespace {

using xbtest::EngineFixture;

class XbExpression : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    table = open("towns", {{"NAME", 'C', 10}, {"POP", 'N', 8}, {"RATE", 'N', 6, 2}, {"BORN", 'D', 8}, {"OK", 'L', 1}},
                 {
                     "Rome       2873000  1.5017530421T",
                     "Oslo        700000 -0.2510480101F",
                     "rome             0  0.00        ?",
                     "Lima        900000 12.0015350118Y",
                 });
  }
  XbTable table = nullptr;
};

TEST_F(XbExpression, SelectsTheRecordsWhereItHolds) {
  struct Case {
    const char* expression;
    std::vector<long> records;
  };
  const Case cases[] = {
      {"POP > 1000000", {1}},
      {"POP >= 700000 .AND.POP <= 900000", {2, 4}},
      {"(POP=700000.OR.POP =900000)", {2, 4}},
      {"NAME = \"Rome\"", {1}},
      {"NAME <> \"Rome\"", {2, 3, 4}},
      {"NAME # \"Rome\"", {2, 3, 4}},
      {"NAME < \"Oslo\"", {4}},
      {"towns->NAME = \"Lima\"", {4}},
      {"TOWNS -> POP = 0", {3}},
      {"OK", {1, 4}},
      {".NOT. OK", {2, 3}},
      {"OK = .T.", {1, 4}},
      {"OK <> .F.", {1, 4}},
      {"TRIM(NAME) + \"x\" = \"Romex\"", {1}},
      {"NAME + \"x\" = \"Rome      x\"", {1}},
      {"UPPER(NAME) = \"ROME\"", {1, 3}},
      {"SUBSTR(NAME, 2, 2) = \"sl\"", {2}},
      {"SUBSTR(NAME, 3) = \"ma\"", {4}},
      {"CHR(82) + \"ome\" = TRIM(NAME)", {1}},
      {"NAME = \"O\"+CHR(115)+\"lo\"", {2}},
      {"RECNO() < 3", {1, 2}},
      {"DAY(BORN) = 21", {1}},
      {"BORN < CTOD(\"15360101\")", {2, 3, 4}},
      {"BORN > CTOD(\"15360101\")", {1}},
      {"NAME LIKE \"R%\"", {1}},
      {"NAME LIKE \"?slo\"", {2}},
      {"NAME LIKE \"%m%\"", {1, 3, 4}},
      {"RATE < 0", {2}},
      {"-RATE > 0", {2}},
      {"RATE * 2 = 3", {1}},
      {"POP / 2 > 1000000", {1}},
      {"POP - 700000 = 200000", {4}},
      {"DATE() > BORN", {1, 2, 3, 4}},  // a blank date is the earliest
      {"DATE() - BORN > 100 .AND. DAY(BORN) > 0", {1, 2, 4}},
      {"TIME() <> \"\"", {1, 2, 3, 4}},
      {"\"Rome\" = 'Rome'", {1, 2, 3, 4}},
      {".T. .OR. .F.", {1, 2, 3, 4}},
      {"(NAME = \"Rome\" .OR. NAME = \"Lima\") .AND. .NOT. POP < 1000000", {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    long code = 0;
    EXPECT_EQ(select(table, c.expression, &code), c.records);
    EXPECT_EQ(code, XB_SUCCESS) << XbEngineErrorText(engine);
  }
}

TEST_F(XbExpression, RefusesWhatIsNoExpression) {
  struct Case {
    const char* expression;
    long code;
  };
  const std::string deep(1000, '(');
  const Case cases[] = {
      {"NAME =", XB_ERR_EXPR},
      {"NAME = 1", XB_ERR_EXPR},
      {"POP .AND. OK", XB_ERR_EXPR},
      {"XYZ = 1", XB_ERR_FIELD},
      {"OTHER->NAME = \"a\"", XB_ERR_FIELD},
      {"FOO(1) = 1", XB_ERR_EXPR},
      {"NAME = \"abc", XB_ERR_EXPR},
      {"NAME LIKE 1", XB_ERR_EXPR},
      {"SUBSTR(NAME) = \"a\"", XB_ERR_EXPR},
      {"OK < .T.", XB_ERR_EXPR},
      {"POP = 1 )", XB_ERR_EXPR},
      {"", XB_ERR_EXPR},
      {deep.c_str(), XB_ERR_EXPR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    XbExpr expr = nullptr;
    EXPECT_EQ(XbExprParse(table, c.expression, &expr), c.code);
    EXPECT_EQ(expr, nullptr);
    EXPECT_STRNE(XbEngineErrorText(engine), "");
  }
  XbExpr number = nullptr;
  ASSERT_EQ(XbExprParse(table, "POP + 1", &number), XB_SUCCESS);
  EXPECT_EQ(XbExprTrue(number), XB_ERR_EXPR);
}

// Long chains of .OR., .AND. and string + (what IN lists and quotes in strings translate to)
// evaluate and free without deep recursion; a long numeric chain is refused, not overflowed.
TEST_F(XbExpression, LongChainsStayShallow) {
  std::string anyOf = "POP = 1";
  std::string allOf = "POP > -1";
  std::string text = "\"\"";
  for (int i = 0; i < 50000; ++i) {
    anyOf += ".OR.POP = " + std::to_string(700000 + i * 10);
    allOf += " .AND. RATE < 100";
    text += "+CHR(34)";
  }
  EXPECT_EQ(select(table, anyOf), (std::vector<long>{2, 4}));
  EXPECT_EQ(select(table, allOf), (std::vector<long>{1, 2, 3, 4}));
  long code = 0;
  EXPECT_EQ(select(table, "SUBSTR(" + text + ", 49999) = CHR(34) + CHR(34)", &code), (std::vector<long>{1, 2, 3, 4}));
  EXPECT_EQ(code, XB_SUCCESS) << XbEngineErrorText(engine);
  std::string sum = "POP";
  for (int i = 0; i < 1000; ++i) sum += " + 1";
  EXPECT_EQ(select(table, sum + " > 0", &code), std::vector<long>{});
  EXPECT_EQ(code, XB_ERR_EXPR);
}

TEST_F(XbExpression, DatePictureReadsCtodTexts) {
  EXPECT_EQ(XbEngineSetDateFormat(engine, "MM/DD/YY"), XB_SUCCESS);
  EXPECT_EQ(select(table, "BORN = CTOD(\"04/21/53\")"), std::vector<long>{});  // 1953, not 1753
  EXPECT_EQ(XbEngineSetDateFormat(engine, "DD.MM.CCYY"), XB_SUCCESS);
  EXPECT_EQ(select(table, "BORN = CTOD(\"21.04.1753\")"), std::vector<long>{1});
  EXPECT_EQ(select(table, "BORN = CTOD(\"31.02.1753\")"), std::vector<long>{3});  // no date: blank
  EXPECT_EQ(XbEngineSetDateFormat(engine, "CCYY"), XB_ERR_PARAM);
}

// The hooks record what they were given and answer like the engine's own rules would.
struct HookLog {
  static std::vector<std::string> calls;
};
std::vector<std::string> HookLog::calls;

int keyHook(const void* a, const void* b, unsigned length) {
  HookLog::calls.push_back("key:" + std::string(static_cast<const char*>(a), length) + "|" +
                           std::string(static_cast<const char*>(b), length));
  return std::memcmp(a, b, length);
}
int compareHook(const char* a, unsigned aLength, const char* b, unsigned bLength) {
  HookLog::calls.push_back("compare:" + std::string(a, aLength) + "|" + std::string(b, bLength));
  return 1;
}
int patternHook(const char* text, const char* pattern) {
  HookLog::calls.push_back(std::string("pattern:") + text + "|" + pattern);
  return 1;
}
void upperHook(char* text) {
  HookLog::calls.push_back(std::string("upper:") + text);
  text[0] = 'X';
}

TEST_F(XbExpression, CharacterValuesGoThroughTheHooks) {
  XbSetTextHooks(keyHook, compareHook, patternHook, upperHook);
  struct Case {
    const char* expression;
    std::vector<std::string> calls;
    std::vector<long> records;
  };
  const Case cases[] = {
      {"NAME = \"Lima\"", {"compare:Lima      |Lima"}, {}},
      {"NAME > \"Lima\"", {"key:Lima      |Lima      "}, {}},
      {"NAME LIKE \"L% \"", {"pattern:Lima|L%"}, {4}},
      {"UPPER(NAME) = \"ab\"", {"upper:Lima      ", "compare:Xima      |ab"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    XbExpr expr = nullptr;
    ASSERT_EQ(XbExprParse(table, c.expression, &expr), XB_SUCCESS);
    ASSERT_EQ(XbTableGo(table, 4), XB_SUCCESS);
    HookLog::calls.clear();
    const long holds = XbExprTrue(expr);
    EXPECT_EQ(HookLog::calls, c.calls);
    EXPECT_EQ(holds, c.records.empty() ? 0 : 1);
    XbExprFree(expr);
  }
}

}  // namespace
