// Reading and writing the index file's bytes, and the in-memory upkeep of a named index.
#include "IndexFileFormat.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "matcher/Matcher.h"

namespace matcher {

namespace {

constexpr char kMagic[8] = {'V', 'M', 'T', 'C', 'H', 'I', 'D', 'X'};
constexpr uint16_t kVersion = 1;
constexpr size_t kMaxIndexes = 256;
// The smallest key record: one length byte, one key byte, four id bytes.
constexpr size_t kMinKeyRecord = 6;

std::array<uint32_t, 256> makeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

// Reads fixed-width numbers and byte runs, never past the end it was given.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  size_t left() const { return m_size - m_at; }
  bool u8(uint8_t& v) {
    if (left() < 1) return false;
    v = m_data[m_at++];
    return true;
  }
  bool u16(uint16_t& v) {
    if (left() < 2) return false;
    v = static_cast<uint16_t>(m_data[m_at] | (m_data[m_at + 1] << 8));
    m_at += 2;
    return true;
  }
  bool u32(uint32_t& v) {
    if (left() < 4) return false;
    v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | m_data[m_at + i];
    m_at += 4;
    return true;
  }
  bool bytes(size_t n, std::string& out) {
    if (left() < n) return false;
    out.assign(reinterpret_cast<const char*>(m_data + m_at), n);
    m_at += n;
    return true;
  }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_at = 0;
};

void putU16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

void putU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

bool keyLess(const KeyEntry& a, const KeyEntry& b) { return a.key < b.key; }

}  // namespace

uint32_t crc32(const uint8_t* data, size_t size) {
  static const std::array<uint32_t, 256> table = makeCrcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void NamedIndex::ensureSorted() {
  if (sorted) return;
  std::stable_sort(keys.begin(), keys.end(), keyLess);
  sorted = true;
  codeWords = 0;
}

void NamedIndex::ensureCodes(int maxWords) {
  ensureSorted();
  if (codeWords == maxWords) return;
  codes.clear();
  codes.reserve(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string code = soundAlikeCode(keys[i].key, maxWords);
    if (!code.empty()) codes.emplace_back(std::move(code), static_cast<uint32_t>(i));
  }
  std::sort(codes.begin(), codes.end());
  codeWords = maxWords;
}

bool NamedIndex::insert(const std::string& key, int32_t id, bool refuseDuplicate) {
  if (refuseDuplicate && !keySetReady) {
    keySet.reserve(keys.size() + 1);
    for (const KeyEntry& entry : keys) keySet.insert(entry.key);
    keySetReady = true;
  }
  if (refuseDuplicate && keySet.count(key)) return false;
  if (sorted && !keys.empty() && key < keys.back().key) sorted = false;
  keys.push_back(KeyEntry{key, id});
  if (keySetReady) keySet.insert(key);
  codeWords = 0;
  return true;
}

NamedIndex* IndexFileContent::find(const std::string& name) {
  for (NamedIndex& index : indexes)
    if (index.name == name) return &index;
  return nullptr;
}

bool readIndexFile(const uint8_t* data, size_t size, IndexFileContent& content, std::string& why) {
  content = IndexFileContent();
  if (!data || size < sizeof(kMagic) + 4) {
    why = "too short";
    return false;
  }
  if (size > kMaxIndexFileSize) {
    why = "too large";
    return false;
  }
  if (std::memcmp(data, kMagic, sizeof(kMagic)) != 0) {
    why = "not an index file";
    return false;
  }
  const size_t body = size - 4;
  Reader crcReader(data + body, 4);
  uint32_t storedCrc = 0;
  crcReader.u32(storedCrc);
  if (crc32(data, body) != storedCrc) {
    why = "checksum differs";
    return false;
  }
  Reader in(data + sizeof(kMagic), body - sizeof(kMagic));
  uint16_t version = 0, stampLength = 0, indexCount = 0;
  if (!in.u16(version) || version != kVersion) {
    why = "unknown version";
    return false;
  }
  if (!in.u16(stampLength) || stampLength > 255 || !in.bytes(stampLength, content.stamp)) {
    why = "bad stamp";
    return false;
  }
  if (!in.u16(indexCount) || indexCount < 1 || indexCount > kMaxIndexes) {
    why = "bad index count";
    return false;
  }
  content.indexes.resize(indexCount);
  for (NamedIndex& index : content.indexes) {
    uint8_t nameLength = 0, kind = 0;
    uint32_t keyCount = 0;
    if (!in.u8(nameLength) || nameLength == 0 || !in.bytes(nameLength, index.name)) {
      why = "bad index name";
      return false;
    }
    for (const NamedIndex& other : content.indexes) {
      if (&other == &index) break;
      if (other.name == index.name) {
        why = "index name repeated";
        return false;
      }
    }
    if (!in.u8(kind) || (kind != 'R' && kind != 'S')) {
      why = "bad index kind";
      return false;
    }
    index.kind = static_cast<char>(kind);
    // The count is checked against the bytes left before any room is taken for it.
    if (!in.u32(keyCount) || keyCount > in.left() / kMinKeyRecord) {
      why = "bad key count";
      return false;
    }
    index.keys.resize(keyCount);
    for (uint32_t k = 0; k < keyCount; ++k) {
      KeyEntry& entry = index.keys[k];
      uint8_t keyLength = 0;
      uint32_t id = 0;
      if (!in.u8(keyLength) || keyLength == 0 || !in.bytes(keyLength, entry.key) || !in.u32(id) || id == 0) {
        why = "bad key";
        return false;
      }
      entry.id = static_cast<int32_t>(id);
      if (k > 0 && entry.key < index.keys[k - 1].key) {
        why = "keys out of order";
        return false;
      }
    }
  }
  if (in.left() != 0) {
    why = "bytes after the last index";
    return false;
  }
  return true;
}

std::string writeIndexFile(IndexFileContent& content) {
  std::string out(kMagic, sizeof(kMagic));
  putU16(out, kVersion);
  const std::string stamp = content.stamp.substr(0, 255);
  putU16(out, static_cast<uint16_t>(stamp.size()));
  out += stamp;
  putU16(out, static_cast<uint16_t>(content.indexes.size()));
  for (NamedIndex& index : content.indexes) {
    index.ensureSorted();
    out += static_cast<char>(index.name.size());
    out += index.name;
    out += index.kind == 'S' ? 'S' : 'R';
    putU32(out, static_cast<uint32_t>(index.keys.size()));
    for (const KeyEntry& entry : index.keys) {
      out += static_cast<char>(entry.key.size());
      out += entry.key;
      putU32(out, static_cast<uint32_t>(entry.id));
    }
  }
  putU32(out, crc32(reinterpret_cast<const uint8_t*>(out.data()), out.size()));
  return out;
}

}  // namespace matcher
