// The where-clause translator: one pass over the input that copies it to the output, writing
// keywords' replacements, expanding BETWEEN and IN lists with the clause text before them, and
// copying strings as engine strings. The output grows with the input: an IN list repeats its
// clause once per element.
#include "dbfaccess/WhereClauseTranslator.h"

#include <cstring>
#include <vector>

namespace dbfaccess {

namespace {

struct Keyword {
  const char* word;
  const char* replacement;
};

enum KeywordIndex { kBetween = 0, kIn = 1, kNotIn = 2, kOr = 3, kAnd = 4, kNot = 5 };

// In matching order: the first entry that matches wins ("like" and "lk" never match first, as
// "LK" matches them without regard to case; they stay for the table's completeness).
const Keyword kKeywords[] = {
    {"BETWEEN", ">="},     {"IN", "="},       {"NOT IN", "<>"},        {"OR", ".OR."},      {"AND", ".AND."},
    {"NOT", ".NOT."},      {"TRUE", ".T."},   {"FALSE", ".F."},        {"CurDate", "DATE"}, {"CurTime", "TIME"},
    {"DayOfMonth", "DAY"}, {"RTrim", "TRIM"}, {"SubString", "SUBSTR"}, {"Ucase", "UPPER"},  {"#ID#", "RECNO()"},
    {"LK", "LIKE"},        {"like", "LIKE"},  {"lk", "LIKE"},
};

// The written form of a double quote inside an engine string: the string ends, the character
// is concatenated and a new string begins.
const char kQuoteInString[] = "\"+CHR(34)+\"";

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A keyword ends where a byte below 64 follows that is not a digit, "#" or "$" (blanks,
// parentheses, quotes, operators, commas and the end of the input).
bool delimits(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u < 64 && !isDigit(c) && c != '#' && c != '$';
}

// The keyword at `at`, or -1.
int keywordAt(const std::string& in, size_t at) {
  for (int k = 0; k < static_cast<int>(sizeof kKeywords / sizeof kKeywords[0]); ++k) {
    const char* word = kKeywords[k].word;
    const size_t length = std::strlen(word);
    if (in.size() - at < length) continue;
    bool same = true;
    for (size_t i = 0; i < length && same; ++i) same = upper(in[at + i]) == upper(word[i]);
    if (!same) continue;
    const char after = at + length < in.size() ? in[at + length] : '\0';
    if (delimits(after)) return k;
  }
  return -1;
}

// The position of the ")" that closes the "(" at `open`, outside single-quoted strings; npos
// when there is none.
size_t matchingParenthesis(const std::string& in, size_t open) {
  int depth = 0;
  bool inString = false;
  for (size_t i = open; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '\'') inString = !inString;
    if (inString) continue;
    if (c == '(') ++depth;
    if (c == ')' && --depth == 0) return i;
  }
  return std::string::npos;
}

// An IN or NOT IN list being expanded: the text that replaces its commas, the position of its
// closing ")" in the input and the parenthesis depth inside the list.
struct ListExpansion {
  std::string listText;
  size_t end;
  int depth;
};

}  // namespace

void balanceParentheses(std::string& text) {
  auto isCounted = [&text](std::vector<size_t>& opens, std::vector<size_t>& closes) {
    opens.clear();
    closes.clear();
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '"') inString = !inString;
      if (inString) continue;
      if (text[i] == '(') opens.push_back(i);
      if (text[i] == ')') closes.push_back(i);
    }
  };
  std::vector<size_t> opens, closes;
  isCounted(opens, closes);
  // Removing the first "(" or the last ")" never changes which others are counted, so the
  // differences can be settled at once.
  for (size_t i = 0; opens.size() > closes.size() + i; ++i) text[opens[i]] = ' ';
  for (size_t i = 0; closes.size() > opens.size() + i; ++i) text[closes[closes.size() - 1 - i]] = ' ';
}

bool translateWhereClause(const std::string& in, std::string& out) {
  out.clear();
  out.reserve(in.size() + in.size() / 2 + 16);
  size_t clauseStart = 0;  // where the current clause begins in `out`
  std::string pendingUpperBound;
  std::vector<ListExpansion> lists;
  bool tryKeyword = true;
  size_t i = 0;
  while (i < in.size()) {
    // A step adds at most what is already written (a list text or an upper bound is part of
    // the output) or a few bytes, so a check per step keeps the memory used near the limit.
    if (out.size() > kMaxExpressionBytes) break;
    if (tryKeyword) {
      tryKeyword = false;
      const int k = keywordAt(in, i);
      if (k >= 0) {
        i += std::strlen(kKeywords[k].word);
        if (k == kBetween) {
          pendingUpperBound = out.substr(clauseStart) + "<=";
          balanceParentheses(pendingUpperBound);
          out += kKeywords[k].replacement;
        } else if (k == kIn || k == kNotIn) {
          const size_t open = in.find('(', i);
          if (open == std::string::npos) break;  // no list: the engine refuses what was written
          const size_t close = matchingParenthesis(in, open);
          const char* op = kKeywords[k].replacement;
          std::string clause = out.substr(clauseStart);
          std::string listText = std::string(k == kIn ? ".OR." : ".AND.") + clause + op;
          balanceParentheses(listText);
          out.insert(clauseStart, "(");
          if (!out.empty() && out.back() == ' ') out.pop_back();
          out += op;
          lists.push_back({listText, close, 0});
          i = open + 1;
        } else {
          out += kKeywords[k].replacement;
          if (k == kAnd && !pendingUpperBound.empty()) {
            clauseStart = out.size();
            out += pendingUpperBound;
            pendingUpperBound.clear();
          } else if (k == kOr || k == kAnd || k == kNot) {
            clauseStart = out.size();
          }
        }
        continue;
      }
    }
    const char c = in[i];
    if (c == '\'') {
      // A string: its content is copied as engine string content, never as expression.
      const size_t end = in.find('\'', i + 1);
      const size_t stop = end == std::string::npos ? in.size() : end;
      out += '"';
      for (size_t j = i + 1; j < stop; ++j) {
        if (in[j] == '"')
          out += kQuoteInString;
        else
          out += in[j];
      }
      // An unterminated string stays unterminated, so the engine refuses the expression.
      if (end != std::string::npos) out += '"';
      i = stop + 1;
      continue;
    }
    if (c == '.') {
      if (i + 1 < in.size() && isDigit(in[i + 1]))
        out += '.';
      else
        out += "->";
      ++i;
      continue;
    }
    if (!lists.empty()) {
      ListExpansion& list = lists.back();
      if (c == ',' && list.depth == 0 && i < list.end) {
        out += list.listText;
        ++i;
        continue;
      }
      if (c == '(') ++list.depth;
      if (c == ')' && i == list.end) {
        lists.pop_back();
      } else if (c == ')' && list.depth > 0) {
        --list.depth;
      }
    }
    out += c;
    ++i;
    tryKeyword = c == ' ' || c == '(' || c == ')';
  }
  if (out.size() > kMaxExpressionBytes) {
    out.clear();
    return false;
  }
  return true;
}

}  // namespace dbfaccess
