// WhereWriter: the canonical text of a WhereClause's tree, with the date escapes as read or as
// a database's date literals.
#pragma once
#include <cstdint>
#include <functional>

#include "dataobjects/WhereClause.h"

namespace dataobjects {

class WhereWriter {
 public:
  // Writes the text of one date escape from its quoted literal as read ('2003-01-31'); false
  // stops the writing.
  using DateWriter = std::function<bool(CVemUString& out, const CVemUString& literal)>;

  // Appends the clause's canonical text to `out`, each date escape written by `dates` when it
  // is given. False when `dates` refused an escape (`out` then holds a part of the text).
  static bool write(const WhereClause& clause, CVemUString& out, const DateWriter* dates);
  // The length of the canonical text (date escapes as read), so that a long text can be given
  // its room at once instead of growing through copies.
  static int64_t length(const WhereClause& clause);

 private:
  // Where the text goes: into a string, or only counted.
  class Output {
   public:
    explicit Output(CVemUString* text) : m_text(text) {}
    Output& append(const char16_t* text, int32_t length);
    Output& append(UChar ch);
    Output& append(const icu::UnicodeString& text) { return append(text, 0, text.length()); }
    Output& append(const icu::UnicodeString& text, int32_t start, int32_t length);
    CVemUString* text() const { return m_text; }
    int64_t length() const { return m_length; }

   private:
    CVemUString* m_text;
    int64_t m_length = 0;
  };

  WhereWriter(const WhereClause& clause, CVemUString* out, const DateWriter* dates)
      : m_clause(clause), m_out(out), m_dates(dates) {}

  bool writeNode(int32_t node);
  // Writes the operand in parentheses when it binds less tightly than `binding`, or as
  // tightly when `equalNeedsParentheses`: a chain read back would otherwise take it in.
  bool writeOperand(int32_t node, int binding, bool equalNeedsParentheses);
  bool writeOperands(const WhereClause::Node& node, int from, const char16_t* separator);
  void writeText(const WhereClause::Node& node);

  const WhereClause& m_clause;
  Output m_out;
  const DateWriter* m_dates;
};

}  // namespace dataobjects
