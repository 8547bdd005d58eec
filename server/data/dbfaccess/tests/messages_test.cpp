// The "dbfaccess" bundle holds a text for every message the library and its table relation
// report, with room for each message's arguments.
#include <gtest/gtest.h>
#include <unicode/fmtable.h>
#include <unicode/locid.h>

#include <string>

#include "corekit/VemFrameworks.h"
#include "vemtest/RecordingSink.h"
#include "vemtest/Utf8.h"

namespace {

TEST(DbfaccessMessages, EveryKeyHasItsText) {
  struct Case {
    const char* key;
    int arguments;
  };
  const Case cases[] = {
      {"msgOPENFAIL", 1},
      {"msgEXCLUSIVEOPENFAIL", 1},
      {"msgADDINDEXFAIL", 1},
      {"msgCREATEINDEXFAIL", 1},
      {"msgFIELDNOTFOUND", 2},
      {"msgINVALIDSQL", 1},
      {"msgVALIDATIONFAILED", 1},
      {"msgINCORRECTJOINEXPR", 0},
      {"msgFLDNOTFND", 1},
      {"msgINVALIDCODEPAGE", 2},
      {"msgCREATEATTRINDEX", 1},
      {"msgRECREATEATTRINDEX", 1},
      {"msgCANNOTCREATEATTRINDEX", 1},
      {"msgCANNOTOPENATTRINDEX", 1},
      {"msgTABLEREFUSED", 2},
      {"msgJOINCYCLE", 1},
  };
  vemtest::WithRecordingSink recording(icu::Locale::getRoot());
  const icu::Formattable first(icu::UnicodeString(u"FIRST")), second(icu::UnicodeString(u"SECOND"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    CVemUString text;
    ASSERT_EQ(getMsg(text, "dbfaccess", c.key, &first, &second), 1);
    const std::string formatted = vemtest::utf8(text);
    EXPECT_EQ(formatted.find(c.key), std::string::npos) << formatted;
    EXPECT_EQ(formatted.find("FIRST") != std::string::npos, c.arguments >= 1) << formatted;
    EXPECT_EQ(formatted.find("SECOND") != std::string::npos, c.arguments >= 2) << formatted;
  }
}

}  // namespace
