// The writer a component answers through: text collects in a buffer and goes to the
// transport as one reply text as soon as it passes 16384 bytes, or before anything is sent
// to the transport directly, so the peer receives everything in the order it was written.
#pragma once
#include <string>

#include "corekit/IVemResponseWriter.h"
#include "corekit/VemRefCount.h"

class NetbridgeLink;

namespace requestbroker {

class VemResponseWriter final : public IVemResponseWriter {
  VEM_REFCOUNT_IMPL
 public:
  // The most the buffer holds when a write returns.
  static constexpr size_t kBufferLimit = 16384;

  VemResponseWriter() = default;

  // The link of the current request (not owned; the service instance keeps it alive while
  // it is set); null for none. A new request has sent nothing and is not ended.
  void setLink(NetbridgeLink* link) {
    m_link = link;
    m_sentAny = false;
    m_ended = false;
  }
  size_t bufferedBytes() const { return m_buffer.size(); }
  // Whether anything of the current reply reached the transport, and whether it was ended:
  // the container ends a reply that its component left open.
  bool sentAny() const { return m_sentAny; }
  bool ended() const { return m_ended; }
  // Drops the text still buffered, so that a failed component's half answer is not sent.
  void discardBuffer() { m_buffer.clear(); }

  void* queryInterface(long id) override { return nullptr; }
  IVemObject* clone() const override { return nullptr; }
  int write(const char* text) override;
  int write(const CVemString& text) override;
  int writeBytes(const void* data, int length) override;
  int sendMessage(const char* text) override;
  int sendMessage(const CVemString& text) override;
  int sendWarning(const char* text) override;
  int sendWarning(const CVemString& text) override;
  int endResponse() override;
  IVemResponseWriter& operator<<(int value) override;
  IVemResponseWriter& operator<<(const char* text) override;
  IVemResponseWriter& operator<<(const CVemString& text) override;

 private:
  ~VemResponseWriter() override = default;
  // Hands the buffer to the link as one reply text and empties it: 1 when empty already,
  // the link's answer otherwise, 0 without a link.
  int flush();
  // Appends for the stream operators, which throw when the client cannot be reached.
  void appendOrThrow(const char* text);

  NetbridgeLink* m_link = nullptr;
  std::string m_buffer;
  bool m_sentAny = false;
  bool m_ended = false;
};

}  // namespace requestbroker
