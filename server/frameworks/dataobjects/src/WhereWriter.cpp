// WhereWriter: one text per tree. Operators are separated by single blanks, so that no two
// tokens run together into a comment ("- -1", never "--1"); a minus before a minus gets
// parentheses for the same reason.
#include "WhereWriter.h"

#include <string>

#include "WhereLexer.h"
#include "WhereNodes.h"
#include "WhereWords.h"

namespace dataobjects {

namespace {

const char16_t* comparisonText(uint8_t op) {
  switch (static_cast<WhereToken>(op)) {
    case WhereToken::Equal:
      return u" = ";
    case WhereToken::NotEqual:
      return u" <> ";
    case WhereToken::Less:
      return u" < ";
    case WhereToken::LessOrEqual:
      return u" <= ";
    case WhereToken::Greater:
      return u" > ";
    default:
      return u" >= ";
  }
}

const char16_t* arithmeticText(uint8_t op) {
  switch (static_cast<WhereToken>(op)) {
    case WhereToken::Plus:
      return u" + ";
    case WhereToken::Minus:
      return u" - ";
    case WhereToken::Star:
      return u" * ";
    default:
      return u" / ";
  }
}

}  // namespace

WhereWriter::Output& WhereWriter::Output::append(const char16_t* text, int32_t length) {
  if (length < 0) length = static_cast<int32_t>(std::char_traits<char16_t>::length(text));
  if (m_text) m_text->append(text, 0, length);
  m_length += length;
  return *this;
}

WhereWriter::Output& WhereWriter::Output::append(UChar ch) {
  if (m_text) m_text->append(ch);
  ++m_length;
  return *this;
}

WhereWriter::Output& WhereWriter::Output::append(const icu::UnicodeString& text, int32_t start, int32_t length) {
  if (m_text) m_text->append(text, start, length);
  m_length += length;
  return *this;
}

bool WhereWriter::write(const WhereClause& clause, CVemUString& out, const DateWriter* dates) {
  if (clause.m_root < 0) return true;
  WhereWriter writer(clause, &out, dates);
  return writer.writeNode(clause.m_root);
}

int64_t WhereWriter::length(const WhereClause& clause) {
  if (clause.m_root < 0) return 0;
  WhereWriter writer(clause, nullptr, nullptr);
  writer.writeNode(clause.m_root);
  return writer.m_out.length();
}

void WhereWriter::writeText(const WhereClause::Node& node) { m_out.append(m_clause.m_text, node.start, node.length()); }

bool WhereWriter::writeOperand(int32_t node, int binding, bool equalNeedsParentheses) {
  const int own = precedence(static_cast<WhereNodeKind>(m_clause.m_nodes[node].kind));
  const bool parenthesize = own < binding || (equalNeedsParentheses && own == binding);
  if (parenthesize) m_out.append(u'(');
  if (!writeNode(node)) return false;
  if (parenthesize) m_out.append(u')');
  return true;
}

// Operands `from` onwards, separated by `separator`, each bound at least as tightly as an
// operand of a comparison: list items, call arguments and chain links never need parentheses
// of their own except inside arithmetic, which writeNode handles itself.
bool WhereWriter::writeOperands(const WhereClause::Node& node, int from, const char16_t* separator) {
  for (int32_t i = from; i < node.count(); ++i) {
    if (i > from) m_out.append(separator, -1);
    if (!writeOperand(m_clause.m_operands[node.first() + i].node, 0, false)) return false;
  }
  return true;
}

bool WhereWriter::writeNode(int32_t index) {
  const WhereClause::Node& node = m_clause.m_nodes[index];
  const WhereNodeKind kind = static_cast<WhereNodeKind>(node.kind);
  const int own = precedence(kind);
  auto operand = [&](int32_t i) { return m_clause.m_operands[node.first() + i].node; };
  const char16_t* notWord = node.op ? u" NOT" : u"";
  switch (kind) {
    case WhereNodeKind::Or:
    case WhereNodeKind::And:
      for (int32_t i = 0; i < node.count(); ++i) {
        if (i > 0) m_out.append(kind == WhereNodeKind::Or ? u" OR " : u" AND ", -1);
        if (!writeOperand(operand(i), own, true)) return false;
      }
      return true;
    case WhereNodeKind::Not:
      m_out.append(u"NOT ", -1);
      return writeOperand(operand(0), own, false);
    case WhereNodeKind::Compare:
      if (!writeOperand(operand(0), own, false)) return false;
      m_out.append(comparisonText(node.op), -1);
      return writeOperand(operand(1), own, false);
    case WhereNodeKind::Between:
      if (!writeOperand(operand(0), own, false)) return false;
      m_out.append(notWord, -1).append(u" BETWEEN ", -1);
      if (!writeOperand(operand(1), own, false)) return false;
      m_out.append(u" AND ", -1);
      return writeOperand(operand(2), own, false);
    case WhereNodeKind::In:
      if (!writeOperand(operand(0), own, false)) return false;
      m_out.append(notWord, -1).append(u" IN (", -1);
      if (!writeOperands(node, 1, u", ")) return false;
      m_out.append(u')');
      return true;
    case WhereNodeKind::Like:
      if (!writeOperand(operand(0), own, false)) return false;
      m_out.append(notWord, -1).append(u" LIKE ", -1);
      if (!writeOperand(operand(1), own, false)) return false;
      if (node.count() < 3) return true;
      m_out.append(u" ESCAPE ", -1);
      return writeOperand(operand(2), own, false);
    case WhereNodeKind::IsNull:
      if (!writeOperand(operand(0), own, false)) return false;
      m_out.append(node.op ? u" IS NOT NULL" : u" IS NULL", -1);
      return true;
    case WhereNodeKind::Sum:
    case WhereNodeKind::Product:
      for (int32_t i = 0; i < node.count(); ++i) {
        if (i > 0) m_out.append(arithmeticText(m_clause.m_operands[node.first() + i].op), -1);
        if (!writeOperand(operand(i), own, true)) return false;
      }
      return true;
    case WhereNodeKind::Negate: {
      m_out.append(u'-');
      // Only a name, a literal, a call or an escape follows the minus bare: "-(-A)", "-(A + B)".
      return writeOperand(operand(0), precedence(WhereNodeKind::Number), false);
    }
    case WhereNodeKind::Null:
      m_out.append(u"NULL", -1);
      return true;
    case WhereNodeKind::Name:
      for (int32_t i = 0; i < node.count(); ++i) {
        if (i > 0) m_out.append(u'.');
        writeText(m_clause.m_nodes[operand(i)]);
      }
      return true;
    case WhereNodeKind::Call:
      m_out.append(icu::UnicodeString(whereFunction(node.op).name, -1, US_INV)).append(u'(');
      if (!writeOperands(node, 0, u", ")) return false;
      m_out.append(u')');
      return true;
    case WhereNodeKind::FnEscape:
      m_out.append(u"{fn ", -1);
      if (!writeNode(operand(0))) return false;
      m_out.append(u'}');
      return true;
    case WhereNodeKind::DateEscape: {
      const CVemUString literal(icu::UnicodeString(m_clause.m_text, node.start, node.length()));
      if (m_dates && m_out.text()) return (*m_dates)(*m_out.text(), literal);
      m_out.append(node.op == kDateEscape ? u"{d " : u"{ts ", -1).append(literal).append(u'}');
      return true;
    }
    default:  // Number, String, NamePart
      writeText(node);
      return true;
  }
}

}  // namespace dataobjects
