// The font manager over font folders of the project's own, built from the system's free fonts and
// small fonts made at test time.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "FontFixtures.h"
#include "corekit/CVemUString.h"
#include "corekit/IVemErrorHandler.h"
#include "drawcore/GException.h"
#include "drawcore/GFolderIterator.h"
#include "drawcore/GFontList.h"
#include "drawcore/GFontManager.h"
#include "drawcore/GFontSource.h"
#include "vemtest/RecordingSink.h"
#include "vemtest/RunTool.h"
#include "vemtest/TempDir.h"

using fontfixtures::makeCollection;
using fontfixtures::makeNamedFont;

namespace {

std::string utf8(const std::u16string& text) {
  std::string out;
  icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())).toUTF8String(out);
  return out;
}

std::u16string utf16(const std::string& text) {
  const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
  return std::u16string(u.getBuffer(), static_cast<size_t>(u.length()));
}

std::string fontName(int32_t id, int32_t kind) {
  UChar out[256];
  const int32_t n = getFontName(id, kind, out);
  return utf8(std::u16string(out, static_cast<size_t>(n)));
}

int32_t idOf(int32_t kind, const std::string& name, int32_t style = -1, bool rescan = false) {
  return findFontId(kind, utf16(name).c_str(), style, rescan);
}

// Each test starts with its own system font folder, no configured folders, no environment
// settings, the refresh flag on, and no font list.
class FontManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_system = getSystemFontFolder();
    unsetenv("QUARNEL_FONT_DIR");
    unsetenv("QUARNEL_DUMP_FONTS");
    useSystemFolder(m_systemDir.path().string());
    setFontRefresh(1);
    initFontFileLocations(CVemUString());
  }
  void TearDown() override {
    releaseFonts();
    setSystemFontFolder(m_system);
    unsetenv("QUARNEL_FONT_DIR");
    unsetenv("QUARNEL_DUMP_FONTS");
    setFontRefresh(1);
    initFontFileLocations(CVemUString());
  }
  void useSystemFolder(const std::string& folder) {
    setSystemFontFolder(CVemUString(folder.c_str()));
    releaseFonts();
  }
  std::vector<std::string> fullNames() {
    std::vector<std::string> names;
    GFontList* list = getFontList();
    for (int32_t i = 0; i < list->count(); ++i) {
      std::string name;
      icu::UnicodeString(list->sourceAt(i)->fullName()).toUTF8String(name);
      names.push_back(name);
    }
    return names;
  }

  vemtest::TempDir m_systemDir;
  CVemUString m_system;
};

}  // namespace

TEST_F(FontManagerTest, NamesOfEveryDejaVuFaceEqualWhatFcScanPrints) {
  fontfixtures::linkFonts(fontfixtures::kDejaVuFolder, m_systemDir.path().string());
  const vemtest::ToolRun scan = vemtest::runTool(
      "fc-scan --format '%{file}|%{family}|%{fullname}|%{postscriptname}\\n' " + m_systemDir.path().string());
  ASSERT_EQ(scan.status, 0) << scan.errors;
  std::istringstream lines(scan.output);
  std::string line;
  int faces = 0;
  while (std::getline(lines, line)) {
    SCOPED_TRACE(line);
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '|');) fields.push_back(field);
    ASSERT_EQ(fields.size(), 4u);
    // fc-scan lists the typographic family first where a face has one; the family name is the last.
    const std::string family = fields[1].substr(fields[1].rfind(',') + 1);
    const int32_t id = idOf(GFontSource::kPostScriptName, fields[3]);
    ASSERT_NE(id, 0);
    EXPECT_EQ(fontName(id, GFontSource::kFamilyName), family);
    EXPECT_EQ(fontName(id, GFontSource::kFullName), fields[2]);
    EXPECT_EQ(fontName(id, GFontSource::kPostScriptName), fields[3]);
    EXPECT_EQ(idOf(GFontSource::kFullName, fields[2]), id);
    ++faces;
  }
  EXPECT_EQ(faces, static_cast<int>(fontfixtures::fontFiles(fontfixtures::kDejaVuFolder).size()));
  EXPECT_EQ(getFontCount(), faces);
}

TEST_F(FontManagerTest, DumpLogsEveryFaceAndATruncatedFileIsReportedAndSkipped) {
  const std::string good = makeNamedFont(u"Good", u"Regular", u"Good Face", u"Good-Regular");
  vemtest::writeFile(m_systemDir / "a-cut.ttf", good.substr(0, 20));
  const std::string dejaVu = vemtest::readFile(std::string(fontfixtures::kDejaVuFolder) + "/DejaVuSans.ttf");
  vemtest::writeFile(m_systemDir / "a-half.ttf", dejaVu.substr(0, dejaVu.size() / 2));
  vemtest::writeFile(m_systemDir / "b-good.ttf", good);
  vemtest::writeFile(m_systemDir / "c-two.ttc", makeCollection({makeNamedFont(u"One", u"Regular", u"One", u"One"),
                                                                makeNamedFont(u"Two", u"Regular", u"Two", u"Two")}));
  vemtest::writeFile(m_systemDir / "d-not.ttc", "not a collection");
  setenv("QUARNEL_DUMP_FONTS", "", 1);
  vemtest::WithRecordingSink sink;
  EXPECT_EQ(getFontCount(), 3);
  const std::string folder = m_systemDir.path().string();
  const std::vector<vemtest::RecordingSink::Message> expected = {
      {VEM_MSG_ERROR, "Cannot read font file " + folder + "/a-cut.ttf"},
      {VEM_MSG_ERROR, "Cannot read font file " + folder + "/a-half.ttf"},
      {VEM_MSG_INFO3, "FONT: loaded \"Good Face\" (file " + folder + "/b-good.ttf)"},
      {VEM_MSG_INFO3, "FONT: loaded \"One\" (file " + folder + "/c-two.ttc)"},
      {VEM_MSG_INFO3, "FONT: loaded \"Two\" (file " + folder + "/c-two.ttc)"},
  };
  ASSERT_EQ(sink.sink->messages.size(), expected.size()) << sink.sink->printed();
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(sink.sink->messages[i].level, expected[i].level);
    EXPECT_EQ(sink.sink->messages[i].text, expected[i].text);
  }
}

TEST_F(FontManagerTest, MissesDefaultsAndUnlistedIds) {
  fontfixtures::linkFonts(fontfixtures::kDejaVuFolder, m_systemDir.path().string());
  EXPECT_EQ(idOf(GFontSource::kFullName, "No Such Face", -1, true), 0);
  EXPECT_EQ(idOf(GFontSource::kFamilyName, "No Such Face", -1, false), 0);
  // No Arial, Courier New or Times New Roman: the first face (in name order) is the default.
  GFontSource* first = getFontList()->sourceAt(0);
  EXPECT_EQ(getFontList()->getDefaultFont(), first);
  EXPECT_EQ(getFontById(0), first);
  EXPECT_EQ(getFontById(-5), first);
  const int32_t sans = idOf(GFontSource::kFullName, "DejaVu Sans");
  ASSERT_NE(sans, 0);
  EXPECT_EQ(getFontById(sans)->id(), sans);
  EXPECT_EQ(getFontIdAt(0), first->id());
  // An id from before a re-scan is no longer listed.
  releaseFonts();
  EXPECT_NE(getFontById(sans)->id(), sans);
}

TEST_F(FontManagerTest, DefaultNamesAreTakenInTheirOrder) {
  vemtest::writeFile(m_systemDir / "a.ttf", makeNamedFont(u"A", u"Regular", u"A", u"A"));
  vemtest::writeFile(m_systemDir / "b.ttf", makeNamedFont(u"Times New Roman", u"Regular", u"Times New Roman", u"TNR"));
  vemtest::writeFile(m_systemDir / "c.ttf", makeNamedFont(u"Courier New", u"Regular", u"Courier New", u"CN"));
  EXPECT_EQ(fontName(getFontList()->getDefaultFont()->id(), GFontSource::kFullName), "Courier New");
  EXPECT_EQ(utf8(getDefaultFontName(0)), "Arial");
  EXPECT_EQ(getDefaultFontName(3), nullptr);
}

TEST_F(FontManagerTest, AnEmptyListHasNoDefault) {
  EXPECT_EQ(getFontCount(), 0);
  EXPECT_THROW(getFontList()->getDefaultFont(), GBadParamException);
}

TEST_F(FontManagerTest, LookupsByFamilyStyleAndCase) {
  fontfixtures::linkFonts(fontfixtures::kDejaVuFolder, m_systemDir.path().string());
  const int32_t bold = idOf(GFontSource::kFamilyName, "DejaVu Sans", GFontSource::kBold);
  ASSERT_NE(bold, 0);
  EXPECT_EQ(fontName(bold, GFontSource::kFullName), "DejaVu Sans Bold");
  EXPECT_EQ(idOf(GFontSource::kFamilyName, "dejavu sans", GFontSource::kBold), bold);     // from the cache
  EXPECT_EQ(idOf(GFontSource::kFamilyName, "DejaVu Sans", GFontSource::kBoldItalic), 0);  // "Oblique" is no italic
  EXPECT_EQ(idOf(GFontSource::kPostScriptName, "dejavusans-bold"), 0);  // PostScript names keep their case
  const int32_t subfamily = idOf(GFontSource::kSubfamilyName, "Bold");
  ASSERT_NE(subfamily, 0);
  EXPECT_EQ(fontName(subfamily, GFontSource::kSubfamilyName), "Bold");
}

TEST_F(FontManagerTest, SystemFolderComesFirstAndConfiguredFoldersFollowInOrder) {
  vemtest::TempDir a, b, c;
  vemtest::writeFile(m_systemDir / "s.ttf", makeNamedFont(u"Same", u"Regular", u"System", u"S"));
  vemtest::writeFile(m_systemDir / "z.ttc", makeCollection({makeNamedFont(u"Z", u"Regular", u"Z", u"Z")}));
  vemtest::writeFile(a / "a.ttf", makeNamedFont(u"Same", u"Regular", u"A", u"A"));
  vemtest::writeFile(b / "b.ttf", makeNamedFont(u"B", u"Regular", u"B", u"B"));
  vemtest::writeFile(c / "c.ttf", makeNamedFont(u"C", u"Regular", u"C", u"C"));
  setenv("QUARNEL_FONT_DIR", c.path().c_str(), 1);
  const std::string folders = ";;" + a.path().string() + ";;" + b.path().string() + ";" + m_systemDir.path().string() +
                              ";" + a.path().string() + ";";
  initFontFileLocations(CVemUString(folders.c_str()));
  // The system folder is not scanned twice; a folder configured twice is.
  EXPECT_EQ(fullNames(), (std::vector<std::string>{"System", "Z", "A", "B", "A", "C"}));
  EXPECT_EQ(fontName(idOf(GFontSource::kFamilyName, "Same"), GFontSource::kFullName), "System");
}

TEST_F(FontManagerTest, RefreshAddsOnlyNewFacesAndOnlyWhenAllowed) {
  vemtest::writeFile(m_systemDir / "a.ttf", makeNamedFont(u"A", u"Regular", u"A", u"A"));
  EXPECT_EQ(getFontCount(), 1);
  vemtest::writeFile(m_systemDir / "b.ttf", makeNamedFont(u"B", u"Regular", u"B", u"B"));
  EXPECT_EQ(setFontRefresh(0), 0);
  EXPECT_EQ(idOf(GFontSource::kFullName, "B", -1, true), 0);
  EXPECT_EQ(getFontCount(), 1);
  EXPECT_EQ(setFontRefresh(1), 1);
  EXPECT_EQ(idOf(GFontSource::kFullName, "B", -1, false), 0);
  const int32_t b = idOf(GFontSource::kFullName, "B", -1, true);
  EXPECT_NE(b, 0);
  EXPECT_EQ(fullNames(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(FontManagerTest, NewFoldersDropTheNamesFoundBefore) {
  vemtest::TempDir other;
  vemtest::writeFile(m_systemDir / "a.ttf", makeNamedFont(u"A", u"Regular", u"A", u"A"));
  vemtest::writeFile(m_systemDir / "b.ttf", makeNamedFont(u"B", u"Regular", u"B", u"B"));
  const int32_t before = idOf(GFontSource::kFullName, "B");
  ASSERT_NE(before, 0);
  initFontFileLocations(CVemUString(other.path().c_str()));
  const int32_t after = idOf(GFontSource::kFullName, "B");
  EXPECT_NE(after, before);
  EXPECT_EQ(fontName(after, GFontSource::kFullName), "B");
}

TEST_F(FontManagerTest, RefreshWithTheDumpOnTellsFoundAndAddedFaces) {
  vemtest::writeFile(m_systemDir / "a.ttf", makeNamedFont(u"A", u"Regular", u"A", u"A"));
  EXPECT_EQ(getFontCount(), 1);
  vemtest::writeFile(m_systemDir / "b.ttf", makeNamedFont(u"B", u"Regular", u"B", u"B"));
  setenv("QUARNEL_DUMP_FONTS", "1", 1);
  vemtest::WithRecordingSink sink;
  EXPECT_NE(idOf(GFontSource::kFullName, "B", -1, true), 0);
  const std::string folder = m_systemDir.path().string();
  ASSERT_EQ(sink.sink->messages.size(), 2u) << sink.sink->printed();
  EXPECT_EQ(sink.sink->messages[0].text, "FONT: found \"A\" (file " + folder + "/a.ttf)");
  EXPECT_EQ(sink.sink->messages[1].text, "FONT: added \"B\" (file " + folder + "/b.ttf)");
  EXPECT_EQ(sink.sink->messages[1].level, VEM_MSG_INFO3);
}

TEST_F(FontManagerTest, AFaceWhoseFileWentBadSinceTheScanIsReportedAndPassedOver) {
  const std::string a = makeNamedFont(u"A", u"Regular", u"A", u"A-PS");
  vemtest::writeFile(m_systemDir / "a.ttf", a);
  vemtest::writeFile(m_systemDir / "b.ttf", makeNamedFont(u"B", u"Regular", u"B", u"B-PS"));
  vemtest::writeFile(m_systemDir / "c.ttf", a);
  EXPECT_EQ(getFontCount(), 3);
  vemtest::writeFile(m_systemDir / "a.ttf", a.substr(0, 40));
  std::filesystem::remove(m_systemDir / "b.ttf");
  vemtest::WithRecordingSink sink;
  // PostScript names are compared in the files: the cut file and the missing one are reported,
  // and the same name is still found in the third file.
  const int32_t id = idOf(GFontSource::kPostScriptName, "A-PS");
  EXPECT_EQ(id, getFontIdAt(2));
  const std::string folder = m_systemDir.path().string();
  ASSERT_EQ(sink.sink->messages.size(), 2u) << sink.sink->printed();
  EXPECT_EQ(sink.sink->messages[0].level, VEM_MSG_ERROR);
  EXPECT_EQ(sink.sink->messages[0].text, "Cannot read font file " + folder + "/a.ttf (bad offset+length)");
  EXPECT_EQ(sink.sink->messages[1].level, VEM_MSG_ERROR);
  EXPECT_EQ(sink.sink->messages[1].text, "Cannot read font file " + folder + "/b.ttf (bad buffer)");
  EXPECT_EQ(idOf(GFontSource::kPostScriptName, "B-PS"), 0);
  EXPECT_EQ(sink.sink->messages.size(), 4u);
}

TEST_F(FontManagerTest, ThreadsAskingAtOnceAllSeeTheWholeScannedList) {
  fontfixtures::linkFonts(fontfixtures::kDejaVuFolder, m_systemDir.path().string());
  const int expected = static_cast<int>(fontfixtures::fontFiles(fontfixtures::kDejaVuFolder).size());
  std::vector<int> counts(8, -1);
  std::vector<GFontList*> lists(counts.size(), nullptr);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < counts.size(); ++i)
    threads.emplace_back([&, i] {
      lists[i] = getFontList();
      counts[i] = lists[i]->count();
    });
  for (std::thread& t : threads) t.join();
  for (size_t i = 0; i < counts.size(); ++i) {
    EXPECT_EQ(counts[i], expected);
    EXPECT_EQ(lists[i], lists[0]);
  }
}
