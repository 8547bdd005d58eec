// The virtual file layer: shared descriptors with separate positions, change watching, writer
// locks, and the ends of files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "corekit/CVemUString.h"
#include "corekit/EFile.h"
#include "shapeaccess/VirtualFile.h"
#include "vemtest/TempDir.h"

namespace {

CVemUString upath(const std::string& p) { return CVemUString(p.c_str(), "UTF-8"); }

// The descriptors of this process that are open on `path`.
int descriptorsOn(const std::string& path) {
  const auto target = std::filesystem::canonical(path);
  int n = 0;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const auto linked = std::filesystem::read_symlink(fd.path(), ec);
    if (!ec && linked == target) ++n;
  }
  return n;
}

// Sets the file's last-write time well into the past, so a rewrite a moment later is seen
// whatever the file system's time granularity.
void ageFile(const std::string& path) {
  const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

std::string counting(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(i % 251));
  return s;
}

TEST(VirtualFile, TwoHandlesReadInterleavedThroughOneDescriptor) {
  vemtest::TempDir dir;
  const std::string path = dir / "data.bin";
  const std::string bytes = counting(4000);
  vemtest::writeFile(path, bytes);
  VirtualFileHandle a = Virtualfopen(upath(path), "r", 0);
  VirtualFileHandle b = Virtualfopen(upath(path), "r", 0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(descriptorsOn(path), 1);
  ASSERT_EQ(Virtualfseek(b, 2000, 0), 0);
  char chunk[100];
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(Virtualfread(chunk, 10, 10, a), 10u);
    EXPECT_EQ(std::string(chunk, 100), bytes.substr(static_cast<size_t>(i) * 100, 100)) << "a, step " << i;
    ASSERT_EQ(Virtualfread(chunk, 1, 100, b), 100u);
    EXPECT_EQ(std::string(chunk, 100), bytes.substr(2000 + static_cast<size_t>(i) * 100, 100)) << "b, step " << i;
  }
  EXPECT_EQ(Virtualftell(a), 1000);
  EXPECT_EQ(Virtualftell(b), 3000);
  EXPECT_EQ(Virtualfclose(a), 0);
  EXPECT_EQ(descriptorsOn(path), 1);
  EXPECT_EQ(Virtualfclose(b), 0);
  EXPECT_EQ(descriptorsOn(path), 0);
}

TEST(VirtualFile, PositionsLengthAndTheEndOfTheFile) {
  vemtest::TempDir dir;
  const std::string path = dir / "data.bin";
  vemtest::writeFile(path, counting(300));
  VirtualFileHandle h = Virtualfopen(upath(path), "r", 1);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Virtualfilelength(h), 300);
  EXPECT_EQ(Virtualfseek(h, 8, 2), 0);
  EXPECT_EQ(Virtualftell(h), 292);
  EXPECT_EQ(Virtualfeof(h), 0);
  char buf[16];
  // Two whole items of 4 bytes remain; a third is cut short and does not count.
  EXPECT_EQ(Virtualfread(buf, 4, 3, h), 2u);
  EXPECT_EQ(Virtualftell(h), 300);
  EXPECT_NE(Virtualfeof(h), 0);
  EXPECT_EQ(Virtualfread(buf, 1, 16, h), 0u);
  EXPECT_EQ(Virtualferror(h), 0);
  EXPECT_EQ(Virtualfseek(h, -10, 1), 0);
  EXPECT_EQ(Virtualfread(buf, 1, 16, h), 10u);
  EXPECT_EQ(Virtualfseek(h, -5, 0), 0);
  EXPECT_EQ(Virtualfread(buf, 1, 1, h), 0u);
  EXPECT_EQ(Virtualfseek(h, 0, 7), -1);
  unsigned long low = 0, high = 0;
  EXPECT_EQ(Virtualfwritetime(h, &low, &high), 1);
  EXPECT_NE(high, 0u);
  EXPECT_EQ(Virtualfclose(h), 0);

  // Null handles.
  EXPECT_EQ(Virtualfread(buf, 1, 1, nullptr), 0u);
  EXPECT_EQ(Virtualfseek(nullptr, 0, 0), -1);
  EXPECT_EQ(Virtualfilelength(nullptr), -1);
  EXPECT_EQ(Virtualfclose(nullptr), -1);
}

TEST(VirtualFile, WatchingSeesARewriteAndAReplacement) {
  vemtest::TempDir dir;
  const std::string path = dir / "data.bin";
  struct Case {
    const char* name;
    bool replace;  // renamed over instead of rewritten in place
  } cases[] = {{"rewritten in place", false}, {"replaced by rename", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vemtest::writeFile(path, std::string(100, 'a'));
    ageFile(path);
    VirtualFileHandle watched = Virtualfopen(upath(path), "r", 1);
    VirtualFileHandle plain = Virtualfopen(upath(path), "r", 0);
    ASSERT_NE(watched, nullptr);
    ASSERT_NE(plain, nullptr);
    char buf[10];
    ASSERT_EQ(Virtualfread(buf, 1, 10, watched), 10u);
    if (c.replace) {
      vemtest::writeFile(dir / "new.bin", std::string(100, 'b'));
      ASSERT_EQ(std::rename((dir / "new.bin").c_str(), path.c_str()), 0);
    } else {
      vemtest::writeFile(path, std::string(100, 'b'));
    }
    EXPECT_EQ(Virtualfread(buf, 1, 10, watched), 0u);
    EXPECT_EQ(Virtualferror(watched), SHP_CHANGED);
    // The error stays.
    EXPECT_EQ(Virtualfread(buf, 1, 10, watched), 0u);
    EXPECT_EQ(Virtualferror(watched), SHP_CHANGED);
    EXPECT_EQ(Virtualfread(buf, 1, 10, plain), 10u);
    EXPECT_EQ(Virtualferror(plain), 0);
    // A new handle reads what the path names now, not the replaced file.
    VirtualFileHandle fresh = Virtualfopen(upath(path), "r", 1);
    ASSERT_NE(fresh, nullptr);
    ASSERT_EQ(Virtualfread(buf, 1, 10, fresh), 10u);
    EXPECT_EQ(buf[0], 'b');
    EXPECT_EQ(Virtualferror(fresh), 0);
    Virtualfclose(fresh);
    Virtualfclose(plain);
    Virtualfclose(watched);
  }
}

// A file rewritten in place while a handle keeps it open: a new handle shares the open file and
// sees its new length.
TEST(VirtualFile, ANewHandleSeesTheLengthOfAFileRewrittenInPlace) {
  vemtest::TempDir dir;
  const std::string path = dir / "grows.bin";
  vemtest::writeFile(path, std::string(100, 'a'));
  ageFile(path);
  VirtualFileHandle first = Virtualfopen(upath(path), "r", 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Virtualfilelength(first), 100);
  vemtest::writeFile(path, std::string(300, 'b'));
  VirtualFileHandle second = Virtualfopen(upath(path), "r", 0);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(descriptorsOn(path), 1);
  EXPECT_EQ(Virtualfilelength(second), 300);
  char buf[10];
  EXPECT_EQ(Virtualfseek(second, 10, 2), 0);
  EXPECT_EQ(Virtualfread(buf, 1, 10, second), 10u);
  EXPECT_EQ(buf[0], 'b');
  Virtualfclose(first);
  Virtualfclose(second);
}

TEST(VirtualFile, AMissingFileGivesNoHandleAndNoLockError) {
  vemtest::TempDir dir;
  EXPECT_EQ(Virtualfopen(upath(dir / "missing.shp"), "r", 0), nullptr);
  EXPECT_EQ(Virtualferror(nullptr), 0);
  EXPECT_EQ(Virtualfopen(CVemUString(), "r", 0), nullptr);
  EXPECT_EQ(Virtualferror(nullptr), 0);
}

TEST(VirtualFile, AFileLockedByAWriterIsRefusedWithTheChangeCode) {
  vemtest::TempDir dir;
  const std::string path = dir / "locked.shp";
  vemtest::writeFile(path, std::string(200, 'x'));
  {
    // A writer outside corekit: a write lock on part of the file.
    const int fd = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 10;
    lock.l_len = 20;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);
    EXPECT_EQ(Virtualfopen(upath(path), "r", 0), nullptr);
    EXPECT_EQ(Virtualferror(nullptr), SHP_CHANGED);
    ::close(fd);
  }
  {
    // A writer through EFile, which shares only reading.
    EFile writer(upath(path));
    ASSERT_EQ(writer.Create(1, 0), 1);
    EXPECT_EQ(Virtualfopen(upath(path), "r", 0), nullptr);
    EXPECT_EQ(Virtualferror(nullptr), SHP_CHANGED);
  }
  VirtualFileHandle h = Virtualfopen(upath(path), "r", 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Virtualferror(nullptr), 0);
  Virtualfclose(h);
}

TEST(VirtualFile, NamesThatDifferInLetterCaseAreDifferentFiles) {
  vemtest::TempDir dir;
  vemtest::writeFile(dir / "Roads.shp", "upper");
  vemtest::writeFile(dir / "roads.shp", "lower");
  VirtualFileHandle upper = Virtualfopen(upath(dir / "Roads.shp"), "r", 0);
  VirtualFileHandle lower = Virtualfopen(upath(dir / "roads.shp"), "r", 0);
  ASSERT_NE(upper, nullptr);
  ASSERT_NE(lower, nullptr);
  char buf[5];
  ASSERT_EQ(Virtualfread(buf, 5, 1, lower), 1u);
  EXPECT_EQ(std::string(buf, 5), "lower");
  ASSERT_EQ(Virtualfread(buf, 5, 1, upper), 1u);
  EXPECT_EQ(std::string(buf, 5), "upper");
  Virtualfclose(upper);
  Virtualfclose(lower);
}

// Threads reading their own handles of one file (and of a second file) all get their bytes:
// the shared file pointer is never moved under a read.
TEST(VirtualFile, ThreadsReadingOneFileGetTheirOwnBytes) {
  vemtest::TempDir dir;
  const std::string bytes = counting(64 * 1024);
  vemtest::writeFile(dir / "one.bin", bytes);
  vemtest::writeFile(dir / "two.bin", bytes);
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      VirtualFileHandle h = Virtualfopen(upath(dir / (t % 2 ? "one.bin" : "two.bin")), "r", t % 3 == 0);
      if (!h) {
        ++wrong;
        return;
      }
      char chunk[97];
      for (int i = 0; i < 500; ++i) {
        const long at = (t * 7919L + i * 104729L) % static_cast<long>(bytes.size() - sizeof chunk);
        Virtualfseek(h, at, 0);
        if (Virtualfread(chunk, sizeof chunk, 1, h) != 1 ||
            std::string(chunk, sizeof chunk) != bytes.substr(static_cast<size_t>(at), sizeof chunk))
          ++wrong;
      }
      Virtualfclose(h);
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong, 0);
}

TEST(VirtualFile, CloseAllClosesEveryFile) {
  vemtest::TempDir dir;
  vemtest::writeFile(dir / "a.bin", "aaaa");
  vemtest::writeFile(dir / "b.bin", "bbbb");
  ASSERT_NE(Virtualfopen(upath(dir / "a.bin"), "r", 0), nullptr);
  ASSERT_NE(Virtualfopen(upath(dir / "b.bin"), "r", 0), nullptr);
  EXPECT_EQ(descriptorsOn(dir / "a.bin") + descriptorsOn(dir / "b.bin"), 2);
  VirtualfcloseAll();
  EXPECT_EQ(descriptorsOn(dir / "a.bin") + descriptorsOn(dir / "b.bin"), 0);
  VirtualFileHandle again = Virtualfopen(upath(dir / "a.bin"), "r", 0);
  ASSERT_NE(again, nullptr);
  Virtualfclose(again);
}

}  // namespace
