// Translation of a where clause in the request language's SQL-like form into the xBase
// engine's expression language, and the parenthesis balancing it uses.
#pragma once
#include <string>

#include "dbfaccess/dbfaccess_export.h"

namespace dbfaccess {

// Translates the 8-bit where clause (in the table's code page, each pair of single quotes
// already written as '+CHR(39)+'): keywords become the engine's operators and functions
// (BETWEEN, IN and NOT IN are expanded), "table.field" becomes "table->field", and single-
// quoted strings become double-quoted ones whose content is never translated; a double quote
// inside a string is written "+CHR(34)+" so that no string content becomes expression.
// Malformed input gives an expression that the engine refuses. False (with `expression`
// empty) only when the translation would exceed kMaxExpressionBytes: IN lists nested in IN
// lists repeat ever longer clauses, so a few hundred bytes of request text could otherwise ask
// for gigabytes. Throws std::bad_alloc when memory runs out (the caller reports it).
constexpr size_t kMaxExpressionBytes = 8 * 1024 * 1024;
DBFACCESS_EXPORT bool translateWhereClause(const std::string& clause, std::string& expression);

// Replaces unmatched parentheses by blanks in place (the first "(" while there are more "(",
// the last ")" while there are more ")"); parentheses inside double-quoted strings are text
// and left alone.
DBFACCESS_EXPORT void balanceParentheses(std::string& text);

}  // namespace dbfaccess
