// A netbridge link connected to the test peer's application-server port, and the peer's
// end of it, for the tests that drive the container objects over loopback.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <future>
#include <memory>

#include "TestPeer.h"
#include "netbridge/NetbridgeLink.h"
#include "netbridge/NetbridgeText.h"

struct LinkRelease {
  void operator()(NetbridgeLink* link) const {
    if (link) link->release();
  }
};
using LinkHolder = std::unique_ptr<NetbridgeLink, LinkRelease>;

// A held text for comparing in a test: "<null>" tells an absent text from an empty one.
inline std::string str(const NetbridgeText& text) { return text.isNull() ? "<null>" : text.get(); }

class LoopbackLink : public ::testing::Test {
 protected:
  // The read timeout of the links these tests make: short, so a stalled peer is found fast.
  static constexpr int kReadTimeoutMs = 1500;

  void SetUp() override {
    setenv("VEM_NETBRIDGE_READ_TIMEOUT_MS", std::to_string(kReadTimeoutMs).c_str(), 1);
    link.reset(CreateNetbridge("127.0.0.1", peer.appServer.port()));
    ASSERT_TRUE(link);
    ASSERT_TRUE(link->connect());
    connection = peer.appServer.accept();
    ASSERT_TRUE(connection);
  }
  void TearDown() override { unsetenv("VEM_NETBRIDGE_READ_TIMEOUT_MS"); }

  // Sends from another thread, so a large request cannot fill the socket while the test's
  // own thread has not begun to read it.
  std::future<bool> sendInBackground(std::string bytes) {
    return std::async(std::launch::async, [this, bytes = std::move(bytes)] { return connection->send(bytes); });
  }

  brokertest::TestPeer peer;
  LinkHolder link;
  std::unique_ptr<brokertest::PeerConnection> connection;
};
