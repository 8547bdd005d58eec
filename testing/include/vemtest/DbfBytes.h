// Builds the bytes of dBASE tables, so that a test can state a table (or a broken one) in a few
// lines, and a benchmark or fuzz target its fixture table. It stands on nothing but the standard
// library, not even GoogleTest.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vemtest {

struct DbfField {
  std::string name;
  char type;
  uint8_t length;
  uint8_t decimals = 0;
};

// A dBASE III table: header, descriptors, 0x0D, the records (each given without its deletion
// mark, padded or cut to the record length) and the 0x1A end mark.
inline std::string dbfBytes(const std::vector<DbfField>& fields, const std::vector<std::string>& records,
                            uint8_t languageDriver = 0) {
  uint32_t recordLength = 1;
  for (const auto& f : fields) recordLength += f.length;
  const uint32_t headerLength = 32 + 32 * static_cast<uint32_t>(fields.size()) + 1;
  std::string out(32, '\0');
  out[0] = 0x03;
  out[1] = 126;
  out[2] = 1;
  out[3] = 1;
  const uint32_t count = static_cast<uint32_t>(records.size());
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
  out[8] = static_cast<char>(headerLength & 0xFF);
  out[9] = static_cast<char>(headerLength >> 8);
  out[10] = static_cast<char>(recordLength & 0xFF);
  out[11] = static_cast<char>(recordLength >> 8);
  out[29] = static_cast<char>(languageDriver);
  for (const auto& f : fields) {
    std::string d(32, '\0');
    d.replace(0, std::min<size_t>(f.name.size(), 10), f.name.substr(0, 10));
    d[11] = f.type;
    d[16] = static_cast<char>(f.length);
    d[17] = static_cast<char>(f.decimals);
    out += d;
  }
  out += '\x0D';
  for (const auto& r : records) {
    std::string record = " " + r;
    record.resize(recordLength, ' ');
    out += record;
  }
  out += '\x1A';
  return out;
}

}  // namespace vemtest
