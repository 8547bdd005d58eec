// The recording message sink: every message with its level, getMsg with and without the compiled
// bundles, messages from several threads at once, and its installation for one test.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "corekit/VemFrameworks.h"
#include "vemtest/RecordingSink.h"
#include "vemtest/Utf8.h"

namespace {

TEST(RecordingSink, RecordsEveryMessageWithItsLevel) {
  vemtest::WithRecordingSink installed;
  ASSERT_EQ(VemFrameworksSink(), installed.sink.get());
  printMsg(VEM_MSG_INFO2, CVemUString("plain text"));
  printMsg(VEM_MSG_STAT1, "corekit", "msgTRUE");
  sendMsg("bundle", "anError");
  sendWarning("bundle", "aWarning");
  struct Expected {
    int level;
    const char* text;
  };
  const Expected expected[] = {{VEM_MSG_INFO2, "plain text"},
                               {VEM_MSG_STAT1, "corekit:msgTRUE"},
                               {VEM_MSG_ERROR, "bundle:anError"},
                               {VEM_MSG_WARNING, "bundle:aWarning"}};
  const std::vector<vemtest::RecordingSink::Message>& messages = installed.sink->messages;
  ASSERT_EQ(messages.size(), std::size(expected));
  for (size_t i = 0; i < messages.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(messages[i].level, expected[i].level);
    EXPECT_EQ(messages[i].text, expected[i].text);
  }
  EXPECT_EQ(installed.sink->printed(), "plain textcorekit:msgTRUEbundle:anErrorbundle:aWarning");
}

TEST(RecordingSink, IsInstalledForTheLengthOfTheTestOnly) {
  { vemtest::WithRecordingSink installed; }
  EXPECT_EQ(VemFrameworksSink(), nullptr);
}

TEST(RecordingSink, GetMsgGivesTheKeyOrTheTextOfTheCompiledBundle) {
  struct Case {
    const char* name;
    std::optional<icu::Locale> catalogue;
    const char* key;
    const char* text;
  };
  const Case cases[] = {
      {"no catalogue", std::nullopt, "msgTRUE", "msgTRUE"},
      {"root texts", icu::Locale("en", "US"), "msgTRUE", "TRUE"},
      {"German texts", icu::Locale("de", "DE"), "msgTRUE", "WAHR"},
      {"a key the bundle lacks", icu::Locale("en", "US"), "vemtestNoSuchKey", "vemtestNoSuchKey"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<vemtest::WithRecordingSink> installed;
    if (c.catalogue)
      installed.emplace(*c.catalogue);
    else
      installed.emplace();
    CVemUString text;
    EXPECT_EQ(getMsg(text, "corekit", c.key), 1);
    EXPECT_EQ(vemtest::utf8(text), c.text);
  }
}

TEST(RecordingSink, KeepsEveryMessageOfThreadsReportingAtOnce) {
  vemtest::WithRecordingSink installed;
  const int threads = 4, perThread = 2000;
  std::vector<std::thread> reporters;
  for (int t = 0; t < threads; ++t)
    reporters.emplace_back([] {
      for (int i = 0; i < perThread; ++i) printMsg(VEM_MSG_INFO1, CVemUString("busy"));
    });
  for (std::thread& reporter : reporters) reporter.join();
  EXPECT_EQ(installed.sink->messages.size(), static_cast<size_t>(threads * perThread));
}

}  // namespace
