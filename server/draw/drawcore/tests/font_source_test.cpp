// Font sources: names from the `name` table with their fallbacks and limits, bounded byte reads,
// single files and collections.
#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <filesystem>
#include <memory>
#include <string>

#include "FontFixtures.h"
#include "corekit/CVemUString.h"
#include "corekit/VemRef.h"
#include "drawcore/GException.h"
#include "drawcore/GFontFileError.h"
#include "drawcore/GTrueTypeCollection.h"
#include "drawcore/GTrueTypeFontSource.h"
#include "vemtest/TempDir.h"

using fontfixtures::makeCollection;
using fontfixtures::makeNamedFont;
using fontfixtures::makeNameFont;

namespace {

std::u16string nameOf(GFontSource& source, int32_t kind) {
  UChar out[256];
  const int32_t n = source.getName(kind, out);
  EXPECT_EQ(std::char_traits<char16_t>::length(out), static_cast<size_t>(n));
  return std::u16string(out, static_cast<size_t>(n));
}

CVemUString pathOf(const std::string& path) { return CVemUString(path.c_str()); }

std::string failureText(GFontSource& source, uint32_t offset, uint32_t length) {
  try {
    source.readBytes(offset, length, nullptr);
  } catch (const GFontFileError& failure) {
    return failure.what();
  }
  return "read";
}

}  // namespace

TEST(FontSourceTest, ReadsTheNamesAndStyleOfAFont) {
  vemtest::TempDir dir;
  vemtest::writeFile(dir / "a.ttf", makeNamedFont(u"Fixture Sans", u"Bold Italic", u"Fixture Sans Bold Italic",
                                                  u"FixtureSans-BoldItalic"));
  GTrueTypeFontSource source(pathOf(dir / "a.ttf"), GFontSource::kTrueTypeFormat);
  EXPECT_GT(source.id(), 0);
  EXPECT_EQ(source.format(), 0x74727565u);
  EXPECT_EQ(nameOf(source, GFontSource::kFamilyName), u"Fixture Sans");
  EXPECT_EQ(nameOf(source, GFontSource::kSubfamilyName), u"Bold Italic");
  EXPECT_EQ(nameOf(source, GFontSource::kFullName), u"Fixture Sans Bold Italic");
  EXPECT_EQ(nameOf(source, GFontSource::kPostScriptName), u"FixtureSans-BoldItalic");
  EXPECT_EQ(nameOf(source, 7), u"");
  EXPECT_EQ(source.style(), GFontSource::kBoldItalic);
  EXPECT_EQ(source.getFileSize(), static_cast<int64_t>(vemtest::readFile(dir / "a.ttf").size()));
  // Ids are never reused.
  GTrueTypeFontSource again(pathOf(dir / "a.ttf"), GFontSource::kTrueTypeFormat);
  EXPECT_GT(again.id(), source.id());
}

TEST(FontSourceTest, MatchesNamesByKind) {
  vemtest::TempDir dir;
  vemtest::writeFile(dir / "a.ttf", makeNamedFont(u"Fixture", u"Bold", u"Fixture Bold", u"Fixture-Bold"));
  GTrueTypeFontSource source(pathOf(dir / "a.ttf"), GFontSource::kTrueTypeFormat);
  struct Case {
    const char* name;
    int32_t kind;
    const UChar* text;
    int32_t style;
    bool matches;
  };
  const Case cases[] = {
      {"family any style", GFontSource::kFamilyName, u"Fixture", -1, true},
      {"family case ignored", GFontSource::kFamilyName, u"FIXTURE", -1, true},
      {"family its style", GFontSource::kFamilyName, u"Fixture", GFontSource::kBold, true},
      {"family other style", GFontSource::kFamilyName, u"Fixture", GFontSource::kRegular, false},
      {"family prefix", GFontSource::kFamilyName, u"Fix", -1, false},
      {"full case ignored", GFontSource::kFullName, u"fixture bold", GFontSource::kRegular, true},
      {"full longer", GFontSource::kFullName, u"Fixture Bold X", -1, false},
      {"subfamily exact", GFontSource::kSubfamilyName, u"Bold", -1, true},
      {"subfamily case matters", GFontSource::kSubfamilyName, u"bold", -1, false},
      {"postscript exact", GFontSource::kPostScriptName, u"Fixture-Bold", -1, true},
      {"postscript case matters", GFontSource::kPostScriptName, u"fixture-bold", -1, false},
      {"postscript prefix", GFontSource::kPostScriptName, u"Fixture", -1, false},
      {"unknown kind", 5, u"Fixture", -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(source.matchesName(c.kind, c.text, c.style), c.matches);
  }
}

TEST(FontSourceTest, NamesPreferTheDefaultLocalesLanguageThenAnyThenEightBitRecords) {
  vemtest::TempDir dir;
  vemtest::writeFile(dir / "lang.ttf", makeNameFont({{3, 1, 0x40c, 4, u"Nom Complet"},
                                                     {3, 1, 0x409, 4, u"Full Name"},
                                                     {3, 1, 0x40c, 1, u"Famille"},
                                                     {1, 0, 0, 6, u"Byte-PS"},
                                                     {3, 1, 0x40c, 2, u"Gras"},
                                                     {3, 1, 0x409, 2, u"Italic"}}));
  const icu::Locale before = icu::Locale::getDefault();
  struct Case {
    const char* locale;
    const char16_t* full;
    int32_t style;  // the subfamily is read in English first, whatever the locale
  };
  const Case cases[] = {
      {"en_US", u"Full Name", GFontSource::kItalic},
      {"fr_FR", u"Nom Complet", GFontSource::kItalic},
      {"de_DE", u"Nom Complet", GFontSource::kItalic},  // no German record: the first of any language
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(c.locale), status);
    ASSERT_TRUE(U_SUCCESS(status));
    GTrueTypeFontSource source(pathOf(dir / "lang.ttf"), GFontSource::kTrueTypeFormat);
    EXPECT_EQ(nameOf(source, GFontSource::kFullName), c.full);
    EXPECT_EQ(nameOf(source, GFontSource::kFamilyName), u"Famille");
    EXPECT_EQ(nameOf(source, GFontSource::kPostScriptName), u"Byte-PS");  // no platform 3 record: the 8-bit one
    EXPECT_TRUE(source.matchesName(GFontSource::kPostScriptName, u"Byte-PS", -1));
    EXPECT_FALSE(source.matchesName(GFontSource::kPostScriptName, u"Byte-P", -1));
    EXPECT_EQ(source.style(), c.style);
  }
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(before, status);
}

TEST(FontSourceTest, LongNamesAreCutAtTheNameBuffer) {
  vemtest::TempDir dir;
  const std::u16string longName(200, u'n');
  vemtest::writeFile(dir / "long.ttf", makeNameFont({{3, 1, 0x409, 4, longName}, {1, 0, 0, 6, longName}}));
  GTrueTypeFontSource source(pathOf(dir / "long.ttf"), GFontSource::kTrueTypeFormat);
  EXPECT_EQ(nameOf(source, GFontSource::kFullName), longName.substr(0, GFontSource::kNameUnits - 1));
  EXPECT_EQ(nameOf(source, GFontSource::kPostScriptName), longName.substr(0, GFontSource::kNameUnits - 1));
  EXPECT_TRUE(source.matchesName(GFontSource::kFullName, longName.substr(0, 63).c_str(), -1));
}

TEST(FontSourceTest, RecordsOutsideTheNameTableAreNotRead) {
  vemtest::TempDir dir;
  std::string font = makeNameFont({{3, 1, 0x409, 4, u"Good"}, {3, 1, 0x409, 1, u"Family"}});
  // Move the family record's text offset past the table: that record no longer exists.
  const size_t familyOffset = 28 + 6 + 12 + 10;
  font[familyOffset] = '\x7f';
  vemtest::writeFile(dir / "bad.ttf", font);
  GTrueTypeFontSource source(pathOf(dir / "bad.ttf"), GFontSource::kTrueTypeFormat);
  EXPECT_EQ(nameOf(source, GFontSource::kFullName), u"Good");
  EXPECT_EQ(nameOf(source, GFontSource::kFamilyName), u"");
}

TEST(FontSourceTest, ReadsEndingAtTheFileEndSucceedAndOneFurtherIsRefused) {
  vemtest::TempDir dir;
  const std::string bytes = makeNamedFont(u"F", u"Regular", u"F", u"F");
  vemtest::writeFile(dir / "a.ttf", bytes);
  GTrueTypeFontSource source(pathOf(dir / "a.ttf"), GFontSource::kTrueTypeFormat);
  const uint32_t size = static_cast<uint32_t>(bytes.size());
  char last[4] = {};
  EXPECT_EQ(source.readBytes(size - 4, 4, last), last);
  EXPECT_EQ(std::string(last, 4), bytes.substr(size - 4));
  EXPECT_EQ(failureText(source, size - 4, 5), "bad offset+length");
  EXPECT_EQ(failureText(source, size, 0), "read");
  EXPECT_EQ(failureText(source, 1, 0xffffffffu), "bad offset+length");
  // The table directory of one table: 12 + 16 bytes.
  const std::vector<uint8_t>& directory = source.getTableDirectory();
  EXPECT_EQ(directory.size(), 28u);
  uint32_t length = 0;
  EXPECT_EQ(GFontSource::findTable(directory, 0x6e616d65, &length), 28u);
  EXPECT_EQ(length, size - 28);
  EXPECT_EQ(GFontSource::findTable(directory, 0x676c7966, &length), 0u);
}

TEST(FontSourceTest, UnopenableAndTruncatedFiles) {
  vemtest::TempDir dir;
  GTrueTypeFontSource missing(pathOf(dir / "missing.ttf"), GFontSource::kTrueTypeFormat);
  EXPECT_EQ(nameOf(missing, GFontSource::kFullName), u"");
  EXPECT_EQ(missing.style(), 0);
  EXPECT_EQ(missing.getFileSize(), -1);
  EXPECT_EQ(failureText(missing, 0, 1), "bad buffer");

  // Cut inside the name table, and inside the offset table.
  const std::string bytes = makeNamedFont(u"F", u"Regular", u"F", u"F");
  for (size_t keep : {bytes.size() - 1, size_t{30}, size_t{5}, size_t{0}}) {
    SCOPED_TRACE(keep);
    vemtest::writeFile(dir / "cut.ttf", bytes.substr(0, keep));
    EXPECT_THROW(GTrueTypeFontSource(pathOf(dir / "cut.ttf"), GFontSource::kTrueTypeFormat), std::exception);
  }
}

TEST(FontSourceTest, ACollectionOfTwoFacesGivesBothFaces) {
  vemtest::TempDir dir;
  const std::string a = makeNamedFont(u"Alpha", u"Regular", u"Alpha", u"Alpha-Regular");
  const std::string b = makeNamedFont(u"Beta", u"Bold", u"Beta Bold", u"Beta-Bold");
  const std::string ttc = makeCollection({a, b});
  vemtest::writeFile(dir / "two.ttc", ttc);
  VemRef<GTrueTypeCollection> collection(new GTrueTypeCollection(pathOf(dir / "two.ttc")));
  ASSERT_EQ(collection->faceCount(), 2);
  EXPECT_EQ(collection->version(), 0x00010000u);
  GCollectionFontSource first(0, collection), second(1, collection);
  EXPECT_EQ(collection->getRefCount(), 3);
  EXPECT_EQ(nameOf(first, GFontSource::kFullName), u"Alpha");
  EXPECT_EQ(nameOf(second, GFontSource::kFullName), u"Beta Bold");
  EXPECT_EQ(nameOf(second, GFontSource::kPostScriptName), u"Beta-Bold");
  EXPECT_EQ(second.style(), GFontSource::kBold);
  EXPECT_EQ(second.getFaceIndex(), 1);
  EXPECT_TRUE(second.matchesName(GFontSource::kPostScriptName, u"Beta-Bold", -1));
  EXPECT_EQ(second.getFileSize(), static_cast<int64_t>(ttc.size()));
  EXPECT_THROW(GCollectionFontSource(2, collection), GBadParamException);
}

TEST(FontSourceTest, CollectionHeaders) {
  vemtest::TempDir dir;
  std::string empty = makeCollection({});
  vemtest::writeFile(dir / "empty.ttc", empty);
  EXPECT_EQ(GTrueTypeCollection(pathOf(dir / "empty.ttc")).faceCount(), 0);
  vemtest::writeFile(dir / "plain.ttc", makeNamedFont(u"F", u"Regular", u"F", u"F"));
  EXPECT_EQ(GTrueTypeCollection(pathOf(dir / "plain.ttc")).faceCount(), 0);
  EXPECT_EQ(GTrueTypeCollection(pathOf(dir / "missing.ttc")).faceCount(), 0);
  // A count whose offsets run past the end of the file is refused before anything is allocated.
  std::string huge = empty;
  huge[8] = '\x7f';
  vemtest::writeFile(dir / "huge.ttc", huge);
  EXPECT_THROW(GTrueTypeCollection(pathOf(dir / "huge.ttc")), GFontFileError);
}

TEST(FontSourceTest, AWholeFileCopyThatCannotBeAllocatedFailsTheRead) {
  vemtest::TempDir dir;
  // A sparse file of 4 TiB: its zero bytes form a table directory of no tables, so the source is
  // made with empty names; the first read with the file closed must copy the whole file, and that
  // allocation fails.
  const std::string path = dir / "huge.ttf";
  vemtest::writeFile(path, std::string());
  std::filesystem::resize_file(path, uintmax_t{1} << 42);
  GTrueTypeFontSource source(pathOf(path), GFontSource::kTrueTypeFormat);
  EXPECT_EQ(nameOf(source, GFontSource::kFullName), u"");
  EXPECT_EQ(source.getFileSize(), int64_t{1} << 42);
  try {
    source.readBytes(0, 4, nullptr);
    FAIL() << "the copy was made";
  } catch (const GOSException& failure) {
    EXPECT_EQ(failure.detail(), -1);
  }
  // Nothing was kept: the next read tries again and fails the same way.
  EXPECT_THROW(source.readBytes(0, 4, nullptr), GOSException);
}
