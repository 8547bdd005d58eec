// WhereLexer: splitting a clause into tokens, refusing comments, other quoting forms,
// backslashes, separators and characters that databases or code-page conversions read
// differently.
#include "WhereLexer.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <cstdio>

namespace dataobjects {

namespace {

bool isBlank(UChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
bool isAsciiDigit(UChar32 c) { return c >= u'0' && c <= u'9'; }
bool isAsciiLetter(UChar32 c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Characters that a conversion to a narrow code page ("best fit") or a multi-byte code page
// turns into an apostrophe, a double quote, a back quote or a backslash: inside a string they
// would end it or escape its closing quote once the text reaches the database.
bool isLookAlike(UChar32 c) {
  switch (c) {
    case 0x00A5:  // yen sign: the byte of the backslash in Japanese code pages
    case 0x20A9:  // won sign: the same in Korean ones
    case 0x02B9:
    case 0x02BA:
    case 0x02BC:
    case 0x02C8:
    case 0x2032:
    case 0x2033:
    case 0x2035:
    case 0x2036:
    case 0xFE68:
    case 0xFF02:
    case 0xFF07:
    case 0xFF3C:
    case 0xFF40:
      return true;
    default:
      return false;
  }
}

bool isControl(UChar32 c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Letters of every script may stand in names, as the databases allow, but no look-alike.
bool startsName(UChar32 c) {
  if (c < 0x80) return isAsciiLetter(c) || c == u'_';
  return u_hasBinaryProperty(c, UCHAR_ID_START) && !isLookAlike(c);
}

bool continuesName(UChar32 c) {
  if (c < 0x80) return isAsciiLetter(c) || isAsciiDigit(c) || c == u'_';
  return u_hasBinaryProperty(c, UCHAR_ID_CONTINUE) && !isLookAlike(c);
}

// The code point at `pos` (a lone surrogate as itself) and the units it takes.
UChar32 codePointAt(const UChar* text, int32_t length, int32_t pos, int32_t& units) {
  UChar32 c = text[pos];
  units = 1;
  if (U16_IS_LEAD(c) && pos + 1 < length && U16_IS_TRAIL(text[pos + 1])) {
    c = U16_GET_SUPPLEMENTARY(c, text[pos + 1]);
    units = 2;
  }
  return c;
}

CVemUString characterReason(UChar32 c) {
  char text[64];
  if (c >= 0x21 && c < 0x7F)
    std::snprintf(text, sizeof text, "the character '%c' is not allowed", static_cast<char>(c));
  else
    std::snprintf(text, sizeof text, "the character U+%04X is not allowed", static_cast<unsigned>(c));
  return CVemUString(text);
}

// The refusal of a character that no token starts with.
bool refuseCharacter(WhereRefusal& refusal, UChar32 c, int32_t pos) {
  switch (c) {
    case u';':
      return refuse(refusal, WhereFault::StatementSeparator, pos, "a statement separator (;) is not allowed");
    case u'\\':
      return refuse(refusal, WhereFault::Backslash, pos, "a backslash is not allowed");
    case u'$':
      return refuse(refusal, WhereFault::DollarSign, pos, "a dollar sign is not allowed");
    case u'[':
    case u']':
      return refuse(refusal, WhereFault::BracketedName, pos, "a bracketed name is not allowed");
    case u'`':
      return refuse(refusal, WhereFault::BackQuotedName, pos, "a back-quoted name is not allowed");
    case u'#':
      return refuse(refusal, WhereFault::NumberSign, pos, "a number sign is not allowed");
    default:
      break;
  }
  if (U_IS_SURROGATE(c)) return refuse(refusal, WhereFault::UnknownCharacter, pos, "a lone surrogate is not allowed");
  if (isControl(c)) return refuse(refusal, WhereFault::ControlCharacter, pos, "a control character is not allowed");
  if (isLookAlike(c))
    return refuse(refusal, WhereFault::LookAlikeCharacter, pos,
                  "a character that may turn into a quote or a backslash is not allowed");
  return refuse(refusal, WhereFault::UnknownCharacter, pos, characterReason(c));
}

}  // namespace

bool refuse(WhereRefusal& refusal, WhereFault fault, int32_t position, const CVemUString& reason) {
  refusal.fault = fault;
  refusal.position = position;
  refusal.reason = reason;
  return false;
}

bool WhereLexer::next(WhereLexeme& out, WhereRefusal& refusal) {
  while (m_pos < m_length && isBlank(m_text[m_pos])) ++m_pos;
  out.start = m_pos;
  out.length = 1;
  if (m_pos >= m_length) {
    out.token = WhereToken::End;
    out.length = 0;
    return true;
  }
  const UChar c = m_text[m_pos];
  const UChar after = m_pos + 1 < m_length ? m_text[m_pos + 1] : 0;
  switch (c) {
    case u'(':
      out.token = WhereToken::LeftParen;
      break;
    case u')':
      out.token = WhereToken::RightParen;
      break;
    case u',':
      out.token = WhereToken::Comma;
      break;
    case u'+':
      out.token = WhereToken::Plus;
      break;
    case u'*':
      out.token = WhereToken::Star;
      break;
    case u'=':
      out.token = WhereToken::Equal;
      break;
    case u'{':
      out.token = WhereToken::LeftBrace;
      break;
    case u'}':
      out.token = WhereToken::RightBrace;
      break;
    case u'-':
      if (after == u'-') return refuse(refusal, WhereFault::Comment, m_pos, "a comment is not allowed");
      out.token = WhereToken::Minus;
      break;
    case u'/':
      if (after == u'*') return refuse(refusal, WhereFault::Comment, m_pos, "a comment is not allowed");
      out.token = WhereToken::Slash;
      break;
    case u'<':
      out.token = after == u'=' ? WhereToken::LessOrEqual : after == u'>' ? WhereToken::NotEqual : WhereToken::Less;
      if (out.token != WhereToken::Less) out.length = 2;
      break;
    case u'>':
      out.token = after == u'=' ? WhereToken::GreaterOrEqual : WhereToken::Greater;
      if (out.token != WhereToken::Greater) out.length = 2;
      break;
    case u'!':
      if (after != u'=') return refuseCharacter(refusal, c, m_pos);
      out.token = WhereToken::NotEqual;
      out.length = 2;
      break;
    case u'|':
      if (after == u'|')
        return refuse(refusal, WhereFault::UnknownCharacter, m_pos,
                      "the operator || is not allowed: databases read it differently");
      return refuseCharacter(refusal, c, m_pos);
    case u'.':
      if (isAsciiDigit(after)) return readNumber(out, refusal);
      out.token = WhereToken::Dot;
      break;
    case u'\'':
    case u'"':
      return readQuoted(c, out, refusal);
    default:
      if (isAsciiDigit(c)) return readNumber(out, refusal);
      int32_t units = 1;
      const UChar32 code = codePointAt(m_text, m_length, m_pos, units);
      if (startsName(code)) return readWord(out, refusal);
      return refuseCharacter(refusal, code, m_pos);
  }
  m_pos += out.length;
  return true;
}

bool WhereLexer::readWord(WhereLexeme& out, WhereRefusal& refusal) {
  const int32_t start = m_pos;
  while (m_pos < m_length) {
    int32_t units = 1;
    if (!continuesName(codePointAt(m_text, m_length, m_pos, units))) break;
    m_pos += units;
  }
  // E'...', N'...', X'...', q'[...]', _charset'...' and U&"..." are strings or names with
  // rules of their own in some databases.
  const UChar after = m_pos < m_length ? m_text[m_pos] : 0;
  const UChar second = m_pos + 1 < m_length ? m_text[m_pos + 1] : 0;
  if (after == u'\'' || after == u'"' || (after == u'&' && (second == u'\'' || second == u'"')))
    return refuse(refusal, WhereFault::PrefixedString, start, "a prefixed string or name is not allowed");
  out.token = WhereToken::Word;
  out.start = start;
  out.length = m_pos - start;
  return true;
}

bool WhereLexer::readNumber(WhereLexeme& out, WhereRefusal& refusal) {
  const int32_t start = m_pos;
  while (m_pos < m_length && isAsciiDigit(m_text[m_pos])) ++m_pos;
  if (m_pos < m_length && m_text[m_pos] == u'.') {
    ++m_pos;
    while (m_pos < m_length && isAsciiDigit(m_text[m_pos])) ++m_pos;
  }
  if (m_pos < m_length && (m_text[m_pos] == u'e' || m_text[m_pos] == u'E')) {
    int32_t digits = m_pos + 1;
    if (digits < m_length && (m_text[digits] == u'+' || m_text[digits] == u'-')) ++digits;
    if (digits < m_length && isAsciiDigit(m_text[digits])) {
      m_pos = digits;
      while (m_pos < m_length && isAsciiDigit(m_text[m_pos])) ++m_pos;
    }
  }
  // A number running into a letter, a point or a quote (1e, 0x1F, 1.2.3, 1q'...') is read
  // differently by different databases.
  if (m_pos < m_length) {
    int32_t units = 1;
    const UChar32 c = codePointAt(m_text, m_length, m_pos, units);
    if (continuesName(c) || c == u'.' || c == u'\'' || c == u'"')
      return refuse(refusal, WhereFault::MalformedNumber, start, "a number runs into the text after it");
  }
  out.token = WhereToken::Number;
  out.start = start;
  out.length = m_pos - start;
  return true;
}

bool WhereLexer::readQuoted(UChar quote, WhereLexeme& out, WhereRefusal& refusal) {
  const int32_t start = m_pos;
  const bool isString = quote == u'\'';
  int32_t pos = start + 1;
  while (true) {
    if (pos >= m_length) {
      return isString ? refuse(refusal, WhereFault::UnclosedString, start, "the string is not closed")
                      : refuse(refusal, WhereFault::UnclosedName, start, "the quoted name is not closed");
    }
    int32_t units = 1;
    const UChar32 c = codePointAt(m_text, m_length, pos, units);
    if (c == quote) {
      if (pos + 1 < m_length && m_text[pos + 1] == quote) {
        pos += 2;
        continue;
      }
      ++pos;
      break;
    }
    if (c == u'\\')
      return refuse(refusal, WhereFault::Backslash, pos,
                    "a backslash is not allowed, also inside quotes: some databases read it as an escape");
    if (U_IS_SURROGATE(c) || isLookAlike(c) || (isControl(c) && !isBlank(static_cast<UChar>(c))))
      return refuseCharacter(refusal, c, pos);
    pos += units;
  }
  if (!isString && pos == start + 2) return refuse(refusal, WhereFault::EmptyName, start, "a quoted name is empty");
  out.token = isString ? WhereToken::String : WhereToken::QuotedName;
  out.start = start;
  out.length = pos - start;
  m_pos = pos;
  return true;
}

}  // namespace dataobjects
