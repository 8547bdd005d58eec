// WhereParser: reads the text of a WhereClause into its tree, by recursive descent with one
// token of lookahead and a bound on nesting.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "WhereLexer.h"
#include "WhereNodes.h"
#include "dataobjects/WhereClause.h"

namespace dataobjects {

class WhereParser {
 public:
  // Fills `clause`'s nodes from its text; the clause must outlive the parser.
  explicit WhereParser(WhereClause& clause);

  // True with the root set, or false with the clause's refusal set. Throws std::bad_alloc when
  // the tree cannot grow.
  bool parse();

 private:
  using Operands = std::vector<WhereClause::Operand>;

  bool advance();
  // The lexeme after the current one, read once.
  bool peek(WhereLexeme& out);
  // Whether the current lexeme is the word (upper case).
  bool isWord(const char* folded) const;
  void foldInto(std::string& word, const WhereLexeme& lexeme) const;
  bool enterNesting(int32_t position);
  void leaveNesting() { --m_depth; }
  bool openParenthesis();
  bool closeParenthesis();

  int32_t appendNode(WhereNodeKind kind, uint8_t op, bool leaf, int32_t start, int32_t span);
  int32_t addNode(WhereNodeKind kind, uint8_t op, const WhereClause::Operand* operands, size_t count);
  int32_t addNode(WhereNodeKind kind, uint8_t op, const Operands& operands);
  int32_t addNode(WhereNodeKind kind, uint8_t op, std::initializer_list<WhereClause::Operand> operands);
  int32_t addLeaf(WhereNodeKind kind, uint8_t op = 0);
  bool expectValue(int32_t node, int32_t position);
  bool expectCondition(int32_t node, int32_t position);
  // Set the refusal and return -1, the failure of the parse functions.
  int32_t refused(WhereFault fault, int32_t position, const CVemUString& reason);
  // The refusal of the current token where `wanted` should stand.
  int32_t unexpected(const char* wanted);

  int32_t parseChain(WhereNodeKind kind, const char* word);
  int32_t parseOr() { return parseChain(WhereNodeKind::Or, "OR"); }
  int32_t parseAnd() { return parseChain(WhereNodeKind::And, "AND"); }
  int32_t parseNot();
  int32_t parsePredicate();
  int32_t parseInList(int32_t value, uint8_t negated);
  int32_t parseArithmetic(WhereNodeKind kind);
  int32_t parseUnary();
  int32_t parsePrimary();
  int32_t parseName();
  int32_t parseCall();
  int32_t parseEscape();
  // A value expression, checked to be one.
  int32_t parseValue(bool full);
  bool refuseBracesInFnEscape();

  WhereClause& m_clause;
  const UChar* m_text;
  WhereLexer m_lexer;
  WhereLexeme m_current;
  WhereLexeme m_next;
  // The lexemes' words folded for comparison with keywords (WhereWords.h), empty for others.
  std::string m_currentWord;
  std::string m_nextWord;
  bool m_hasNext = false;
  int m_depth = 0;
  int m_fnEscapes = 0;  // open {fn ...} escapes
};

}  // namespace dataobjects
