// Right-to-left reordering: Hebrew, numbers, brackets, embedded Latin words and segment
// separators, the switch and its locales, and texts the Hebrew code page cannot hold.
#include <gtest/gtest.h>

#include <unicode/locid.h>

#include <string>

#include "corekit/VemBidi.h"
#include "corekit/VemFrameworks.h"
#include "vemtest/Utf8.h"

using vemtest::utf8;

namespace {

// Turns the switch on for one test and restores it, and ICU's default locale, afterwards.
class RightToLeft : public testing::Test {
 protected:
  void SetUp() override {
    m_wasOn = vemora_isRightToLeft();
    vemora_setRightToLeft(true);
  }
  void TearDown() override {
    vemora_setRightToLeft(m_wasOn);
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(m_locale, status);
  }

  static std::string reordered(const std::string& logical) {
    CVemUString text;
    text.setUTF8String(logical.c_str());
    correctBidiString(text);
    return utf8(text);
  }

 private:
  bool m_wasOn = false;
  icu::Locale m_locale = icu::Locale::getDefault();
};

}  // namespace

TEST_F(RightToLeft, TextsComeOutInVisualOrder) {
  struct Case {
    const char* name;
    std::string logical, visual;
  } cases[] = {
      {"Latin only is unchanged", "abc def", "abc def"},
      {"Hebrew only is reversed", "שלום", "םולש"},
      {"a number after Hebrew keeps its order", "שלום 123", "123 םולש"},
      {"a decimal number with separators", "מחיר 12.50", "12.50 ריחמ"},
      {"brackets are mirrored", "(שלום)", "(םולש)"},
      {"a Latin word between Hebrew words", "אב abc גד", "דג abc בא"},
      {"a tab splits the text into right-to-left segments", "abc\tdef", "def\tabc"},
      {"Latin words with a number keep their order", "abc 12 de", "abc 12 de"},
      {"a right-to-left mark splits Latin words", "ab\u200fcd", "cd\u200fab"},
      {"a left-to-right mark joins its run", "\u200eab", "\u200eab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reordered(c.logical), c.visual);
  }
}

TEST_F(RightToLeft, TextsTheCodePageCannotHoldAreLeftAsTheyAre) {
  for (const std::string text : {"שלום 中文", "Ελλάδα שלום", "😀 שלום"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(reordered(text), text);
  }
  EXPECT_EQ(reordered(""), "");
}

TEST_F(RightToLeft, WithTheSwitchOffTextsAreUnchanged) {
  vemora_setRightToLeft(false);
  EXPECT_EQ(reordered("שלום 123"), "שלום 123");
}

TEST_F(RightToLeft, InitSwitchesOnOnlyInAHebrewLocaleAndOffAlways) {
  struct Case {
    const char* name;
    const char* locale;
    bool before;
    int argument;
    bool after;
  } cases[] = {
      {"Hebrew in Israel", "he_IL", false, 1, true},
      {"Hebrew", "he", false, 1, true},
      {"English leaves it off", "en_US", false, 1, false},
      {"English leaves it on", "en_US", true, 1, true},
      {"Hebrew with a variant", "he_IL_POSIX", false, 1, false},
      {"zero switches off", "he_IL", true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(c.locale), status);
    ASSERT_TRUE(U_SUCCESS(status));
    vemora_setRightToLeft(c.before);
    initBidiSupport(c.argument);
    EXPECT_EQ(vemora_isRightToLeft(), c.after);
  }
}
