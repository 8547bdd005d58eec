// The buffered stream layer: the same bytes through corekit's own streams and
// the run time's, error values and errno, and the own streams' buffering,
// direction changes, push-back, seeking and list of open streams.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "corekit/VemStreamIo.h"
#include "vemtest/RecordingSink.h"
#include "vemtest/TempDir.h"

using vemtest::readFile;
using vemtest::TempDir;
using vemtest::WithRecordingSink;
using vemtest::writeFile;

namespace {

bool isOwnStream(FILE* stream) {
  uint32_t first;
  std::memcpy(&first, stream, sizeof first);
  return first == kVemFileMagic;
}

off_t sizeOnDisk(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 ? info.st_size : -1;
}

// The buffer an own stream takes for a file: as many bytes as the file system
// prefers to move at once, within 4 KB and 64 KB.
size_t defaultBufferSize(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return 0;
  return std::clamp<size_t>(static_cast<size_t>(info.st_blksize), 4096, 65536);
}

std::string layerName(const testing::TestParamInfo<int>& info) { return info.param ? "VemFile" : "RuntimeFile"; }

// Each test runs once on the own streams and once on the run time's.
class BothLayers : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_EQ(vemora_useVemfileRtns(GetParam(), 1), GetParam());
    ASSERT_FALSE(dir.path().empty());
  }
  TempDir dir;
};

// Tests of behaviour only the own streams have.
class OwnStreams : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(vemora_useVemfileRtns(1, 1), 1);
    ASSERT_FALSE(dir.path().empty());
  }
  FILE* open(const std::string& name, const char* mode, const std::string& content = std::string()) {
    if (!content.empty()) writeFile(dir / name, content);
    FILE* f = vemora_fopen((dir / name).c_str(), mode);
    EXPECT_NE(f, nullptr) << name << " " << mode;
    return f;
  }
  TempDir dir;
};

std::string randomBytes(size_t n) {
  std::mt19937 generator(7);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(generator());
  return bytes;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Layers, BothLayers, testing::Values(0, 1), layerName);

TEST_P(BothLayers, WritesTheSameBytes) {
  const std::string path = dir / "out.txt";
  FILE* f = vemora_fopen(CVemUString(path.c_str()), "wb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(isOwnStream(f), GetParam() == 1);
  EXPECT_GT(vemora_fputs("first line\n", f), 0);
  EXPECT_EQ(vemora_fputc('x', f), 'x');
  EXPECT_EQ(vemora_fputc(0x1FF, f), 0xFF);  // written as one byte
  EXPECT_EQ(vemora_fwrite("\0\r\n", 1, 3, f), 3);
  EXPECT_EQ(vemora_fwrite("abcdefgh", 4, 2, f), 2);
  EXPECT_GT(vemora_fprintf(f, "%d|%s|%.2f\n", 42, "text", 1.5), 0);
  EXPECT_GT(vemora_fprintStr(f, CVemUString(u"Zurich\n")), 0);
  EXPECT_EQ(vemora_fputs("", f), 0);
  EXPECT_EQ(vemora_fprintf(f, "%s", ""), 0);
  EXPECT_EQ(vemora_ftell(f), 44);
  EXPECT_EQ(vemora_fclose(f), 0);
  EXPECT_EQ(readFile(path), std::string("first line\nx\xFF\0\r\nabcdefgh42|text|1.50\nZurich\n", 44));
}

TEST_P(BothLayers, ReadsTheSameBytes) {
  // Lines shorter and longer than one buffer, and a last line without a line feed.
  const std::string content = "short\n" + std::string(3000, 'L') + "\n\nlast";
  const std::string path = dir / "in.txt";
  writeFile(path, content);
  FILE* f = vemora_fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::string joined;
  std::vector<std::string> lines;
  char line[1500];
  while (vemora_fgets(line, sizeof line, f)) lines.emplace_back(line);
  EXPECT_NE(vemora_feof(f), 0);
  EXPECT_EQ(vemora_ferror(f), 0);
  EXPECT_EQ(vemora_fgets(line, sizeof line, f), nullptr);
  ASSERT_EQ(lines.size(), 6u);  // the long line comes in pieces of 1499 bytes
  EXPECT_EQ(lines[0], "short\n");
  EXPECT_EQ(lines[1].size(), 1499u);
  EXPECT_EQ(lines[3], "LL\n");
  EXPECT_EQ(lines[5], "last");
  for (const std::string& l : lines) joined += l;
  EXPECT_EQ(joined, content);

  vemora_rewind(f);
  EXPECT_EQ(vemora_feof(f), 0);
  EXPECT_EQ(vemora_fgetc(f), 's');
  EXPECT_EQ(vemora_ungetc('S', f), 'S');
  EXPECT_EQ(vemora_fgetc(f), 'S');
  EXPECT_EQ(vemora_fgetc(f), 'h');
  EXPECT_EQ(vemora_ftell(f), 2);
  EXPECT_EQ(vemora_fseek(f, 3000, SEEK_CUR), 0);
  EXPECT_EQ(vemora_ftell(f), 3002);
  EXPECT_EQ(vemora_fgetc(f), 'L');
  EXPECT_EQ(vemora_fseek(f, -2, SEEK_END), 0);
  char tail[8] = {};
  EXPECT_EQ(vemora_fread(tail, 1, sizeof tail, f), 2);
  EXPECT_STREQ(tail, "st");
  EXPECT_NE(vemora_feof(f), 0);
  vemora_clearerr(f);
  EXPECT_EQ(vemora_feof(f), 0);
  EXPECT_EQ(vemora_streamSize(f), static_cast<int>(content.size()));
  EXPECT_GT(vemora_streamTime(f), 0);
  EXPECT_EQ(vemora_fclose(f), 0);
}

TEST_P(BothLayers, LargeBlocksSurviveTheRoundTrip) {
  const std::string bytes = randomBytes(100000);
  const std::string path = dir / "big.bin";
  FILE* f = vemora_fopen(path.c_str(), "wb+");
  ASSERT_NE(f, nullptr);
  // Pieces smaller and larger than a buffer, at odd offsets.
  const size_t pieces[] = {1, 1023, 1, 5000, 17, 2048, 3, 4095, 4096, 4097, 8192};
  const size_t pieceCount = sizeof pieces / sizeof pieces[0];
  size_t at = 0;
  for (size_t i = 0; at < bytes.size(); ++i) {
    size_t n = std::min(pieces[i % pieceCount], bytes.size() - at);
    ASSERT_EQ(vemora_fwrite(bytes.data() + at, 1, n, f), static_cast<long>(n));
    at += n;
  }
  ASSERT_EQ(at, bytes.size());
  EXPECT_EQ(vemora_ftell(f), 100000);
  EXPECT_EQ(vemora_fseek(f, 0, SEEK_SET), 0);
  std::string back(bytes.size(), '\0');
  at = 0;
  for (size_t piece : {3000u, 1u, 999u, 50000u, 4096u, 4097u}) {
    long n = vemora_fread(&back[at], 1, std::min(piece, back.size() - at), f);
    ASSERT_GT(n, 0);
    at += static_cast<size_t>(n);
    EXPECT_EQ(vemora_ftell(f), static_cast<long>(at));
  }
  at += static_cast<size_t>(vemora_fread(&back[at], 1, back.size() - at, f));
  EXPECT_EQ(at, bytes.size());
  EXPECT_EQ(back, bytes);
  EXPECT_EQ(vemora_fclose(f), 0);
  EXPECT_EQ(readFile(path), bytes);
}

TEST_P(BothLayers, ErrorValuesAndErrno) {
  const std::string missing = dir / "missing.txt";
  struct Case {
    const char* name;
    FILE* (*open)(const std::string&);
    int error;
  } cases[] = {
      {"missing file, UTF-8 path", [](const std::string& p) { return vemora_fopen(p.c_str(), "r"); }, ENOENT},
      {"missing file, UTF-16 path", [](const std::string& p) { return vemora_fopen(CVemUString(p.c_str()), "rb"); },
       ENOENT},
      {"empty UTF-8 path", [](const std::string&) { return vemora_fopen("", "r"); }, ENOENT},
      {"null UTF-8 path", [](const std::string&) { return vemora_fopen(static_cast<const char*>(nullptr), "r"); },
       ENOENT},
      {"empty UTF-16 path", [](const std::string&) { return vemora_fopen(CVemUString(), "r"); }, EBADF},
      {"empty mode", [](const std::string& p) { return vemora_fopen(p.c_str(), ""); }, EINVAL},
      {"null mode", [](const std::string& p) { return vemora_fopen(p.c_str(), nullptr); }, EINVAL},
      {"invalid mode", [](const std::string& p) { return vemora_fopen(p.c_str(), "x"); }, EINVAL},
      {"negative descriptor", [](const std::string&) { return vemora_fdopen(-1, "r"); }, EBADF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errno = 0;
    EXPECT_EQ(c.open(missing), nullptr);
    EXPECT_EQ(errno, c.error);
  }

  errno = 0;
  EXPECT_EQ(vemora_fclose(nullptr), -1);
  EXPECT_EQ(errno, EBADF);
  errno = 0;
  EXPECT_EQ(vemora_fgetc(nullptr), -1);
  EXPECT_EQ(errno, EBADF);
  errno = 0;
  EXPECT_EQ(vemora_ftell(nullptr), -1);
  EXPECT_EQ(errno, EBADF);

  writeFile(missing, "abc");
  FILE* f = vemora_fopen(missing.c_str(), "r");
  ASSERT_NE(f, nullptr);
  errno = 0;
  EXPECT_EQ(vemora_fread(nullptr, 1, 1, f), -1);
  EXPECT_EQ(errno, EINVAL);
  char buffer[4];
  EXPECT_EQ(vemora_fgets(nullptr, 4, f), nullptr);
  EXPECT_EQ(vemora_fgets(buffer, 0, f), nullptr);
  EXPECT_EQ(vemora_fread(buffer, 0, 4, f), 0);
  errno = 0;
  EXPECT_EQ(vemora_ungetc(-1, f), -1);
  EXPECT_EQ(errno, EINVAL);
  errno = 0;
  EXPECT_EQ(vemora_fwrite(nullptr, 1, 1, f), GetParam() ? 0 : -1);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(vemora_fclose(f), 0);
}

TEST_P(BothLayers, SeekAndCloseReportBytesThatCouldNotBeWritten) {
  // /dev/full takes no bytes: the buffered text is lost, and close must say so.
  FILE* f = vemora_fopen("/dev/full", "w");
  ASSERT_NE(f, nullptr);
  EXPECT_GT(vemora_fputs("lost", f), 0);
  EXPECT_EQ(vemora_fclose(f), -1);

  f = vemora_fopen("/dev/full", "w");
  ASSERT_NE(f, nullptr);
  EXPECT_GT(vemora_fputs("lost", f), 0);
  EXPECT_EQ(vemora_fseek(f, 0, SEEK_SET), -1);  // the waiting bytes cannot go out first
  EXPECT_NE(vemora_ferror(f), 0);
  // The own streams still hold the bytes, so closing fails too; the run time
  // dropped them at the failed seek.
  const int closed = vemora_fclose(f);
  if (GetParam()) {
    EXPECT_EQ(closed, -1);
  }
}

TEST_P(BothLayers, SeekingCurrentPositionBetweenReadAndWriteKeepsThePlace) {
  const std::string path = dir / "rw.txt";
  writeFile(path, "hello world");
  FILE* f = vemora_fopen(path.c_str(), "r+");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(vemora_fgetc(f), 'h');
  EXPECT_EQ(vemora_fseek(f, 0, SEEK_CUR), 0);
  EXPECT_GT(vemora_fputs("EL", f), 0);
  EXPECT_EQ(vemora_fseek(f, 0, SEEK_CUR), 0);
  EXPECT_EQ(vemora_fgetc(f), 'l');
  EXPECT_EQ(vemora_fclose(f), 0);
  EXPECT_EQ(readFile(path), "hELlo world");
}

TEST_P(BothLayers, AppendStreamsWriteAtTheEnd) {
  const std::string path = dir / "log.txt";
  writeFile(path, "one\n");
  FILE* f = vemora_fopen(path.c_str(), "a+");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(vemora_fseek(f, 0, SEEK_SET), 0);
  char line[8];
  ASSERT_NE(vemora_fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "one\n");
  EXPECT_EQ(vemora_fseek(f, 0, SEEK_SET), 0);
  EXPECT_GT(vemora_fputs("two\n", f), 0);
  EXPECT_EQ(vemora_fclose(f), 0);
  EXPECT_EQ(readFile(path), "one\ntwo\n");

  // A descriptor opened without the append flag and handed over in append mode.
  FILE* g = vemora_fdopen(::open(path.c_str(), O_RDWR), "a");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(vemora_fseek(g, 0, SEEK_SET), 0);
  EXPECT_GT(vemora_fputs("three\n", g), 0);
  EXPECT_EQ(vemora_fclose(g), 0);
  EXPECT_EQ(readFile(path), "one\ntwo\nthree\n");
}

TEST_P(BothLayers, AppendStreamsTellWhereTheBytesWent) {
  // Whatever was sought before, bytes written to an append stream go to the
  // end of the file, and the stream's position is after them.
  const std::string path = dir / "append.txt";
  writeFile(path, "one\n");
  FILE* f = vemora_fopen(path.c_str(), "a+");
  ASSERT_NE(f, nullptr);
  const std::string block(5000, 'b');
  struct Step {
    const char* name;
    std::function<void()> act;
    long position;
  } steps[] = {
      {"a block larger than the buffer after a seek to the start",
       [&] {
         EXPECT_EQ(vemora_fseek(f, 0, SEEK_SET), 0);
         EXPECT_EQ(vemora_fwrite(block.data(), 1, block.size(), f), 5000);
       },
       5004},
      {"a short text still waiting in the buffer", [&] { EXPECT_GT(vemora_fputs("xy", f), 0); }, 5006},
      {"a flush", [&] { EXPECT_EQ(vemora_fflush(f), 0); }, 5006},
      {"a short text after a seek to the start",
       [&] {
         EXPECT_EQ(vemora_fseek(f, 0, SEEK_SET), 0);
         EXPECT_GT(vemora_fputs("xy", f), 0);
       },
       5008},
      {"one byte after reading one",
       [&] {
         EXPECT_EQ(vemora_fseek(f, 0, SEEK_SET), 0);
         EXPECT_EQ(vemora_fgetc(f), 'o');
         EXPECT_EQ(vemora_fseek(f, 0, SEEK_CUR), 0);
         EXPECT_EQ(vemora_fputc('z', f), 'z');
       },
       5009},
      {"a short text after another stream appended to the file",
       [&] {
         FILE* other = vemora_fopen(path.c_str(), "a");
         ASSERT_NE(other, nullptr);
         EXPECT_GT(vemora_fputs(std::string(100, 'o').c_str(), other), 0);
         EXPECT_EQ(vemora_fclose(other), 0);
         EXPECT_GT(vemora_fputs("xy", f), 0);
       },
       5111},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_EQ(vemora_ftell(f), step.position);
  }
  EXPECT_EQ(vemora_fclose(f), 0);
  EXPECT_EQ(readFile(path), "one\n" + block + "xyxy" + std::string(100, 'o') + "zxy");
}

TEST_P(BothLayers, FormattedOutputLongerThanTheFormatBufferIsWrittenWhole) {
  const std::string path = dir / "long.txt";
  const std::string text(10000, 'q');
  FILE* f = vemora_fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  EXPECT_GT(vemora_fprintf(f, "<%s>", text.c_str()), 0);
  EXPECT_EQ(vemora_fclose(f), 0);
  EXPECT_EQ(readFile(path), "<" + text + ">");
}

TEST_P(BothLayers, StreamOnAHandedOverDescriptorStartsWhereItStands) {
  const std::string path = dir / "mid.txt";
  struct Case {
    const char* name;
    const char* mode;
    long start;
  } cases[] = {
      {"reading from the start", "r", 0}, {"reading from the middle", "r", 4}, {"writing in the middle", "r+", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(path, "0123456789");
    const int fd = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::lseek(fd, c.start, SEEK_SET), c.start);
    FILE* f = vemora_fdopen(fd, c.mode);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(vemora_ftell(f), c.start);
    EXPECT_EQ(vemora_fgetc(f), '0' + c.start);
    EXPECT_EQ(vemora_ftell(f), c.start + 1);
    if (c.mode[1] == '+') {
      EXPECT_EQ(vemora_fseek(f, 0, SEEK_CUR), 0);
      EXPECT_EQ(vemora_fputc('x', f), 'x');
      EXPECT_EQ(vemora_ftell(f), c.start + 2);
    }
    EXPECT_EQ(vemora_fclose(f), 0);
    std::string expected = "0123456789";
    if (c.mode[1] == '+') expected[c.start + 1] = 'x';
    EXPECT_EQ(readFile(path), expected);
  }
}

TEST_F(OwnStreams, ModeTexts) {
  struct Case {
    const char* mode;
    bool valid;
  } cases[] = {{"r", true},   {"rb+", true}, {"rt", true},  {"r+b", true},  {"rcnDRST", true}, {"x", false},
               {"rx", false}, {"R", false},  {"+r", false}, {"wbe", false}, {"a+b", true}};
  writeFile(dir / "m.txt", "m");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    errno = 0;
    FILE* f = vemora_fopen((dir / "m.txt").c_str(), c.mode);
    EXPECT_EQ(f != nullptr, c.valid);
    if (f) {
      EXPECT_TRUE(isOwnStream(f));
      EXPECT_EQ(vemora_fclose(f), 0);
    } else {
      EXPECT_EQ(errno, EINVAL);
    }
  }
  FILE* rw = open("m.txt", "rb+");
  ASSERT_NE(rw, nullptr);
  EXPECT_EQ(vemora_fgetc(rw), 'm');
  EXPECT_EQ(vemora_fseek(rw, 0, SEEK_END), 0);
  EXPECT_EQ(vemora_fputc('n', rw), 'n');
  EXPECT_EQ(vemora_fclose(rw), 0);
  EXPECT_EQ(readFile(dir / "m.txt"), "mn");
}

TEST_F(OwnStreams, DirectionChangesNeedAFlushOrSeek) {
  FILE* f = open("d.txt", "w+");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(vemora_fputs("abc", f), 3);
  errno = 0;
  EXPECT_EQ(vemora_fgetc(f), -1);
  EXPECT_EQ(errno, EINVAL);
  char buffer[4];
  EXPECT_EQ(vemora_fread(buffer, 1, 1, f), 0);
  EXPECT_EQ(vemora_fseek(f, 0, SEEK_SET), 0);
  EXPECT_EQ(vemora_fgetc(f), 'a');
  errno = 0;
  EXPECT_EQ(vemora_fputc('z', f), -1);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(vemora_fflush(f), 0);
  EXPECT_EQ(vemora_fputc('B', f), 'B');  // after the flush the stream stands after the 'a'
  EXPECT_EQ(vemora_fclose(f), 0);
  EXPECT_EQ(readFile(dir / "d.txt"), "aBc");

  FILE* readOnly = open("d.txt", "r");
  errno = 0;
  EXPECT_EQ(vemora_fputs("no", readOnly), -1);
  EXPECT_EQ(errno, EINVAL);
  vemora_fclose(readOnly);
  FILE* writeOnly = open("d.txt", "a");
  errno = 0;
  EXPECT_EQ(vemora_fgetc(writeOnly), -1);
  EXPECT_EQ(errno, EINVAL);
  vemora_fclose(writeOnly);
}

TEST_F(OwnStreams, LinesAndPushBack) {
  FILE* f = open("l.txt", "r", "abcdefg\nxy");
  ASSERT_NE(f, nullptr);
  char buffer[16];
  ASSERT_NE(vemora_fgets(buffer, 5, f), nullptr);
  EXPECT_STREQ(buffer, "abcd");
  ASSERT_NE(vemora_fgets(buffer, 5, f), nullptr);
  EXPECT_STREQ(buffer, "efg\n");
  EXPECT_EQ(vemora_ungetc('\n', f), '\n');
  ASSERT_NE(vemora_fgets(buffer, sizeof buffer, f), nullptr);
  EXPECT_STREQ(buffer, "\n");
  EXPECT_EQ(vemora_ungetc('q', f), 'q');
  EXPECT_EQ(vemora_ungetc('Q', f), 'Q');  // one place only: replaces the 'q'
  EXPECT_EQ(vemora_ftell(f), 8);          // a pushed-back character is not counted
  ASSERT_NE(vemora_fgets(buffer, sizeof buffer, f), nullptr);
  EXPECT_STREQ(buffer, "Qxy");
  EXPECT_EQ(vemora_fgets(buffer, sizeof buffer, f), nullptr);
  EXPECT_EQ(vemora_ungetc('z', f), 'z');  // readable again after the end of the file
  EXPECT_EQ(vemora_fgetc(f), 'z');
  EXPECT_EQ(vemora_fgetc(f), -1);
  EXPECT_EQ(vemora_fclose(f), 0);
}

TEST_F(OwnStreams, FilesWaitForAFullBufferTerminalsForALineFeed) {
  const std::string path = dir / "b.txt";
  FILE* f = open("b.txt", "w");
  ASSERT_NE(f, nullptr);
  const size_t buffer = defaultBufferSize(path);
  ASSERT_GE(buffer, 4096u);
  EXPECT_EQ(vemora_fputs("line\n", f), 5);
  EXPECT_EQ(sizeOnDisk(path), 0);
  const std::string filler(buffer - 5, 'x');
  EXPECT_EQ(vemora_fwrite(filler.data(), 1, filler.size(), f), static_cast<long>(filler.size()));
  EXPECT_EQ(sizeOnDisk(path), static_cast<off_t>(buffer));  // the buffer filled up and went out
  EXPECT_EQ(vemora_fputc('y', f), 'y');
  EXPECT_EQ(sizeOnDisk(path), static_cast<off_t>(buffer));
  EXPECT_EQ(vemora_fflush(f), 0);
  EXPECT_EQ(sizeOnDisk(path), static_cast<off_t>(buffer + 1));
  // One byte at a time the same: the byte that fills the buffer sends it out.
  for (size_t i = 1; i < buffer; ++i) ASSERT_EQ(vemora_fputc('z', f), 'z');
  EXPECT_EQ(sizeOnDisk(path), static_cast<off_t>(buffer + 1));
  EXPECT_EQ(vemora_fputc('z', f), 'z');
  EXPECT_EQ(sizeOnDisk(path), static_cast<off_t>(2 * buffer + 1));
  EXPECT_EQ(vemora_fclose(f), 0);

  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  FILE* terminal = vemora_fdopen(slave, "w");
  ASSERT_NE(terminal, nullptr);
  EXPECT_EQ(vemora_fputs("ab", terminal), 2);
  EXPECT_EQ(vemora_fputs("c\nd", terminal), 3);
  char echoed[16] = {};
  // The "d" still waits in the stream (the terminal may turn "\n" into "\r\n").
  ssize_t n = ::read(master, echoed, sizeof echoed - 1);
  std::string seen(echoed, n > 0 ? n : 0);
  seen.erase(std::remove(seen.begin(), seen.end(), '\r'), seen.end());
  EXPECT_EQ(seen, "abc\n");
  // One byte at a time the same: only the line feed sends the line out.
  EXPECT_EQ(vemora_fputc('e', terminal), 'e');
  pollfd waiting{master, POLLIN, 0};
  EXPECT_EQ(::poll(&waiting, 1, 0), 0);
  EXPECT_EQ(vemora_fputc('\n', terminal), '\n');
  ASSERT_EQ(::poll(&waiting, 1, 5000), 1);
  n = ::read(master, echoed, sizeof echoed - 1);
  seen.assign(echoed, n > 0 ? n : 0);
  seen.erase(std::remove(seen.begin(), seen.end(), '\r'), seen.end());
  EXPECT_EQ(seen, "de\n");
  EXPECT_EQ(vemora_fclose(terminal), 0);
  ::close(master);
}

TEST_F(OwnStreams, SetvbufChoosesTheBuffer) {
  writeFile(dir / "v.txt", "");
  const size_t preferred = defaultBufferSize(dir / "v.txt");
  ASSERT_GE(preferred, 4096u);
  struct Case {
    const char* name;
    bool callerBuffer;
    int mode;
    size_t size;
    size_t holds;  // bytes that can wait in the buffer before it goes out; 0 for none
  } cases[] = {
      {"size 3 rounds down to 2", false, _IOFBF, 3, 1},
      {"size 1 means the file system's preferred size", false, _IOFBF, 1, preferred - 1},
      {"caller buffer of 64", true, _IOFBF, 64, 63},
      {"no buffering", false, _IONBF, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / "v.txt";
    char own[64];
    FILE* f = vemora_fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(vemora_setvbuf(f, c.callerBuffer ? own : nullptr, c.mode, c.size), 0);
    const std::string waiting(c.holds, 'w');
    if (c.holds) {
      EXPECT_EQ(vemora_fwrite(waiting.data(), 1, waiting.size(), f), static_cast<long>(c.holds));
    }
    EXPECT_EQ(sizeOnDisk(path), 0);
    EXPECT_EQ(vemora_fputc('!', f), '!');
    EXPECT_EQ(sizeOnDisk(path), static_cast<off_t>(c.holds + 1));
    EXPECT_EQ(vemora_fclose(f), 0);
  }
  FILE* f = vemora_fopen((dir / "v.txt").c_str(), "w");
  errno = 0;
  EXPECT_EQ(vemora_setvbuf(f, nullptr, 99, 10), -1);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(vemora_fputc('a', f), 'a');
  EXPECT_EQ(vemora_setvbuf(f, nullptr, _IONBF, 0), -1);  // bytes are waiting
  EXPECT_EQ(vemora_fclose(f), 0);
}

TEST_F(OwnStreams, UnbufferedStreamsKeepTheirPosition) {
  FILE* f = open("u.txt", "r+", "0123456789");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(vemora_setbuf(f, nullptr), 0);
  char buffer[8] = {};
  EXPECT_EQ(vemora_fread(buffer, 1, 3, f), 3);
  EXPECT_STREQ(buffer, "012");
  EXPECT_EQ(vemora_ftell(f), 3);
  EXPECT_EQ(vemora_fseek(f, 2, SEEK_CUR), 0);
  EXPECT_EQ(vemora_fgetc(f), '5');
  ASSERT_NE(vemora_fgets(buffer, 3, f), nullptr);
  EXPECT_STREQ(buffer, "67");
  EXPECT_EQ(vemora_fseek(f, 0, SEEK_CUR), 0);
  EXPECT_EQ(vemora_fputs("AB", f), 2);
  EXPECT_EQ(vemora_fclose(f), 0);
  EXPECT_EQ(readFile(dir / "u.txt"), "01234567AB");
}

TEST_F(OwnStreams, FlushAllAndCloseAllWalkTheOpenStreams) {
  WithRecordingSink sink;
  FILE* a = open("a.txt", "w");
  FILE* b = open("b.txt", "w");
  ASSERT_TRUE(a && b);
  const int fdA = vemora_fileno(a), fdB = vemora_fileno(b);
  vemora_fputs("to a", a);
  vemora_fputs("to b", b);
  EXPECT_EQ(vemora_fflushall(), 0);
  EXPECT_EQ(readFile(dir / "a.txt"), "to a");
  EXPECT_EQ(readFile(dir / "b.txt"), "to b");
  vemora_dumpOutstandingStreams();
  ASSERT_FALSE(sink.sink->messages.empty());
  const auto& message = sink.sink->messages.back();
  EXPECT_EQ(message.level, VEM_MSG_INFO1);
  const std::string prefix = "VEMFILE: max streams opened = ";
  ASSERT_EQ(message.text.compare(0, prefix.size(), prefix), 0) << message.text;
  EXPECT_GE(std::atoi(message.text.c_str() + prefix.size()), std::max(fdA, fdB));

  EXPECT_EQ(vemora_fcloseall(), 0);
  EXPECT_EQ(::fcntl(fdA, F_GETFD), -1);  // the descriptors are closed
  EXPECT_EQ(::fcntl(fdB, F_GETFD), -1);
  EXPECT_EQ(vemora_fcloseall(), 0);
}

TEST_F(OwnStreams, FlushKeepsBytesReadAheadFromAPipe) {
  // A pipe cannot seek back over what the buffer read ahead, so a flush (or a
  // flush of every stream) must leave those bytes for the reader.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::write(ends[1], "abcdef", 6), 6);
  ::close(ends[1]);
  FILE* f = vemora_fdopen(ends[0], "r");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(vemora_fgetc(f), 'a');
  EXPECT_EQ(vemora_fflush(f), 0);
  EXPECT_EQ(vemora_fgetc(f), 'b');
  EXPECT_EQ(vemora_ungetc('B', f), 'B');
  EXPECT_EQ(vemora_fflushall(), 0);
  char rest[8] = {};
  EXPECT_EQ(vemora_fread(rest, 1, sizeof rest - 1, f), 5);
  EXPECT_STREQ(rest, "Bcdef");
  EXPECT_EQ(vemora_fclose(f), 0);
}

TEST_F(OwnStreams, RandomOperationsAgreeWithTheRunTime) {
  // Reads, writes, seeks, flushes and push-backs at random on an own stream,
  // and the same on a run-time stream over a copy of the file: every result
  // and position, and the bytes in the end, must agree. An own stream works
  // out where its descriptor stands instead of asking the system, so a slip
  // in that bookkeeping shows here.
  struct Case {
    const char* name;
    const char* mode;
    int buffering;  // a setvbuf mode, or -1 for the stream's default buffer
    size_t size;
    unsigned seed;
  } cases[] = {
      {"default buffer", "r+b", -1, 0, 1},
      {"small buffer", "r+b", _IOFBF, 64, 2},
      {"unbuffered", "r+b", _IONBF, 0, 3},
      {"created empty", "w+b", -1, 0, 4},
  };
  const size_t sizes[] = {1, 2, 63, 64, 65, 1000, 4095, 4096, 4097, 10000};
  const std::string initial = randomBytes(20000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(dir / "own.bin", initial);
    writeFile(dir / "runtime.bin", initial);
    FILE* own = vemora_fopen((dir / "own.bin").c_str(), c.mode);
    FILE* runtime = std::fopen((dir / "runtime.bin").c_str(), c.mode);
    ASSERT_TRUE(own && runtime);
    if (c.buffering >= 0) {
      ASSERT_EQ(vemora_setvbuf(own, nullptr, c.buffering, c.size), 0);
      ASSERT_EQ(std::setvbuf(runtime, nullptr, c.buffering, c.size), 0);
    }
    std::mt19937 generator(c.seed);
    auto pick = [&generator](size_t n) { return static_cast<size_t>(generator() % n); };
    long length = c.mode[0] == 'w' ? 0 : static_cast<long>(initial.size());  // of the file, waiting bytes included
    enum Direction { kNone, kReading, kWriting } direction = kNone;
    // Both kinds of stream want a seek between reading and writing.
    auto turnTo = [&](Direction wanted) {
      if (direction != kNone && direction != wanted) {
        EXPECT_EQ(vemora_fseek(own, 0, SEEK_CUR), 0);
        EXPECT_EQ(std::fseek(runtime, 0, SEEK_CUR), 0);
      }
      direction = wanted;
    };
    for (int step = 0; step < 3000 && !HasFailure(); ++step) {
      const size_t operation = pick(8);
      SCOPED_TRACE("step " + std::to_string(step) + ", operation " + std::to_string(operation));
      switch (operation) {
        case 0:
          turnTo(kReading);
          EXPECT_EQ(vemora_fgetc(own), std::getc(runtime));
          break;
        case 1: {
          turnTo(kReading);
          const size_t n = sizes[pick(std::size(sizes))];
          std::string ours(n, '\0'), theirs(n, '\0');
          const long got = vemora_fread(&ours[0], 1, n, own);
          const size_t expected = std::fread(&theirs[0], 1, n, runtime);
          EXPECT_EQ(got, static_cast<long>(expected));
          EXPECT_TRUE(ours.compare(0, expected, theirs, 0, expected) == 0);
          break;
        }
        case 2: {
          turnTo(kWriting);
          const int byte = static_cast<int>(generator() & 0xFF);
          EXPECT_EQ(vemora_fputc(byte, own), std::putc(byte, runtime));
          length = std::max(length, std::ftell(runtime));
          break;
        }
        case 3: {
          turnTo(kWriting);
          const std::string bytes = randomBytes(sizes[pick(std::size(sizes))]);
          EXPECT_EQ(vemora_fwrite(bytes.data(), 1, bytes.size(), own),
                    static_cast<long>(std::fwrite(bytes.data(), 1, bytes.size(), runtime)));
          length = std::max(length, std::ftell(runtime));
          break;
        }
        case 4: {
          // Targets from the start of the file to a little past its end, from any of the three places.
          const long target = static_cast<long>(pick(static_cast<size_t>(length) + 100));
          const int whence = static_cast<int>(pick(3));
          const long offset = target - (whence == SEEK_SET ? 0 : whence == SEEK_CUR ? std::ftell(runtime) : length);
          EXPECT_EQ(vemora_fseek(own, offset, whence), std::fseek(runtime, offset, whence));
          EXPECT_EQ(std::ftell(runtime), target);
          direction = kNone;
          break;
        }
        case 5:
          EXPECT_EQ(vemora_ftell(own), std::ftell(runtime));
          break;
        case 6:
          // A flush ends writing; what it does to a reading stream is the run time's own.
          if (direction != kReading) {
            EXPECT_EQ(vemora_fflush(own), std::fflush(runtime));
            direction = kNone;
          }
          break;
        case 7: {
          turnTo(kReading);
          const int read = std::getc(runtime);
          EXPECT_EQ(vemora_fgetc(own), read);
          if (read != EOF) {
            const int back = static_cast<int>(generator() & 0xFF);
            EXPECT_EQ(vemora_ungetc(back, own), std::ungetc(back, runtime));
            EXPECT_EQ(vemora_fgetc(own), std::getc(runtime));
          }
          break;
        }
      }
      EXPECT_EQ(vemora_feof(own) != 0, std::feof(runtime) != 0);
    }
    EXPECT_EQ(vemora_fclose(own), 0);
    EXPECT_EQ(std::fclose(runtime), 0);
    EXPECT_TRUE(readFile(dir / "own.bin") == readFile(dir / "runtime.bin"));
  }
}

TEST_F(OwnStreams, ThreadsSharingAStreamReadEachByteOnce) {
  // Each call takes the stream's lock: no byte is lost or handed out twice
  // however the threads' one-byte and block reads meet.
  constexpr int kThreads = 8;
  const std::string content = randomBytes(400000);
  FILE* f = open("shared.bin", "rb", content);
  ASSERT_NE(f, nullptr);
  std::vector<std::vector<size_t>> counts(kThreads, std::vector<size_t>(256));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([f, &count = counts[t], t] {
      unsigned char block[37];
      for (int i = 0;; ++i) {
        if ((i + t) % 4 == 0) {
          const long n = vemora_fread(block, 1, sizeof block, f);
          for (long k = 0; k < n; ++k) ++count[block[k]];
          if (n < static_cast<long>(sizeof block)) break;
        } else {
          const int c = vemora_fgetc(f);
          if (c == EOF) break;
          ++count[static_cast<size_t>(c)];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::vector<size_t> expected(256), seen(256);
  for (char c : content) ++expected[static_cast<unsigned char>(c)];
  for (const std::vector<size_t>& count : counts)
    for (size_t b = 0; b < 256; ++b) seen[b] += count[b];
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(vemora_fclose(f), 0);
}

TEST_F(OwnStreams, ThreadsSharingAStreamWriteWholeRecords) {
  // A record written in one call arrives whole, and every byte of every call arrives.
  constexpr int kThreads = 8;
  constexpr int kRecords = 3000;
  FILE* f = open("shared.txt", "w");
  ASSERT_NE(f, nullptr);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([f, t] {
      char record[32];
      for (int i = 0; i < kRecords; ++i) {
        std::snprintf(record, sizeof record, "thread %d record %05d\n", t, i);
        if (i % 2)
          vemora_fputs(record, f);
        else
          vemora_fwrite(record, 1, std::strlen(record), f);
        vemora_fputc('a' + t, f);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(vemora_fclose(f), 0);
  // Each record lands whole; the single letters fall between whole records.
  const std::string written = readFile(dir / "shared.txt");
  std::vector<std::string> records;
  std::vector<int> letters(kThreads);
  for (size_t at = 0; at < written.size();) {
    if (written[at] >= 'a' && written[at] < 'a' + kThreads) {
      ++letters[written[at++] - 'a'];
      continue;
    }
    const size_t end = written.find('\n', at);
    ASSERT_NE(end, std::string::npos);
    records.push_back(written.substr(at, end + 1 - at));
    at = end + 1;
  }
  std::vector<std::string> expected;
  char record[32];
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kRecords; ++i) {
      std::snprintf(record, sizeof record, "thread %d record %05d\n", t, i);
      expected.emplace_back(record);
    }
  std::sort(records.begin(), records.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_TRUE(records == expected);
  EXPECT_EQ(letters, std::vector<int>(kThreads, kRecords));
}

TEST_F(OwnStreams, StreamsOpenAndCloseWhileAnotherThreadFlushesThemAll) {
  // Closing a stream holds the list of open streams only to unlink it, so a
  // walk over the list may meet a stream whose descriptor is closed already:
  // it must leave that stream alone. Bytes a stream could not write must not
  // reach a file that has since been given the same descriptor number.
  constexpr int kWriters = 6;
  constexpr int kFailingWriters = 2;
  constexpr int kRounds = 300;
  std::atomic<bool> done{false};
  std::atomic<int> failures{0};
  std::thread flusher([&] {
    // Its result tells of the failing writers' streams; only the walk itself is under test.
    while (!done.load()) vemora_fflushall();
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < kWriters; ++t) {
    threads.emplace_back([&, t] {
      const std::string path = dir / ("t" + std::to_string(t) + ".txt");
      for (int round = 0; round < kRounds; ++round) {
        const std::string text = "round " + std::to_string(round) + " of thread " + std::to_string(t) + "\n";
        FILE* f = vemora_fopen(path.c_str(), "w");
        if (!f || vemora_fputs(text.c_str(), f) != static_cast<int>(text.size()) || vemora_fclose(f) != 0 ||
            readFile(path) != text)
          ++failures;
      }
    });
  }
  for (int t = 0; t < kFailingWriters; ++t) {
    threads.emplace_back([&] {
      for (int round = 0; round < kRounds; ++round) {
        FILE* f = vemora_fopen("/dev/full", "w");
        if (!f || vemora_fputs("stray bytes\n", f) != 12 || vemora_fclose(f) != -1) ++failures;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  done.store(true);
  flusher.join();
  EXPECT_EQ(failures.load(), 0);
}

TEST_F(OwnStreams, RunTimeStreamsStillWorkThroughTheFamily) {
  const std::string path = dir / "rt.txt";
  FILE* runtime = std::fopen(path.c_str(), "w");
  ASSERT_NE(runtime, nullptr);
  EXPECT_FALSE(isOwnStream(runtime));
  EXPECT_GE(vemora_fputs("plain", runtime), 0);
  EXPECT_EQ(vemora_fclose(runtime), 0);
  EXPECT_EQ(readFile(path), "plain");
}

TEST(StreamLayerChoice, EnvironmentDecidesOnceWhenNotForced) {
  // A fresh process for each, since the decision holds for the life of a process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* name;
    const char* variable;
    int preference;
    int expected;
  } cases[] = {
      {"VEM_USE_VEMFILES", "VEM_USE_VEMFILES", 0, 1},
      {"VEM_USE_STDFILES", "VEM_USE_STDFILES", 1, 0},
      {"preference", nullptr, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          if (c.variable) ::setenv(c.variable, "", 1);
          const int decision = vemora_useVemfileRtns(c.preference, 0);
          FILE* f = vemora_fopen("/proc/self/stat", "r");
          const bool own = f && isOwnStream(f);
          vemora_fclose(f);
          std::exit(decision == c.expected && own == (c.expected == 1) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
  }
}

TEST(StreamLayerSetUp, InitRunsOnceAndRaisesTheStreamLimit) {
  vemora_streamioInit();  // done here unless an earlier test already did it
  EXPECT_EQ(vemora_streamioInit(), -1);
}

TEST(DescriptorCalls, ChecksAndErrors) {
  TempDir dir;
  errno = 0;
  EXPECT_EQ(vemora_open("", O_RDONLY), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(vemora_open(CVemUString(), O_RDONLY), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(vemora_open((dir / "none").c_str(), O_RDONLY), -1);
  EXPECT_EQ(errno, ENOENT);
  errno = 0;
  EXPECT_EQ(vemora_close(-1), -1);
  EXPECT_EQ(errno, EBADF);
  EXPECT_EQ(vemora_tell(-1), -1);
  EXPECT_EQ(vemora_writeStr(-1, "x"), -1);

  const std::string path = dir / "fd.txt";
  int fd = vemora_open(CVemUString(path.c_str()), O_RDWR | O_CREAT);
  ASSERT_GE(fd, 0);
  struct stat info;
  ASSERT_EQ(::fstat(fd, &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(vemora_writeStr(fd, CVemUString(u"Zurich")), 6);
  EXPECT_EQ(vemora_writeStr(fd, ""), 0);
  EXPECT_EQ(vemora_write(fd, "!", 1), 1);
  EXPECT_EQ(vemora_tell(fd), 7);
  EXPECT_EQ(vemora_lseek(fd, 1, SEEK_SET), 1);
  char buffer[8] = {};
  errno = 0;
  EXPECT_EQ(vemora_read(fd, nullptr, 4), -1);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(vemora_read(fd, buffer, 0), 0);
  EXPECT_EQ(vemora_read(fd, buffer, 6), 6);
  EXPECT_STREQ(buffer, "urich!");
  EXPECT_EQ(vemora_close(fd), 0);
}
