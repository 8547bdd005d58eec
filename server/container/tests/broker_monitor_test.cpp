// The requestbroker program registered with the test peer as its monitor: the registration,
// the answers of the monitor loop, the ends of the process and its log file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "BrokerProcess.h"
#include "TestPeer.h"

using brokertest::BrokerProcess;
using brokertest::BrokerRoot;
using brokertest::PeerConnection;
namespace frame = brokertest::frame;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A container registered with the peer: the process and the peer's end of its link.
class RegisteredBroker : public ::testing::Test {
 protected:
  void start(const std::string& config, const std::vector<std::string>& environment = {}) {
    root.writeConfig(config);
    process = std::make_unique<BrokerProcess>(
        root, std::vector<std::string>{"-q", "host.domain_123", "127.0.0.1", std::to_string(monitor.port())},
        environment);
    connection = monitor.accept();
    ASSERT_TRUE(connection);
    registration = connection->answerRegistration(std::string("<OK/>"));
    ASSERT_TRUE(registration);
  }

  // The whole reply to a request: its text, or "<no end>" when the reply did not end.
  std::string ask(const std::string& text) {
    brokertest::PeerRequest request;
    request.serviceName = "monitor";
    request.text = text;
    if (!connection->sendRequest(request)) return "<not sent>";
    const PeerConnection::Reply reply = connection->readReply();
    if (!reply.ended || reply.frames.back().type != frame::kEndOfReply) return "<no end>";
    std::string answer;
    for (size_t i = 0; i + 1 < reply.frames.size(); ++i) {
      EXPECT_EQ(reply.frames[i].type, frame::kReplyText);
      answer += reply.frames[i].payload;
    }
    return answer;
  }

  std::string containerLog(const std::string& logDirectory = "log") const {
    return vemtest::readFile(
        root.path(logDirectory + "/host_123_Container_" + std::to_string(process->pid()) + ".log"));
  }

  BrokerRoot root;
  brokertest::PeerListener monitor;
  std::unique_ptr<BrokerProcess> process;
  std::unique_ptr<PeerConnection> connection;
  std::optional<std::string> registration;
};

const std::string kConfig = std::string("<REQUESTBROKER>") + BrokerRoot::kResources + "</REQUESTBROKER>";

}  // namespace

TEST_F(RegisteredBroker, RegistersAndAnswersTheMonitorUntilStopped) {
  start(kConfig);
  EXPECT_EQ(*registration, "<REGCONTAINER name=\"host.domain_123\"/>\n");
  struct Case {
    const char* request;
    const char* answer;
  };
  const Case cases[] = {
      {"<PING/>", "<OK/>"},
      {"<STATUS/>", R"(<ERROR code="1">unknown request</ERROR>)"},
      {R"(<LINKCONTAINER mode="CONNECT"/>)",
       R"(<ERROR code="1">request can not be parsed - QUARNELMAP tag not found</ERROR>)"},
      {"<PING", R"(<ERROR code="1">request can not be parsed - parser throws an exception</ERROR>)"},
      {R"(<LINKCONTAINER mode="CONNECT"><QUARNELMAP host="127.0.0.1" port="1"/></LINKCONTAINER>)",
       R"(<ERROR code="1">Container can not connect with AppServer</ERROR>)"},
      {R"(<LINKCONTAINER mode="NONE"><QUARNELMAP host="127.0.0.1" port="1"/></LINKCONTAINER>)", "<OK/>"},
      {"<PING/>", "<OK/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    EXPECT_EQ(ask(c.request), c.answer);
  }
  EXPECT_EQ(ask("<STOPCONTAINER/>"), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 0);
  const std::string log = containerLog();
  EXPECT_TRUE(contains(log, " WARNING] unknown request\r\n")) << log;
}

TEST_F(RegisteredBroker, TransportNamedAsADllIsFoundAsItsSharedLibrary) {
  start(R"(<REQUESTBROKER netbridge="netbridge.dll"/>)");
  EXPECT_EQ(ask("<STOPCONTAINER/>"), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 0);
}

// The runtime's bin directory (the environment variable InstallDir) joins PATH, where the
// transport library is searched.
TEST_F(RegisteredBroker, TransportIsFoundInTheRuntimesBinDirectory) {
  vemtest::TempDir runtime;
  std::filesystem::create_directories(runtime.path() / "bin");
  std::filesystem::create_symlink(VEM_TEST_NETBRIDGE, runtime.path() / "bin" / "libnetbridge.so");
  std::filesystem::remove(root.path("bin/libnetbridge.so"));
  start("<REQUESTBROKER/>", {"InstallDir=" + runtime.path().string()});
  EXPECT_EQ(ask("<STOPCONTAINER/>"), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 0);
}

TEST_F(RegisteredBroker, KillAnswersThenEndsWithOne) {
  start(kConfig);
  EXPECT_EQ(ask("<KILLCONTAINER/>"), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 1);
}

TEST_F(RegisteredBroker, APeerThatDropsTheLinkEndsTheProcessWithOne) {
  start(kConfig);
  EXPECT_EQ(ask("<PING/>"), "<OK/>");
  connection->close();
  EXPECT_EQ(process->waitForExit(), 1);
  EXPECT_TRUE(contains(containerLog(), " ERROR] The monitor closed the link.\r\n"));
}

TEST_F(RegisteredBroker, LogFileIsNamedAfterTheContainerAndFollowsTheDefaultTemplate) {
  // A log path that names a missing directory leaves the logs in <root>/log.
  start(R"(<REQUESTBROKER logpath="nowhere/logs" logmsglevel="all">)" + std::string(BrokerRoot::kResources) +
        "</REQUESTBROKER>");
  EXPECT_EQ(ask("<PING/>"), "<OK/>");
  EXPECT_EQ(ask("<STOPCONTAINER/>"), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 0);
  EXPECT_FALSE(std::filesystem::exists(root.path("nowhere")));
  const std::string log = containerLog();
  const std::string pid = std::to_string(process->pid());
  const std::regex line("\\[[^\\]]+ [^\\]]+\\]\\[" + pid + " [0-9]+ [A-Z0-9]+\\] .*");
  size_t lines = 0;
  for (size_t start = 0, end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2, ++lines)
    EXPECT_TRUE(std::regex_match(log.substr(start, end - start), line)) << log.substr(start, end - start);
  EXPECT_GT(lines, 8u);
  EXPECT_TRUE(contains(log, " INFO1] Request: <PING/>\r\n")) << log;
  EXPECT_TRUE(contains(log, " INFO1] Service name: monitor\r\n"));
  EXPECT_TRUE(std::filesystem::exists(root.path("log/host_123_stderr_" + pid + ".log")));
}

TEST_F(RegisteredBroker, LogTypeElementUsesTheDefaultTemplateNotTheRoots) {
  start(R"(<REQUESTBROKER logformat="ROOT %l %m" logmsglevel="all" logtype="log">)" +
        std::string(BrokerRoot::kResources) + R"(<LOGTYPES><LOG logtype="trace"/></LOGTYPES></REQUESTBROKER>)");
  EXPECT_EQ(ask("<STOPCONTAINER/>"), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 0);
  const std::string pid = std::to_string(process->pid());
  EXPECT_TRUE(contains(containerLog(), "ROOT INFO1 Request: <STOPCONTAINER/>\r\n"));
  const std::string trace = vemtest::readFile(root.path("log/host_123_Container_" + pid + ".trace"));
  EXPECT_TRUE(std::regex_search(trace, std::regex("\\]\\[" + pid + " [0-9]+ INFO1\\] Request: <STOPCONTAINER/>\r\n")))
      << trace;
}

TEST_F(RegisteredBroker, ThreeCopiesWithoutProcessIdsRemainOfEarlierRuns) {
  const std::string config =
      R"(<REQUESTBROKER logmaxfiles="3">)" + std::string(BrokerRoot::kResources) + "</REQUESTBROKER>";
  for (int run = 0; run < 4; ++run) {
    SCOPED_TRACE(run);
    start(config);
    EXPECT_EQ(ask("<STOPCONTAINER/>"), "<OK/>");
    EXPECT_EQ(process->waitForExit(), 0);
    connection.reset();
  }
  for (const char* name : {"host_123_Container.log", "host_123_Container-1.log", "host_123_Container-2.log",
                           "host_123_Container-3.log", "host_123_stderr.log", "host_123_stderr-3.log"})
    EXPECT_TRUE(std::filesystem::exists(root.path(std::string("log/") + name))) << name;
  EXPECT_FALSE(std::filesystem::exists(root.path("log/host_123_Container-4.log")));
}
