// Framework start-up, the message forwarders, the console sink and the message catalogue.
#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <thread>

#include "corekit/VemConsoleErrorHandler.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemMemory.h"
#include "corekit/VemMessageCatalog.h"
#include "vemtest/RecordingSink.h"
#include "vemtest/Utf8.h"

using vemtest::RecordingSink;
using vemtest::utf8;
using vemtest::WithRecordingSink;

TEST(Frameworks, SecondInitReplacesTheSinkAndReturnsMinusOne) {
  int first = VemFrameworksInit(nullptr);
  IVemErrorHandler* console = VemFrameworksSink();
  ASSERT_NE(console, nullptr);
  RecordingSink* sink = new RecordingSink;
  EXPECT_EQ(VemFrameworksInit(sink), -1);
  EXPECT_EQ(sink->refCount(), 2);
  EXPECT_EQ(VemFrameworksSink(), sink);
  EXPECT_EQ(VemFrameworksInit(nullptr), -1);
  EXPECT_EQ(sink->refCount(), 1);
  EXPECT_NE(VemFrameworksSink(), sink);
  VemFrameworksInit(sink);
  VemFrameworksFree();
  EXPECT_EQ(sink->refCount(), 1);
  EXPECT_EQ(VemFrameworksSink(), nullptr);
  sink->release();
  // The first call of the process reports the stream limit (or -1 if an earlier test ran it).
  EXPECT_TRUE(first == -1 || first >= 1024) << first;
}

TEST(Frameworks, WithoutASinkMessagesDoNothing) {
  VemFrameworksFree();
  CVemUString out("untouched");
  EXPECT_EQ(getMsg(out, "corekit", "msgTRUE"), 0);
  EXPECT_EQ(utf8(out), "untouched");
  printMsg(VEM_MSG_ERROR, CVemUString("nobody hears this"));
  printFmt(VEM_MSG_ERROR, "%d", 5);
}

TEST(Frameworks, ForwardersReachTheInstalledSink) {
  WithRecordingSink installed;
  printMsg(VEM_MSG_INFO1, CVemUString("plain"));
  printMsg(VEM_MSG_WARNING, "corekit", "msgTRUE");
  sendMsg("mapservice", "msgMAPE1");
  sendWarning("mapservice", "msgMAPW1");
  printFmt(VEM_MSG_STAT1, "%s=%d", "count", 7);
  const auto& m = installed.sink->messages;
  ASSERT_EQ(m.size(), 5u);
  EXPECT_EQ(m[0].text, "plain");
  EXPECT_EQ(m[1].text, "corekit:msgTRUE");
  EXPECT_EQ(m[1].level, VEM_MSG_WARNING);
  EXPECT_EQ(m[2].level, VEM_MSG_ERROR);
  EXPECT_EQ(m[3].level, VEM_MSG_WARNING);
  EXPECT_EQ(m[4].text, "count=7");
  EXPECT_EQ(m[4].level, VEM_MSG_STAT1);
}

// A sink that request threads may call at once: it counts messages in itself.
class CountingSink : public IVemErrorHandler {
  VEM_REFCOUNT_IMPL
 public:
  void* queryInterface(long) override { return nullptr; }
  IVemObject* clone() const override { return nullptr; }
  void printMsg(int, const char*, const char*, const icu::Formattable*, const icu::Formattable*,
                const icu::Formattable*) override {
    count();
  }
  void printMsg(int, const CVemUString&) override { count(); }
  void sendMsg(const char*, const char*, const icu::Formattable*, const icu::Formattable*,
               const icu::Formattable*) override {
    count();
  }
  void sendWarning(const char*, const char*, const icu::Formattable*, const icu::Formattable*,
                   const icu::Formattable*) override {
    count();
  }
  int getMsg(CVemUString&, const char*, const char*, const icu::Formattable*, const icu::Formattable*,
             const icu::Formattable*) override {
    count();
    return 1;
  }

 private:
  ~CountingSink() override = default;
  // Touches the sink's own memory for a while, as a sink writing a log line does.
  void count() {
    for (int i = 0; i < 64; ++i) m_messages.fetch_add(1);
  }
  std::atomic<long> m_messages{0};
};

// The container replaces the start-up console sink while other threads may
// already report: the replaced sink must outlive the calls still inside it.
TEST(Frameworks, ReplacingTheSinkWhileOtherThreadsReport) {
  VemFrameworksInit(new CountingSink);
  VemFrameworksSink()->release();  // the installed reference is the only one
  std::atomic<bool> done{false};
  auto reporter = [&] {
    CVemUString text("busy");
    for (int i = 0; i < 200000 && !done; ++i) {
      printMsg(VEM_MSG_INFO1, text);
      sendWarning("corekit", "msgTRUE");
    }
  };
  std::thread first(reporter), second(reporter);
  for (int i = 0; i < 2000; ++i) {
    CountingSink* sink = new CountingSink;
    VemFrameworksInit(sink);
    sink->release();
  }
  done = true;
  first.join();
  second.join();
  VemFrameworksFree();
  EXPECT_EQ(VemFrameworksSink(), nullptr);
}

TEST(ConsoleSink, GetMsgGivesTheKeyABlankAndTheArguments) {
  VemConsoleErrorHandler* console = new VemConsoleErrorHandler;
  CVemUString out;
  EXPECT_EQ(console->getMsg(out, "corekit", "msgTRUE", nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(utf8(out), "msgTRUE");
  icu::Formattable five(static_cast<int32_t>(5));
  EXPECT_EQ(console->getMsg(out, "corekit", "msgTRUE", &five, nullptr, nullptr), 1);
  EXPECT_EQ(utf8(out), "msgTRUE 5");
  icu::Formattable name(icu::UnicodeString(u"roads"));
  console->getMsg(out, "corekit", "msgX", nullptr, nullptr, &name);
  // Missing arguments before the last given one are ICU default values (0).
  EXPECT_EQ(utf8(out), "msgX 0 0 roads");
  console->release();
}

TEST(ConsoleSink, PrintsKeyedMessagesAsDefaultLogLines) {
  VemFrameworksInit(nullptr);
  icu::Formattable argument(icu::UnicodeString(u"dbf"));
  testing::internal::CaptureStdout();
  printMsg(VEM_MSG_ERROR, "corekit", "msgOPENFAIL", &argument);
  sendWarning("corekit", "msgSLOW", &argument);
  printMsg(VEM_MSG_ERROR, "corekit", "msgNOARGS");  // no arguments: no line
  std::string printed = testing::internal::GetCapturedStdout();
  VemFrameworksFree();
  std::regex line(R"(\[[^\]]+ [^\]]+\]\[\d+ \d+ (ERROR|WARNING)\] (\S+)\n)");
  auto begin = std::sregex_iterator(printed.begin(), printed.end(), line);
  std::vector<std::pair<std::string, std::string>> lines;
  for (auto it = begin; it != std::sregex_iterator(); ++it) lines.push_back({(*it)[1], (*it)[2]});
  ASSERT_EQ(lines.size(), 2u) << printed;
  EXPECT_EQ(lines[0], std::make_pair(std::string("ERROR"), std::string("msgOPENFAILdbf")));
  EXPECT_EQ(lines[1], std::make_pair(std::string("WARNING"), std::string("msgSLOWdbf")));
}

TEST(Memory, ReallocToZeroPrintsNothingAndFailureIsReported) {
  WithRecordingSink installed;
  void* p = vemMalloc(16);
  ASSERT_NE(p, nullptr);
  p = vemRealloc(p, 0);
  vemDelete(p);
  EXPECT_TRUE(installed.sink->messages.empty());
  void* huge = vemMalloc(static_cast<size_t>(-1) / 2);
  EXPECT_EQ(huge, nullptr);
  ASSERT_EQ(installed.sink->messages.size(), 1u);
  EXPECT_EQ(installed.sink->messages[0].text, "corekit:msg_UTIL_E_NOTENOUGHMEMORY");
  EXPECT_EQ(installed.sink->messages[0].level, VEM_MSG_ERROR);
}

TEST(Versions, BuildNumberIsTheTextAfterTheLastDot) {
  std::string version = vemora_versionString();
  EXPECT_TRUE(std::regex_match(version, std::regex(R"(\d+\.\d+\.\d+)"))) << version;
  EXPECT_TRUE(std::regex_match(std::string(vemora_buildString()), std::regex(R"(\d+)")));
  EXPECT_STREQ(vemora_servicePackString(), "");
  EXPECT_FALSE(vemora_getNetbridgeMode());
  vemora_setNetbridgeMode(true);
  EXPECT_TRUE(vemora_getNetbridgeMode());
  vemora_setNetbridgeMode(false);
}

TEST(DateAndTime, FormatsARecordWithGivenPatterns) {
  VemFrameworksInit(nullptr);
  CVemUString datePattern(" yyyy-MM-dd "), timePattern("HH:mm:ss.SSS");
  VemFrameworksSetDateTimeFmt(datePattern, timePattern);
  EXPECT_EQ(utf8(datePattern), "yyyy-MM-dd");
  DateTime when{2003, 0, 5, 14, 7, 9, 250};
  CVemUString date("d="), time;
  vemora_getDateAndTime(date, time, &when, nullptr, nullptr);
  EXPECT_EQ(utf8(date), "d=2003-01-05");
  EXPECT_EQ(utf8(time), "14:07:09.250");
  DateTime now;
  vemora_getDateAndTime(&now);
  EXPECT_GE(now.year, 2024);
  EXPECT_LE(now.month, 11);
  VemFrameworksFree();
  CVemUString none, none2;
  vemora_getDateAndTime(none, none2, &when, nullptr, nullptr);
  EXPECT_TRUE(none.isEmpty());
}

// Log lines of request threads format dates while an administrator changes the
// patterns: a replaced format must stay alive for the threads still using it.
TEST(DateAndTime, PatternsChangeWhileOtherThreadsFormat) {
  VemFrameworksInit(nullptr);
  CVemUString isoDate("yyyy-MM-dd"), isoTime("HH:mm:ss");
  VemFrameworksSetDateTimeFmt(isoDate, isoTime);
  const DateTime when{2003, 0, 5, 14, 7, 9, 250};
  std::atomic<bool> done{false};
  std::atomic<int> unexpected{0};
  auto reader = [&] {
    for (int i = 0; i < 20000 && !done; ++i) {
      CVemUString date, time;
      vemora_getDateAndTime(date, time, &when, nullptr, nullptr);
      std::string d = utf8(date), t = utf8(time);
      if ((d != "2003-01-05" && d != "05.01.2003") || (t != "14:07:09" && t != "14.07")) ++unexpected;
    }
  };
  std::thread first(reader), second(reader);
  for (int i = 0; i < 2000; ++i) {
    CVemUString date(i % 2 ? "yyyy-MM-dd" : "dd.MM.yyyy"), time(i % 2 ? "HH:mm:ss" : "HH.mm");
    VemFrameworksSetDateTimeFmt(date, time);
  }
  done = true;
  first.join();
  second.join();
  EXPECT_EQ(unexpected, 0);
  VemFrameworksFree();
}

TEST(MessageCatalog, ReadsCompiledBundlesAndFallsBackToKeyAndArguments) {
  VemMessageCatalog catalog(CVemUString(VEM_TEST_MESSAGE_DIR), icu::Locale("en", "US"));
  icu::Formattable size(static_cast<int32_t>(512));
  CVemUString out;
  EXPECT_EQ(catalog.format(out, "corekit", "msg_UTIL_E_NOTENOUGHMEMORY", &size, nullptr, nullptr), 1);
  EXPECT_EQ(utf8(out), "Not enough memory to allocate 512 bytes");
  EXPECT_EQ(catalog.format(out, "corekit", "msgTRUE", nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(utf8(out), "TRUE");

  icu::Formattable two(static_cast<int32_t>(2));
  EXPECT_EQ(catalog.format(out, "corekit", "msgMISSING", &size, &two, nullptr), 0);
  EXPECT_EQ(utf8(out), "msgMISSING512 2");
  EXPECT_EQ(catalog.format(out, "nosuchbundle", "msgKEY", nullptr, &two, nullptr), 0);
  EXPECT_EQ(utf8(out), "msgKEY");

  VemMessageCatalog german(CVemUString(VEM_TEST_MESSAGE_DIR), icu::Locale("de", "AT"));
  german.format(out, "corekit", "msgTRUE", nullptr, nullptr, nullptr);
  EXPECT_EQ(utf8(out), "WAHR");
}
