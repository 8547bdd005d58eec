// The netbridge link against the test peer over loopback: registration, requests with
// absent and empty texts, interrupts, and peers that close, stall or send too much.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "LoopbackLink.h"

using brokertest::PeerRequest;
namespace frame = brokertest::frame;

namespace {

PeerRequest requestFor(const std::string& service) {
  PeerRequest request;
  request.serviceName = service;
  request.text = "<R/>";
  return request;
}

// Waits for `read` on another thread; fails the test instead of hanging when it never returns.
template <class Read>
auto finishes(Read read, brokertest::PeerConnection& connection) {
  std::future<decltype(read())> result = std::async(std::launch::async, read);
  if (result.wait_for(brokertest::kPeerTimeout) != std::future_status::ready) {
    ADD_FAILURE() << "the read did not return";
    connection.close();
  }
  return result.get();
}

}  // namespace

class NetbridgeLinkTest : public LoopbackLink {};

TEST_F(NetbridgeLinkTest, RegistrationIsAnsweredWithThePeersText) {
  const std::string registration = "<REGSERVER type=\"featureservice\" id=\"7\" />\r\n";
  struct Case {
    const char* name;
    brokertest::MaybeText answer;
    std::string expected;
  };
  const Case cases[] = {{"accepted", "<OK/>", "<OK/>"}, {"refused", "<ERROR/>", "<ERROR/>"}, {"empty", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::future<std::optional<std::string>> seen =
        std::async(std::launch::async, [&] { return connection->answerRegistration(c.answer); });
    NetbridgeText answer(*link, link->sendAndReceive(registration.c_str()));
    EXPECT_EQ(str(answer), c.expected);
    EXPECT_EQ(seen.get(), registration);
  }
  std::future<std::optional<std::string>> seen =
      std::async(std::launch::async, [&] { return connection->answerRegistration(std::nullopt); });
  NetbridgeText absent(*link, link->sendAndReceive(registration.c_str()));
  EXPECT_TRUE(absent.isNull()) << "an absent answer is null";
  EXPECT_TRUE(seen.get());
  EXPECT_TRUE(link->isConnected());
  EXPECT_TRUE(link->getMode());
}

TEST_F(NetbridgeLinkTest, AbsentTextsAreNullEmptyOnesEmptyAndAMissingLocaleIsUnknown) {
  PeerRequest request;
  request.serviceName = "svc";
  request.locale = std::nullopt;
  request.clientDetail = "";
  request.user = std::nullopt;
  request.password = "secret";
  request.role = "";
  request.properties = {{"a", std::nullopt}};
  request.text = "<R/>";
  ASSERT_TRUE(connection->sendRequest(request));
  NetbridgeText name(*link, link->readServiceName());
  EXPECT_EQ(str(name), "svc");
  EXPECT_EQ(str(NetbridgeText(*link, link->getLocale())), "unknown");
  EXPECT_EQ(str(NetbridgeText(*link, link->getClientDetail())), "");
  EXPECT_TRUE(NetbridgeText(*link, link->getUser()).isNull());
  EXPECT_EQ(str(NetbridgeText(*link, link->getPassword())), "secret");
  EXPECT_EQ(str(NetbridgeText(*link, link->getRole())), "");
  ASSERT_EQ(link->getPropertyCount(), 1);
  char* propertyName = nullptr;
  char* propertyValue = reinterpret_cast<char*>(1);
  link->getProperty(0, &propertyName, &propertyValue);
  EXPECT_STREQ(propertyName, "a");
  EXPECT_EQ(propertyValue, nullptr);
  link->freeBuffer(propertyName);
  link->getProperty(1, &propertyName, &propertyValue);
  EXPECT_EQ(propertyName, nullptr);
  EXPECT_EQ(str(NetbridgeText(*link, link->readRequest())), "<R/>") << "the request of the name just read";
}

TEST_F(NetbridgeLinkTest, BeforeAnyRequestTheTextsAreNull) {
  EXPECT_TRUE(NetbridgeText(*link, link->getLocale()).isNull());
  EXPECT_TRUE(NetbridgeText(*link, link->getUser()).isNull());
  EXPECT_EQ(link->getPropertyCount(), 0);
  EXPECT_FALSE(link->writeReply("x")) << "no reply is in progress";
  EXPECT_FALSE(link->endReply());
}

TEST_F(NetbridgeLinkTest, InterruptEndsTheReplyInProgressAndLaterWritesFail) {
  ASSERT_TRUE(connection->sendRequest(requestFor("s")));
  NetbridgeText name(*link, link->readServiceName());
  ASSERT_TRUE(link->writeReply("<partial"));
  std::thread([this] { link->interrupt(); }).join();
  EXPECT_FALSE(link->writeReply("more"));
  EXPECT_FALSE(link->endReply());
  const brokertest::PeerConnection::Reply reply = connection->readReply();
  ASSERT_TRUE(reply.ended);
  ASSERT_EQ(reply.frames.size(), 2u);
  EXPECT_EQ(reply.frames[0].payload, "<partial");
  EXPECT_EQ(reply.frames[1].type, frame::kInterrupted);
  EXPECT_TRUE(link->isConnected());
}

TEST_F(NetbridgeLinkTest, InterruptWithoutAReplySendsNothingAndEndsAWait) {
  link->interrupt();
  EXPECT_FALSE(connection->receivesWithin(std::chrono::milliseconds(200)));
  std::future<bool> waited = std::async(std::launch::async, [this] {
    NetbridgeText name(*link, link->readServiceName());
    return name.isNull();
  });
  // Interrupt until the wait has begun and ended (each look at the socket is 50 ms); a wait
  // that never ends fails the test, and closing the peer's end then frees the reader.
  const auto giveUp = std::chrono::steady_clock::now() + brokertest::kPeerTimeout;
  while (waited.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
    if (std::chrono::steady_clock::now() > giveUp) {
      ADD_FAILURE() << "interrupt did not end the wait";
      connection->close();
      break;
    }
    link->interrupt();
  }
  EXPECT_TRUE(waited.get());
  EXPECT_TRUE(link->isConnected());
  EXPECT_FALSE(connection->receivesWithin(std::chrono::milliseconds(100)));
  ASSERT_TRUE(connection->sendRequest(requestFor("after")));
  EXPECT_EQ(str(NetbridgeText(*link, link->readServiceName())), "after");
}

TEST_F(NetbridgeLinkTest, BrokenPeersEndTheReadWithinTheReadTimeout) {
  const std::string whole = brokertest::encodeRequestFrame(requestFor("s"));
  struct Case {
    const char* name;
    std::string sent;
    bool closeAfter;
  };
  std::string oversized = whole.substr(0, 1) + std::string("\x02\x00\x00\x01", 4);
  const Case cases[] = {
      {"peer closes", "", true},
      {"peer stops inside the header", whole.substr(0, 3), false},
      {"peer stops inside the payload", whole.substr(0, whole.size() - 2), false},
      {"peer closes inside the payload", whole.substr(0, whole.size() - 2), true},
      {"frame one byte over the limit", oversized, false},
      {"unknown frame type", std::string("\x7f\x00\x00\x00\x00", 5), false},
      {"a frame the container does not take", brokertest::encodeAnswerFrame(std::string("<OK/>")), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ASSERT_TRUE(connection->send(c.sent));
    if (c.closeAfter) connection->close();
    NetbridgeText request(*link, finishes([this] { return link->readRequest(); }, *connection));
    EXPECT_TRUE(request.isNull());
    EXPECT_FALSE(link->isConnected());
  }
}

TEST_F(NetbridgeLinkTest, AnUnansweredRegistrationEndsWithinTheReadTimeout) {
  char* answer = finishes([this] { return link->sendAndReceive("<REGSERVER/>"); }, *connection);
  EXPECT_EQ(answer, nullptr);
  EXPECT_FALSE(link->isConnected());
  EXPECT_TRUE(connection->readFrame()) << "the registration itself was sent";
}

TEST_F(NetbridgeLinkTest, RepliesLongerThanAFrameArriveInPiecesThePeerJoins) {
  ASSERT_TRUE(connection->sendRequest(requestFor("s")));
  NetbridgeText name(*link, link->readServiceName());
  const std::string big(33 * 1024 * 1024, 'z');
  std::future<brokertest::PeerConnection::Reply> reply =
      std::async(std::launch::async, [this] { return connection->readReply(); });
  EXPECT_TRUE(link->writeBytes(big.data(), static_cast<int>(big.size())));
  EXPECT_TRUE(link->endReply());
  const brokertest::PeerConnection::Reply received = reply.get();
  ASSERT_TRUE(received.ended);
  ASSERT_EQ(received.frames.size(), 3u);
  EXPECT_EQ(received.frames[0].payload.size(), 32u * 1024 * 1024);
  EXPECT_EQ(received.frames[0].payload + received.frames[1].payload, big);
}

TEST(CreateNetbridge, RefusesUnusableHostsPortsAndTimeoutSettings) {
  EXPECT_EQ(CreateNetbridge(nullptr, 80), nullptr);
  EXPECT_EQ(CreateNetbridge("", 80), nullptr);
  EXPECT_EQ(CreateNetbridge("127.0.0.1", 0), nullptr);
  EXPECT_EQ(CreateNetbridge("127.0.0.1", 65536), nullptr);
  setenv("VEM_NETBRIDGE_READ_TIMEOUT_MS", "soon", 1);
  EXPECT_EQ(CreateNetbridge("127.0.0.1", 80), nullptr);
  unsetenv("VEM_NETBRIDGE_READ_TIMEOUT_MS");
  LinkHolder link(CreateNetbridge("127.0.0.1", 80));
  EXPECT_TRUE(link);
}

TEST(CreateNetbridge, ConnectFailsWhereNobodyListens) {
  int port = 0;
  {
    brokertest::PeerListener closedSoon;
    port = closedSoon.port();
  }
  LinkHolder link(CreateNetbridge("127.0.0.1", port));
  ASSERT_TRUE(link);
  EXPECT_FALSE(link->connect());
  EXPECT_FALSE(link->isConnected());
  NetbridgeText name(*link, link->readServiceName());
  EXPECT_TRUE(name.isNull());
}

// The container keeps a monitor link and a link per service instance: each registers and
// is served on its own, and a request on one leaves the other untouched.
TEST(TestPeer, PlaysMonitorAndApplicationServerAtOnce) {
  brokertest::TestPeer peer;
  LinkHolder monitorLink(CreateNetbridge("127.0.0.1", peer.monitor.port()));
  LinkHolder serviceLink(CreateNetbridge("127.0.0.1", peer.appServer.port()));
  ASSERT_TRUE(monitorLink && serviceLink);
  ASSERT_TRUE(monitorLink->connect());
  ASSERT_TRUE(serviceLink->connect());
  std::unique_ptr<brokertest::PeerConnection> monitor = peer.monitor.accept();
  std::unique_ptr<brokertest::PeerConnection> appServer = peer.appServer.accept();
  ASSERT_TRUE(monitor && appServer);

  std::future<std::optional<std::string>> monitorSaw =
      std::async(std::launch::async, [&] { return monitor->answerRegistration(std::string("<OK/>")); });
  std::future<std::optional<std::string>> appServerSaw =
      std::async(std::launch::async, [&] { return appServer->answerRegistration(std::string("<OK/>")); });
  EXPECT_EQ(str(NetbridgeText(*monitorLink, monitorLink->sendAndReceive("<REGISTER/>"))), "<OK/>");
  EXPECT_EQ(str(NetbridgeText(*serviceLink, serviceLink->sendAndReceive("<REGSERVER/>"))), "<OK/>");
  EXPECT_EQ(monitorSaw.get(), "<REGISTER/>");
  EXPECT_EQ(appServerSaw.get(), "<REGSERVER/>");

  ASSERT_TRUE(appServer->sendRequest(requestFor("world")));
  EXPECT_EQ(str(NetbridgeText(*serviceLink, serviceLink->readServiceName())), "world");
  EXPECT_EQ(str(NetbridgeText(*serviceLink, serviceLink->readRequest())), "<R/>");
  EXPECT_TRUE(serviceLink->writeReply("<OK/>"));
  EXPECT_TRUE(serviceLink->endReply());
  EXPECT_TRUE(appServer->readReply().ended);
  EXPECT_FALSE(monitor->receivesWithin(std::chrono::milliseconds(100)));

  ASSERT_TRUE(monitor->sendRequest(requestFor("PING")));
  EXPECT_EQ(str(NetbridgeText(*monitorLink, monitorLink->readServiceName())), "PING");
  EXPECT_TRUE(monitorLink->endReply());
  const brokertest::PeerConnection::Reply pong = monitor->readReply();
  ASSERT_EQ(pong.frames.size(), 1u);
  EXPECT_EQ(pong.frames[0].type, frame::kEndOfReply);
}
