// Writing and checking the attribute index file of a dBASE table.
#include "AttributeIndex.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace dbfaccess {

namespace {

constexpr char kMagic[8] = {'V', 'E', 'M', 'A', 'A', 'X', '0', '1'};

void putU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Reads what the layout says from the bytes, never past their end.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : m_bytes(bytes) {}
  bool take(size_t n, const char*& out) {
    if (m_bytes.size() - m_pos < n) return false;
    out = m_bytes.data() + m_pos;
    m_pos += n;
    return true;
  }
  bool u32(uint32_t& value) {
    const char* p = nullptr;
    if (!take(4, p)) return false;
    value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(p[i]);
    return true;
  }
  size_t left() const { return m_bytes.size() - m_pos; }

 private:
  const std::string& m_bytes;
  size_t m_pos = 0;
};

// The tag of field `f`: its keys read side by side into `column`, ordered, and appended to
// `out`. False with `reason` set when a record cannot be read.
bool buildTag(XbTable table, long f, long recordCount, std::string& column, std::vector<uint32_t>& order,
              std::string& out, std::string& reason) {
  const size_t length = static_cast<size_t>(XbFieldLength(table, f));
  column.resize(length * static_cast<size_t>(recordCount));
  for (long recNo = 1; recNo <= recordCount; ++recNo) {
    if (XbTableGo(table, recNo) != XB_SUCCESS) {
      reason = "record " + std::to_string(recNo) + " cannot be read";
      return false;
    }
    std::memcpy(&column[length * static_cast<size_t>(recNo - 1)], XbFieldRaw(table, f), length);
  }
  const char* keys = column.data();
  order.resize(static_cast<size_t>(recordCount));
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i + 1);
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    return std::memcmp(keys + length * (a - 1), keys + length * (b - 1), length) < 0;
  });
  const std::string name = XbFieldName(table, f);
  out.push_back(static_cast<char>(name.size()));
  out += name;
  putU32(out, static_cast<uint32_t>(length));
  putU32(out, static_cast<uint32_t>(recordCount));
  for (uint32_t recNo : order) {
    out.append(keys + length * (recNo - 1), length);
    putU32(out, recNo);
  }
  return true;
}

}  // namespace

bool writeAttributeIndex(XbTable table, const std::string& path, std::string& reason) {
  const long recordCount = XbTableRecordCount(table);
  const long fieldCount = XbTableFieldCount(table);
  if (recordCount < 0 || fieldCount < 0) {
    reason = "the table is not open";
    return false;
  }
  const std::string temporary = path + ".tmp" + std::to_string(getpid());
  std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
  if (!file) {
    reason = "cannot write " + temporary + ": " + std::strerror(errno);
    return false;
  }
  std::string out(kMagic, sizeof kMagic);
  putU32(out, static_cast<uint32_t>(recordCount));
  putU32(out, static_cast<uint32_t>(fieldCount));
  // One tag at a time: the memory held is one column of the table and its tag, never the whole
  // table or the whole index.
  std::string column;
  std::vector<uint32_t> order;
  bool written = static_cast<bool>(file.write(out.data(), static_cast<std::streamsize>(out.size())));
  for (long f = 1; written && f <= fieldCount; ++f) {
    out.clear();
    written = buildTag(table, f, recordCount, column, order, out, reason) &&
              file.write(out.data(), static_cast<std::streamsize>(out.size()));
  }
  if (written && !file.flush()) written = false;
  if (!written && reason.empty()) reason = "cannot write " + temporary + ": " + std::strerror(errno);
  file.close();
  if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
    reason = "cannot rename " + temporary + ": " + std::strerror(errno);
    written = false;
  }
  if (!written) std::remove(temporary.c_str());
  return written;
}

bool checkAttributeIndex(const std::string& bytes, std::string& reason) {
  Reader in(bytes);
  const char* magic = nullptr;
  uint32_t recordCount = 0, tagCount = 0;
  if (!in.take(sizeof kMagic, magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
    reason = "not an attribute index";
    return false;
  }
  if (!in.u32(recordCount) || !in.u32(tagCount)) {
    reason = "the header is cut short";
    return false;
  }
  for (uint32_t t = 0; t < tagCount; ++t) {
    const char* nameLength = nullptr;
    const char* name = nullptr;
    uint32_t keyLength = 0, entries = 0;
    if (!in.take(1, nameLength) || !in.take(static_cast<unsigned char>(*nameLength), name) || !in.u32(keyLength) ||
        !in.u32(entries)) {
      reason = "tag " + std::to_string(t + 1) + " is cut short";
      return false;
    }
    if (entries != recordCount) {
      reason = "tag " + std::to_string(t + 1) + " does not hold every record";
      return false;
    }
    // Each entry holds its key and a record number: the count must fit in what is left.
    if (entries > in.left() / (static_cast<uint64_t>(keyLength) + 4)) {
      reason = "tag " + std::to_string(t + 1) + " is cut short";
      return false;
    }
    const char* previousKey = nullptr;
    uint32_t previousRecord = 0;
    for (uint32_t e = 0; e < entries; ++e) {
      const char* key = nullptr;
      uint32_t recNo = 0;
      in.take(keyLength, key);
      in.u32(recNo);
      if (recNo == 0 || recNo > recordCount) {
        reason = "tag " + std::to_string(t + 1) + " names a record outside the table";
        return false;
      }
      if (previousKey) {
        const int order = std::memcmp(previousKey, key, keyLength);
        if (order > 0 || (order == 0 && previousRecord >= recNo)) {
          reason = "tag " + std::to_string(t + 1) + " is out of order";
          return false;
        }
      }
      previousKey = key;
      previousRecord = recNo;
    }
  }
  if (in.left() != 0) {
    reason = "bytes follow the last tag";
    return false;
  }
  return true;
}

bool openAttributeIndex(const std::string& path, std::string& reason) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    reason = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) {
    reason = "cannot read " + path;
    return false;
  }
  return checkAttributeIndex(bytes, reason);
}

}  // namespace dbfaccess
