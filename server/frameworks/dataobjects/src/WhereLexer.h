// WhereLexer: the tokens of where clauses and name lists, read one at a time, and the refusal
// of every character and form outside them.
#pragma once
#include <unicode/umachine.h>

#include <cstdint>

#include "dataobjects/WhereClause.h"

namespace dataobjects {

enum class WhereToken : uint8_t {
  End,
  Word,        // a plain name or a keyword
  QuotedName,  // "..."
  String,      // '...'
  Number,
  LeftParen,
  RightParen,
  Comma,
  Dot,
  Plus,
  Minus,
  Star,
  Slash,
  Equal,
  NotEqual,  // <> or !=
  Less,
  LessOrEqual,
  Greater,
  GreaterOrEqual,
  LeftBrace,
  RightBrace,
};

struct WhereLexeme {
  WhereToken token = WhereToken::End;
  int32_t start = 0;  // the lexeme's text: quotes included for strings and quoted names
  int32_t length = 0;
};

class WhereLexer {
 public:
  // The text must outlive the lexer.
  WhereLexer(const UChar* text, int32_t length) : m_text(text), m_length(length) {}

  // The next lexeme (End at the end of the text). False, with `refusal` set, when the text
  // holds something outside the accepted forms there.
  bool next(WhereLexeme& out, WhereRefusal& refusal);

 private:
  bool readWord(WhereLexeme& out, WhereRefusal& refusal);
  bool readNumber(WhereLexeme& out, WhereRefusal& refusal);
  bool readQuoted(UChar quote, WhereLexeme& out, WhereRefusal& refusal);

  const UChar* m_text;
  int32_t m_length;
  int32_t m_pos = 0;
};

// Sets `refusal` and returns false, so that a refusal reads as one statement.
bool refuse(WhereRefusal& refusal, WhereFault fault, int32_t position, const CVemUString& reason);

}  // namespace dataobjects
