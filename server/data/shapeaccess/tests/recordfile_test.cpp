// The record file container: index file names, writing and reading back, both layouts, empty
// and rewritten records, and the checks against damaged files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "corekit/CVemUString.h"
#include "shapeaccess/CShpRecordFile.h"
#include "shapeaccess/VirtualFile.h"
#include "vemtest/TempDir.h"

namespace {

CVemUString upath(const std::string& p) { return CVemUString(p.c_str(), "UTF-8"); }

std::string utf8(const CVemUString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

std::string le32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
  return s;
}

// A header of the given layout: code 9994 at the base, the file length in words at 24.
std::string prefixedHeader(uint32_t lengthWords) {
  std::string h(100, '\0');
  h.replace(0, 4, le32(9994));
  h.replace(4, 4, le32(static_cast<uint32_t>(-400)));
  h.replace(24, 4, le32(lengthWords));
  h.replace(28, 4, "USER");
  return h;
}

std::string readRecord(CShpRecordFile& file, int i) {
  std::string content(static_cast<size_t>(file.getRecordLength(i)), '\0');
  EXPECT_EQ(file.readRecord(i, content.data(), static_cast<int>(content.size())), 0) << "record " << i;
  return content;
}

TEST(RecordFile, IndexFileNames) {
  struct Case {
    const char* main;
    const char* index;
  } cases[] = {
      {"roads.sbn", "roads.sbx"},
      {"/data/w001001.adf", "/data/w001001x.adf"},
      {"w001001.adf", "w001001x.adf"},
      // Six characters or fewer: the last one is replaced as for any other name.
      {"x1.adf", "x1.adx"},
      // Only ".adf" exactly.
      {"grid.ADF", "grid.ADx"},
      {"parcels.shp", "parcels.shx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.main);
    EXPECT_EQ(utf8(CShpRecordFile::indexPathOf(upath(c.main))), c.index);
  }
}

TEST(RecordFile, WritesAndReadsBackRecordsAndTheUserHeader) {
  vemtest::TempDir dir;
  const std::string path = dir / "pair.sbn";
  {
    CShpRecordFile file(upath(path));
    ASSERT_EQ(file.create(-400, 0, CShpRecordFile::KIND_INDEXED, 0), 1);
    ASSERT_EQ(file.setUserHeader("owner's header", 14), 1);
    EXPECT_EQ(file.appendRecord("0123456789", 10), 0);
    EXPECT_EQ(file.appendRecord("", 0), 1);
    EXPECT_EQ(file.appendRecord("abcdef", 6), 2);
    // Odd lengths cannot be stored in 16-bit words; a gap in the numbering is refused.
    EXPECT_EQ(file.appendRecord("abc", 3), -1);
    EXPECT_EQ(file.writeRecord(5, "ab", 2), 0);
    EXPECT_EQ(file.close(), 1);
  }
  const std::string bytes = vemtest::readFile(path);
  ASSERT_EQ(bytes.size(), 100u + 18 + 8 + 14);
  // The standard layout: code 9994 big-endian, the file length in words at 24.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\0\0\x27\x0a", 4));
  EXPECT_EQ(bytes.substr(24, 4), std::string("\0\0\0\x46", 4));
  EXPECT_EQ(vemtest::readFile(dir / "pair.sbx").size(), 100u + 3 * 8);

  CShpRecordFile file(upath(path));
  ASSERT_EQ(file.open(CShpRecordFile::KIND_INDEXED, 0), 0);
  EXPECT_TRUE(file.isBigEndian());
  EXPECT_EQ(file.getFileCode(), 9994);
  EXPECT_EQ(file.getVersion(), -400);
  ASSERT_EQ(file.getRecordCount(), 3);
  EXPECT_EQ(file.getRecordOffset(0), 100);
  EXPECT_EQ(file.getRecordOffset(2), 100 + 18 + 8);
  EXPECT_EQ(readRecord(file, 0), "0123456789");
  EXPECT_EQ(readRecord(file, 2), "abcdef");
  char user[CShpRecordFile::USER_HEADER_SIZE];
  EXPECT_EQ(file.getUserHeader(user, sizeof user), CShpRecordFile::USER_HEADER_SIZE);
  EXPECT_EQ(std::string(user, 14), "owner's header");
  EXPECT_EQ(user[14], '\0');
  // A record whose stored length is 0 reads as empty, without error.
  char none[4];
  EXPECT_EQ(file.readRecord(1, none, 0), 0);
  EXPECT_EQ(file.lastRecordEmpty(), 1);
  EXPECT_EQ(file.readRecord(3, none, 0), SHP_FAILURE);
  EXPECT_EQ(file.readRecord(-1, none, 0), SHP_FAILURE);
  unsigned long low = 0, high = 0;
  EXPECT_EQ(file.getLastWriteTime(low, high), 1);
  EXPECT_NE(high, 0u);
}

TEST(RecordFile, RewritingRecordZeroWithTheSameLengthLeavesTheOthers) {
  vemtest::TempDir dir;
  auto write = [&](const std::string& path, bool rewrite) {
    CShpRecordFile file(upath(path));
    ASSERT_EQ(file.create(-400, 0, CShpRecordFile::KIND_INDEXED, 0), 1);
    ASSERT_EQ(file.appendRecord(rewrite ? "--------" : "TABLE-01", 8), 0);
    ASSERT_EQ(file.appendRecord("first record", 12), 1);
    ASSERT_EQ(file.appendRecord("second", 6), 2);
    if (rewrite) {
      ASSERT_EQ(file.writeRecord(0, "TABLE-01", 8), 1);
    }
    ASSERT_EQ(file.close(), 1);
  };
  write(dir / "direct.sbn", false);
  write(dir / "rewritten.sbn", true);
  EXPECT_EQ(vemtest::readFile(dir / "rewritten.sbn"), vemtest::readFile(dir / "direct.sbn"));
  EXPECT_EQ(vemtest::readFile(dir / "rewritten.sbx"), vemtest::readFile(dir / "direct.sbx"));
}

TEST(RecordFile, APrefixedLittleEndianFileIsReadWithoutByteReversal) {
  vemtest::TempDir dir;
  std::string prefix(256, '\0');
  prefix[0] = 0x00;
  prefix[1] = 0x04;  // 1024, little-endian
  // One record of 4 content bytes at 256 + 100.
  std::string main = prefix + prefixedHeader((100 + 8 + 4) / 2) + le32(1) + le32(2) + "DATA";
  std::string index = prefix + prefixedHeader((100 + 8) / 2) + le32(100 / 2) + le32(2);
  vemtest::writeFile(dir / "little.sbn", main);
  vemtest::writeFile(dir / "little.sbx", index);
  CShpRecordFile file(upath(dir / "little.sbn"));
  ASSERT_EQ(file.open(CShpRecordFile::KIND_INDEXED, 0), 0);
  EXPECT_FALSE(file.isBigEndian());
  EXPECT_EQ(file.getVersion(), -400);
  ASSERT_EQ(file.getRecordCount(), 1);
  EXPECT_EQ(file.getRecordOffset(0), 356);
  EXPECT_EQ(readRecord(file, 0), "DATA");
  char user[4];
  file.getUserHeader(user, 4);
  EXPECT_EQ(std::string(user, 4), "USER");
  file.close();

  // The code at 256 without the 1024 marker is no layout this library knows.
  main[1] = 0;
  vemtest::writeFile(dir / "little.sbn", main);
  EXPECT_EQ(file.open(CShpRecordFile::KIND_INDEXED, 0), SHP_FAILURE);
}

// Damaged pairs made from a valid one: each refused at open, or its record read fails, and
// none makes a read leave the file (the sanitizer build shows it).
TEST(RecordFile, DamagedFilesAreRefused) {
  vemtest::TempDir dir;
  {
    CShpRecordFile file(upath(dir / "good.sbn"));
    ASSERT_EQ(file.create(-400, 0, CShpRecordFile::KIND_INDEXED, 0), 1);
    ASSERT_EQ(file.appendRecord("record-zero!", 12), 0);
    ASSERT_EQ(file.appendRecord("record-one", 10), 1);
    ASSERT_EQ(file.close(), 1);
  }
  const std::string main = vemtest::readFile(dir / "good.sbn");
  const std::string index = vemtest::readFile(dir / "good.sbx");
  auto be32 = [](int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<size_t>(3 - i)] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
    return s;
  };
  struct Case {
    const char* name;
    std::string main, index;
    int open;     // the result of open
    int record1;  // the result of reading record 1 when open succeeded
  } cases[] = {
      {"valid", main, index, SHP_SUCCESS, SHP_SUCCESS},
      {"main cut inside the header", main.substr(0, 60), index, SHP_FAILURE, SHP_SUCCESS},
      {"index cut inside the header", main, index.substr(0, 99), SHP_FAILURE, SHP_SUCCESS},
      {"index header claims more records", main, std::string(index).replace(24, 4, be32(100)), SHP_FAILURE,
       SHP_SUCCESS},
      {"index length below its header", main, std::string(index).replace(24, 4, be32(10)), SHP_FAILURE, SHP_SUCCESS},
      {"negative offset", main, std::string(index).replace(108, 4, be32(-20)), SHP_SUCCESS, SHP_FAILURE},
      {"offset into the header", main, std::string(index).replace(108, 4, be32(10)), SHP_SUCCESS, SHP_FAILURE},
      {"offset past the end", main, std::string(index).replace(108, 4, be32(1000)), SHP_SUCCESS, SHP_FAILURE},
      {"length past the end", main, std::string(index).replace(112, 4, be32(0x7fffffff)), SHP_SUCCESS, SHP_FAILURE},
      {"main cut inside a record", main.substr(0, main.size() - 4), index, SHP_SUCCESS, SHP_FAILURE},
      {"no index file", main, std::string(), SHP_FAILURE, SHP_SUCCESS},
      {"an unknown code", std::string(main).replace(0, 4, be32(1234)), index, SHP_FAILURE, SHP_SUCCESS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vemtest::writeFile(dir / "bad.sbn", c.main);
    if (c.index.empty()) {
      std::remove((dir / "bad.sbx").c_str());
    } else {
      vemtest::writeFile(dir / "bad.sbx", c.index);
    }
    CShpRecordFile file(upath(dir / "bad.sbn"));
    ASSERT_EQ(file.open(CShpRecordFile::KIND_INDEXED, 0), c.open);
    if (c.open != SHP_SUCCESS) continue;
    std::vector<char> buffer(16);
    EXPECT_EQ(file.readRecord(1, buffer.data(), std::min(file.getRecordLength(1), 16)), c.record1);
  }
}

TEST(RecordFile, AMissingOrLockedFileFailsToOpen) {
  vemtest::TempDir dir;
  CShpRecordFile missing(upath(dir / "none.sbn"));
  EXPECT_EQ(missing.open(CShpRecordFile::KIND_INDEXED, 0), SHP_FAILURE);
  CShpRecordFile writer(upath(dir / "busy.sbn"));
  ASSERT_EQ(writer.create(-400, 0, CShpRecordFile::KIND_INDEXED, 0), 1);
  CShpRecordFile reader(upath(dir / "busy.sbn"));
  EXPECT_EQ(reader.open(CShpRecordFile::KIND_INDEXED, 0), SHP_CHANGED);
  EXPECT_EQ(writer.close(), 1);
  EXPECT_EQ(reader.open(CShpRecordFile::KIND_INDEXED, 0), 0);
  EXPECT_EQ(reader.getRecordCount(), 0);
}

// With watching on, a pair rewritten after it was opened fails its next read with the change
// code; without watching the read goes on.
TEST(RecordFile, AWatchedPairChangedAfterOpenFailsItsReadsWithTheChangeCode) {
  vemtest::TempDir dir;
  const std::string path = dir / "watched.sbn";
  auto write = [&](const char* content) {
    CShpRecordFile file(upath(path));
    ASSERT_EQ(file.create(-400, 0, CShpRecordFile::KIND_INDEXED, 0), 1);
    ASSERT_EQ(file.appendRecord(content, 8), 0);
    ASSERT_EQ(file.close(), 1);
    const struct timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), past, 0), 0);
  };
  write("original");
  CShpRecordFile watched(upath(path)), plain(upath(path));
  ASSERT_EQ(watched.open(CShpRecordFile::KIND_INDEXED, 1), SHP_SUCCESS);
  ASSERT_EQ(plain.open(CShpRecordFile::KIND_INDEXED, 0), SHP_SUCCESS);
  // Rewritten in place, as a writer that truncates and writes again does.
  vemtest::writeFile(path, vemtest::readFile(path));
  char buffer[8];
  EXPECT_EQ(watched.readRecord(0, buffer, 8), SHP_CHANGED);
  EXPECT_EQ(plain.readRecord(0, buffer, 8), SHP_SUCCESS);
  EXPECT_EQ(std::string(buffer, 8), "original");
}

TEST(RecordFile, DeletingThePairAndDeleteOnClose) {
  vemtest::TempDir dir;
  {
    CShpRecordFile file(upath(dir / "temp.sbn"));
    ASSERT_EQ(file.create(-400, 1, CShpRecordFile::KIND_INDEXED, 0), 1);
    ASSERT_EQ(file.appendRecord("xx", 2), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "temp.sbx"));
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "temp.sbn"));
  EXPECT_FALSE(std::filesystem::exists(dir / "temp.sbx"));

  CShpRecordFile file(upath(dir / "kept.sbn"));
  ASSERT_EQ(file.create(-400, 0, CShpRecordFile::KIND_INDEXED, 0), 1);
  ASSERT_EQ(file.close(), 1);
  ASSERT_EQ(file.open(CShpRecordFile::KIND_INDEXED, 0), 0);
  EXPECT_EQ(file.deleteFiles(), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "kept.sbn"));
  EXPECT_FALSE(std::filesystem::exists(dir / "kept.sbx"));
}

}  // namespace
