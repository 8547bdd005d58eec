// CVemUString's case-insensitive comparison and its 8-bit conversions in the default code
// page: each gives what lower-casing copies and an ICU converter give, for every input.
#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/ucnv.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "corekit/CVemUString.h"
#include "vemtest/Utf8.h"

using vemtest::utf8;

namespace {

// The comparison as it is defined: both texts lower-cased in the default locale.
int lowerCasedEqual(const icu::UnicodeString& a, const icu::UnicodeString& b) {
  icu::UnicodeString lowerA(a), lowerB(b);
  return lowerA.toLower() == lowerB.toLower() ? 1 : 0;
}

// Sets the default locale for the life of the object.
class DefaultLocale {
 public:
  explicit DefaultLocale(const char* name) : m_saved(icu::Locale::getDefault()) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(name), status);
  }
  ~DefaultLocale() {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(m_saved, status);
  }

 private:
  icu::Locale m_saved;
};

TEST(UStringCompare, LowerCasesLikeTheDefaultLocale) {
  struct Case {
    const char* name;
    const char* locale;
    const char16_t* a;
    const char16_t* b;
    int equal;
  } cases[] = {
      {"ascii letters", "en_US", u"LayerDef", u"LAYERDEF", 1},
      {"ascii differs", "en_US", u"LAYER", u"LAYES", 0},
      {"lengths differ", "en_US", u"LAYER", u"LAYERS", 0},
      {"empty", "en_US", u"", u"", 1},
      {"digits and signs", "en_US", u"a-1_B.2", u"A-1_b.2", 1},
      {"at-sign is not a letter", "en_US", u"@", u"`", 0},
      {"capital I", "en_US", u"IMAGE", u"image", 1},
      {"capital I in Turkish", "tr_TR", u"IMAGE", u"image", 0},
      {"capital I on both sides in Turkish", "tr_TR", u"IMAGE", u"IMAGE", 1},
      {"dotless i in Turkish", "tr_TR", u"IMAGE", u"\u0131mage", 1},
      {"capital I in Azeri", "az", u"I", u"i", 0},
      {"dotted capital I", "en_US", u"\u0130", u"i\u0307", 1},
      {"dotted capital I in Turkish", "tr_TR", u"\u0130", u"i", 1},
      {"sharp s is lowered, not folded", "en_US", u"STRASSE", u"stra\u00dfe", 0},
      {"final sigma", "en_US", u"\u039f\u03a3", u"\u03bf\u03c3", 0},
      {"final sigma written small", "el", u"\u039f\u03a3", u"\u03bf\u03c2", 1},
      {"kelvin sign", "en_US", u"\u212a", u"k", 1},
      {"accented", "en_US", u"\u00c9COLE", u"\u00e9cole", 1},
      {"ascii mismatch beside non-ascii", "en_US", u"Ab\u00e9", u"Ac\u00c9", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DefaultLocale locale(c.locale);
    EXPECT_EQ(CVemUString(c.a).isEqualTo(CVemUString(c.b)), c.equal);
    EXPECT_EQ(CVemUString(c.b).isEqualTo(CVemUString(c.a)), c.equal);
    EXPECT_EQ(lowerCasedEqual(c.a, c.b), c.equal);
  }
}

TEST(UStringCompare, SubstringComparisonPinsItsRange) {
  struct Case {
    const char* name;
    long start;
    long length;
    const char* other;
    int equal;
  } cases[] = {
      {"inside", 2, 5, "layer", 1},         {"past the end", 2, 100, "LAYERyy", 1}, {"negative start", -3, 2, "xx", 1},
      {"start past the end", 50, 3, "", 1}, {"negative length", 2, -1, "", 1},      {"differs", 0, 3, "xxm", 0},
  };
  const CVemUString text("xxLAYERyy");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text.isEqualTo(c.start, c.length, CVemUString(c.other)), c.equal);
  }
}

// Random texts over letters whose lower-casing hangs on the locale or on their neighbours,
// in locales with their own rules: the comparison always agrees with lower-cased copies.
TEST(UStringCompare, AgreesWithLowerCasedCopiesOnRandomTexts) {
  const char16_t alphabet[] = u"aAbBiIzZ09@[`{_-\u0130\u0131\u0307\u03a3\u03c3\u03c2\u00df\u212a\u00c9\u00e9\u0300";
  const int letters = static_cast<int>(std::char_traits<char16_t>::length(alphabet));
  std::mt19937 random(20240611);
  auto randomText = [&](int length) {
    icu::UnicodeString text;
    for (int i = 0; i < length; ++i) text.append(alphabet[random() % letters]);
    return text;
  };
  for (const char* name : {"en_US", "tr_TR", "az", "lt", "el", "nl"}) {
    SCOPED_TRACE(name);
    DefaultLocale locale(name);
    int disagreements = 0;
    for (int i = 0; i < 4000; ++i) {
      const icu::UnicodeString a = randomText(static_cast<int>(random() % 5));
      // Half the pairs are a changed copy, so that equal answers are frequent too.
      icu::UnicodeString b = a;
      if (i % 2)
        b = randomText(static_cast<int>(random() % 5));
      else if (!b.isEmpty())
        b.setCharAt(static_cast<int32_t>(random() % b.length()), alphabet[random() % letters]);
      if (CVemUString(a).isEqualTo(CVemUString(b)) != lowerCasedEqual(a, b)) {
        ++disagreements;
        ADD_FAILURE() << utf8(CVemUString(a)) << " vs " << utf8(CVemUString(b));
      }
      if (disagreements > 5) return;
    }
  }
}

// The default converter's own reading of `bytes`.
icu::UnicodeString convertedByIcu(const std::string& bytes) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, void (*)(UConverter*)> converter(ucnv_open(nullptr, &status), ucnv_close);
  std::vector<UChar> units(bytes.size() * 2 + 1);
  const int32_t count = ucnv_toUChars(converter.get(), units.data(), static_cast<int32_t>(units.size()), bytes.data(),
                                      static_cast<int32_t>(bytes.size()), &status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  return icu::UnicodeString(units.data(), count);
}

// The default converter's own writing of `text`.
std::string writtenByIcu(const icu::UnicodeString& text) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, void (*)(UConverter*)> converter(ucnv_open(nullptr, &status), ucnv_close);
  std::vector<char> bytes(static_cast<size_t>(text.length()) * 4 + 1);
  const int32_t count = ucnv_fromUChars(converter.get(), bytes.data(), static_cast<int32_t>(bytes.size()),
                                        text.getBuffer(), text.length(), &status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  return std::string(bytes.data(), static_cast<size_t>(count));
}

// Random byte strings, mostly ASCII (the widened-byte path) and some with bytes above 0x7F
// (the converter): both read as the default converter reads them.
TEST(UStringConvert, DefaultCodePageReadsAsTheConverterDoes) {
  std::mt19937 random(7);
  for (int i = 0; i < 3000; ++i) {
    std::string bytes(random() % 12, '\0');
    const bool high = i % 3 == 0;
    for (char& byte : bytes) byte = static_cast<char>(high ? random() % 256 : random() % 128);
    const icu::UnicodeString expected = convertedByIcu(bytes);
    const CVemUString withLength(bytes.data(), static_cast<long>(bytes.size()), nullptr);
    ASSERT_EQ(withLength, expected) << i;
    const std::string terminated(bytes.c_str());
    ASSERT_EQ(CVemUString(terminated.c_str()), convertedByIcu(terminated)) << i;
    CVemUString assigned;
    assigned = terminated.c_str();
    ASSERT_EQ(assigned, convertedByIcu(terminated)) << i;
  }
}

TEST(UStringConvert, DefaultCodePageWritesAsTheConverterDoes) {
  std::mt19937 random(11);
  const UChar wide[] = {0xe9, 0x20ac, 0xd800, 0xdc00, 0xfffd, 0x7f, 0x1};
  for (int i = 0; i < 3000; ++i) {
    icu::UnicodeString text;
    const int length = 1 + static_cast<int>(random() % 12);
    for (int k = 0; k < length; ++k)
      text.append(i % 3 == 0 && random() % 4 == 0 ? wide[random() % 7] : static_cast<UChar>(1 + random() % 127));
    CVemUString string(text);
    ASSERT_EQ(std::string(string.getCharBuffer()), writtenByIcu(text)) << i;
    string.releaseCharBuffer();
  }
}

TEST(UStringConvert, NamedCodePagesKeepTheirConverter) {
  struct Case {
    const char* name;
    const char* codepage;
    std::string bytes;
    const char16_t* text;
  } cases[] = {
      {"latin-1 high byte", "ISO-8859-1", "caf\xe9", u"caf\u00e9"},
      {"latin-1 ascii", "ISO-8859-1", "plain", u"plain"},
      {"windows-1252 euro", "windows-1252", "\x80", u"\u20ac"},
      {"ebcdic letters", "ebcdic-cp-us", "\xc1\xc2", u"AB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVemUString read(c.bytes.data(), static_cast<long>(c.bytes.size()), c.codepage);
    EXPECT_EQ(read, icu::UnicodeString(c.text));
    EXPECT_EQ(std::string(read.getCharBuffer(c.codepage)), c.bytes);
    read.releaseCharBuffer();
  }
}

}  // namespace
