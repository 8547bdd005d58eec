// The buffered stream layer: the same bytes through corekit's own streams and
// the run time's, error values and errno, and the own streams' buffering,
// direction changes, push-back, seeking and list of open streams.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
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
  const size_t pieces[] = {1, 1023, 1, 5000, 17, 2048, 3};
  size_t at = 0;
  for (size_t i = 0; at < bytes.size(); ++i) {
    size_t n = std::min(pieces[i % 7], bytes.size() - at);
    ASSERT_EQ(vemora_fwrite(bytes.data() + at, 1, n, f), static_cast<long>(n));
    at += n;
  }
  ASSERT_EQ(at, bytes.size());
  EXPECT_EQ(vemora_ftell(f), 100000);
  EXPECT_EQ(vemora_fseek(f, 0, SEEK_SET), 0);
  std::string back(bytes.size(), '\0');
  at = 0;
  for (size_t piece : {3000u, 1u, 999u, 50000u}) {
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

TEST_P(BothLayers, FormattedOutputLongerThanTheFormatBufferIsWrittenWhole) {
  const std::string path = dir / "long.txt";
  const std::string text(10000, 'q');
  FILE* f = vemora_fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  EXPECT_GT(vemora_fprintf(f, "<%s>", text.c_str()), 0);
  EXPECT_EQ(vemora_fclose(f), 0);
  EXPECT_EQ(readFile(path), "<" + text + ">");
}

TEST_F(OwnStreams, ModeTexts) {
  struct Case {
    const char* mode;
    bool valid;
  } cases[] = {{"r", true},   {"rb+", true}, {"rt", true}, {"r+b", true},  {"rcnDRST", true}, {"x", false},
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
  EXPECT_EQ(vemora_fputs("line\n", f), 5);
  EXPECT_EQ(sizeOnDisk(path), 0);
  EXPECT_EQ(vemora_fwrite(std::string(1019, 'x').data(), 1, 1019, f), 1019);
  EXPECT_EQ(sizeOnDisk(path), 1024);  // the buffer filled up and went out
  EXPECT_EQ(vemora_fputc('y', f), 'y');
  EXPECT_EQ(sizeOnDisk(path), 1024);
  EXPECT_EQ(vemora_fflush(f), 0);
  EXPECT_EQ(sizeOnDisk(path), 1025);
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
  EXPECT_EQ(vemora_fclose(terminal), 0);
  ::close(master);
}

TEST_F(OwnStreams, SetvbufChoosesTheBuffer) {
  struct Case {
    const char* name;
    bool callerBuffer;
    int mode;
    size_t size;
    size_t holds;  // bytes that can wait in the buffer before it goes out; 0 for none
  } cases[] = {
      {"size 3 rounds down to 2", false, _IOFBF, 3, 1},
      {"size 1 means the default 1024", false, _IOFBF, 1, 1023},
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
