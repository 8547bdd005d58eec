// The requestbroker program linked to the test peer as monitor and application server, for
// the process tests of registration, service instances and data workspaces: the fixture
// starts it from a private installation tree and speaks for the monitor, the application
// server and the client of each instance.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BrokerProcess.h"
#include "TestPeer.h"
#include "vemtest/RunTool.h"
#include "vemtest/TempDir.h"

namespace brokertest {

inline constexpr char kId[] = "host.domain_123";

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

inline bool xmllintAccepts(const std::string& text) { return vemtest::runTool("xmllint --noout -", text).status == 0; }

// The text frames of one reply, or "<no end>" when it did not end with an end of reply.
inline std::string replyText(PeerConnection& connection) {
  const PeerConnection::Reply reply = connection.readReply();
  if (!reply.ended || reply.frames.back().type != frame::kEndOfReply) return "<no end>";
  std::string text;
  for (size_t i = 0; i + 1 < reply.frames.size(); ++i) text += reply.frames[i].payload;
  return text;
}

inline brokertest::PeerRequest request(const std::string& text, const std::string& serviceName = "service") {
  brokertest::PeerRequest request;
  request.serviceName = serviceName;
  request.text = text;
  return request;
}

inline std::string registration(const std::string& type, const std::string& id, const std::string& mode = "CONNECT") {
  return "<REGSERVER type=\"" + type + "\" id=\"" + id + "\" servicegroup=\"group\" container=\"" + kId +
         "\" monitor=\"127.0.0.1\" mode=\"" + mode + "\" />\r\n";
}

class LinkedBroker : public ::testing::Test {
 protected:
  void SetUp() override {
    component("test.cfg", R"(<SERVERCOMPONENT type="TEST" version="1" exe="testcomponent.dll">
      <PARAMETERS><PARAMETER name="greeting" value="hello"/></PARAMETERS></SERVERCOMPONENT>)");
  }

  void component(const std::string& file, const std::string& text) {
    vemtest::writeFile(root.path("etc/" + file), text);
  }

  void start(const std::string& levels = "all") {
    root.writeConfig("<REQUESTBROKER logmsglevel=\"" + levels + "\">" + BrokerRoot::kResources + "</REQUESTBROKER>");
    process = std::make_unique<BrokerProcess>(
        root, std::vector<std::string>{"-q", kId, "127.0.0.1", std::to_string(peer.monitor.port())});
    monitor = peer.monitor.accept();
    ASSERT_TRUE(monitor);
    ASSERT_TRUE(monitor->answerRegistration(std::string("<OK/>")));
  }

  // The monitor's LINKCONTAINER request in `mode`, naming the test peer's application server.
  std::string linkCommand(const std::string& mode) const {
    return "<LINKCONTAINER mode=\"" + mode + "\"><QUARNELMAP host=\"127.0.0.1\" port=\"" +
           std::to_string(peer.appServer.port()) + "\"/></LINKCONTAINER>";
  }

  // Tells the container where the application server is; the registration it sends, answered
  // with `answer`. The monitor's reply is left in `monitorAnswer`.
  std::string link(const std::string& answer = "<OK/>") {
    if (!monitor->sendRequest(request(linkCommand("CONNECT"), "monitor"))) return "<not sent>";
    appServer = peer.appServer.accept();
    if (!appServer) return "<no connection>";
    const std::optional<std::string> text = appServer->answerRegistration(answer);
    monitorAnswer = replyText(*monitor);
    return text ? *text : "<no registration>";
  }

  // Sends a request of the application server; the instances registering meanwhile are
  // accepted and answered "<OK/>", their registrations appended to `registrations`.
  std::string ask(const std::string& text, int registering = 0, const std::string& registrationAnswer = "<OK/>") {
    if (!appServer->sendRequest(request(text, "appserver"))) return "<not sent>";
    for (int i = 0; i < registering; ++i) {
      std::unique_ptr<PeerConnection> connection = peer.appServer.accept();
      if (!connection) return "<instance did not connect>";
      const std::optional<std::string> text = connection->answerRegistration(registrationAnswer);
      if (!text) return "<instance did not register>";
      registrations.push_back(*text);
      instances.push_back(std::move(connection));
    }
    return replyText(*appServer);
  }

  std::string startServer(const std::string& exe, const std::string& numThreads, int registering,
                          const std::string& type = "TEST", const std::string& version = "1") {
    return ask("<REQUESTS><STARTSERVER type=\"" + type + "\" version=\"" + version +
                   "\" servicegroup=\"group\" exe=\"" + exe + "\" numthreads=\"" + numThreads +
                   "\" mode=\"CONNECT\"/></REQUESTS>",
               registering);
  }

  std::string askInstance(size_t index, const std::string& text) {
    if (!instances[index]->sendRequest(request(text))) return "<not sent>";
    return replyText(*instances[index]);
  }

  std::string stopContainer() {
    if (!monitor->sendRequest(request("<STOPCONTAINER/>", "monitor"))) return "<not sent>";
    return replyText(*monitor);
  }

  // "Container" or a component's "<type>_<version>".
  std::string containerLog(const std::string& owner = "Container") const {
    return vemtest::readFile(root.path("log/host_123_" + owner + "_" + std::to_string(process->pid()) + ".log"));
  }

  BrokerRoot root;
  brokertest::TestPeer peer;
  std::unique_ptr<BrokerProcess> process;
  std::unique_ptr<PeerConnection> monitor;
  std::unique_ptr<PeerConnection> appServer;
  std::vector<std::unique_ptr<PeerConnection>> instances;
  std::vector<std::string> registrations;
  std::string monitorAnswer;
};

inline const std::string kOkResponses = "<RESPONSES>\r\n<OK/>\r\n</RESPONSES>\r\n";

}  // namespace brokertest
