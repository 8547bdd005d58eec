// The checks of a query's name lists, over the tokens of where clauses.
#include "dataobjects/QueryNameLists.h"

#include <unicode/uchar.h>

#include <string>

#include "WhereLexer.h"
#include "WhereWords.h"

namespace dataobjects {

namespace {

// Reads the tokens of one part of a list (`length` units from `start`); positions in
// refusals count from the start of the whole text.
class NameListReader {
 public:
  NameListReader(const CVemUString& text, int32_t start, int32_t length, WhereRefusal& refusal)
      : m_text(static_cast<const icu::UnicodeString&>(text).getBuffer()),
        m_start(start),
        m_lexer(m_text + start, length),
        m_refusal(refusal) {}

  bool advance() {
    if (!m_lexer.next(m_current, m_refusal)) {
      m_refusal.position += m_start;
      return false;
    }
    m_current.start += m_start;
    return true;
  }
  WhereToken token() const { return m_current.token; }
  std::string word() const {
    return m_current.token == WhereToken::Word ? foldedWord(m_text + m_current.start, m_current.length) : std::string();
  }

  // A plain name with its qualifiers; the tokens after it are left current.
  bool readName() {
    if (m_current.token != WhereToken::Word) return refuseNotAName();
    const std::string first = word();
    if (isReservedWord(first)) {
      return refuse(m_refusal, WhereFault::Keyword, m_current.start,
                    CVemUString(("the keyword " + first + " is not allowed as a name").c_str()));
    }
    while (true) {
      if (!advance()) return false;
      if (m_current.token != WhereToken::Dot) return true;
      if (!advance()) return false;
      if (m_current.token != WhereToken::Word) return refuseNotAName();
    }
  }

  bool refuseNotAName() {
    if (m_current.token == WhereToken::End)
      return refuse(m_refusal, WhereFault::NotAName, m_current.start, "a name is expected, not the end of the text");
    if (m_current.token == WhereToken::QuotedName)
      return refuse(m_refusal, WhereFault::NotAName, m_current.start, "only plain names are allowed here");
    return refuse(m_refusal, WhereFault::NotAName, m_current.start, "a name is expected here");
  }

  // True at the end of the part; otherwise the refusal of what stands where `wanted` or the
  // end should.
  bool expectEnd(const char* wanted) {
    if (m_current.token == WhereToken::End) return true;
    return refuseHere((std::string(wanted) + " or the end of the text").c_str());
  }

  // The refusal of what stands where `wanted` should.
  bool refuseHere(const char* wanted) {
    const std::string found = word();
    if (isReservedWord(found)) {
      return refuse(m_refusal, WhereFault::Keyword, m_current.start,
                    CVemUString(("the keyword " + found + " is not allowed here").c_str()));
    }
    CVemUString reason(wanted);
    reason.append(" is expected here");
    return refuse(m_refusal, WhereFault::NotAName, m_current.start, reason);
  }

 private:
  const UChar* m_text;
  int32_t m_start;
  WhereLexer m_lexer;
  WhereLexeme m_current;
  WhereRefusal& m_refusal;
};

// Lists that readers split at blanks hold no other white space: a tab or a line break would
// join two names into one for them.
bool onlyBlanksSeparate(const CVemUString& text, WhereRefusal& refusal) {
  for (int32_t i = 0; i < text.length(); ++i) {
    const UChar c = text.charAt(i);
    if (c == u'\t' || c == u'\n' || c == u'\r')
      return refuse(refusal, WhereFault::NotAName, i, "names are separated by blanks only");
  }
  return true;
}

bool refuseEmpty(WhereRefusal& refusal) { return refuse(refusal, WhereFault::Empty, 0, "the list is empty"); }

bool isSpecialField(const CVemUString& name) {
  for (const char* special : {"#ALL#", "#SHAPE#", "#ID#"}) {
    if (name.caseCompare(icu::UnicodeString(special, -1, US_INV), U_FOLD_CASE_DEFAULT) == 0) return true;
  }
  return false;
}

}  // namespace

bool checkJoinTables(const CVemUString& text, WhereRefusal& refusal) {
  if (!onlyBlanksSeparate(text, refusal)) return false;
  NameListReader reader(text, 0, text.length(), refusal);
  if (!reader.advance()) return false;
  if (reader.token() == WhereToken::End) return refuseEmpty(refusal);
  while (true) {
    if (!reader.readName()) return false;
    if (reader.token() == WhereToken::End) return true;
    if (reader.token() == WhereToken::Comma && !reader.advance()) return false;
  }
}

bool checkJoinExpression(const CVemUString& text, WhereRefusal& refusal) {
  int32_t start = 0;
  while (true) {
    int32_t end = text.indexOf(u';', start);
    if (end < 0) end = text.length();
    NameListReader reader(text, start, end - start, refusal);
    if (!reader.advance()) return false;
    while (true) {
      if (!reader.readName()) return false;
      if (reader.token() != WhereToken::Equal) return reader.refuseHere("'='");
      if (!reader.advance() || !reader.readName()) return false;
      if (reader.word() != "AND") break;
      if (!reader.advance()) return false;
    }
    if (!reader.expectEnd("AND or ';'")) return false;
    if (end == text.length()) return true;
    start = end + 1;
  }
}

bool checkOrderBy(const CVemUString& text, WhereRefusal& refusal) {
  NameListReader reader(text, 0, text.length(), refusal);
  if (!reader.advance()) return false;
  if (reader.token() == WhereToken::End) return refuseEmpty(refusal);
  while (true) {
    if (!reader.readName()) return false;
    const std::string direction = reader.word();
    if ((direction == "ASC" || direction == "DESC") && !reader.advance()) return false;
    if (reader.token() != WhereToken::Comma) return reader.expectEnd("','");
    if (!reader.advance()) return false;
  }
}

bool checkSubfields(const CVemUString& text, WhereRefusal& refusal) {
  if (!onlyBlanksSeparate(text, refusal)) return false;
  bool any = false;
  const int32_t length = text.length();
  for (int32_t start = 0; start < length;) {
    if (text.charAt(start) == u' ') {
      ++start;
      continue;
    }
    int32_t end = text.indexOf(u' ', start);
    if (end < 0) end = length;
    any = true;
    if (!isSpecialField(CVemUString(icu::UnicodeString(text, start, end - start)))) {
      NameListReader reader(text, start, end - start, refusal);
      if (!reader.advance() || !reader.readName() || !reader.expectEnd("a blank")) return false;
    }
    start = end;
  }
  return any || refuseEmpty(refusal);
}

}  // namespace dataobjects
