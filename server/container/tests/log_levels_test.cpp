// Level words, level masks and the mode text of the container's log files.
#include <gtest/gtest.h>

#include <string>

#include "corekit/IVemErrorHandler.h"
#include "requestbroker/LogLevels.h"
#include "vemtest/Utf8.h"

using requestbroker::kDefaultLevelMask;
using requestbroker::levelMaskFromWord;

TEST(LogLevels, WordsAndListsGiveTheirMasks) {
  struct Case {
    const char* word;
    int expected;
  };
  const Case cases[] = {{"0", 0},
                        {"off", 0},
                        {"1", 1},
                        {"Errors", 1},
                        {"2", 3},
                        {"warnings", 3},
                        {"3", 23},
                        {"minimal", 23},
                        {"4", 127},
                        {" ALL ", 127},
                        {"warning,info3", 66},
                        {"error, Stat2 ,bogus", 9},
                        {"bogus", kDefaultLevelMask},
                        {"bogus,other", kDefaultLevelMask},
                        {"", kDefaultLevelMask},
                        {"5", kDefaultLevelMask}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(levelMaskFromWord(CVemUString(c.word), kDefaultLevelMask), c.expected);
  }
}

TEST(LogLevels, MinimalAcceptsErrorWarningStat1AndInfo1Only) {
  const int mask = levelMaskFromWord(CVemUString("minimal"), kDefaultLevelMask);
  for (int level : {VEM_MSG_ERROR, VEM_MSG_WARNING, VEM_MSG_STAT1, VEM_MSG_INFO1})
    EXPECT_TRUE(requestbroker::levelAccepted(mask, level)) << level;
  for (int level : {VEM_MSG_STAT2, VEM_MSG_INFO2, VEM_MSG_INFO3})
    EXPECT_FALSE(requestbroker::levelAccepted(mask, level)) << level;
}

TEST(LogLevels, ModeTextNamesTheSetLevelsInOrder) {
  struct Case {
    int mask;
    const char* expected;
  };
  const Case cases[] = {
      {0, "off"}, {127, "all"}, {3, "error, warning"}, {66, "warning, info3"}, {23, "error, warning, stat1, info1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(vemtest::utf8(requestbroker::levelModeText(c.mask)), c.expected);
  }
}
