// WhereParser: the grammar of the accepted search conditions. Conditions and values share one
// descent, so that "(A + 1) > 2" and "(A = 1) AND B = 2" need no guessing at a parenthesis; each
// operator then checks whether its operands are conditions or values.
#include "WhereParser.h"

#include <cstdio>

#include "WhereWords.h"

namespace dataobjects {

namespace {

bool isComparison(WhereToken token) { return token >= WhereToken::Equal && token <= WhereToken::GreaterOrEqual; }

// A parenthesis opening one of these starts a subquery.
bool startsSubquery(const std::string& folded) {
  return folded == "SELECT" || folded == "WITH" || folded == "VALUES" || folded == "TABLE";
}

// The quoted literal of a date escape: a date "Y-M-D", then optionally blanks and a time
// "h", "h:m" or "h:m:s", every part decimal digits, blanks allowed around. Every such literal
// is one that VemDateConverter::parseDate reads, so an accepted clause always converts.
bool isDateLiteral(const UChar* text, int32_t start, int32_t length) {
  int32_t i = start + 1;
  const int32_t end = start + length - 1;
  auto skipBlanks = [&] {
    const int32_t from = i;
    while (i < end && text[i] == u' ') ++i;
    return i > from;
  };
  // Parts of digits separated by `separator`; true when there are from `least` to `most`.
  auto parts = [&](UChar separator, int least, int most) {
    int count = 0;
    while (true) {
      const int32_t from = i;
      while (i < end && text[i] >= u'0' && text[i] <= u'9') ++i;
      if (i == from) return false;
      ++count;
      if (i >= end || text[i] != separator) break;
      ++i;
    }
    return count >= least && count <= most;
  };
  if (end <= i || text[start] != u'\'' || text[end] != u'\'') return false;
  skipBlanks();
  if (!parts(u'-', 3, 3)) return false;
  if (skipBlanks() && i < end && !parts(u':', 1, 3)) return false;
  skipBlanks();
  return i == end;
}

}  // namespace

WhereParser::WhereParser(WhereClause& clause)
    : m_clause(clause), m_text(clause.m_text.getBuffer()), m_lexer(m_text, clause.m_text.length()) {}

bool WhereParser::parse() {
  if (!advance()) return false;
  if (m_current.token == WhereToken::End)
    return refuse(m_clause.m_refusal, WhereFault::Empty, 0, "the clause is empty");
  const int32_t root = parseOr();
  if (root < 0) return false;
  if (m_current.token != WhereToken::End) {
    unexpected("the end of the clause");
    return false;
  }
  if (!expectCondition(root, 0)) return false;
  m_clause.m_root = root;
  return true;
}

bool WhereParser::advance() {
  if (m_hasNext) {
    m_current = m_next;
    m_currentWord.swap(m_nextWord);
    m_hasNext = false;
    return true;
  }
  if (!m_lexer.next(m_current, m_clause.m_refusal)) return false;
  foldInto(m_currentWord, m_current);
  return true;
}

bool WhereParser::peek(WhereLexeme& out) {
  if (!m_hasNext) {
    if (!m_lexer.next(m_next, m_clause.m_refusal)) return false;
    foldInto(m_nextWord, m_next);
    m_hasNext = true;
  }
  out = m_next;
  return true;
}

void WhereParser::foldInto(std::string& word, const WhereLexeme& lexeme) const {
  if (lexeme.token == WhereToken::Word)
    word = foldedWord(m_text + lexeme.start, lexeme.length);
  else
    word.clear();
}

bool WhereParser::isWord(const char* folded) const { return m_currentWord == folded; }

bool WhereParser::enterNesting(int32_t position) {
  if (++m_depth > WhereClause::kMaxNesting) {
    char reason[64];
    std::snprintf(reason, sizeof reason, "the clause nests deeper than %d levels", WhereClause::kMaxNesting);
    return refuse(m_clause.m_refusal, WhereFault::TooDeep, position, reason);
  }
  return true;
}

bool WhereParser::openParenthesis() {
  if (m_current.token != WhereToken::LeftParen) {
    unexpected("'('");
    return false;
  }
  const int32_t position = m_current.start;
  WhereLexeme after;
  if (!peek(after)) return false;
  if (startsSubquery(m_nextWord))
    return refuse(m_clause.m_refusal, WhereFault::Subquery, position, "a subquery is not allowed");
  return enterNesting(position) && advance();
}

bool WhereParser::closeParenthesis() {
  if (m_current.token != WhereToken::RightParen) {
    unexpected("')'");
    return false;
  }
  leaveNesting();
  return advance();
}

int32_t WhereParser::appendNode(WhereNodeKind kind, uint8_t op, bool leaf, int32_t start, int32_t span) {
  WhereClause::Node node;
  node.kind = static_cast<uint8_t>(kind);
  node.op = op;
  node.leaf = leaf ? 1 : 0;
  node.start = start;
  node.span = span;
  m_clause.m_nodes.push_back(node);
  return static_cast<int32_t>(m_clause.m_nodes.size() - 1);
}

int32_t WhereParser::addNode(WhereNodeKind kind, uint8_t op, const WhereClause::Operand* operands, size_t count) {
  const int32_t first = static_cast<int32_t>(m_clause.m_operands.size());
  for (size_t i = 0; i < count; ++i) m_clause.m_operands.push_back(operands[i]);
  return appendNode(kind, op, false, first, static_cast<int32_t>(count));
}

int32_t WhereParser::addNode(WhereNodeKind kind, uint8_t op, const Operands& operands) {
  return addNode(kind, op, operands.data(), operands.size());
}

int32_t WhereParser::addNode(WhereNodeKind kind, uint8_t op, std::initializer_list<WhereClause::Operand> operands) {
  return addNode(kind, op, operands.begin(), operands.size());
}

int32_t WhereParser::addLeaf(WhereNodeKind kind, uint8_t op) {
  return appendNode(kind, op, true, m_current.start, m_current.length);
}

bool WhereParser::expectValue(int32_t node, int32_t position) {
  if (!isCondition(static_cast<WhereNodeKind>(m_clause.m_nodes[node].kind))) return true;
  return refuse(m_clause.m_refusal, WhereFault::Syntax, position, "a value is expected here, not a condition");
}

bool WhereParser::expectCondition(int32_t node, int32_t position) {
  if (isCondition(static_cast<WhereNodeKind>(m_clause.m_nodes[node].kind))) return true;
  return refuse(m_clause.m_refusal, WhereFault::Syntax, position, "a condition is expected here, not a value");
}

int32_t WhereParser::refused(WhereFault fault, int32_t position, const CVemUString& reason) {
  refuse(m_clause.m_refusal, fault, position, reason);
  return -1;
}

int32_t WhereParser::unexpected(const char* wanted) {
  const std::string& word = m_currentWord;
  if (isReservedWord(word)) {
    return refused(WhereFault::Keyword, m_current.start,
                   CVemUString(("the keyword " + word + " is not allowed here").c_str()));
  }
  CVemUString reason(wanted);
  reason.append(" is expected here");
  if (m_current.token == WhereToken::End) reason.append(", not the end of the clause");
  return refused(WhereFault::Syntax, m_current.start, reason);
}

int32_t WhereParser::parseChain(WhereNodeKind kind, const char* word) {
  int32_t start = m_current.start;
  const int32_t first = kind == WhereNodeKind::Or ? parseAnd() : parseNot();
  if (first < 0) return -1;
  if (!isWord(word)) return first;
  if (!expectCondition(first, start)) return -1;
  Operands operands{{first, 0}};
  while (isWord(word)) {
    if (!advance()) return -1;
    start = m_current.start;
    const int32_t next = kind == WhereNodeKind::Or ? parseAnd() : parseNot();
    if (next < 0 || !expectCondition(next, start)) return -1;
    operands.push_back({next, 0});
  }
  return addNode(kind, 0, operands);
}

int32_t WhereParser::parseNot() {
  if (!isWord("NOT")) return parsePredicate();
  const int32_t position = m_current.start;
  if (!enterNesting(position) || !advance()) return -1;
  const int32_t start = m_current.start;
  const int32_t operand = parseNot();
  if (operand < 0 || !expectCondition(operand, start)) return -1;
  leaveNesting();
  return addNode(WhereNodeKind::Not, 0, {{operand, 0}});
}

int32_t WhereParser::parseValue(bool full) {
  const int32_t start = m_current.start;
  const int32_t value = full ? parseOr() : parseArithmetic(WhereNodeKind::Sum);
  if (value < 0 || !expectValue(value, start)) return -1;
  return value;
}

int32_t WhereParser::parsePredicate() {
  const int32_t start = m_current.start;
  const int32_t value = parseArithmetic(WhereNodeKind::Sum);
  if (value < 0) return -1;
  if (isComparison(m_current.token)) {
    const uint8_t op = static_cast<uint8_t>(m_current.token);
    if (!expectValue(value, start) || !advance()) return -1;
    const int32_t other = parseValue(false);
    if (other < 0) return -1;
    return addNode(WhereNodeKind::Compare, op, {{value, 0}, {other, 0}});
  }
  if (isWord("IS")) {
    if (!expectValue(value, start) || !advance()) return -1;
    uint8_t negated = 0;
    if (isWord("NOT")) {
      negated = 1;
      if (!advance()) return -1;
    }
    if (!isWord("NULL")) return unexpected("NULL");
    if (!advance()) return -1;
    return addNode(WhereNodeKind::IsNull, negated, {{value, 0}});
  }
  uint8_t negated = 0;
  if (isWord("NOT")) {
    WhereLexeme after;
    if (!peek(after)) return -1;
    if (m_nextWord != "BETWEEN" && m_nextWord != "IN" && m_nextWord != "LIKE") return value;
    negated = 1;
    if (!advance()) return -1;
  }
  if (isWord("BETWEEN")) {
    if (!expectValue(value, start) || !advance()) return -1;
    const int32_t lower = parseValue(false);
    if (lower < 0) return -1;
    if (!isWord("AND")) return unexpected("AND");
    if (!advance()) return -1;
    const int32_t upper = parseValue(false);
    if (upper < 0) return -1;
    return addNode(WhereNodeKind::Between, negated, {{value, 0}, {lower, 0}, {upper, 0}});
  }
  if (isWord("IN")) {
    if (!expectValue(value, start) || !advance()) return -1;
    return parseInList(value, negated);
  }
  if (isWord("LIKE")) {
    if (!expectValue(value, start) || !advance()) return -1;
    const int32_t pattern = parseValue(false);
    if (pattern < 0) return -1;
    Operands operands{{value, 0}, {pattern, 0}};
    if (isWord("ESCAPE")) {
      if (!advance()) return -1;
      if (m_current.token != WhereToken::String) return unexpected("the escape character as a string");
      if (!refuseBracesInFnEscape()) return -1;
      operands.push_back({addLeaf(WhereNodeKind::String), 0});
      if (!advance()) return -1;
    }
    return addNode(WhereNodeKind::Like, negated, operands);
  }
  return value;
}

int32_t WhereParser::parseInList(int32_t value, uint8_t negated) {
  if (!openParenthesis()) return -1;
  Operands operands{{value, 0}};
  while (true) {
    const int32_t item = parseValue(true);
    if (item < 0) return -1;
    operands.push_back({item, 0});
    if (m_current.token != WhereToken::Comma) break;
    if (!advance()) return -1;
  }
  if (!closeParenthesis()) return -1;
  return addNode(WhereNodeKind::In, negated, operands);
}

int32_t WhereParser::parseArithmetic(WhereNodeKind kind) {
  const bool sum = kind == WhereNodeKind::Sum;
  const WhereToken first = sum ? WhereToken::Plus : WhereToken::Star;
  const WhereToken second = sum ? WhereToken::Minus : WhereToken::Slash;
  int32_t start = m_current.start;
  const int32_t value = sum ? parseArithmetic(WhereNodeKind::Product) : parseUnary();
  if (value < 0) return -1;
  if (m_current.token != first && m_current.token != second) return value;
  if (!expectValue(value, start)) return -1;
  Operands operands{{value, 0}};
  while (m_current.token == first || m_current.token == second) {
    const uint8_t op = static_cast<uint8_t>(m_current.token);
    if (!advance()) return -1;
    start = m_current.start;
    const int32_t next = sum ? parseArithmetic(WhereNodeKind::Product) : parseUnary();
    if (next < 0 || !expectValue(next, start)) return -1;
    operands.push_back({next, op});
  }
  return addNode(kind, 0, operands);
}

int32_t WhereParser::parseUnary() {
  if (m_current.token != WhereToken::Minus) return parsePrimary();
  if (!enterNesting(m_current.start) || !advance()) return -1;
  const int32_t start = m_current.start;
  const int32_t operand = parseUnary();
  if (operand < 0 || !expectValue(operand, start)) return -1;
  leaveNesting();
  return addNode(WhereNodeKind::Negate, 0, {{operand, 0}});
}

int32_t WhereParser::parsePrimary() {
  switch (m_current.token) {
    case WhereToken::Number: {
      const int32_t node = addLeaf(WhereNodeKind::Number);
      return advance() ? node : -1;
    }
    case WhereToken::String: {
      if (!refuseBracesInFnEscape()) return -1;
      const int32_t node = addLeaf(WhereNodeKind::String);
      return advance() ? node : -1;
    }
    case WhereToken::Word:
    case WhereToken::QuotedName:
      return parseName();
    case WhereToken::LeftBrace:
      return parseEscape();
    case WhereToken::LeftParen: {
      if (!openParenthesis()) return -1;
      const int32_t inner = parseOr();
      if (inner < 0 || !closeParenthesis()) return -1;
      return inner;
    }
    default:
      return unexpected("a value or a condition");
  }
}

int32_t WhereParser::parseName() {
  if (m_current.token == WhereToken::Word) {
    const std::string& word = m_currentWord;
    if (word == "NULL") {
      const int32_t node = addLeaf(WhereNodeKind::Null);
      return advance() ? node : -1;
    }
    WhereLexeme after;
    if (!peek(after)) return -1;
    if (after.token == WhereToken::LeftParen) return parseCall();
    if (isReservedWord(word)) return unexpected("a name");
  }
  const int32_t start = m_current.start;
  int32_t first = -1;
  Operands parts;  // filled only for a qualified name
  while (true) {
    if (m_current.token != WhereToken::Word && m_current.token != WhereToken::QuotedName) return unexpected("a name");
    if (!refuseBracesInFnEscape()) return -1;
    const int32_t part = addLeaf(WhereNodeKind::NamePart);
    if (first < 0) {
      first = part;
    } else {
      if (parts.empty()) parts.push_back({first, 0});
      parts.push_back({part, 0});
    }
    if (!advance()) return -1;
    if (m_current.token != WhereToken::Dot) break;
    if (!advance()) return -1;
  }
  if (m_current.token == WhereToken::LeftParen) {
    return refused(WhereFault::UnknownFunction, start, "only the listed functions may be called, by their plain names");
  }
  // A plain name is its one part: most names are plain, and a Name node over them would cost a
  // node and an operand each.
  if (parts.empty()) return first;
  return addNode(WhereNodeKind::Name, 0, parts);
}

int32_t WhereParser::parseCall() {
  const int32_t position = m_current.start;
  const std::string& word = m_currentWord;
  const int index = findWhereFunction(word);
  if (index < 0) {
    if (isReservedWord(word)) return unexpected("a function");
    CVemUString reason("the function ");
    reason.append(icu::UnicodeString(m_text + m_current.start, m_current.length));
    reason.append(" is not one of the allowed functions");
    return refused(WhereFault::UnknownFunction, position, reason);
  }
  if (!advance() || !openParenthesis()) return -1;
  Operands arguments;
  if (m_current.token != WhereToken::RightParen) {
    while (true) {
      const int32_t argument = parseValue(true);
      if (argument < 0) return -1;
      arguments.push_back({argument, 0});
      if (m_current.token != WhereToken::Comma) break;
      if (!advance()) return -1;
    }
  }
  if (!closeParenthesis()) return -1;
  const WhereFunction& function = whereFunction(index);
  const int count = static_cast<int>(arguments.size());
  if (count < function.minArguments || (function.maxArguments >= 0 && count > function.maxArguments)) {
    std::string reason = std::string("the function ") + function.name + " takes ";
    if (function.maxArguments < 0)
      reason += "at least " + std::to_string(function.minArguments);
    else if (function.minArguments == function.maxArguments)
      reason += std::to_string(function.minArguments);
    else
      reason += std::to_string(function.minArguments) + " or " + std::to_string(function.maxArguments);
    reason += function.maxArguments == 1 ? " argument" : " arguments";
    return refused(WhereFault::Syntax, position, CVemUString(reason.c_str()));
  }
  return addNode(WhereNodeKind::Call, static_cast<uint8_t>(index), arguments);
}

// Some databases read "{...}" as a comment up to the first "}": an escape must therefore end at
// its own brace in every reading, so a function escape holds no brace of any kind.
bool WhereParser::refuseBracesInFnEscape() {
  if (m_fnEscapes == 0) return true;
  for (int32_t i = m_current.start; i < m_current.start + m_current.length; ++i) {
    if (m_text[i] == u'{' || m_text[i] == u'}')
      return refuse(m_clause.m_refusal, WhereFault::MalformedEscape, i, "a function escape may not hold a brace");
  }
  return true;
}

int32_t WhereParser::parseEscape() {
  const int32_t position = m_current.start;
  if (m_fnEscapes > 0) return refused(WhereFault::MalformedEscape, position, "a function escape may not hold a brace");
  if (!enterNesting(position) || !advance()) return -1;
  const std::string kind = m_currentWord;
  int32_t node = -1;
  if (kind == "D" || kind == "TS") {
    if (!advance()) return -1;
    if (m_current.token != WhereToken::String || !isDateLiteral(m_text, m_current.start, m_current.length)) {
      return refused(WhereFault::MalformedEscape, m_current.start,
                     "a date escape holds a date 'Y-M-D' or a timestamp 'Y-M-D h:m:s'");
    }
    node = addLeaf(WhereNodeKind::DateEscape, kind == "D" ? kDateEscape : kTimestampEscape);
    if (!advance()) return -1;
  } else if (kind == "FN") {
    if (!advance()) return -1;
    WhereLexeme after;
    if (m_current.token != WhereToken::Word || !peek(after) || after.token != WhereToken::LeftParen) {
      return refused(WhereFault::MalformedEscape, m_current.start, "a function escape holds one function call");
    }
    ++m_fnEscapes;
    const int32_t call = parseCall();
    --m_fnEscapes;
    if (call < 0) return -1;
    node = addNode(WhereNodeKind::FnEscape, 0, {{call, 0}});
  } else {
    return refused(WhereFault::MalformedEscape, m_current.start, "an escape is {d '...'}, {ts '...'} or {fn ...}");
  }
  if (m_current.token != WhereToken::RightBrace) return unexpected("'}'");
  leaveNesting();
  return advance() ? node : -1;
}

}  // namespace dataobjects
