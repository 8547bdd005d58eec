// The netbridge link over TCP: connecting, the framed sends and the bounded reads.
#include "TcpLink.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

namespace netbridge {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long one look at the socket lasts while waiting for a request: the longest an
// interrupt or a closed link goes unnoticed.
constexpr milliseconds kPollSlice{50};
constexpr size_t kReadChunk = 64 * 1024;

int pollMilliseconds(Clock::duration left) {
  const auto ms = std::chrono::ceil<milliseconds>(left).count();
  return static_cast<int>(std::clamp<long long>(ms, 0, kPollSlice.count()));
}

}  // namespace

TcpLink::TcpLink(std::string host, int port, milliseconds readTimeout)
    : m_host(std::move(host)), m_port(port), m_readTimeout(readTimeout) {}

TcpLink::~TcpLink() {
  closeSocket();
  for (char* text : m_handedOut) std::free(text);
}

void TcpLink::release() { delete this; }

bool TcpLink::connect() {
  if (m_socket >= 0 && !m_broken) return true;
  closeSocket();
  m_incoming.clear();
  m_haveRequest = false;
  m_broken = false;

  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(m_host.c_str(), std::to_string(m_port).c_str(), &hints, &found) != 0) return false;
  int connected = -1;
  for (addrinfo* at = found; at && connected < 0; at = at->ai_next) {
    const int fd = socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at->ai_protocol);
    if (fd < 0) continue;
    bool ok = ::connect(fd, at->ai_addr, at->ai_addrlen) == 0;
    if (!ok && errno == EINPROGRESS) {
      pollfd waitFor{fd, POLLOUT, 0};
      int error = 0;
      socklen_t size = sizeof(error);
      ok = poll(&waitFor, 1, static_cast<int>(m_readTimeout.count())) == 1 &&
           getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    if (!ok) {
      close(fd);
      continue;
    }
    // Replies are many small frames: each goes out at once instead of waiting for the next.
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    connected = fd;
  }
  freeaddrinfo(found);
  if (connected < 0) return false;
  std::lock_guard<std::mutex> lock(m_sendLock);
  m_socket = connected;
  m_replyOpen = false;
  return true;
}

void TcpLink::closeSocket() {
  int fd = -1;
  {
    std::lock_guard<std::mutex> lock(m_sendLock);
    fd = std::exchange(m_socket, -1);
    m_replyOpen = false;
  }
  if (fd >= 0) close(fd);
}

void TcpLink::breakLink() {
  m_broken = true;
  if (m_socket >= 0) shutdown(m_socket, SHUT_RDWR);
}

bool TcpLink::isConnected() {
  if (m_socket < 0 || m_broken) return false;
  // A peer that closed the connection leaves it readable with nothing to read.
  pollfd look{m_socket, POLLIN, 0};
  if (poll(&look, 1, 0) == 1) {
    char byte = 0;
    const ssize_t n = recv(m_socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      breakLink();
      return false;
    }
  }
  return true;
}

void TcpLink::interrupt() {
  std::lock_guard<std::mutex> lock(m_sendLock);
  if (m_replyOpen) {
    m_replyOpen = false;
    const std::string frame = encodeFrame(FrameType::Interrupted, nullptr, 0);
    sendAll(frame);
    return;
  }
  if (m_waiting) m_interruptWait = true;
}

TcpLink::ReadResult TcpLink::readFrame(Frame& out, Wait wait) {
  const Clock::time_point answerDeadline = Clock::now() + m_readTimeout;
  char chunk[kReadChunk];
  for (;;) {
    switch (m_incoming.next(out)) {
      case FrameAssembler::Status::Frame:
        // Bytes of the next frame that came with this one start that frame's clock.
        if (m_incoming.holdsPartialFrame()) m_partialSince = Clock::now();
        return ReadResult::Frame;
      case FrameAssembler::Status::Bad:
        breakLink();
        return ReadResult::Broken;
      case FrameAssembler::Status::NeedMore:
        break;
    }
    if (m_socket < 0 || m_broken) return ReadResult::Broken;
    const Clock::time_point now = Clock::now();
    int slice = static_cast<int>(kPollSlice.count());
    if (m_incoming.holdsPartialFrame() || wait == Wait::ReadTimeout) {
      const Clock::time_point deadline =
          m_incoming.holdsPartialFrame() ? m_partialSince + m_readTimeout : answerDeadline;
      if (now >= deadline) {
        breakLink();
        return ReadResult::Broken;
      }
      slice = pollMilliseconds(deadline - now);
    } else if (m_interruptWait.exchange(false)) {
      return ReadResult::Interrupted;
    }
    pollfd look{m_socket, POLLIN, 0};
    const int ready = poll(&look, 1, slice);
    if (ready < 0 && errno != EINTR) {
      breakLink();
      return ReadResult::Broken;
    }
    if (ready <= 0) continue;
    const ssize_t n = recv(m_socket, chunk, sizeof(chunk), 0);
    if (n == 0) {
      breakLink();
      return ReadResult::Broken;
    }
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      breakLink();
      return ReadResult::Broken;
    }
    if (!m_incoming.holdsPartialFrame()) m_partialSince = Clock::now();
    m_incoming.append(chunk, static_cast<size_t>(n));
  }
}

bool TcpLink::readNextRequest() {
  {
    std::lock_guard<std::mutex> lock(m_sendLock);
    m_replyOpen = false;
  }
  m_haveRequest = false;
  m_requestTextTaken = false;
  m_interruptWait = false;
  m_waiting = true;
  try {
    Frame frame;
    const ReadResult result = readFrame(frame, Wait::Forever);
    m_waiting = false;
    if (result != ReadResult::Frame) return false;
    RequestFields fields;
    if (frame.type != FrameType::Request || !decodeRequest(frame.payload, fields)) {
      breakLink();
      return false;
    }
    m_request = std::move(fields);
  } catch (const std::bad_alloc&) {
    // A frame within the size limit that memory cannot hold: the rest of it cannot be
    // skipped reliably, so the link ends.
    m_waiting = false;
    breakLink();
    return false;
  }
  m_haveRequest = true;
  std::lock_guard<std::mutex> lock(m_sendLock);
  m_replyOpen = true;
  return true;
}

char* TcpLink::readServiceName() {
  if (!readNextRequest()) return nullptr;
  return handOut(m_request.serviceName);
}

char* TcpLink::readRequest() {
  if (!m_haveRequest || m_requestTextTaken) {
    if (!readNextRequest()) return nullptr;
  }
  m_requestTextTaken = true;
  char* text = handOut(m_request.request);
  // The caller's copy is the only one needed from here on.
  std::string().swap(m_request.request.text);
  return text;
}

char* TcpLink::sendAndReceive(const char* text) {
  if (!text || m_socket < 0 || m_broken) return nullptr;
  if (!sendFrame(FrameType::Registration, text, std::strlen(text))) return nullptr;
  try {
    Frame frame;
    if (readFrame(frame, Wait::ReadTimeout) != ReadResult::Frame) return nullptr;
    OptionalText answer;
    if (frame.type != FrameType::RegistrationAnswer || !decodeText(frame.payload, answer)) {
      breakLink();
      return nullptr;
    }
    return handOut(answer);
  } catch (const std::bad_alloc&) {
    breakLink();
    return nullptr;
  }
}

bool TcpLink::sendAll(const std::string& bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    if (m_socket < 0 || m_broken) return false;
    const ssize_t n = send(m_socket, data, left, MSG_NOSIGNAL);
    if (n > 0) {
      data += n;
      left -= static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A peer that takes nothing for a whole read timeout is gone.
      pollfd look{m_socket, POLLOUT, 0};
      const int ready = poll(&look, 1, static_cast<int>(m_readTimeout.count()));
      if (ready > 0 || (ready < 0 && errno == EINTR)) continue;
    }
    breakLink();
    return false;
  }
  return true;
}

bool TcpLink::sendFrame(FrameType type, const void* data, size_t length) {
  std::lock_guard<std::mutex> lock(m_sendLock);
  return sendAll(encodeFrame(type, data, length));
}

bool TcpLink::sendReplyFrames(FrameType type, const void* data, size_t length) {
  std::lock_guard<std::mutex> lock(m_sendLock);
  if (!m_replyOpen || m_socket < 0 || m_broken) return false;
  const char* bytes = static_cast<const char*>(data);
  try {
    // Longer than one frame may be: the peer joins the pieces, as it joins consecutive frames.
    do {
      const size_t piece = std::min<size_t>(length, kMaxPayload);
      if (!sendAll(encodeFrame(type, bytes, piece))) return false;
      bytes += piece;
      length -= piece;
    } while (length > 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool TcpLink::endReply() {
  std::lock_guard<std::mutex> lock(m_sendLock);
  if (!m_replyOpen) return false;
  m_replyOpen = false;
  return sendAll(encodeFrame(FrameType::EndOfReply, nullptr, 0));
}

bool TcpLink::writeReply(const char* text) {
  return text && sendReplyFrames(FrameType::ReplyText, text, std::strlen(text));
}

bool TcpLink::writeBytes(const void* data, int length) {
  if (length < 0 || (!data && length > 0)) return false;
  return sendReplyFrames(FrameType::ReplyBytes, data, static_cast<size_t>(length));
}

bool TcpLink::sendMessage(const char* text) {
  return text && sendReplyFrames(FrameType::Message, text, std::strlen(text));
}

bool TcpLink::sendWarning(const char* text) {
  return text && sendReplyFrames(FrameType::Warning, text, std::strlen(text));
}

char* TcpLink::getLocale() {
  if (!m_haveRequest) return nullptr;
  return m_request.locale.present ? handOut(m_request.locale.text) : handOut(std::string("unknown"));
}

char* TcpLink::getClientDetail() { return m_haveRequest ? handOut(m_request.clientDetail) : nullptr; }
char* TcpLink::getRole() { return m_haveRequest ? handOut(m_request.role) : nullptr; }
char* TcpLink::getUser() { return m_haveRequest ? handOut(m_request.user) : nullptr; }
char* TcpLink::getPassword() { return m_haveRequest ? handOut(m_request.password) : nullptr; }

int TcpLink::getPropertyCount() { return m_haveRequest ? static_cast<int>(m_request.properties.size()) : 0; }

void TcpLink::getProperty(int index, char** name, char** value) {
  const bool inRange = index >= 0 && index < getPropertyCount();
  if (name) *name = inRange ? handOut(m_request.properties[static_cast<size_t>(index)].first) : nullptr;
  if (value) *value = inRange ? handOut(m_request.properties[static_cast<size_t>(index)].second) : nullptr;
}

char* TcpLink::handOut(const OptionalText& text) { return text.present ? handOut(text.text) : nullptr; }

char* TcpLink::handOut(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (!copy) return nullptr;
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  try {
    m_handedOut.insert(copy);
  } catch (const std::bad_alloc&) {
    std::free(copy);
    return nullptr;
  }
  return copy;
}

void TcpLink::freeBuffer(char* text) {
  if (text && m_handedOut.erase(text) == 1) std::free(text);
}

}  // namespace netbridge
