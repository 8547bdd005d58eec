// The test peer: the monitor and the application server listening on two ephemeral
// loopback ports at once, and the client over each link the container opens to them.
// Every wait has a timeout, so a test never hangs on the container.
#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PeerFrameCodec.h"

namespace brokertest {

// Long enough for a loaded machine, short enough that a fault fails a test instead of hanging it.
constexpr std::chrono::milliseconds kPeerTimeout{10000};
// The largest frame the peer accepts from the container.
constexpr uint32_t kPeerFrameLimit = 64u * 1024u * 1024u;

// The peer's end of one connection the container opened.
class PeerConnection {
 public:
  explicit PeerConnection(int socket);
  ~PeerConnection();
  PeerConnection(const PeerConnection&) = delete;
  PeerConnection& operator=(const PeerConnection&) = delete;

  // All of `bytes`; false when the container took nothing for a whole peer timeout.
  bool send(const std::string& bytes);
  bool sendRequest(const PeerRequest& request) { return send(encodeRequestFrame(request)); }
  // The next frame; nothing when the connection closed, the bytes were no frame or none
  // came within `timeout`.
  std::optional<PeerFrame> readFrame(std::chrono::milliseconds timeout = kPeerTimeout);
  // True when the container sent any byte within `timeout`.
  bool receivesWithin(std::chrono::milliseconds timeout);
  // Reads a registration and answers it: the registration text, or nothing when none came.
  std::optional<std::string> answerRegistration(const MaybeText& answer);

  struct Reply {
    std::vector<PeerFrame> frames;  // in arrival order, the closing frame last
    bool ended = false;             // closed by an end-of-reply or interrupted frame
  };
  // The frames of one reply up to its end or its interruption.
  Reply readReply(std::chrono::milliseconds timeout = kPeerTimeout);
  // Closes the peer's end at once.
  void close();

 private:
  int m_socket;
  std::string m_pending;
};

// One listening socket on 127.0.0.1 with a port the system chose.
class PeerListener {
 public:
  PeerListener();
  ~PeerListener();
  PeerListener(const PeerListener&) = delete;
  PeerListener& operator=(const PeerListener&) = delete;

  int port() const { return m_port; }
  // The next connection, or null when none came within `timeout`.
  std::unique_ptr<PeerConnection> accept(std::chrono::milliseconds timeout = kPeerTimeout);

 private:
  int m_socket = -1;
  int m_port = 0;
};

class TestPeer {
 public:
  PeerListener monitor;
  PeerListener appServer;
};

}  // namespace brokertest
