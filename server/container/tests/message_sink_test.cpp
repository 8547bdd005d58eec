// The container's message sink: registered bundles, the key-and-arguments fallback, and the
// routing of messages into the container's own log files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "corekit/VemInterfaceIds.h"
#include "corekit/VemRef.h"
#include "requestbroker/ContainerLogs.h"
#include "requestbroker/ContainerMessageSink.h"
#include "requestbroker/ResourceBundles.h"
#include "vemtest/RecordingSink.h"
#include "vemtest/TempDir.h"
#include "vemtest/Utf8.h"

using requestbroker::ContainerLogs;
using requestbroker::ContainerMessageSink;
using requestbroker::LogSettings;
using requestbroker::ResourceBundles;

namespace {

const CVemUString kMessageDir(VEM_TEST_MESSAGE_DIR);

std::string formatted(const ResourceBundles& bundles, const char* bundle, const char* key,
                      const icu::Formattable* a0 = nullptr, const icu::Formattable* a1 = nullptr) {
  CVemUString out;
  bundles.format(out, bundle, key, a0, a1, nullptr);
  return vemtest::utf8(out);
}

class MessageSinkTest : public ::testing::Test {
 protected:
  std::string containerLog() const { return dir / ("host_123_Container_" + std::to_string(getpid()) + ".log"); }
  VemRef<ContainerMessageSink> makeSink(std::vector<LogSettings> types) {
    auto bundles = std::make_shared<ResourceBundles>(CVemUString(dir.path().c_str()));
    auto logs = std::make_shared<ContainerLogs>(CVemUString(dir.path().c_str()), CVemUString("host_123"),
                                                std::move(types), bundles);
    return VemRef<ContainerMessageSink>(new ContainerMessageSink(bundles, logs));
  }

  vemtest::TempDir dir;
  vemtest::WithRecordingSink frameworks;
};

}  // namespace

TEST(ResourceBundles, RegisteredBundleFormatsItsKeys) {
  ResourceBundles bundles(CVemUString("/nonexistent"));
  ASSERT_TRUE(bundles.registerBundle(CVemUString("requestbroker"), kMessageDir));
  const icu::Formattable file(CVemUString("/x/y.log"));
  EXPECT_EQ(formatted(bundles, "requestbroker", "msgBADLOGPATH", &file), "Cannot open the log file /x/y.log");
  EXPECT_EQ(formatted(bundles, "requestbroker", "msgSUCCESS"), "Success.");
}

TEST(ResourceBundles, MissingBundleOrKeyGivesTheKeyDirectlyFollowedByTheArguments) {
  ResourceBundles bundles(CVemUString("/nonexistent"));
  ASSERT_TRUE(bundles.registerBundle(CVemUString("requestbroker"), kMessageDir));
  const icu::Formattable a(CVemUString("one"));
  const icu::Formattable b(static_cast<int32_t>(2));
  EXPECT_EQ(formatted(bundles, "requestbroker", "msgNOSUCHKEY", &a, &b), "msgNOSUCHKEYone 2");
  EXPECT_EQ(formatted(bundles, "otherbundle", "msgANY", &a), "msgANYone");
  EXPECT_EQ(formatted(bundles, "otherbundle", "msgANY"), "msgANY");
}

TEST(ResourceBundles, RegistrationRefusesEmptyMissingAndRepeatedNames) {
  vemtest::TempDir locales;
  std::filesystem::create_symlink(VEM_TEST_MESSAGE_DIR "/requestbroker", locales / "requestbroker");
  ResourceBundles bundles(CVemUString(locales.path().c_str()));
  EXPECT_FALSE(bundles.registerBundle(CVemUString(), kMessageDir));
  EXPECT_FALSE(bundles.registerBundle(CVemUString("nosuchbundle"), kMessageDir));
  // A relative (here empty) path starts at the locales directory.
  EXPECT_TRUE(bundles.registerBundle(CVemUString("requestbroker"), CVemUString()));
  EXPECT_FALSE(bundles.registerBundle(CVemUString("requestbroker"), kMessageDir));
  EXPECT_EQ(formatted(bundles, "requestbroker", "msgSUCCESS"), "Success.");
}

TEST_F(MessageSinkTest, MessagesLandInTheContainersLogWhenTheLevelIsAccepted) {
  LogSettings settings;
  VemRef<ContainerMessageSink> sink = makeSink({settings});
  sink->bundles().registerBundle(CVemUString("requestbroker"), kMessageDir);
  const icu::Formattable a(CVemUString("arg"));
  sink->printMsg(VEM_MSG_ERROR, "requestbroker", "msgMISSINGKEY", &a, nullptr, nullptr);
  sink->printMsg(VEM_MSG_INFO1, "requestbroker", "msgSUCCESS", nullptr, nullptr, nullptr);
  sink->printMsg(VEM_MSG_WARNING, CVemUString("ready text"));
  const std::string text = vemtest::readFile(containerLog());
  EXPECT_NE(text.find(" ERROR] msgMISSINGKEYarg\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" WARNING] ready text\r\n"), std::string::npos);
  EXPECT_EQ(text.find("Success."), std::string::npos) << "info1 is outside the default levels";
}

TEST_F(MessageSinkTest, EveryLogTypeGetsItsOwnFile) {
  LogSettings plain;
  LogSettings xml;
  xml.type = CVemUString("xml");
  VemRef<ContainerMessageSink> sink = makeSink({plain, xml});
  sink->printMsg(VEM_MSG_ERROR, CVemUString("both"));
  EXPECT_NE(vemtest::readFile(containerLog()).find("both"), std::string::npos);
  const std::string xmlPath = dir / ("host_123_Container_" + std::to_string(getpid()) + ".xml");
  EXPECT_NE(vemtest::readFile(xmlPath).find("both"), std::string::npos);
}

TEST_F(MessageSinkTest, SetLogsAndCycleLogsReachEveryFile) {
  LogSettings settings;
  VemRef<ContainerMessageSink> sink = makeSink({settings});
  sink->printMsg(VEM_MSG_INFO3, CVemUString("hidden"));
  const ContainerLogs::FileSet& component = sink->logs().filesFor(CVemUString("featureservice"), CVemUString("4.0"));
  ASSERT_EQ(component.size(), 1u);
  EXPECT_EQ(vemtest::utf8(component[0]->path()),
            dir / ("host_123_featureservice_4.0_" + std::to_string(getpid()) + ".log"));
  sink->logs().setAllLevels(true);
  sink->printMsg(VEM_MSG_INFO3, CVemUString("shown"));
  EXPECT_TRUE(component[0]->accepts(VEM_MSG_INFO3));
  sink->logs().setAllLevels(false);
  EXPECT_FALSE(component[0]->accepts(VEM_MSG_INFO3));
  sink->logs().rotateAll();
  const std::string text = vemtest::readFile(containerLog());
  EXPECT_EQ(text.find("hidden"), std::string::npos);
  EXPECT_NE(text.find("Continued from previous log"), std::string::npos);
  EXPECT_NE(vemtest::readFile(vemtest::utf8(component[0]->path())).find("Continued from previous log"),
            std::string::npos);
}

TEST_F(MessageSinkTest, ALogFileThatCannotBeOpenedIsReportedOnceOnStandardError) {
  auto bundles = std::make_shared<ResourceBundles>(CVemUString(dir.path().c_str()));
  bundles->registerBundle(CVemUString("requestbroker"), kMessageDir);
  const std::string missing = dir / "missing";
  auto logs = std::make_shared<ContainerLogs>(CVemUString(missing.c_str()), CVemUString("host_123"),
                                              std::vector<LogSettings>{LogSettings()}, bundles);
  VemRef<ContainerMessageSink> sink(new ContainerMessageSink(bundles, logs));
  ::testing::internal::CaptureStderr();
  sink->printMsg(VEM_MSG_ERROR, CVemUString("first"));
  sink->printMsg(VEM_MSG_ERROR, CVemUString("second"));
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(errors,
            "Cannot open the log file " + missing + "/host_123_Container_" + std::to_string(getpid()) + ".log\n");
}

TEST_F(MessageSinkTest, AnswersItsTwoInterfacesOnly) {
  VemRef<ContainerMessageSink> sink = makeSink({LogSettings()});
  for (long id : {static_cast<long>(IID_IVemObject), static_cast<long>(IID_IVemErrorHandler)}) {
    VemRef<IVemErrorHandler> answered = VemRef<IVemErrorHandler>::query(sink.get(), id);
    EXPECT_EQ(answered.get(), sink.get());
  }
  EXPECT_EQ(sink->queryInterface(IID_IVemCursor), nullptr);
  CVemUString out;
  EXPECT_EQ(sink->getMsg(out, "none", "msgKEY", nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(vemtest::utf8(out), "msgKEY");
}
