// The content of an index file in memory, and its byte layout (all numbers little-endian):
//   "VMTCHIDX"                         8 bytes
//   version                            u16, 1
//   stamp length, stamp                u16 (0..255), bytes
//   index count                        u16 (1..256)
//   per index: name length, name       u8 (1..255), bytes; names differ from each other
//              kind                    'R' or 'S'
//              key count               u32
//              per key: length, key    u8 (1..255), bytes; keys in ascending byte order
//                       feature id     i32, not 0
//   CRC-32 of every byte before it     u32; nothing follows it
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace matcher {

struct KeyEntry {
  std::string key;
  int32_t id;
};

struct NamedIndex {
  std::string name;
  // 'R', 'S', or 0 for an index of a new file that no handle has opened yet (written as 'R').
  char kind = 0;
  // Sorted by key, equal keys in the order of insertion, whenever `sorted` is true.
  std::vector<KeyEntry> keys;
  bool sorted = true;
  // The keys' sound-alike codes with their positions, sorted; valid while codeWords is the word
  // limit they were made with (0: not made).
  std::vector<std::pair<std::string, uint32_t>> codes;
  int codeWords = 0;
  // The keys present, made on the first insertion that refuses duplicates.
  std::unordered_set<std::string> keySet;
  bool keySetReady = false;

  void ensureSorted();
  void ensureCodes(int maxWords);
  // Appends a key (already cut to its length limit); false for a refused duplicate.
  bool insert(const std::string& key, int32_t id, bool refuseDuplicate);
};

struct IndexFileContent {
  std::string stamp;
  std::vector<NamedIndex> indexes;

  // The index of that exact name, or null.
  NamedIndex* find(const std::string& name);
};

constexpr size_t kMaxIndexFileSize = size_t{1} << 30;

// Checks `size` bytes as an index file and fills `content`; false (with `why` set and `content`
// left unspecified) when anything is out of place.
bool readIndexFile(const uint8_t* data, size_t size, IndexFileContent& content, std::string& why);
// The bytes of `content`; its indexes are sorted first.
std::string writeIndexFile(IndexFileContent& content);

uint32_t crc32(const uint8_t* data, size_t size);

}  // namespace matcher
