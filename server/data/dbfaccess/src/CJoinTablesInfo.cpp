// Parsing join expressions: items at ";", parts at ",", the bracketed value of each part.
#include "dbfaccess/CJoinTablesInfo.h"

#include "corekit/CVemUStringArray.h"
#include "corekit/VemInterfaceIds.h"

namespace {

// The text between the part's first "[" and its first "]", when the "]" follows the "[".
bool bracketed(const CVemUString& part, CVemUString& value) {
  const int32_t open = part.indexOf(u'[');
  const int32_t close = part.indexOf(u']');
  if (open < 0 || close <= open) return false;
  value = CVemUString(icu::UnicodeString(part, open + 1, close - open - 1));
  return true;
}

// "TABLE.FIELD" into its two trimmed pieces; false unless there are exactly two.
bool tableAndField(const CVemUString& part, CVemUString& table, CVemUString& field) {
  CVemUString value;
  if (!bracketed(part, value)) return false;
  CVemUStringArray pieces;
  value.parse(u'.', pieces);
  if (pieces.getCount() != 2 || pieces[0].isEmpty() || pieces[1].isEmpty()) return false;
  table = pieces[0];
  field = pieces[1];
  return true;
}

// The pieces of `text` split at `separator`, trimmed, the empty ones dropped.
std::vector<CVemUString> nonEmptyPieces(const CVemUString& text, UChar separator) {
  CVemUStringArray pieces;
  text.parse(separator, pieces);
  std::vector<CVemUString> out;
  for (int i = 0; i < pieces.getCount(); ++i) {
    if (!pieces[i].isEmpty()) out.push_back(pieces[i]);
  }
  return out;
}

}  // namespace

CJoinTablesInfo::~CJoinTablesInfo() = default;

void* CJoinTablesInfo::queryInterface(long id) {
  if (id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemObject*>(this);
}

bool CJoinTablesInfo::parse(const CVemUString& expression) {
  m_joins.clear();
  std::vector<CJoinTableInfo> joins;
  for (CVemUString item : nonEmptyPieces(expression, u';')) {
    item.toUpper();
    const std::vector<CVemUString> parts = nonEmptyPieces(item, u',');
    if (parts.size() != 3) return false;
    CJoinTableInfo join;
    for (const CVemUString& part : parts) {
      if (part.startsWith(u"TO")) {
        tableAndField(part, join.toTable, join.toField);
      } else if (part.startsWith(u"FROM")) {
        tableAndField(part, join.fromTable, join.fromField);
      } else if (part.startsWith(u"TYPE")) {
        bracketed(part, join.type);
      }
    }
    if (join.fromTable.isEmpty() || join.toTable.isEmpty() || join.fromField.isEmpty() || join.toField.isEmpty() ||
        join.type.isEmpty()) {
      return false;
    }
    joins.push_back(join);
  }
  m_joins = std::move(joins);
  return true;
}

const CJoinTableInfo* CJoinTablesInfo::getJoin(int index) const {
  if (index < 0 || index >= getCount()) return nullptr;
  return &m_joins[static_cast<size_t>(index)];
}
