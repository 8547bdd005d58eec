// The netbridge link over one TCP connection: framed messages (README.md), every read
// bounded in size and time, waits polled in short slices so an interrupt or a closed
// connection ends them.
#pragma once
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_set>

#include "NetbridgeFrames.h"
#include "netbridge/NetbridgeLink.h"

namespace netbridge {

class TcpLink final : public NetbridgeLink {
 public:
  TcpLink(std::string host, int port, std::chrono::milliseconds readTimeout);

  void release() override;
  bool getMode() override { return true; }
  bool connect() override;
  void interrupt() override;
  bool isConnected() override;
  char* sendAndReceive(const char* text) override;
  bool endReply() override;
  bool writeReply(const char* text) override;
  bool writeBytes(const void* data, int length) override;
  bool sendMessage(const char* text) override;
  bool sendWarning(const char* text) override;
  char* readRequest() override;
  char* readServiceName() override;
  char* getLocale() override;
  char* getClientDetail() override;
  char* getRole() override;
  char* getUser() override;
  char* getPassword() override;
  int getPropertyCount() override;
  void getProperty(int index, char** name, char** value) override;
  void freeBuffer(char* text) override;

 private:
  ~TcpLink();

  enum class ReadResult { Frame, Broken, Interrupted };
  // Waiting for the first byte of a frame: for good (a request) or up to the read timeout
  // (an answer). Once a frame has begun, the rest must come within the read timeout.
  enum class Wait { Forever, ReadTimeout };

  ReadResult readFrame(Frame& out, Wait wait);
  bool readNextRequest();
  bool sendFrame(FrameType type, const void* data, size_t length);
  // Part of the reply to the current request: nothing is sent when no reply is in progress.
  bool sendReplyFrames(FrameType type, const void* data, size_t length);
  bool sendAll(const std::string& bytes);
  void breakLink();
  void closeSocket();
  // A copy the caller hands back through freeBuffer; null for an absent text or no memory.
  char* handOut(const OptionalText& text);
  char* handOut(const std::string& text);

  const std::string m_host;
  const int m_port;
  const std::chrono::milliseconds m_readTimeout;
  int m_socket = -1;
  // Set by whichever thread finds the connection gone; the socket is shut down at once
  // and closed only by the link's own thread, so no other thread uses a reused descriptor.
  std::atomic<bool> m_broken{false};

  FrameAssembler m_incoming;
  std::chrono::steady_clock::time_point m_partialSince{};
  RequestFields m_request;
  bool m_haveRequest = false;
  bool m_requestTextTaken = false;

  // Guards the socket's sending side and m_replyOpen: interrupt sends from another thread,
  // and a reply frame must never follow the frame that ended its reply.
  std::mutex m_sendLock;
  bool m_replyOpen = false;
  std::atomic<bool> m_waiting{false};
  std::atomic<bool> m_interruptWait{false};

  std::unordered_set<char*> m_handedOut;
};

}  // namespace netbridge
