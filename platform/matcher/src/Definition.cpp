// Reading the definition text of dbOpen.
#include "Definition.h"

#include <algorithm>

namespace matcher {

namespace {

constexpr size_t kMaxIndexes = 256;
constexpr size_t kMaxNameLength = 32;

bool isNameChar(char c) { return static_cast<unsigned char>(c) >= 0x20 && c != 0x7F; }

bool readSequenceNumber(const std::string& text) {
  if (text.empty() || text.size() > 3) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 256;
}

bool readIndexLine(const std::string& line, std::string& name) {
  if (line.compare(0, 6, "INDEX ") != 0) return false;
  const size_t blank = line.find(' ', 6);
  if (blank == std::string::npos || !readSequenceNumber(line.substr(6, blank - 6))) return false;
  name = line.substr(blank + 1);
  if (name.empty() || name.size() > kMaxNameLength) return false;
  return std::all_of(name.begin(), name.end(), isNameChar);
}

}  // namespace

bool parseDefinition(const std::string& text, Definition& definition) {
  definition = Definition();
  std::vector<std::string> lines;
  size_t at = 0;
  while (at <= text.size()) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  if (!lines.empty() && lines.back().empty()) lines.pop_back();  // one closing line break
  if (lines.size() < 3 || lines.front().compare(0, 5, "FILE ") != 0 || lines.back() != "END") return false;
  definition.file = lines.front().substr(5);
  if (definition.file.empty() || definition.file.find('\0') != std::string::npos) return false;
  if (lines.size() - 2 > kMaxIndexes) return false;
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    std::string name;
    if (!readIndexLine(lines[i], name)) return false;
    if (std::find(definition.names.begin(), definition.names.end(), name) != definition.names.end()) return false;
    definition.names.push_back(name);
  }
  return true;
}

}  // namespace matcher
