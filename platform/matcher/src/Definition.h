// The definition text that dbOpen is given: the index file and the names of its indexes.
#pragma once
#include <string>
#include <vector>

namespace matcher {

struct Definition {
  std::string file;
  std::vector<std::string> names;  // in the order of the INDEX lines
};

// Reads "FILE <path>\n", one "INDEX <number> <name>\n" per index (number 1..256, name: the rest of the line,
// 1..32 bytes without control characters, each name once, at most 256 lines) and "END", optionally
// followed by one line break. False for anything else.
bool parseDefinition(const std::string& text, Definition& definition);

}  // namespace matcher
