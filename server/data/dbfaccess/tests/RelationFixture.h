// What the table relation's tests share: hand-made dBASE tables of any field kind, texts of
// ICU strings, and walking a relation's rows.
#pragma once
#include <unicode/unistr.h>

#include <cstdint>
#include <string>
#include <vector>

#include "corekit/CVemUString.h"
#include "dbfaccess/CShpRelation.h"
#include "vemtest/RecordingSink.h"

namespace relationtest {

struct FieldSpec {
  const char* name;
  char type;
  int length;
  int decimals;
};

// A dBASE table of the fields and rows (each cell written as given, blank-padded to its field's
// length), with the header's flags byte (offset 28) and language-driver byte (offset 29).
inline std::string dbfBytes(const std::vector<FieldSpec>& fields, const std::vector<std::vector<std::string>>& rows,
                            uint8_t flags = 0, uint8_t driver = 0) {
  int recordLength = 1;
  for (const FieldSpec& f : fields) recordLength += f.length;
  const int headerLength = 32 + 32 * static_cast<int>(fields.size()) + 1;
  std::string out(32, '\0');
  out[0] = 3;
  out[1] = 124;
  out[2] = 1;
  out[3] = 1;
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<char>((rows.size() >> (8 * i)) & 0xFF);
  out[8] = static_cast<char>(headerLength & 0xFF);
  out[9] = static_cast<char>(headerLength >> 8);
  out[10] = static_cast<char>(recordLength & 0xFF);
  out[11] = static_cast<char>(recordLength >> 8);
  out[28] = static_cast<char>(flags);
  out[29] = static_cast<char>(driver);
  for (const FieldSpec& f : fields) {
    std::string d(32, '\0');
    d.replace(0, std::string(f.name).size(), f.name);
    d[11] = f.type;
    d[16] = static_cast<char>(f.length);
    d[17] = static_cast<char>(f.decimals);
    out += d;
  }
  out += '\x0D';
  for (const auto& row : rows) {
    out += ' ';
    for (size_t i = 0; i < fields.size(); ++i) {
      std::string cell = row.at(i);
      cell.resize(static_cast<size_t>(fields[i].length), ' ');
      out += cell;
    }
  }
  return out + '\x1A';
}

inline CVemUString text(const std::string& utf8) { return CVemUString(icu::UnicodeString::fromUTF8(utf8)); }

// The relation's arguments beyond the directory and the table, with their usual values.
struct OpenArgs {
  std::string joinTables;
  std::string subFields = "#ALL#";
  std::string where;
  std::string joinExpression;
  int checkChanges = 1;
  int useAttributeIndex = 0;
};

inline int openTable(CShpRelation& relation, const std::string& folder, const std::string& table,
                     const OpenArgs& args = OpenArgs()) {
  return relation.open(text(folder), text(table), text(args.joinTables), text(args.subFields), text(args.where),
                       text(args.joinExpression), args.checkChanges, 0, args.useAttributeIndex);
}

// The row ids top and next walk.
inline std::vector<long> rowIds(CShpRelation& relation) {
  std::vector<long> ids;
  for (int rc = relation.top(); rc == 0; rc = relation.next()) ids.push_back(relation.getRowId());
  return ids;
}

// Whether the sink recorded the "dbfaccess" message `key`.
inline bool logged(const vemtest::RecordingSink& sink, const std::string& key, int level = -1) {
  for (const auto& m : sink.messages) {
    if (m.text == "dbfaccess:" + key && (level < 0 || m.level == level)) return true;
  }
  return false;
}

}  // namespace relationtest
