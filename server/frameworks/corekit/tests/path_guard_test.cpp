// Request paths resolved inside a configured base folder: what stays inside is accepted, every
// way out of it is refused with its reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "corekit/VemPathGuard.h"
#include "vemtest/TempDir.h"

using corekit::PathVerdict;
using corekit::resolveInsideBase;

namespace {

class PathGuard : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.path().empty());
    base = (dir.path() / "base").string();
    std::filesystem::create_directories(base + "/out/maps");
    std::filesystem::create_directories((dir.path() / "outside").string());
    ASSERT_EQ(::symlink("/etc", (base + "/escape").c_str()), 0);
    ASSERT_EQ(::symlink((dir.path() / "outside").c_str(), (base + "/out/sideways").c_str()), 0);
    ASSERT_EQ(::symlink("maps", (base + "/out/inner").c_str()), 0);
    ASSERT_EQ(::symlink((dir.path() / "nowhere").c_str(), (base + "/dangling").c_str()), 0);
    real = std::filesystem::canonical(base).string();
  }
  vemtest::TempDir dir;
  std::string base;
  std::string real;
};

}  // namespace

TEST_F(PathGuard, EveryWayOutIsRefusedWithItsReason) {
  struct Case {
    const char* name;
    std::string requested;
    PathVerdict verdict;
  } cases[] = {
      {"parent step", "../x", PathVerdict::ParentStep},
      {"parent step in the middle", "out/../../x", PathVerdict::ParentStep},
      {"parent step with back slashes", "out\\..\\..\\x", PathVerdict::ParentStep},
      {"absolute", "/etc/x", PathVerdict::Absolute},
      {"absolute with a back slash", "\\etc\\x", PathVerdict::Absolute},
      {"drive letter", "C:\\x", PathVerdict::DriveLetter},
      {"drive-relative", "c:x", PathVerdict::DriveLetter},
      {"network name", "\\\\host\\x", PathVerdict::NetworkName},
      {"network name with slashes", "//host/x", PathVerdict::NetworkName},
      {"file url", "file:///x", PathVerdict::UrlScheme},
      {"http url", "http://h/x", PathVerdict::UrlScheme},
      {"link leaving the base", "escape/passwd", PathVerdict::LinkOutside},
      {"link leaving the base, new file", "out/sideways/new.png", PathVerdict::LinkOutside},
      {"dangling link", "dangling", PathVerdict::LinkOutside},
      {"empty", "", PathVerdict::Empty},
      {"only dots and separators", "././/", PathVerdict::Empty},
      {"nul byte", std::string("out/a\0/../../x", 14), PathVerdict::Empty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string resolved = "untouched";
    EXPECT_EQ(resolveInsideBase(base, c.requested, resolved), c.verdict)
        << corekit::pathVerdictName(resolveInsideBase(base, c.requested, resolved));
    EXPECT_EQ(resolved, "untouched");
  }
}

TEST_F(PathGuard, PathsInsideResolveUnderTheRealBase) {
  struct Case {
    const char* name;
    const char* requested;
    std::string expected;
  } cases[] = {
      {"new file in a folder", "out/a.png", real + "/out/a.png"},
      {"back slashes", "out\\maps\\b.png", real + "/out/maps/b.png"},
      {"dots and doubled separators", "./out//maps/./c.png", real + "/out/maps/c.png"},
      {"link that stays inside", "out/inner/d.png", real + "/out/inner/d.png"},
      {"new folders", "new/deeper/e.png", real + "/new/deeper/e.png"},
      {"a name with a colon after a separator", "out/a:b.png", real + "/out/a:b.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string resolved;
    EXPECT_EQ(resolveInsideBase(base, c.requested, resolved), PathVerdict::Inside);
    EXPECT_EQ(resolved, c.expected);
  }
}

TEST_F(PathGuard, ABaseThatIsNoFolderRefusesEverything) {
  std::string resolved;
  EXPECT_EQ(resolveInsideBase(base + "/absent", "out/a.png", resolved), PathVerdict::BaseMissing);
  vemtest::writeFile(base + "/file", "x");
  EXPECT_EQ(resolveInsideBase(base + "/file", "a.png", resolved), PathVerdict::BaseMissing);
}
