// The keyword and function tables of where clauses and the case folding they are looked up by.
#include "WhereWords.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace dataobjects {

namespace {

// No keyword or function is longer: longer words are names without a lookup.
const int32_t kLongestWord = 20;

// Sorted, for the binary search. Statements and their clauses, set operations, joins,
// expression forms (CASE, CAST, EXISTS...), the words of the accepted grammar (which the
// parser reads in their places before it looks for names), and the values some databases
// read from a plain word (USER, SYSDATE, ROWNUM...).
constexpr const char* kReservedWords[] = {
    "ALL",
    "ALTER",
    "AND",
    "ANY",
    "AS",
    "ASC",
    "BEGIN",
    "BETWEEN",
    "BINARY",
    "BY",
    "CALL",
    "CASE",
    "CAST",
    "COLLATE",
    "COMMIT",
    "CONNECT",
    "CONVERT",
    "CREATE",
    "CROSS",
    "CURRENT_DATE",
    "CURRENT_TIME",
    "CURRENT_TIMESTAMP",
    "CURRENT_USER",
    "DECLARE",
    "DELETE",
    "DESC",
    "DISTINCT",
    "DIV",
    "DROP",
    "ELSE",
    "END",
    "ESCAPE",
    "EXCEPT",
    "EXEC",
    "EXECUTE",
    "EXISTS",
    "FALSE",
    "FETCH",
    "FILTER",
    "FOR",
    "FROM",
    "FULL",
    "GLOB",
    "GRANT",
    "GROUP",
    "HAVING",
    "ILIKE",
    "IN",
    "INNER",
    "INSERT",
    "INTERSECT",
    "INTO",
    "IS",
    "JOIN",
    "LEFT",
    "LIKE",
    "LIMIT",
    "LOCALTIME",
    "LOCALTIMESTAMP",
    "LOCK",
    "MATCH",
    "MERGE",
    "MINUS",
    "NATURAL",
    "NOT",
    "OFFSET",
    "ON",
    "OR",
    "ORDER",
    "OUTER",
    "OVER",
    "OVERLAPS",
    "PARTITION",
    "PRIOR",
    "REGEXP",
    "RETURNING",
    "REVOKE",
    "RIGHT",
    "RLIKE",
    "ROLLBACK",
    "ROWID",
    "ROWNUM",
    "SAVEPOINT",
    "SELECT",
    "SESSION_USER",
    "SET",
    "SHUTDOWN",
    "SIMILAR",
    "SOME",
    "START",
    "SYSDATE",
    "SYSTEM_USER",
    "SYSTIMESTAMP",
    "TABLE",
    "THEN",
    "TOP",
    "TRUE",
    "TRUNCATE",
    "UNION",
    "UNKNOWN",
    "UPDATE",
    "USER",
    "USING",
    "VALUES",
    "WAITFOR",
    "WHEN",
    "WHERE",
    "WINDOW",
    "WITH",
    "WITHIN",
    "XOR",
};

// Sorted by name, for the binary search.
constexpr WhereFunction kFunctions[] = {
    {"ABS", 1, 1},         {"CEIL", 1, 1},      {"CEILING", 1, 1},   {"CHARACTER_LENGTH", 1, 1},
    {"CHAR_LENGTH", 1, 1}, {"COALESCE", 1, -1}, {"CONCAT", 2, 2},    {"FLOOR", 1, 1},
    {"LCASE", 1, 1},       {"LEFT", 2, 2},      {"LENGTH", 1, 1},    {"LOWER", 1, 1},
    {"LTRIM", 1, 1},       {"MOD", 2, 2},       {"NULLIF", 2, 2},    {"POWER", 2, 2},
    {"RIGHT", 2, 2},       {"ROUND", 1, 2},     {"RTRIM", 1, 1},     {"SIGN", 1, 1},
    {"SQRT", 1, 1},        {"SUBSTR", 2, 3},    {"SUBSTRING", 2, 3}, {"TRIM", 1, 1},
    {"UCASE", 1, 1},       {"UPPER", 1, 1},
};

constexpr bool before(const char* a, const char* b) {
  while (*a && *a == *b) {
    ++a;
    ++b;
  }
  return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b);
}

template <class T, size_t N, class Name>
constexpr bool isSorted(const T (&items)[N], Name name) {
  for (size_t i = 1; i < N; ++i)
    if (!before(name(items[i - 1]), name(items[i]))) return false;
  return true;
}

static_assert(isSorted(kReservedWords, [](const char* word) { return word; }), "the binary search needs sorted words");
static_assert(isSorted(kFunctions, [](const WhereFunction& f) { return f.name; }),
              "the binary search needs sorted names");

bool lessThan(const char* a, const std::string& b) { return std::strcmp(a, b.c_str()) < 0; }

}  // namespace

std::string foldedWord(const UChar* text, int32_t length) {
  std::string folded;
  if (length > kLongestWord) return folded;
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U16_NEXT(text, i, length, c);
    const UChar32 upper = c < 0x80 ? (c >= u'a' && c <= u'z' ? c - 0x20 : c) : u_toupper(u_tolower(c));
    if (upper >= 0x80) return std::string();
    folded += static_cast<char>(upper);
  }
  return folded;
}

bool isReservedWord(const std::string& folded) {
  const auto end = std::end(kReservedWords);
  const auto found = std::lower_bound(std::begin(kReservedWords), end, folded, lessThan);
  return found != end && folded == *found;
}

int findWhereFunction(const std::string& folded) {
  const auto end = std::end(kFunctions);
  const auto found =
      std::lower_bound(std::begin(kFunctions), end, folded,
                       [](const WhereFunction& f, const std::string& name) { return lessThan(f.name, name); });
  return found != end && folded == found->name ? static_cast<int>(found - std::begin(kFunctions)) : -1;
}

const WhereFunction& whereFunction(int index) { return kFunctions[index]; }

}  // namespace dataobjects
