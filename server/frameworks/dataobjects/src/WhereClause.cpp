// WhereClause: reading a clause into its tree, writing its canonical text, comparing trees,
// and the text of a refusal.
#include "dataobjects/WhereClause.h"

#include <cstdio>
#include <limits>
#include <new>

#include "WhereNodes.h"
#include "WhereParser.h"
#include "WhereWriter.h"

namespace dataobjects {

CVemUString WhereRefusal::describe() const {
  char prefix[48];
  std::snprintf(prefix, sizeof prefix, "at position %ld: ", static_cast<long>(position) + 1);
  CVemUString text(prefix);
  text.append(reason);
  return text;
}

bool WhereClause::read(const CVemUString& text) {
  m_text = text;
  m_nodes.clear();
  m_operands.clear();
  m_root = -1;
  m_refusal = WhereRefusal();
  bool accepted = false;
  try {
    WhereParser parser(*this);
    accepted = parser.parse();
  } catch (const std::bad_alloc&) {
    m_refusal.fault = WhereFault::OutOfMemory;
    m_refusal.position = 0;
    m_refusal.reason = CVemUString("the clause is too large for the memory left");
  }
  if (!accepted) {
    m_nodes.clear();
    m_operands.clear();
    m_root = -1;
  }
  return accepted;
}

void WhereClause::write(CVemUString& out) const {
  // Room for the whole text first: a long clause grown by appending would stand in memory about
  // twice over at each step of growth. Without that room the text grows as usual.
  const int64_t wanted = static_cast<int64_t>(out.length()) + WhereWriter::length(*this);
  if (wanted > out.getCapacity() && wanted <= std::numeric_limits<int32_t>::max()) {
    const int32_t length = out.length();
    if (out.getBuffer(static_cast<int32_t>(wanted))) out.releaseBuffer(length);
  }
  WhereWriter::write(*this, out, nullptr);
}

bool WhereClause::sameTree(const WhereClause& other) const {
  if (m_root < 0 || other.m_root < 0) return m_root < 0 && other.m_root < 0;
  return sameNode(m_root, other, other.m_root);
}

// Recursion stays within the nesting bound: chains of AND, OR, + and * are single nodes.
bool WhereClause::sameNode(int32_t index, const WhereClause& other, int32_t otherIndex) const {
  const Node& node = m_nodes[index];
  const Node& otherNode = other.m_nodes[otherIndex];
  if (node.kind != otherNode.kind || node.op != otherNode.op || node.count() != otherNode.count()) return false;
  switch (static_cast<WhereNodeKind>(node.kind)) {
    case WhereNodeKind::Number:
    case WhereNodeKind::String:
    case WhereNodeKind::NamePart:
    case WhereNodeKind::DateEscape:
      if (m_text.compare(node.start, node.length(), other.m_text, otherNode.start, otherNode.length()) != 0)
        return false;
      break;
    default:
      break;
  }
  for (int32_t i = 0; i < node.count(); ++i) {
    const Operand& operand = m_operands[node.first() + i];
    const Operand& otherOperand = other.m_operands[otherNode.first() + i];
    if (operand.op != otherOperand.op || !sameNode(operand.node, other, otherOperand.node)) return false;
  }
  return true;
}

}  // namespace dataobjects
