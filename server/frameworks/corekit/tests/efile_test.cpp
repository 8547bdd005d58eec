// EFile: opening with sharing modes between holders, the sliding memory-mapped view, reads
// and writes without mapping, lengths and times.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "WideText.h"
#include "corekit/EFile.h"
#include "vemtest/TempDir.h"

using vemtest::readFile;
using vemtest::TempDir;
using vemtest::writeFile;

namespace {

std::string pattern(size_t n) {
  std::string bytes(n, '\0');
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 131) ^ (i >> 9));
  return bytes;
}

// A folder with a 200000-byte file, and the maximum view size of each test restored after it.
class EFileTest : public testing::Test {
 protected:
  void SetUp() override {
    m_savedMax = EFile::GetMaxFileViewSize();
    path = dir / "data.bin";
    bytes = pattern(200000);
    writeFile(path, bytes);
  }
  void TearDown() override { EFile::SetMaxFileViewSize(m_savedMax); }

  TempDir dir;
  std::string path;
  std::string bytes;

 private:
  long m_savedMax = 0;
};

}  // namespace

TEST_F(EFileTest, MaximumViewSizeIsRaisedToWholeBlocks) {
  struct Case {
    long set, stored;
  } cases[] = {{100000, 131072}, {65536, 65536}, {1, 65536}, {0, 0}, {-5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    EFile::SetMaxFileViewSize(c.set);
    EXPECT_EQ(EFile::GetMaxFileViewSize(), c.stored);
  }
}

TEST_F(EFileTest, MappedReadsSlideTheViewAndStopAtTheEnd) {
  EFile::SetMaxFileViewSize(65536);
  EFile file(wide(path));
  ASSERT_EQ(file.Open(1, 1, 0, 0, 0), 1);
  ASSERT_TRUE(file.IsMemoryMapped());
  EXPECT_EQ(file.GetLength(), 200000);

  EXPECT_EQ(file.Seek(150000, EFile::Begin), 1);
  char buffer[100000];
  EXPECT_EQ(file.Read(buffer, 100), 100);
  EXPECT_EQ(file.GetLastError(), EFile::NoError);
  EXPECT_EQ(std::string(buffer, 100), bytes.substr(150000, 100));
  EXPECT_EQ(std::string(file.GetRecordBuffer(), 10), bytes.substr(150100, 10));

  EXPECT_EQ(file.Seek(150000, EFile::Begin), 1);
  EXPECT_EQ(file.Read(buffer, 100000), 50000);
  EXPECT_EQ(file.GetLastError(), EFile::ReadFailed);
  EXPECT_EQ(std::string(buffer, 50000), bytes.substr(150000));
  EXPECT_EQ(file.GetCurrentPos(), 200000u);

  // Reads anywhere, larger than a view and across view edges, give the file's bytes.
  struct Case {
    unsigned long offset, length;
  } cases[] = {{0, 10}, {65530, 20}, {4097, 90000}, {131071, 2}, {199999, 1}, {1, 199999}, {70000, 65536}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    ASSERT_EQ(file.Seek(c.offset, EFile::Begin), 1);
    std::vector<char> got(c.length);
    EXPECT_EQ(file.Read(got.data(), c.length), static_cast<int>(c.length));
    EXPECT_EQ(std::string(got.data(), c.length), bytes.substr(c.offset, c.length));
  }

  // A relative move backwards is the two's complement of its distance.
  ASSERT_EQ(file.Seek(1000, EFile::Begin), 1);
  ASSERT_EQ(file.Seek(static_cast<unsigned long>(-100), EFile::Current), 1);
  EXPECT_EQ(file.GetCurrentPos(), 900u);
  ASSERT_EQ(file.Seek(static_cast<unsigned long>(-10), EFile::End), 1);
  EXPECT_EQ(file.Read(buffer, 10), 10);
  EXPECT_EQ(std::string(buffer, 10), bytes.substr(199990));
}

TEST_F(EFileTest, MappedFilesRefuseSeeksOutsideAndWrites) {
  EFile::SetMaxFileViewSize(65536);
  EFile file(wide(path));
  ASSERT_EQ(file.Open(1, 1, 0, 0, 0), 1);
  EXPECT_EQ(file.Seek(200000, EFile::Begin), 0);
  EXPECT_EQ(file.GetLastError(), EFile::SeekFailed);
  char buffer[4];
  EXPECT_EQ(file.Read(buffer, 4), 0);
  EXPECT_EQ(file.GetLastError(), EFile::ReadFailed);
  EXPECT_EQ(file.Seek2(199000, 2000, EFile::Begin), 0);
  EXPECT_EQ(file.Write("x", 1), 0);
  EXPECT_EQ(file.GetLastError(), EFile::OpenFailed);
  EXPECT_EQ(file.SetLength(5), 0);
  EXPECT_EQ(file.GetLastError(), EFile::OpenFailed);
  EXPECT_EQ(readFile(path), bytes);
}

TEST_F(EFileTest, WholeFilesAreMappedAtOnceAndOtherOpensAreNotMapped) {
  struct Case {
    const char* name;
    long maxView;
    int readOnly, shareWrite, noMapping;
    int mapped;
  } cases[] = {
      {"fits in one view", 262144, 1, 0, 0, 1}, {"sliding view", 65536, 1, 0, 0, 1},
      {"mapping off", 0, 1, 0, 0, 0},           {"no mapping asked", 262144, 1, 0, 1, 0},
      {"writing shared", 262144, 1, 1, 0, 0},   {"read and write", 262144, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EFile::SetMaxFileViewSize(c.maxView);
    EFile file(wide(path));
    ASSERT_EQ(file.Open(c.readOnly, 1, c.shareWrite, c.noMapping, 0), 1);
    EXPECT_EQ(file.IsMemoryMapped(), c.mapped);
    EXPECT_EQ(file.GetRecordBuffer() != nullptr, c.mapped == 1);
    ASSERT_EQ(file.Seek(123456, EFile::Begin), 1);
    char buffer[64];
    EXPECT_EQ(file.Read(buffer, 64), 64);
    EXPECT_EQ(std::string(buffer, 64), bytes.substr(123456, 64));
  }
  // An empty file cannot be mapped and is read without a view.
  writeFile(dir / "empty.bin", "");
  EFile::SetMaxFileViewSize(65536);
  EFile empty(wide(dir / "empty.bin"));
  ASSERT_EQ(empty.Open(1, 1, 0, 0, 0), 1);
  EXPECT_EQ(empty.IsMemoryMapped(), 0);
  EXPECT_EQ(empty.GetLength(), 0);
}

TEST_F(EFileTest, OpensThatAnotherHolderDoesNotAllowFail) {
  EFile writer(wide(path));
  ASSERT_EQ(writer.Open(0, 1, 0, 1, 0), 1);
  struct Case {
    const char* name;
    int readOnly, shareRead, shareWrite;
    int opens;
  } cases[] = {
      // The writer shares reading only: a reader must share writing with it.
      {"reader not sharing writing", 1, 1, 0, 0},
      {"reader sharing writing", 1, 1, 1, 1},
      {"second writer", 0, 1, 1, 0},
      {"reader sharing nothing", 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EFile other(wide(path));
    EXPECT_EQ(other.Open(c.readOnly, c.shareRead, c.shareWrite, 1, 0), c.opens);
    EXPECT_EQ(other.GetLastError(), c.opens ? EFile::NoError : EFile::OpenFailed);
  }
  EFile probe(wide(path));
  EXPECT_EQ(probe.IsEditable(), 0);
  // A closed file is measured through an open that shares nothing.
  EXPECT_EQ(probe.GetLength(), 0);
  EXPECT_EQ(probe.GetLastError(), EFile::OpenFailed);

  writer.Close();
  EXPECT_EQ(probe.IsEditable(), 1);
  EXPECT_EQ(probe.GetLength(), 200000);
  EFile reader(wide(path));
  ASSERT_EQ(reader.Open(1, 1, 0, 1, 0), 1);
  EXPECT_EQ(probe.IsEditable(), 1);
  // Replacing the file is refused while the reader shares no writing, and the file is kept.
  EXPECT_EQ(probe.Create(1, 0), 0);
  EXPECT_EQ(probe.GetLastError(), EFile::CreateFailed);
  EXPECT_EQ(readFile(path), bytes);
}

TEST_F(EFileTest, MissingFilesAndFolders) {
  EFile missing(wide(dir / "missing.bin"));
  EXPECT_EQ(missing.Open(1, 1, 0, 0, 0), 0);
  EXPECT_EQ(missing.GetLastError(), EFile::FileNotFound);
  EXPECT_EQ(missing.GetLength(), 0);
  EXPECT_EQ(missing.GetLastError(), EFile::FileNotFound);
  EXPECT_EQ(missing.Exists(), 0);
  EXPECT_EQ(missing.Delete(), 1);
  EXPECT_EQ(missing.IsEditable(), 1);
  EXPECT_EQ(missing.GetCurrentPos(), static_cast<unsigned long>(-1));
  char c;
  EXPECT_EQ(missing.Read(&c, 1), 0);
  EXPECT_EQ(missing.GetLastError(), EFile::NotOpen);

  EFile folder(wide(dir.path().string()));
  EXPECT_EQ(folder.Open(1, 1, 0, 0, 0), 0);
  EXPECT_EQ(folder.GetLastError(), EFile::OpenFailed);
  EXPECT_EQ(folder.Exists(), 0);
}

TEST_F(EFileTest, CreatedFilesAreWrittenMeasuredAndDeletedOnClose) {
  const std::string created = dir / "new.bin";
  EFile file(wide(created));
  ASSERT_EQ(file.Create(0, 0), 1);
  EXPECT_EQ(file.Write("hello world", 11), 11);
  EXPECT_EQ(file.GetCurrentPos(), 11u);
  EXPECT_EQ(file.Flush(), 1);
  EXPECT_EQ(file.GetLength(), 11);
  EXPECT_EQ(file.SetLength(5), 1);
  EXPECT_EQ(file.GetLength(), 5);
  EXPECT_EQ(file.Seek(0, EFile::Begin), 1);
  char buffer[16];
  EXPECT_EQ(file.Read(buffer, 16), 5);
  EXPECT_EQ(file.GetLastError(), EFile::ReadFailed);
  EXPECT_EQ(std::string(buffer, 5), "hello");

  unsigned long low = 1, high = 1;
  EXPECT_EQ(file.GetLastWriteTime(low, high), 1);
  struct stat st;
  ASSERT_EQ(::stat(created.c_str(), &st), 0);
  const uint64_t ticks = (static_cast<uint64_t>(high) << 32) | low;
  EXPECT_EQ(ticks / 10000000 - 11644473600ULL, static_cast<uint64_t>(st.st_mtime));
  file.Close();
  EXPECT_EQ(file.GetLastWriteTime(low, high), 0);
  EXPECT_EQ(low, 0u);
  EXPECT_EQ(high, 0u);

  // Creating an existing file needs overwrite; with it, the file starts empty.
  EXPECT_EQ(file.Create(0, 0), 0);
  EXPECT_EQ(file.GetLastError(), EFile::CreateFailed);
  ASSERT_EQ(file.Create(1, 1), 1);
  EXPECT_EQ(file.GetLength(), 0);
  EXPECT_EQ(file.Exists(), 1);
  file.Close();
  EXPECT_EQ(file.Exists(), 0);
}

TEST_F(EFileTest, AssignmentTakesThePathButNotTheOpenFile) {
  EFile::SetMaxFileViewSize(65536);
  EFile open(wide(path));
  ASSERT_EQ(open.Open(1, 1, 0, 0, 1), 1);
  EFile copy(wide(dir / "other"));
  copy = open;
  EXPECT_EQ(copy.IsOpen(), 0);
  EXPECT_EQ(copy.GetFilePath(), wide(path));
  copy.Close();
  EXPECT_EQ(open.Exists(), 1);
  // The copy opens the same file for itself.
  ASSERT_EQ(copy.Open(1, 1, 0, 0, 0), 1);
  char buffer[8];
  EXPECT_EQ(copy.Read(buffer, 8), 8);
  EXPECT_EQ(std::string(buffer, 8), bytes.substr(0, 8));
}

TEST_F(EFileTest, SharingModesHoldBetweenProcesses) {
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child writes to the file, sharing reading only, until the parent has tried it.
    EFile writer(wide(path));
    const char opened = writer.Open(0, 1, 0, 1, 0) ? 'y' : 'n';
    char answer;
    if (::write(ready[1], &opened, 1) != 1 || ::read(done[0], &answer, 1) != 1) ::_exit(2);
    ::_exit(0);
  }
  char opened = 0;
  ASSERT_EQ(::read(ready[0], &opened, 1), 1);
  EXPECT_EQ(opened, 'y');
  EFile reader(wide(path));
  EXPECT_EQ(reader.Open(1, 1, 0, 1, 0), 0);
  EXPECT_EQ(reader.GetLastError(), EFile::OpenFailed);
  EXPECT_EQ(reader.IsEditable(), 0);
  EXPECT_EQ(::write(done[1], "x", 1), 1);
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
  // The child's marks went with its process.
  EXPECT_EQ(reader.Open(1, 1, 0, 1, 0), 1);
}
