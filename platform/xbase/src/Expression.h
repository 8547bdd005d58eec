// Query expressions of the engine: a parser of the xBase expression language (logical
// operators, comparisons, LIKE, + on strings, alias->field, the functions callers write)
// into a typed tree, and its evaluation on the tables' current records.
#pragma once
#include <memory>
#include <string>

#include "xbase/XBase.h"

namespace xbase {

enum class ValueType { Number, Character, Date, Logical };

// A value: a number, a date (its day number; 0 for a blank date), a truth, or a character
// value that points into a record or a node's buffer, valid until the next evaluation.
struct Value {
  ValueType type = ValueType::Number;
  double number = 0;
  bool logical = false;
  const char* text = "";
  size_t length = 0;
};

struct Node;

class Expression {
 public:
  ~Expression();
  Expression(const Expression&) = delete;
  Expression& operator=(const Expression&) = delete;

  // XB_SUCCESS, or XB_ERR_EXPR / XB_ERR_FIELD with `reason` set. Fields without an alias are
  // `table`'s; alias->field names any table open in `table`'s engine.
  static long parse(XbTable table, const char* text, std::unique_ptr<Expression>& out, std::string& reason);

  ValueType type() const;
  const Value& evaluate();
  // Whether the expression reads `table`.
  bool reads(XbTable table) const;

 private:
  Expression() = default;
  std::unique_ptr<Node> m_root;
};

// Days since 0000-03-01 of a calendar date, and back; used for date values.
long dayNumber(int year, int month, int day);
void calendarDate(long days, int& year, int& month, int& day);
// A date in the engine's picture ("CCYYMMDD" and the like); 0 when the text is no date.
long parseDate(const char* text, size_t length, const std::string& picture);

}  // namespace xbase
