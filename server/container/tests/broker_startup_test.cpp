// The requestbroker program's command line and start-up failures, run as a child process.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BrokerProcess.h"
#include "TestPeer.h"

using brokertest::BrokerRoot;
using brokertest::runBroker;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A loopback port that nothing listens on: a listener's port once the listener is gone.
int closedPort() {
  brokertest::PeerListener listener;
  return listener.port();
}

}  // namespace

TEST(BrokerCommandLine, OptionsAndOperands) {
  BrokerRoot root;
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    std::vector<std::string> output;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"two operands",
       {"c", "h"},
       1,
       {},
       {"requestbroker: Incorrect number of input parameters.\nusage: requestbroker container host port\n"}},
      {"four operands", {"c", "h", "1", "x"}, 1, {}, {"Incorrect number of input parameters."}},
      {"invalid option",
       {"-x", "c", "h", "1"},
       1,
       {},
       {"invalid option -- x", "usage: requestbroker container host port\n"}},
      {"missing option argument", {"c", "h", "1", "-w"}, 1, {}, {"usage: requestbroker container host port\n"}},
      {"version", {"-V"}, 0, {"requestbroker (Vemora SpatialServer Build "}, {}},
      {"long help",
       {"--help"},
       0,
       {"requestbroker (Vemora SpatialServer Build ", "usage: requestbroker [options] container host port\noptions:\n",
        "  -w libname, --netbridge=libname\n", "  port           Monitor port number\n"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const brokertest::BrokerRun run = runBroker(root, c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    for (const std::string& part : c.output) EXPECT_TRUE(contains(run.output, part)) << run.output;
    for (const std::string& part : c.errors) EXPECT_TRUE(contains(run.errors, part)) << run.errors;
    if (c.errors.empty()) {
      EXPECT_EQ(run.errors, "");
    }
  }
}

TEST(BrokerStartup, ConfigurationFaultsEndTheStart) {
  BrokerRoot root;
  const std::string cfg = root.path("etc/requestbroker.cfg");
  struct Case {
    const char* name;
    const char* config;  // null: no file
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"wrong root",
       "<BROKER/>",
       {"ERROR - root tag must be REQUESTBROKER\nrequestbroker: ERROR - cannot read " + cfg + "\n"}},
      {"malformed", "<REQUESTBROKER>", {"ERROR - parser error: ", "requestbroker: ERROR - cannot read " + cfg}},
      {"no file", nullptr, {"requestbroker: ERROR - cannot read " + cfg}},
      {"missing transport",
       R"(<REQUESTBROKER netbridge="nosuchbridge"/>)",
       {"WARNING - tag RESOURCES not found, system resource bundles will not be available\n",
        "requestbroker: ERROR - cannot find nosuchbridge\n"}},
      {"bundle without name",
       R"(<REQUESTBROKER netbridge="nosuchbridge.dll"><RESOURCES><RESOURCEBUNDLE/></RESOURCES>
                                 </REQUESTBROKER>)",
       {"WARNING - attribute \"name\" not found, some system resource bundles may be unavailable\n",
        "requestbroker: ERROR - cannot find nosuchbridge.dll\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(cfg);
    if (c.config) root.writeConfig(c.config);
    const brokertest::BrokerRun run = runBroker(root, {"-q", "c", "127.0.0.1", "1"});
    EXPECT_EQ(run.exitCode, 1);
    for (const std::string& part : c.errors) EXPECT_TRUE(contains(run.errors, part)) << run.errors;
  }
}

TEST(BrokerStartup, CommandLineTransportOverridesTheConfiguration) {
  BrokerRoot root;
  root.writeConfig(R"(<REQUESTBROKER netbridge="netbridge"/>)");
  const brokertest::BrokerRun run = runBroker(root, {"-q", "-w", "otherbridge", "c", "127.0.0.1", "1"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(contains(run.errors, "requestbroker: ERROR - cannot find otherbridge\n")) << run.errors;
}

TEST(BrokerStartup, AMonitorThatDoesNotListenEndsTheProcess) {
  BrokerRoot root;
  root.writeConfig(std::string("<REQUESTBROKER>") + BrokerRoot::kResources + "</REQUESTBROKER>");
  brokertest::BrokerProcess process(root, {"-q", "c_1", "127.0.0.1", std::to_string(closedPort())});
  EXPECT_EQ(process.waitForExit(), 1);
  const std::string log = vemtest::readFile(root.path("log/c_1_Container_" + std::to_string(process.pid()) + ".log"));
  EXPECT_TRUE(contains(log, " ERROR] Failure.\r\n")) << log;
}

TEST(BrokerStartup, RegistrationAnswersOtherThanOkEndTheProcess) {
  BrokerRoot root;
  root.writeConfig("<REQUESTBROKER/>");
  for (const char* answer : {"<ERROR/>", "<OK/> ", ""}) {
    SCOPED_TRACE(answer);
    brokertest::PeerListener monitor;
    brokertest::BrokerProcess process(root, {"-q", "c", "127.0.0.1", std::to_string(monitor.port())});
    std::unique_ptr<brokertest::PeerConnection> connection = monitor.accept();
    ASSERT_TRUE(connection);
    EXPECT_TRUE(connection->answerRegistration(std::string(answer)));
    EXPECT_EQ(process.waitForExit(), 1);
  }
}

TEST(BrokerStartup, PreloadTriesEveryLibraryAndStopsWhenOneFailed) {
  BrokerRoot root;
  root.writeConfig("<REQUESTBROKER/>");
  namespace fs = std::filesystem;
  fs::create_directories(root.path("preload/inner"));
  fs::copy_file(VEM_TEST_NETBRIDGE, root.path("preload/inner/good.so"));
  vemtest::writeFile(root.path("preload/bad.so"), "not a library");
  vemtest::writeFile(root.path("preload/notes.txt"), "not a library either, and not loaded");
  const brokertest::BrokerRun run = runBroker(root, {"-q", "-p", "missing,preload", "c", "127.0.0.1", "1"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(contains(run.errors, "loaded " + root.path("preload/inner/good.so") + "\n")) << run.errors;
  EXPECT_TRUE(contains(run.errors, "failed to load " + root.path("preload/bad.so") + ": Error code = ")) << run.errors;
  EXPECT_FALSE(contains(run.errors, "notes.txt"));
  EXPECT_FALSE(contains(run.errors, "cannot read")) << "start-up ends before the configuration";
}

TEST(BrokerStartup, StartLinesFollowQuietAndVerbose) {
  BrokerRoot root;
  root.writeConfig(R"(<REQUESTBROKER netbridge="nosuchbridge"/>)");
  const brokertest::BrokerRun quiet = runBroker(root, {"-q", "c", "127.0.0.1", "7"});
  EXPECT_EQ(quiet.output, "");
  const brokertest::BrokerRun plain = runBroker(root, {"c", "127.0.0.1", "7"});
  EXPECT_TRUE(contains(plain.output, "Container ID = c\n"));
  EXPECT_FALSE(contains(plain.output, "Monitor"));
  const brokertest::BrokerRun verbose = runBroker(root, {"-v", "-p", "none", "c", "127.0.0.1", "7"});
  EXPECT_TRUE(contains(verbose.output, "Monitor      = 127.0.0.1 (port 7)\nPreload dirs = none\n")) << verbose.output;
  // A preload list that starts with "!" pauses for the debugger once the libraries are loaded.
  const brokertest::BrokerRun paused = runBroker(root, {"-q", "-p", "!none", "c", "127.0.0.1", "7"});
  EXPECT_EQ(paused.output, "You can start debugger now!\nPress return when ready... ");
  EXPECT_EQ(paused.exitCode, 1);
}

// The staged tree is a whole installation: its own configuration finds the transport beside
// the program and the container's messages in locales (the error logged when the monitor
// goes has its text, not its key).
TEST(BrokerStartup, TheStagedInstallationStartsWithItsOwnConfiguration) {
  BrokerRoot root;
  brokertest::PeerListener monitor;
  brokertest::BrokerProcess process(root, {"-q", "c_1", "127.0.0.1", std::to_string(monitor.port())});
  std::unique_ptr<brokertest::PeerConnection> connection = monitor.accept();
  ASSERT_TRUE(connection);
  EXPECT_EQ(connection->answerRegistration(std::string("<OK/>")), "<REGCONTAINER name=\"c_1\"/>\n");
  connection->close();
  EXPECT_EQ(process.waitForExit(), 1);
  const std::string log = vemtest::readFile(root.path("log/c_1_Container_" + std::to_string(process.pid()) + ".log"));
  EXPECT_TRUE(contains(log, " ERROR] The monitor closed the link.")) << log;
}
