// Component libraries held to the ext directory: the file the loader would load, found
// ignoring case and through links, and refused when it lies outside.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "corekit/VemSharedLib.h"
#include "requestbroker/BrokerText.h"
#include "requestbroker/ComponentLibraryPath.h"
#include "vemtest/TempDir.h"

using requestbroker::resolveComponentLibrary;
using requestbroker::unicodeText;
using requestbroker::utf8Text;
namespace fs = std::filesystem;

namespace {

class ComponentLibraryPath : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.path() / "ext" / "sub");
    fs::create_directories(dir.path() / "outside");
    vemtest::writeFile(dir / "ext/libAlpha.so", "x");
    vemtest::writeFile(dir / "ext/beta.so", "x");
    vemtest::writeFile(dir / "ext/sub/libgamma.so", "x");
    vemtest::writeFile(dir / "outside/libdelta.so", "x");
    fs::create_symlink(dir.path() / "outside/libdelta.so", dir.path() / "ext/libdelta.so");
    fs::create_symlink(dir.path() / "ext/sub/libgamma.so", dir.path() / "ext/libepsilon.so");
    fs::create_symlink(dir.path() / "outside", dir.path() / "ext/away");
    ext = fs::canonical(dir.path() / "ext").string();
  }

  // The file found, or "refused: <reason>".
  std::string resolve(const std::string& exe) {
    CVemUString file;
    std::string error;
    if (!resolveComponentLibrary(unicodeText(dir / "ext"), unicodeText(exe), file, error)) return "refused: " + error;
    return utf8Text(file);
  }

  vemtest::TempDir dir;
  std::string ext;
};

}  // namespace

TEST_F(ComponentLibraryPath, FindsTheFileTheLoaderWouldLoad) {
  struct Case {
    const char* exe;
    std::string file;
  };
  const Case cases[] = {
      {"alpha.dll", ext + "/libAlpha.so"},
      {"ALPHA.DLL", ext + "/libAlpha.so"},
      {"alpha", ext + "/libAlpha.so"},
      {"beta.dll", ext + "/beta.so"},
      {"sub/gamma.dll", ext + "/sub/libgamma.so"},
      {"sub\\gamma.dll", ext + "/sub/libgamma.so"},
      // A link inside ext to a file inside ext is the file it leads to.
      {"epsilon.dll", ext + "/sub/libgamma.so"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exe);
    EXPECT_EQ(resolve(c.exe), c.file);
  }
}

TEST_F(ComponentLibraryPath, RefusesWhatLeavesExt) {
  for (const std::string& exe : {std::string("../outside/libdelta.so"), std::string("sub/../../outside/delta.dll"),
                                 (dir / "outside/libdelta.so"), std::string("delta.dll"), std::string("away/delta.dll"),
                                 std::string("missing.dll"), std::string("")}) {
    SCOPED_TRACE(exe);
    EXPECT_EQ(resolve(exe).rfind("refused: ", 0), 0u) << resolve(exe);
  }
  EXPECT_EQ(resolve("../outside/libdelta.so"),
            "refused: library path is not inside the ext directory (parent step) : ../outside/libdelta.so");
  EXPECT_EQ(resolve("delta.dll"), "refused: library path is not inside the ext directory (link outside) : delta.dll");
}

// The loader hands back a library registered under the same name from another directory:
// the module is then not the checked file.
TEST(ComponentLibraryModule, TellsWhetherTheModuleIsTheCheckedFile) {
  CVemUString path = unicodeText(VEM_TEST_COMPONENT);
  VemSharedLib library;
  ASSERT_TRUE(library.loadLib(path));
  EXPECT_TRUE(requestbroker::moduleIsFile(library.handle(), unicodeText(fs::canonical(VEM_TEST_COMPONENT))));
  vemtest::TempDir other;
  fs::copy_file(VEM_TEST_COMPONENT, other.path() / "libtestcomponent.so");
  CVemUString otherPath = unicodeText(other / "libtestcomponent.so");
  VemSharedLib sameName;
  ASSERT_TRUE(sameName.loadLib(otherPath));
  EXPECT_EQ(sameName.handle(), library.handle());
  EXPECT_FALSE(requestbroker::moduleIsFile(sameName.handle(), unicodeText(other / "libtestcomponent.so")));
  EXPECT_FALSE(requestbroker::moduleIsFile(nullptr, path));
}
