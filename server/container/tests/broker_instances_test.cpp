// The requestbroker program linked to the test peer as monitor and application server:
// the registration with the component files, the application server's requests and the
// service instances with the test component, the peer being the client of each instance.
#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LinkedBroker.h"

using brokertest::BrokerProcess;
using brokertest::BrokerRoot;
using brokertest::PeerConnection;
using brokertest::PeerListener;
namespace frame = brokertest::frame;
namespace fs = std::filesystem;

namespace {

using brokertest::contains;
using brokertest::kId;
using brokertest::kOkResponses;
using brokertest::LinkedBroker;
using brokertest::registration;
using brokertest::replyText;
using brokertest::request;
using brokertest::xmllintAccepts;

TEST_F(LinkedBroker, RegistersWithTheUsableComponentFilesInNameOrder) {
  component("a_private.cfg", R"(<SERVERCOMPONENT type="PRIV" exe="p.dll" access="PRIVATE" extra="a&amp;b"/>)");
  component("b_empty_access.cfg", R"(<SERVERCOMPONENT type="EMPTY" access="" exe="e.dll"/>)");
  component("c_workspace.cfg", R"(<DATAWORKSPACE tag="x" exe="ws.dll"/>)");
  component("d_no_exe.cfg", R"(<SERVERCOMPONENT type="NOEXE"/>)");
  component("e_broken.cfg", R"(<SERVERCOMPONENT type=)");
  component("f_no_type.cfg", R"(<SERVERCOMPONENT exe="t.dll"/>)");
  component("not_a_component.txt", R"(<SERVERCOMPONENT type="TXT" exe="t.dll"/>)");
  start();
  EXPECT_EQ(link(),
            std::string("<REGCONTAINER name=\"") + kId + "\" monitor=\"127.0.0.1\" mode=\"CONNECT\">\r\n" +
                "<SERVERCOMPONENT type=\"PRIV\" exe=\"p.dll\" access=\"PRIVATE\" extra=\"a&amp;b\" />\r\n"
                "<SERVERCOMPONENT type=\"EMPTY\" exe=\"e.dll\" access=\"PUBLIC\" />\r\n"
                "<SERVERCOMPONENT type=\"TEST\" version=\"1\" exe=\"testcomponent.dll\" access=\"PUBLIC\" />\r\n"
                "</REGCONTAINER>\r\n");
  EXPECT_EQ(monitorAnswer, "<OK/>");
  EXPECT_EQ(stopContainer(), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 0);
  const std::string log = containerLog();
  EXPECT_TRUE(contains(log, "d_no_exe.cfg is incorrect: attribute exe not found")) << log;
  EXPECT_TRUE(contains(log, "f_no_type.cfg is incorrect: attribute type not found")) << log;
  EXPECT_TRUE(contains(log, "Cannot parse the component file ")) << log;
  EXPECT_FALSE(contains(log, "c_workspace.cfg")) << log;
}

TEST_F(LinkedBroker, RegistrationAnswerMustBeExactlyOk) {
  start();
  link("<OK/> ");
  EXPECT_EQ(monitorAnswer, "<ERROR code=\"1\">Container can not register with AppServer</ERROR>");
  // The container is unlinked again: a new registration is sent and accepted.
  link();
  EXPECT_EQ(monitorAnswer, "<OK/>");
  EXPECT_EQ(stopContainer(), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 0);
}

TEST_F(LinkedBroker, StartsInstancesThatServeRequests) {
  start();
  link();
  EXPECT_EQ(startServer("testcomponent.dll", "2", 2), kOkResponses);
  EXPECT_EQ(registrations, (std::vector<std::string>{registration("TEST", std::string(kId) + "0"),
                                                     registration("TEST", std::string(kId) + "1")}));
  EXPECT_EQ(startServer("testcomponent.dll", "0", 0), "<RESPONSES>\r\n</RESPONSES>\r\n");
  EXPECT_EQ(askInstance(0, "echo:first"), "first");
  EXPECT_EQ(askInstance(1, "echo:second"), "second");
  EXPECT_EQ(askInstance(0, "parameter"), "hello");
  EXPECT_EQ(ask("<PING/>"), "<ERROR code=\"1\">unknown request</ERROR>\r\n");
  EXPECT_EQ(ask("<REQUESTS"), "<ERROR code=\"1\">unknown request</ERROR>\r\n");
  EXPECT_EQ(stopContainer(), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 0);
}

TEST_F(LinkedBroker, StartFailuresAnswerAnErrorItem) {
  component("single.cfg", R"(<SERVERCOMPONENT type="SINGLE" exe="testcomponent.dll">
    <PARAMETERS><PARAMETER name="single" value="true"/></PARAMETERS></SERVERCOMPONENT>)");
  component("throwing.cfg", R"(<SERVERCOMPONENT type="THROWING" exe="testcomponent.dll">
    <PARAMETERS><PARAMETER name="init" value="throw"/></PARAMETERS></SERVERCOMPONENT>)");
  start();
  link();
  const std::string ext = fs::canonical(root.path("ext")).string();
  fs::create_symlink(VEM_TEST_COMPONENT, root.path("ext/liblinkedout.so"));
  // The container loaded the transport library from bin under this name.
  fs::copy_file(VEM_TEST_NETBRIDGE, root.path("ext/libnetbridge.so"));
  struct Case {
    const char* exe;
    const char* numThreads;
    int registering;
    const char* type;
    const char* version;
    std::string answer;
  };
  const Case cases[] = {
      {"nofactory.dll", "1", 0, "TEST", "1",
       "<ERROR code=\"1\" numthreads=\"0\" >library entry point not found : " + ext + "/libnofactory.so</ERROR>\r\n"},
      {"nullfactory.dll", "1", 0, "NULL", "2",
       "<ERROR code=\"1\" numthreads=\"0\" >NULL version 2 can not be created</ERROR>\r\n"},
      {"nullfactory.dll", "1", 0, "NULL", "",
       "<ERROR code=\"1\" numthreads=\"0\" >NULL can not be created</ERROR>\r\n"},
      {"testcomponent.dll", "1", 0, "THROWING", "",
       "<ERROR code=\"1\" numthreads=\"0\" >THROWING initialization failed</ERROR>\r\n"},
      {"testcomponent.dll", "2", 1, "SINGLE", "",
       "<ERROR code=\"1\" numthreads=\"1\" >SINGLE initialization failed</ERROR>\r\n"},
      {"../bin/libnetbridge.so", "1", 0, "TEST", "1",
       "<ERROR code=\"1\" numthreads=\"0\" >library path is not inside the ext directory (parent step) : "
       "../bin/libnetbridge.so</ERROR>\r\n"},
      {"linkedout.dll", "1", 0, "TEST", "1",
       "<ERROR code=\"1\" numthreads=\"0\" >library path is not inside the ext directory (link outside) : "
       "linkedout.dll</ERROR>\r\n"},
      {"netbridge.dll", "1", 0, "TEST", "1",
       "<ERROR code=\"1\" numthreads=\"0\" >library of the same name is loaded from another directory : " + ext +
           "/libnetbridge.so</ERROR>\r\n"},
      {"missing.dll", "1", 0, "TEST", "1",
       "<ERROR code=\"1\" numthreads=\"0\" >library can not be loaded : " + root.path("ext") +
           "/missing.dll</ERROR>\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exe);
    const std::string answer = startServer(c.exe, c.numThreads, c.registering, c.type, c.version);
    EXPECT_EQ(answer, "<RESPONSES>\r\n" + c.answer + "</RESPONSES>\r\n");
    EXPECT_TRUE(xmllintAccepts(answer)) << answer;
  }
  const std::string absolute = std::string("<REQUESTS><STARTSERVER type=\"TEST\" exe=\"") + VEM_TEST_COMPONENT +
                               "\" numthreads=\"1\" mode=\"CONNECT\"/></REQUESTS>";
  EXPECT_TRUE(contains(ask(absolute), "<ERROR code=\"1\" numthreads=\"0\" >library path is not inside the ext"));
  // Only the one SINGLE instance was started.
  EXPECT_EQ(registrations.size(), 1u);
  EXPECT_EQ(askInstance(0, "echo:alive"), "alive");
  EXPECT_EQ(stopContainer(), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 0);
}

// A refused registration leaves the thread unlinked; the instance is discarded all the same.
TEST_F(LinkedBroker, InstanceRefusedByTheApplicationServerIsDiscarded) {
  start();
  link();
  const std::string start =
      "<REQUESTS><STARTSERVER type=\"TEST\" version=\"1\" servicegroup=\"group\" "
      "exe=\"testcomponent.dll\" numthreads=\"1\" mode=\"CONNECT\"/></REQUESTS>";
  EXPECT_EQ(ask(start, 1, "<NO/>"),
            "<RESPONSES>\r\n<ERROR code=\"1\" numthreads=\"0\" >TEST version 1 can not "
            "register with AppServer</ERROR>\r\n</RESPONSES>\r\n");
  EXPECT_EQ(ask("<REQUESTS><STOPSERVER id=\"" + std::string(kId) + "0\"/></REQUESTS>"),
            std::string("<RESPONSES>\r\n<ERROR code=\"1\" >no service instance with id &quot;") + kId +
                "0&quot;</ERROR>\r\n</RESPONSES>\r\n");
  EXPECT_EQ(stopContainer(), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 0);
}

// STOPALLSERVERS stops and discards every instance whose link is lost.
TEST_F(LinkedBroker, StopAllServersStopsEveryDisconnectedInstance) {
  start();
  link();
  ASSERT_EQ(startServer("testcomponent.dll", "2", 2), kOkResponses);
  for (auto& instance : instances) instance->close();
  std::string answer;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((answer = ask("<STOPALLSERVERS/>")) != "<OK/>\r\n" && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(answer, "<OK/>\r\n");
  for (const char* id : {"0", "1"}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(contains(ask("<REQUESTS><STOPSERVER id=\"" + std::string(kId) + id + "\"/></REQUESTS>"),
                         "no service instance with id"));
  }
  EXPECT_EQ(stopContainer(), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 0);
}

TEST_F(LinkedBroker, StopsAnInstanceOnlyOnceItsLinkIsLost) {
  start();
  link();
  // The type comes back in the registration and in the error item, escaped both times.
  ASSERT_EQ(startServer("testcomponent.dll", "1", 1, "A&amp;B"), kOkResponses);
  EXPECT_EQ(registrations, std::vector<std::string>{registration("A&amp;B", std::string(kId) + "0")});
  const std::string stop = "<REQUESTS><STOPSERVER id=\"" + std::string(kId) + "0\"/></REQUESTS>";
  EXPECT_EQ(ask(stop),
            "<RESPONSES>\r\n<ERROR code=\"1\" > \"A&amp;B version 1 thread is still connected\" "
            "</ERROR>\r\n</RESPONSES>\r\n");
  instances[0]->close();
  std::string answer;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((answer = ask(stop)) != kOkResponses && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(answer, kOkResponses);
  // The instance is gone: naming it again is an error item, and the container goes on.
  for (const char* item : {"STOPSERVER", "INTERRUPTSERVERCOMPONENT", "RECONNECTSERVER"}) {
    SCOPED_TRACE(item);
    EXPECT_TRUE(xmllintAccepts(ask(std::string("<REQUESTS><") + item + " id=\"a&amp;b\"/></REQUESTS>")));
    EXPECT_EQ(ask(std::string("<REQUESTS><") + item + " id=\"" + kId + "0\"/></REQUESTS>"),
              std::string("<RESPONSES>\r\n<ERROR code=\"1\" >no service instance with id &quot;") + kId +
                  "0&quot;</ERROR>\r\n</RESPONSES>\r\n");
  }
  EXPECT_EQ(ask("<STOPALLSERVERS/>"), "<OK/>\r\n");
  EXPECT_EQ(stopContainer(), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 0);
}

TEST_F(LinkedBroker, AFailingRequestHandlerStillEndsItsReply) {
  start();
  link();
  ASSERT_EQ(startServer("testcomponent.dll", "1", 1), kOkResponses);
  for (const char* failing : {"throw-int", "throw-std", "no-end"}) {
    SCOPED_TRACE(failing);
    const std::string answer = askInstance(0, failing);
    EXPECT_TRUE(contains(answer,
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<KXML version=\"1.1\">\r\n<RESPONSE>"
                         "\r\n<ERROR machine=\""))
        << answer;
    EXPECT_TRUE(contains(answer, " processid=\"")) << answer;
    EXPECT_FALSE(contains(answer, "part of an answer")) << answer;
    EXPECT_EQ(askInstance(0, "echo:next"), "next");
  }
  // Part of the reply went out already: the error follows as a message.
  ASSERT_TRUE(instances[0]->sendRequest(request("throw-late")));
  const PeerConnection::Reply reply = instances[0]->readReply();
  ASSERT_TRUE(reply.ended);
  ASSERT_GE(reply.frames.size(), 3u);
  EXPECT_EQ(reply.frames.front().type, frame::kReplyText);
  EXPECT_EQ(reply.frames[reply.frames.size() - 2].type, frame::kMessage);
  EXPECT_TRUE(contains(reply.frames[reply.frames.size() - 2].payload, "threw the value 555555"));
  EXPECT_EQ(reply.frames.back().type, frame::kEndOfReply);
  EXPECT_EQ(askInstance(0, "echo:after"), "after");
  ASSERT_TRUE(monitor->sendRequest(request("<PING/>", "monitor")));
  EXPECT_EQ(replyText(*monitor), "<OK/>");
  EXPECT_EQ(stopContainer(), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 0);
  // The service thread's messages go to the logs of its component type and version.
  EXPECT_TRUE(contains(containerLog("TEST_1"), "returned without ending its response"));
  EXPECT_FALSE(contains(containerLog(), "returned without ending its response"));
}

// Thread start and thread stop may throw too: the instance serves, stops and is discarded.
TEST_F(LinkedBroker, AComponentThatThrowsOnItsThreadStillServesAndStops) {
  component("thread.cfg", R"(<SERVERCOMPONENT type="THREAD" exe="testcomponent.dll">
    <PARAMETERS><PARAMETER name="thread" value="throw"/></PARAMETERS></SERVERCOMPONENT>)");
  start();
  link();
  ASSERT_EQ(startServer("testcomponent.dll", "1", 1, "THREAD", ""), kOkResponses);
  EXPECT_EQ(askInstance(0, "echo:served"), "served");
  instances[0]->close();
  const std::string stop = "<REQUESTS><STOPSERVER id=\"" + std::string(kId) + "0\"/></REQUESTS>";
  std::string answer;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((answer = ask(stop)) != kOkResponses && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(answer, kOkResponses);
  EXPECT_EQ(stopContainer(), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 0);
  const std::string log = containerLog("THREAD");
  EXPECT_TRUE(contains(log, "THREAD thread start failed with an exception")) << log;
  EXPECT_TRUE(contains(log, "THREAD thread stop failed with an exception")) << log;
}

TEST_F(LinkedBroker, LocaleOfTheRequestReachesTheComponent) {
  start();
  link();
  ASSERT_EQ(startServer("testcomponent.dll", "1", 1), kOkResponses);
  const icu::Locale& standard = icu::Locale::getDefault();
  struct Case {
    std::optional<std::string> locale;
    std::string answer;
  };
  const std::string byDefault =
      std::string(standard.getLanguage()) + "|" + standard.getCountry() + "|" + standard.getVariant();
  const Case cases[] = {{std::nullopt, byDefault}, {"unknown", byDefault}, {"fr_CA_a_b", "fr|CA|a_b"}};
  for (const Case& c : cases) {
    brokertest::PeerRequest asked = request("locale");
    asked.locale = c.locale;
    ASSERT_TRUE(instances[0]->sendRequest(asked));
    EXPECT_EQ(replyText(*instances[0]), c.answer);
  }
  EXPECT_EQ(stopContainer(), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 0);
}

TEST_F(LinkedBroker, InterruptReachesTheComponentOnce) {
  start();
  link();
  ASSERT_EQ(startServer("testcomponent.dll", "1", 1), kOkResponses);
  ASSERT_TRUE(instances[0]->sendRequest(request("wait")));
  // The component is waiting once the peer's request has been taken.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(ask("<REQUESTS><INTERRUPTSERVERCOMPONENT id=\"" + std::string(kId) + "0\"/></REQUESTS>"), kOkResponses);
  const PeerConnection::Reply interrupted = instances[0]->readReply();
  ASSERT_TRUE(interrupted.ended);
  EXPECT_EQ(interrupted.frames.back().type, frame::kInterrupted);
  EXPECT_EQ(askInstance(0, "last-wait"), "1 0");
  EXPECT_EQ(stopContainer(), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 0);
}

TEST_F(LinkedBroker, ReconnectRegistersTheContainerAndItsInstancesAgain) {
  start();
  link();
  ASSERT_EQ(startServer("testcomponent.dll", "1", 1), kOkResponses);
  appServer->close();
  instances[0]->close();
  ASSERT_TRUE(monitor->sendRequest(request(linkCommand("RECONNECT"), "monitor")));
  appServer = peer.appServer.accept();
  ASSERT_TRUE(appServer);
  const std::optional<std::string> again = appServer->answerRegistration(std::string("<OK/>"));
  ASSERT_TRUE(again);
  EXPECT_EQ(
      again->rfind(std::string("<REGCONTAINER name=\"") + kId + "\" monitor=\"127.0.0.1\" mode=\"RECONNECT\">\r\n", 0),
      0u)
      << *again;
  EXPECT_EQ(replyText(*monitor), "<OK/>");
  std::unique_ptr<PeerConnection> instance = peer.appServer.accept();
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->answerRegistration(std::string("<OK/>")),
            registration("TEST", std::string(kId) + "0", "RECONNECT"));
  instances[0] = std::move(instance);
  EXPECT_EQ(askInstance(0, "echo:back"), "back");
  EXPECT_EQ(ask("<STOPALLSERVERS/>"), "<ERROR code=\"1\" > \"TEST version 1 thread is still connected\" </ERROR>\r\n");
  EXPECT_EQ(stopContainer(), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 0);
}

// STOP from the monitor while the link is lost ends the container thread and its instances;
// the monitor is answered at once from then on.
TEST_F(LinkedBroker, StopFromTheMonitorEndsTheContainerThread) {
  start();
  link();
  ASSERT_EQ(startServer("testcomponent.dll", "1", 1), kOkResponses);
  appServer->close();
  instances[0]->close();
  const auto command = [this](const char* mode) {
    if (!monitor->sendRequest(request(linkCommand(mode), "monitor"))) return std::string("<not sent>");
    return replyText(*monitor);
  };
  EXPECT_EQ(command("STOP"), "<OK/>");
  EXPECT_EQ(command("CONNECT"), "<ERROR code=\"1\">Container thread has ended</ERROR>");
  ASSERT_TRUE(monitor->sendRequest(request("<PING/>", "monitor")));
  EXPECT_EQ(replyText(*monitor), "<OK/>");
  EXPECT_EQ(stopContainer(), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 0);
}

// The monitor loop logs each request at level 16, which the configured "errors" leaves out.
TEST_F(LinkedBroker, SetLogsRaisesEveryLogToAllLevelsAndBack) {
  start("errors");
  link();
  const auto ping = [this](const char* serviceName) {
    ASSERT_TRUE(monitor->sendRequest(request("<PING/>", serviceName)));
    EXPECT_EQ(replyText(*monitor), "<OK/>");
  };
  EXPECT_EQ(ask("<CYCLELOGS/>"), "<OK/>");
  ping("before");
  EXPECT_EQ(ask("<SETLOGS value=\"true\"/>"), "<OK/>");
  ping("raised");
  EXPECT_EQ(ask("<SETLOGS/>"), "<OK/>");
  ping("configured");
  EXPECT_EQ(stopContainer(), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 0);
  std::string log;
  for (const auto& entry : fs::directory_iterator(root.path("log")))
    if (contains(entry.path().filename().string(), "_Container")) log += vemtest::readFile(entry.path().string());
  EXPECT_FALSE(contains(log, "Service name: before")) << log;
  EXPECT_TRUE(contains(log, "Service name: raised")) << log;
  EXPECT_FALSE(contains(log, "Service name: configured")) << log;
  EXPECT_TRUE(contains(log, "'value' attribute not found")) << log;
}

}  // namespace
