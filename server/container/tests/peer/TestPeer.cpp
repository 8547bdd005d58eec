// The test peer's sockets: listening, accepting, and frames read with a deadline.
#include "TestPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace brokertest {
namespace {

using Clock = std::chrono::steady_clock;

int millisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

PeerConnection::PeerConnection(int socket) : m_socket(socket) {}

PeerConnection::~PeerConnection() { close(); }

void PeerConnection::close() {
  if (m_socket >= 0) ::close(m_socket);
  m_socket = -1;
}

bool PeerConnection::send(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    if (m_socket < 0) return false;
    pollfd look{m_socket, POLLOUT, 0};
    if (poll(&look, 1, static_cast<int>(kPeerTimeout.count())) != 1) return false;
    const ssize_t n = ::send(m_socket, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::optional<PeerFrame> PeerConnection::readFrame(std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    PeerFrame frame;
    const int taken = takePeerFrame(m_pending, frame, kPeerFrameLimit);
    if (taken == 1) return frame;
    if (taken < 0 || m_socket < 0) return std::nullopt;
    pollfd look{m_socket, POLLIN, 0};
    const int ready = poll(&look, 1, millisecondsLeft(deadline));
    if (ready == 0) return std::nullopt;
    if (ready < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    char chunk[65536];
    const ssize_t n = recv(m_socket, chunk, sizeof(chunk), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    m_pending.append(chunk, static_cast<size_t>(n));
  }
}

bool PeerConnection::receivesWithin(std::chrono::milliseconds timeout) {
  if (!m_pending.empty()) return true;
  if (m_socket < 0) return false;
  pollfd look{m_socket, POLLIN, 0};
  return poll(&look, 1, static_cast<int>(timeout.count())) == 1;
}

std::optional<std::string> PeerConnection::answerRegistration(const MaybeText& answer) {
  const std::optional<PeerFrame> registration = readFrame();
  if (!registration || registration->type != frame::kRegistration) return std::nullopt;
  if (!send(encodeAnswerFrame(answer))) return std::nullopt;
  return registration->payload;
}

PeerConnection::Reply PeerConnection::readReply(std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  Reply reply;
  while (!reply.ended) {
    std::optional<PeerFrame> next = readFrame(std::chrono::milliseconds(millisecondsLeft(deadline)));
    if (!next) break;
    reply.ended = next->type == frame::kEndOfReply || next->type == frame::kInterrupted;
    reply.frames.push_back(std::move(*next));
  }
  return reply;
}

PeerListener::PeerListener() {
  m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t size = sizeof(address);
  if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(m_socket, 64) != 0 || getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    if (m_socket >= 0) ::close(m_socket);
    throw std::runtime_error("the test peer cannot listen on a loopback port");
  }
  m_port = ntohs(address.sin_port);
}

PeerListener::~PeerListener() {
  if (m_socket >= 0) ::close(m_socket);
}

std::unique_ptr<PeerConnection> PeerListener::accept(std::chrono::milliseconds timeout) {
  pollfd look{m_socket, POLLIN, 0};
  if (poll(&look, 1, static_cast<int>(timeout.count())) != 1) return nullptr;
  const int connection = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
  if (connection < 0) return nullptr;
  return std::make_unique<PeerConnection>(connection);
}

}  // namespace brokertest
