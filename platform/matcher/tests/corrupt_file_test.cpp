// Index files that were cut short or altered: every one is refused before anything in it is
// used, by dbIsValidFile and by dbOpen alike.
#include <gtest/gtest.h>

#include "IndexFileFormat.h"
#include "MatcherFixture.h"

namespace {

std::string validFileBytes() {
  matcher::IndexFileContent content;
  content.stamp = kStamp;
  content.indexes.resize(2);
  content.indexes[0].name = "STNAME";
  content.indexes[0].kind = 'S';
  content.indexes[1].name = "ZONE";
  content.indexes[1].kind = 'R';
  content.indexes[0].insert("OAK", 2, false);
  content.indexes[0].insert("MAIN", 1, false);
  content.indexes[1].insert("92373", 1, false);
  return matcher::writeIndexFile(content);
}

// Puts a correct checksum at the end of altered content, so that only the structure checks
// stand between the reader and the bytes.
std::string withChecksum(std::string bytes) {
  bytes.resize(bytes.size() - 4);
  const uint32_t crc = matcher::crc32(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((crc >> (8 * i)) & 0xFF);
  return bytes;
}

bool readable(const std::string& bytes) {
  matcher::IndexFileContent content;
  std::string why;
  return matcher::readIndexFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), content, why);
}

}  // namespace

TEST(IndexFileFormat, RefusesEveryCutAndEveryAlteredByte) {
  const std::string bytes = validFileBytes();
  ASSERT_TRUE(readable(bytes));
  for (size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_FALSE(readable(bytes.substr(0, length)));
  }
  for (size_t at = 0; at < bytes.size(); ++at) {
    SCOPED_TRACE(at);
    std::string altered = bytes;
    altered[at] = static_cast<char>(altered[at] ^ 0x10);
    EXPECT_FALSE(readable(altered));
  }
  EXPECT_FALSE(readable(bytes + "x"));
}

TEST(IndexFileFormat, RefusesBadStructureBehindACorrectChecksum) {
  const std::string bytes = validFileBytes();
  // Offsets in the file above: magic 8, version 2, stamp length 2 + 10, index count 2; the first
  // index's name length at 24, name 25..30, kind 31, key count 32..35, first key length 36,
  // key "MAIN" 37..40, id 41..44, second key length 45, "OAK" 46..48.
  auto altered = [&](size_t at, char value) {
    std::string copy = bytes;
    copy[at] = value;
    return withChecksum(copy);
  };
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"version 2", altered(8, 2)},
      {"no index", altered(22, 0)},
      {"kind X", altered(31, 'X')},
      {"key count larger than the file", altered(35, 0x7F)},
      {"empty key", altered(36, 0)},
      {"keys out of order", altered(37, 'P')},
      {"id 0",
       [&] {
         std::string copy = bytes;
         copy.replace(41, 4, std::string(4, '\0'));
         return withChecksum(copy);
       }()},
      {"index name repeated",
       [&] {
         std::string copy = bytes;
         const size_t zone = copy.find("ZONE");
         copy.replace(zone - 1, 5, std::string("\x06STNAME", 7));
         return withChecksum(copy);
       }()},
  };
  ASSERT_EQ("MAIN", bytes.substr(37, 4));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(readable(c.bytes));
  }
}

TEST_F(MatcherFixture, AnAlteredFileIsRefusedByCheckAndOpen) {
  build({{"MAIN", 1}}, {{"1", 1}});
  std::string bytes = vemtest::readFile(file);
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
  vemtest::writeFile(file, bytes);
  EXPECT_EQ(0, wrapper->dbIsValidFile(file.c_str(), kStamp));
  int code = -1;
  EXPECT_EQ(nullptr, open("STNAME", 'S', &code));
  EXPECT_EQ(MTCH_INVALID_FILE, code);
  vemtest::writeFile(file, bytes.substr(0, 20));
  EXPECT_EQ(0, wrapper->dbIsValidFile(file.c_str(), kStamp));
}
