// Folder listing: the browser's masks and order, and vemora_listFiles with its full-path masks,
// recursion and links.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "WideText.h"
#include "corekit/VemDirBrowser.h"
#include "vemtest/TempDir.h"
#include "vemtest/Utf8.h"

using vemtest::TempDir;
using vemtest::utf8;
using vemtest::writeFile;

namespace {

std::vector<std::string> browse(const std::string& folder, const char* mask) {
  VemDirBrowser browser(wide(folder));
  if (mask) browser.setMask(wide(mask));
  std::vector<std::string> names;
  for (int more = browser.findFirst(); more; more = browser.findNext()) names.push_back(utf8(browser.getName()));
  return names;
}

// The listed paths, relative to the folder.
std::vector<std::string> listed(const TempDir& dir, const char* mask, bool recurse) {
  CVemUStringArray out;
  vemora_listFiles(out, wide(dir.path().string()), mask, recurse);
  std::vector<std::string> paths;
  const std::string prefix = dir.path().string() + "/";
  for (int i = 0; i < out.getCount(); ++i) {
    std::string p = utf8(out[i]);
    paths.push_back(p.compare(0, prefix.size(), prefix) == 0 ? p.substr(prefix.size()) : p);
  }
  return paths;
}

using Names = std::vector<std::string>;

}  // namespace

TEST(DirBrowser, MasksMatchNamesIgnoringCaseInNameOrder) {
  TempDir dir;
  for (const char* name : {"b.cfg", "A.CFG", "c.txt", "noext", "Zürich.cfg"}) writeFile(dir / name, "");
  ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0755), 0);
  struct Case {
    const char* name;
    const char* mask;
    Names names;
  } cases[] = {
      {"default mask", nullptr, {"A.CFG", "Zürich.cfg", "b.cfg", "c.txt", "noext", "sub"}},
      {"extension ignoring case", "*.cfg", {"A.CFG", "Zürich.cfg", "b.cfg"}},
      {"star dot star is everything", "*.*", {"A.CFG", "Zürich.cfg", "b.cfg", "c.txt", "noext", "sub"}},
      {"one character", "?.txt", {"c.txt"}},
      {"non-ASCII ignoring case", "ZÜRICH.*", {"Zürich.cfg"}},
      {"nothing matches", "*.shp", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(browse(dir.path().string(), c.mask), c.names);
  }

  // A second search of the same browser finds the same entries.
  VemDirBrowser browser(wide(dir.path().string()));
  browser.setMask(wide("*.txt"));
  ASSERT_EQ(browser.findFirst(), 1);
  EXPECT_EQ(browser.findNext(), 0);
  ASSERT_EQ(browser.findFirst(), 1);
  EXPECT_EQ(utf8(browser.getName()), "c.txt");
}

TEST(DirBrowser, EmptyAndMissingFoldersFindNothing) {
  TempDir dir;
  EXPECT_EQ(browse(dir.path().string(), nullptr), Names{});
  EXPECT_EQ(browse(dir / "missing", nullptr), Names{});
}

TEST(ListFiles, FullPathMasksWithStarsQuestionMarksAndDigits) {
  TempDir dir;
  for (const char* name : {"a.cfg", "x1", "xa", "abc", "ab", "data7.dll", "DATA.CFG"}) writeFile(dir / name, "");
  struct Case {
    const char* name;
    const char* mask;
    Names paths;
  } cases[] = {
      {"extension", "*.cfg", {"a.cfg"}},
      {"case counts", "*.CFG", {"DATA.CFG"}},
      {"digit", "*/x#", {"x1"}},
      {"trailing star", "*/a*", {"a.cfg", "ab", "abc"}},
      {"exact name", "*/abc", {"abc"}},
      {"one character", "*/a?", {"ab"}},
      {"digit inside", "*/data#.dll", {"data7.dll"}},
      {"no mask", nullptr, {"DATA.CFG", "a.cfg", "ab", "abc", "data7.dll", "x1", "xa"}},
      {"empty mask", "", {"DATA.CFG", "a.cfg", "ab", "abc", "data7.dll", "x1", "xa"}},
      {"mask of a name alone matches no full path", "abc", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(listed(dir, c.mask, false), c.paths);
  }
}

TEST(ListFiles, SubfoldersAreListedWhenAskedAndLinkedLoopsOnce) {
  TempDir dir;
  writeFile(dir / "top.cfg", "");
  ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0755), 0);
  writeFile(dir / "sub/inner.cfg", "");
  writeFile(dir / "sub/inner.txt", "");
  writeFile(dir / " spaced .cfg", "");
  // A link back to the top folder would make the walk endless.
  ASSERT_EQ(::symlink(dir.path().c_str(), (dir / "sub/loop").c_str()), 0);
  EXPECT_EQ(listed(dir, "*.cfg", false), (Names{" spaced .cfg", "top.cfg"}));
  EXPECT_EQ(listed(dir, "*.cfg", true), (Names{" spaced .cfg", "sub/inner.cfg", "top.cfg"}));

  CVemUStringArray out;
  vemora_listFiles(out, wide(dir / "missing"), nullptr, true);
  EXPECT_EQ(out.getCount(), 0);
}
