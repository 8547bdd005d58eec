// WhereClause: a where clause read in the part of SQL that every database behind a query reads
// alike, written back in one canonical text; and the reason and position of a refusal.
//
// The accepted clause is a search condition made of
//   - names: plain (NAME, _x1, letters of any script), qualified (t.c, s.t.c) and double-quoted
//     ("odd name", a doubled "" standing for one quote);
//   - numbers (12, 1.5, .5, 2., 1e5, 1.5E-3) and single-quoted strings (a doubled '' standing for
//     one quote), and NULL;
//   - the escapes {d 'Y-M-D'} and {ts 'Y-M-D h:m:s'} (the time optional, or h or h:m) and
//     {fn F(...)} around one call of the functions below;
//   - comparisons = <> != < <= > >=, [NOT] BETWEEN a AND b, [NOT] IN (value, ...),
//     [NOT] LIKE pattern [ESCAPE 'c'], IS [NOT] NULL;
//   - AND, OR, NOT and parentheses; + - * / and the unary minus;
//   - calls of UPPER, LOWER, UCASE, LCASE, TRIM, LTRIM, RTRIM (one argument), SUBSTRING, SUBSTR
//     (two or three), LENGTH, CHAR_LENGTH, CHARACTER_LENGTH (one), LEFT, RIGHT (two), CONCAT
//     (two), ABS, FLOOR, CEILING, CEIL, SIGN, SQRT (one), ROUND (one or two), MOD, POWER,
//     NULLIF (two) and COALESCE (one or more).
// Everything else is refused: comments, other quoting ([name], `name`, $$...$$, E'', N'', X'',
// q''), a backslash anywhere (also inside a string, where some databases read it as an escape),
// ";", "#", "||", keywords (SELECT, UNION, ...) as names, other functions, subqueries, and
// characters that a conversion to a narrow code page may turn into a quote or a backslash.
// Nesting (parentheses, calls, NOT, signs) deeper than kMaxNesting is refused, so a hostile
// clause cannot exhaust the stack; reading and writing take time and memory linear in the text.
#pragma once
#include <cstdint>

#include "corekit/CVemUString.h"
#include "dataobjects/ChunkedArray.h"
#include "dataobjects/dataobjects_export.h"

namespace dataobjects {

// What put a text outside the accepted forms.
enum class WhereFault : int {
  None = 0,
  Empty,               // nothing but blanks
  Comment,             // "--" or "/*"
  StatementSeparator,  // ";"
  Backslash,
  DollarSign,      // dollar quoting and parameters
  BracketedName,   // [name]
  BackQuotedName,  // `name`
  NumberSign,      // "#", a comment in some databases
  PrefixedString,  // a letter right before a quote: E'', N'', X'', q'', _charset''
  UnclosedString,
  UnclosedName,
  EmptyName,  // ""
  ControlCharacter,
  LookAlikeCharacter,  // may turn into a quote or a backslash in a narrow code page
  UnknownCharacter,
  MalformedNumber,  // runs into letters or a second point, or an exponent without digits
  Keyword,
  UnknownFunction,
  Subquery,
  TooDeep,
  MalformedEscape,  // not {d ''}, {ts ''} or {fn ...}, a date that cannot be read, or braces inside {fn}
  NotAName,         // a name list holding something other than names
  Syntax,
  OutOfMemory,
};

// Why and where a text was refused.
struct DATAOBJECTS_EXPORT WhereRefusal {
  WhereFault fault = WhereFault::None;
  // Offset (in UTF-16 code units) of the refused part.
  int32_t position = 0;
  // What was refused or expected, in English: "a comment is not allowed".
  CVemUString reason;

  // "at position N: reason", N counted from 1.
  CVemUString describe() const;
};

class DATAOBJECTS_EXPORT WhereClause {
 public:
  // Deeper nesting is refused (WhereFault::TooDeep).
  static const int kMaxNesting = 64;

  // Reads `text` as a search condition of the accepted forms. True when it is one; false
  // otherwise, with refusal() saying why and where and the clause left empty.
  bool read(const CVemUString& text);
  const WhereRefusal& refusal() const { return m_refusal; }

  // Appends the canonical text of the clause read last: tokens separated by single spaces,
  // keywords and function names in upper case, names, numbers, strings and date escapes as
  // they were read, "<>" for "!=", and parentheses only where the tree needs them. Reading
  // that text again gives the same tree and the same text.
  void write(CVemUString& out) const;

  // Whether both clauses read to the same tree: the same operators in the same places over
  // names, numbers and strings of the same texts.
  bool sameTree(const WhereClause& other) const;

 private:
  friend class WhereParser;
  friend class WhereWriter;

  // The tree the parser builds and the writers walk.
  struct Operand {
    int32_t node;
    uint8_t op;  // the operator before this operand in a chain of + - or * /
  };
  // A leaf (a name's part, number, string, NULL, date escape) keeps the text it was read from,
  // any other node its operands; the two share their fields, which keeps a node at 12 bytes.
  struct Node {
    uint8_t kind;
    uint8_t op;  // comparison operator, NOT form, escape kind or function
    uint8_t leaf;
    int32_t start;  // a leaf's text; the first of the operands m_operands[start, start + count())
    int32_t span;   // the length of a leaf's text; the number of operands of another node

    int32_t length() const { return span; }
    int32_t first() const { return start; }
    int32_t count() const { return leaf ? 0 : span; }
  };

  DATAOBJECTS_NO_EXPORT bool sameNode(int32_t node, const WhereClause& other, int32_t otherNode) const;

  icu::UnicodeString m_text;
  // Chunked, so that a long clause's tree never stands in memory twice while it grows.
  ChunkedArray<Node> m_nodes;
  ChunkedArray<Operand> m_operands;
  int32_t m_root = -1;
  WhereRefusal m_refusal;
};

}  // namespace dataobjects
