// File, path and environment functions: UTF-16 and UTF-8 paths, both
// separators, extensions, renaming and deleting, PATH extension and search.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "WideText.h"
#include "corekit/VemEnvironment.h"
#include "corekit/VemFileSystem.h"
#include "corekit/VemFrameworks.h"
#include "vemtest/TempDir.h"
#include "vemtest/Utf8.h"

using vemtest::readFile;
using vemtest::TempDir;
using vemtest::utf8;
using vemtest::writeFile;

namespace {

class FileFunctions : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.path().empty());
    file = dir / "data.bin";
    writeFile(file, "12345");
    sub = dir / "Sub Dir";
    ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
    unicode = dir / "Zürich.txt";
    writeFile(unicode, "abc");
  }

  TempDir dir;
  std::string file, sub, unicode;
};

}  // namespace

TEST_F(FileFunctions, TestsSizesAndTimesGiveTheSameAnswerForBothPathForms) {
  struct stat info;
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  const std::string backslashed = dir.path().string() + "\\data.bin";
  struct Case {
    const char* name;
    std::string path;
    int exists, isDir, size;
    long time;
  } cases[] = {
      {"file", file, 1, 0, 5, static_cast<long>(info.st_mtime)},
      {"backslash read as separator", backslashed, 1, 0, 5, static_cast<long>(info.st_mtime)},
      {"non-ASCII name", unicode, 1, 0, 3, -2},
      {"directory", sub, 1, 1, -2, -2},
      {"missing", dir / "missing", 0, 0, -1, -1},
      {"empty", "", 0, 0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CVemUString w = wide(c.path);
    EXPECT_EQ(vemora_fileExists(w), c.exists);
    EXPECT_EQ(vemora_fileExists(c.path.c_str()), c.exists);
    EXPECT_EQ(vemora_dirExists(w), c.isDir);
    EXPECT_EQ(vemora_dirExists(c.path.c_str()), c.isDir);
    if (c.size != -2) {
      EXPECT_EQ(vemora_fileSize(c.path.c_str()), c.size);
      EXPECT_EQ(vemora_fileSize(w), static_cast<unsigned>(c.size));
    }
    if (c.time != -2) {
      EXPECT_EQ(vemora_fileTime(w), c.time);
      EXPECT_EQ(vemora_fileTime(c.path.c_str()), c.time);
    }
    EXPECT_EQ(vemora_accessFile(w, 4), c.exists ? 0 : -1);
    EXPECT_EQ(vemora_accessFile(c.path.c_str(), 0), c.exists ? 0 : -1);
  }
  EXPECT_EQ(vemora_fileExists(static_cast<const char*>(nullptr)), 0);
  EXPECT_EQ(vemora_fileExists(u"/no/such/file"), 0);
}

TEST_F(FileFunctions, DeletingSomethingMissingOrOfTheOtherKindDoesNothing) {
  EXPECT_EQ(vemora_deleteFile((dir / "missing").c_str()), 0);
  EXPECT_EQ(vemora_deleteDir(wide(file)), 0);  // a file is not a directory: left alone
  EXPECT_EQ(vemora_fileExists(wide(file)), 1);
  EXPECT_EQ(vemora_deleteFile(""), -1);
  EXPECT_EQ(vemora_deleteDir(""), -1);

  EXPECT_EQ(vemora_deleteFile(wide(file)), 0);
  EXPECT_EQ(vemora_fileExists(wide(file)), 0);
  const std::string made = dir / "made";
  EXPECT_EQ(vemora_makeDir(made.c_str()), 0);
  EXPECT_EQ(vemora_dirExists(made.c_str()), 1);
  EXPECT_EQ(vemora_makeDir(made.c_str()), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(vemora_deleteDir(wide(made)), 0);
  EXPECT_EQ(vemora_dirExists(made.c_str()), 0);
  writeFile(sub + "/inside", "x");
  EXPECT_EQ(vemora_deleteDir(sub.c_str()), -1);  // not empty
  EXPECT_EQ(errno, ENOTEMPTY);
}

TEST_F(FileFunctions, RenameNeverReplacesAnExistingFile) {
  const std::string moved = dir / "moved.bin";
  EXPECT_EQ(vemora_renameFile(file.c_str(), ""), -1);
  EXPECT_EQ(vemora_renameFile(wide(file), wide(moved)), 0);
  EXPECT_EQ(readFile(moved), "12345");
  EXPECT_EQ(vemora_renameFile(unicode.c_str(), moved.c_str()), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(readFile(moved), "12345");
  EXPECT_EQ(readFile(unicode), "abc");
  EXPECT_EQ(vemora_renameFile((dir / "missing").c_str(), (dir / "other").c_str()), -1);
  EXPECT_EQ(errno, ENOENT);
}

TEST(PathFunctions, AbsolutePaths) {
  struct Case {
    const char* path;
    int absolute;
  } cases[] = {{"/usr/bin", 1}, {"\\\\server\\share", 1},
               {"\\temp", 1},   {"C:\\data", 1},
               {"c:/data", 1},  {"C:", 0},
               {"C:data", 0},   {"data/x", 0},
               {"./x", 0},      {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(vemora_isPathAbsolute(c.path), c.absolute);
    EXPECT_EQ(vemora_isPathAbsolute(CVemUString(c.path)), c.absolute);
  }
}

TEST(PathFunctions, ExtensionsCountOnlyAfterTheLastSeparator) {
  struct Case {
    const char* path;
    const char* extension;
    const char* cleared;
  } cases[] = {
      {"map.shp", "shp", "map"},
      {"dir.v2/map", "", "dir.v2/map"},
      {"dir.v2\\map", "", "dir.v2\\map"},
      {"a/b.tar.gz", "gz", "a/b.tar"},
      {".hidden", "", ".hidden"},
      {"dir/.hidden", "hidden", "dir/"},
      {"name.", "", "name"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    CVemUString path(c.path), extension(u"old");
    vemora_getFilenameExtension(path, extension);
    EXPECT_EQ(utf8(extension), c.extension);
    vemora_clrFilenameExtension(path);
    EXPECT_EQ(utf8(path), c.cleared);
  }
  CVemUString path(u"map.shp");
  vemora_setFilenameExtension(path, CVemUString(u"xml"));
  EXPECT_EQ(utf8(path), "map.shp.xml");
  vemora_setFilenameExtension(path, "");
  vemora_setFilenameExtension(path, CVemUString());
  EXPECT_EQ(utf8(path), "map.shp.xml");
  vemora_setFilenameExtension(path, "bak");
  EXPECT_EQ(utf8(path), "map.shp.xml.bak");
}

TEST_F(FileFunctions, WorkingDirectoryAndDescriptors) {
  CVemUString before;
  vemora_getCWD(before);
  ASSERT_FALSE(before.isEmpty());
  EXPECT_EQ(vemora_setCWD(wide(sub)), 0);
  CVemUString now;
  vemora_getCWD(now);
  EXPECT_EQ(utf8(now), std::filesystem::canonical(sub).string());
  EXPECT_EQ(vemora_setCWD(CVemUString()), -1);
  EXPECT_EQ(vemora_setCWD(wide(dir / "missing")), -1);
  EXPECT_EQ(vemora_setCWD(before), 0);

  FILE* f = std::fopen(file.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  struct stat info;
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(vemora_handleSize(::fileno(f)), 5);
  EXPECT_EQ(vemora_handleTime(::fileno(f)), static_cast<int>(info.st_mtime));
  std::fclose(f);
  EXPECT_EQ(vemora_handleSize(-1), -1);
  EXPECT_EQ(vemora_handleTime(-3), -1);
}

TEST(PathFunctions, CodepageIsStoredWithinItsField) {
  vemora_setFileSystemCodepage("cp1252");
  EXPECT_STREQ(vemora_getFileSystemCodepage(), "cp1252");
  vemora_setFileSystemCodepage(std::string(200, 'x').c_str());  // refused: keeps the previous name
  EXPECT_STREQ(vemora_getFileSystemCodepage(), "cp1252");
  vemora_setFileSystemCodepage(std::string(127, 'y').c_str());
  EXPECT_EQ(std::strlen(vemora_getFileSystemCodepage()), 127u);
  vemora_setFileSystemCodepage(nullptr);
  EXPECT_STREQ(vemora_getFileSystemCodepage(), "");
}

TEST(PathFunctions, FileSystemPathNeverOverrunsTheCallersBuffer) {
  CVemUString path(u"/data/Zürich");
  char out[16];
  EXPECT_EQ(vemora_getFileSystemPath(path, out, sizeof out), 0);
  EXPECT_STREQ(out, "/data/Z\xC3\xBCrich");
  char small[8] = "unused";
  EXPECT_EQ(vemora_getFileSystemPath(path, small, sizeof small), -1);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_STREQ(small, "");
  CVemUString back;
  vemora_setFileSystemPath(back, out);
  EXPECT_EQ(back, path);
}

namespace {

// Runs a test with its own list variable, removed afterwards.
class ListVariable : public testing::Test {
 protected:
  void SetUp() override { ::unsetenv(kName); }
  void TearDown() override { ::unsetenv(kName); }
  static std::string value() {
    const char* v = std::getenv(kName);
    return v ? v : "<unset>";
  }
  static constexpr const char* kName = "VEMTEST_LIST";
};

}  // namespace

TEST_F(ListVariable, PutenvSetsAndRemovesAndOutlivesTheFrameworks) {
  VemFrameworksInit(nullptr);
  vemora_putenv(CVemUString(u"Zürich"), kName);
  EXPECT_EQ(value(), "Z\xC3\xBCrich");
  vemora_putenv(CVemUString(u"ignored"), "");
  vemora_putenv("ignored", nullptr);
  vemora_putenv("second", kName);
  VemFrameworksFree();  // frees the kept assignment texts
  EXPECT_EQ(value(), "second");
  vemora_putenv(static_cast<const char*>(nullptr), kName);
  EXPECT_EQ(value(), "<unset>");
}

TEST_F(ListVariable, AddDirToPathAddsEachDirectoryOnce) {
  TempDir dir;
  const std::string lower = dir / "bin", upper = dir / "BIN";
  ASSERT_EQ(::mkdir(lower.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(upper.c_str(), 0755), 0);

  CVemUString first(u"/opt/one");
  vemora_addDirToPath(first, kName, 1);
  EXPECT_EQ(value(), "/opt/one");
  CVemUString second(u"\\opt\\two");
  vemora_addDirToPath(second, kName, 1);
  EXPECT_EQ(utf8(second), "/opt/two");  // the argument is corrected in place
  EXPECT_EQ(value(), "/opt/one:/opt/two");
  CVemUString front(u"/opt/zero");
  vemora_addDirToPath(front, kName, 0);
  EXPECT_EQ(value(), "/opt/zero:/opt/one:/opt/two");
  CVemUString again(u"\\opt\\one");
  vemora_addDirToPath(again, kName, 1);
  EXPECT_EQ(value(), "/opt/zero:/opt/one:/opt/two");

  // Names differing in case are two directories on this file system: both are listed.
  ::setenv(kName, lower.c_str(), 1);
  CVemUString other = wide(upper);
  vemora_addDirToPath(other, kName, 1);
  EXPECT_EQ(value(), lower + ":" + upper);
  CVemUString same = wide(lower);
  vemora_addDirToPath(same, kName, 0);
  EXPECT_EQ(value(), lower + ":" + upper);
  CVemUString empty;
  vemora_addDirToPath(empty, kName, 1);
  EXPECT_EQ(value(), lower + ":" + upper);
}

TEST_F(ListVariable, DirectoriesAddedFromManyThreadsAreAllKept) {
  // Each addition reads the list and writes it back longer; without one lock
  // over both, a thread writes back a list that misses another's directory.
  VemFrameworksInit(nullptr);
  constexpr int kThreads = 8, kEach = 40;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kEach; ++i) {
        CVemUString dir = wide("/opt/t" + std::to_string(t) + "/d" + std::to_string(i));
        vemora_addDirToPath(dir, kName, 1);
      }
    });
  for (std::thread& thread : threads) thread.join();
  const std::string list = ":" + value() + ":";
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kEach; ++i) {
      const std::string element = ":/opt/t" + std::to_string(t) + "/d" + std::to_string(i) + ":";
      EXPECT_NE(list.find(element), std::string::npos) << element;
    }
  VemFrameworksFree();
}

TEST_F(ListVariable, FindFileInPathSearchesTheCurrentDirectoryThenTheList) {
  TempDir dir;
  const std::string one = dir / "one", two = dir / "two";
  ASSERT_EQ(::mkdir(one.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(two.c_str(), 0755), 0);
  writeFile(two + "/vemtool", "#!");
  writeFile(one + "/tool.sh", "#!");
  ::setenv(kName, (":.:" + one + ":" + two).c_str(), 1);

  struct Case {
    const char* given;
    int found;
    std::string result;
  } cases[] = {
      {"vemtool", 1, two + "/vemtool"}, {"sub\\vemtool", 1, two + "/vemtool"},
      {"tool.sh", 1, one + "/tool.sh"}, {"/absolute/missing", 1, "/absolute/missing"},
      {"missing", 0, "missing"},        {"", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    CVemUString path(c.given);
    EXPECT_EQ(vemora_findFileInPath(path, kName), c.found);
    EXPECT_EQ(utf8(path), c.result);
  }

  CVemUString before;
  vemora_getCWD(before);
  ASSERT_EQ(vemora_setCWD(wide(one)), 0);
  CVemUString local(u"tool.sh");
  EXPECT_EQ(vemora_findFileInPath(local, kName), 1);
  EXPECT_EQ(utf8(local), std::filesystem::canonical(one).string() + "/tool.sh");
  vemora_setCWD(before);
}
