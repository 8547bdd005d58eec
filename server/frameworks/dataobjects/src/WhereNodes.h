// The kinds of the nodes of a where clause's tree, and how tightly each binds.
#pragma once
#include <cstdint>

namespace dataobjects {

enum class WhereNodeKind : uint8_t {
  // Conditions.
  Or,       // operands: two or more conditions
  And,      // operands: two or more conditions
  Not,      // operand: a condition
  Compare,  // op: the WhereToken of the operator; operands: two values
  Between,  // op: 1 for NOT BETWEEN; operands: the value, the lower and the upper bound
  In,       // op: 1 for NOT IN; operands: the value and the listed values
  Like,     // op: 1 for NOT LIKE; operands: the value, the pattern and the escape string if any
  IsNull,   // op: 1 for IS NOT NULL; operand: the value
  // Values.
  Sum,         // operands: two or more values, each after the first with its + or -
  Product,     // operands: two or more values, each after the first with its * or /
  Negate,      // operand: a value
  Number,      // text as read
  String,      // text as read, quotes included
  Null,        // NULL
  Name,        // operands: its parts, one per qualifier (a plain name is its one NamePart alone)
  NamePart,    // text as read, quotes included for a quoted part
  Call,        // op: the function's index (WhereWords.h); operands: the arguments
  FnEscape,    // operand: one Call
  DateEscape,  // op: kDateEscape or kTimestampEscape; text: the quoted literal as read
};

const uint8_t kDateEscape = 0;
const uint8_t kTimestampEscape = 1;

inline bool isCondition(WhereNodeKind kind) { return kind <= WhereNodeKind::IsNull; }

// Higher binds tighter: an operand that binds less tightly than its operator is written in
// parentheses.
inline int precedence(WhereNodeKind kind) {
  switch (kind) {
    case WhereNodeKind::Or:
      return 1;
    case WhereNodeKind::And:
      return 2;
    case WhereNodeKind::Not:
      return 3;
    case WhereNodeKind::Compare:
    case WhereNodeKind::Between:
    case WhereNodeKind::In:
    case WhereNodeKind::Like:
    case WhereNodeKind::IsNull:
      return 4;
    case WhereNodeKind::Sum:
      return 5;
    case WhereNodeKind::Product:
      return 6;
    case WhereNodeKind::Negate:
      return 7;
    default:
      return 8;
  }
}

}  // namespace dataobjects
