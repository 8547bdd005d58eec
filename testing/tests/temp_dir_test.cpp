// Temporary folders: fresh for each use and removed with everything in them; whole files
// written and read, a file that cannot be failing the calling test.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "vemtest/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(TempDir, IsFreshAndRemovedWithEverythingInIt) {
  fs::path removed;
  {
    vemtest::TempDir first, second;
    ASSERT_FALSE(first.path().empty());
    ASSERT_FALSE(second.path().empty());
    EXPECT_NE(first.path(), second.path());
    EXPECT_TRUE(fs::is_directory(first.path()));
    EXPECT_TRUE(fs::is_empty(first.path()));
    EXPECT_EQ(first / "name", (first.path() / "name").string());

    const std::string bytes("a\0b\r\n", 5);
    vemtest::writeFile(first / "file", bytes);
    EXPECT_EQ(vemtest::readFile(first / "file"), bytes);
    fs::create_directories(first.path() / "sub" / "deeper");
    vemtest::writeFile(first / "sub/deeper/file", "x");
    removed = first.path();
  }
  EXPECT_FALSE(fs::exists(removed));
}

TEST(TempDir, AFileThatCannotBeWrittenOrReadFailsTheTest) {
  vemtest::TempDir dir;
  const std::string missing = dir / "no-such-folder/file";
  EXPECT_NONFATAL_FAILURE(vemtest::writeFile(missing, "x"), "cannot write " + missing);
  std::string read = "stale";
  EXPECT_NONFATAL_FAILURE(read = vemtest::readFile(missing), "cannot read " + missing);
  EXPECT_EQ(read, "");
}

}  // namespace
