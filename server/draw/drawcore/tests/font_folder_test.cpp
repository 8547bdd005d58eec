// Folder iteration, the extension filter and font file opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corekit/CVemUString.h"
#include "corekit/VemStreamIo.h"
#include "drawcore/GFolderIterator.h"
#include "drawcore/GFontFileError.h"
#include "vemtest/TempDir.h"

namespace {

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::vector<std::string> namesWithExtension(GFolderIterator& files, const UChar* extension) {
  std::vector<std::string> names;
  while (files.nextWithExtension(extension)) names.push_back(utf8(files.currentName()));
  return names;
}

}  // namespace

TEST(FolderIteratorTest, ExtensionsMatchIgnoringCaseFromTheLastDotAfterTheFirstCharacter) {
  vemtest::TempDir dir;
  for (const char* name : {"b.ttf", "ARIAL.TTF", "a.TtC", "font.ttf.bak", ".ttf", "noext", "x.ttf.ttc", "c.ttfx"})
    vemtest::writeFile(dir / name, "x");
  CVemUString folder(dir.path().c_str());
  GFolderIterator files(folder.getTerminatedBuffer());
  EXPECT_EQ(namesWithExtension(files, u".ttf"), (std::vector<std::string>{"ARIAL.TTF", "b.ttf"}));
  files.rewind();
  EXPECT_EQ(namesWithExtension(files, u".ttc"), (std::vector<std::string>{"a.TtC", "x.ttf.ttc"}));
}

TEST(FolderIteratorTest, EndsOnceAndStaysEndedUntilRestarted) {
  vemtest::TempDir dir;
  vemtest::writeFile(dir / "b", "x");
  vemtest::writeFile(dir / "a", "x");
  CVemUString folder(dir.path().c_str());
  GFolderIterator files(folder.getTerminatedBuffer());
  ASSERT_TRUE(files.next());
  EXPECT_EQ(utf8(files.currentName()), "a");
  EXPECT_EQ(utf8(files.currentPath()), dir / "a");
  ASSERT_TRUE(files.next());
  EXPECT_EQ(utf8(files.currentName()), "b");
  EXPECT_FALSE(files.next());
  EXPECT_FALSE(files.next());
  try {
    files.currentName();
    FAIL() << "no end of folder";
  } catch (const GFontFileError& end) {
    EXPECT_STREQ(end.what(), "end of folder");
  }
  files.rewind();
  ASSERT_TRUE(files.next());
  EXPECT_EQ(utf8(files.currentName()), "a");
  files.setFolder(folder.getTerminatedBuffer());
  ASSERT_TRUE(files.next());
  EXPECT_EQ(utf8(files.currentName()), "a");
}

TEST(FolderIteratorTest, MissingEmptyOrTooLongFoldersEndAtOnce) {
  vemtest::TempDir dir;
  CVemUString empty(dir.path().c_str());
  CVemUString missing((dir / "missing").c_str());
  CVemUString longest(icu::UnicodeString(GFolderIterator::kMaxFolderUnits, u'a', GFolderIterator::kMaxFolderUnits));
  CVemUString tooLong(
      icu::UnicodeString(GFolderIterator::kMaxFolderUnits + 1, u'a', GFolderIterator::kMaxFolderUnits + 1));
  GFolderIterator files;
  EXPECT_FALSE(files.next());
  EXPECT_TRUE(files.setFolder(empty.getTerminatedBuffer()));
  EXPECT_FALSE(files.next());
  EXPECT_TRUE(files.setFolder(missing.getTerminatedBuffer()));
  EXPECT_FALSE(files.next());
  EXPECT_TRUE(files.setFolder(longest.getTerminatedBuffer()));
  EXPECT_FALSE(files.setFolder(tooLong.getTerminatedBuffer()));
  EXPECT_TRUE(files.folder().isEmpty());
  EXPECT_FALSE(files.next());
}

TEST(FolderIteratorTest, SystemFolderIsSettableAndIterated) {
  vemtest::TempDir dir;
  vemtest::writeFile(dir / "f.ttf", "x");
  const CVemUString before = getSystemFontFolder();
  EXPECT_EQ(utf8(before), "/usr/share/fonts/truetype/dejavu");
  setSystemFontFolder(CVemUString(dir.path().c_str()));
  GFolderIterator files;
  files.setSystemFolder();
  EXPECT_EQ(namesWithExtension(files, u".ttf"), std::vector<std::string>{"f.ttf"});
  setSystemFontFolder(before);
}

TEST(FolderIteratorTest, CompareNoCase) {
  struct Case {
    const char* name;
    const UChar* a;
    const UChar* b;
    int sign;
  };
  const Case cases[] = {
      {"equal", u".ttf", u".ttf", 0},
      {"case ignored", u".TtF", u".ttf", 0},
      {"a shorter", u".tt", u".ttf", -1},
      {"b shorter", u".ttf", u".tt", 1},
      {"differs", u".ttc", u".ttf", -1},
      {"empty", u"", u"", 0},
      {"non-ascii", u"\u00c9T\u00c9", u"\u00e9t\u00e9", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int result = GFolderIterator::compareNoCase(c.a, c.b);
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
  }
}

TEST(FolderIteratorTest, OpenFontFileReadsAndWritesBinary) {
  vemtest::TempDir dir;
  const CVemUString path((dir / "f.ttf").c_str());
  FILE* out = openFontFile(path, 1);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(fwrite("a\r\nb", 1, 4, out), 4u);
  vemora_fclose(out);
  FILE* in = openFontFile(path, 0);
  ASSERT_NE(in, nullptr);
  char bytes[8] = {};
  EXPECT_EQ(fread(bytes, 1, sizeof bytes, in), 4u);
  vemora_fclose(in);
  EXPECT_STREQ(bytes, "a\r\nb");
  EXPECT_EQ(openFontFile(CVemUString((dir / "missing.ttf").c_str()), 0), nullptr);
}
