// Discarding a service instance whose thread still runs: a thread waiting for requests is
// ended through its link; one that does not end within the wait keeps its instance, and with
// it the component and the library, alive until it ends.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "TestPeer.h"
#include "netbridge/NetbridgeLink.h"
#include "requestbroker/BrokerText.h"
#include "requestbroker/ServiceInstance.h"
#include "vemtest/RecordingSink.h"

using requestbroker::ServiceInstance;

namespace {

class InstanceDiscard : public ::testing::Test {
 protected:
  // A started instance of the test component, registered with the peer.
  void SetUp() override {
    requestbroker::InstanceSetup setup{
        "TEST", "", "c0", "group", "c", "127.0.0.1", requestbroker::unicodeText(VEM_TEST_COMPONENT), CreateNetbridge};
    instance = ServiceInstance::create(std::move(setup));
    ASSERT_TRUE(instance->load());
    ASSERT_TRUE(instance->initialise(nullptr, nullptr));
    ASSERT_TRUE(instance->start());
    std::thread answering([this] {
      client = appServer.accept();
      if (client) client->answerRegistration(std::string("<OK/>"));
    });
    const bool connected = instance->connect("127.0.0.1", std::to_string(appServer.port()), "CONNECT");
    answering.join();
    ASSERT_TRUE(connected) << instance->errorText();
    ASSERT_TRUE(client);
  }

  vemtest::WithRecordingSink frameworks;
  brokertest::PeerListener appServer;
  std::unique_ptr<brokertest::PeerConnection> client;
  std::shared_ptr<ServiceInstance> instance;
};

brokertest::PeerRequest request(const std::string& text) {
  brokertest::PeerRequest request;
  request.serviceName = "service";
  request.text = text;
  return request;
}

}  // namespace

TEST_F(InstanceDiscard, AThreadWaitingForRequestsEndsWithItsInstance) {
  EXPECT_FALSE(instance->stop());
  EXPECT_EQ(instance->errorText(), "TEST thread is still connected");
  const std::weak_ptr<ServiceInstance> watched = instance;
  instance->discard();
  instance.reset();
  EXPECT_TRUE(watched.expired()) << "the thread ended within the discard and holds nothing";
  EXPECT_EQ(frameworks.sink->printed().find("did not end"), std::string::npos) << frameworks.sink->printed();
}

TEST_F(InstanceDiscard, AThreadThatDoesNotEndKeepsItsInstanceUntilItEnds) {
  ASSERT_TRUE(client->sendRequest(request("sleep:3000")));
  // Let the thread take the request: it then sleeps, deaf to the interrupt.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const std::weak_ptr<ServiceInstance> watched = instance;
  instance->discard(std::chrono::milliseconds(50));
  instance.reset();
  EXPECT_FALSE(watched.expired()) << "the running thread keeps its instance";
  EXPECT_NE(frameworks.sink->printed().find("TEST thread did not end"), std::string::npos)
      << frameworks.sink->printed();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!watched.expired() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(watched.expired()) << "the thread let its instance go when it ended";
}
