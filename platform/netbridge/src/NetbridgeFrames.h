// The frames of the netbridge wire format (README.md): their encoding, the decoding of
// their payloads, and the assembler that cuts whole frames out of the bytes a socket
// delivers. Every size read from the wire is checked against what is really there.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace netbridge {

enum class FrameType : uint8_t {
  Registration = 0x01,
  RegistrationAnswer = 0x02,
  Request = 0x03,
  ReplyText = 0x10,
  ReplyBytes = 0x11,
  Message = 0x12,
  Warning = 0x13,
  EndOfReply = 0x14,
  Interrupted = 0x15,
};

// One type byte and a four-byte big-endian payload length.
constexpr size_t kHeaderSize = 5;
// A longer frame breaks the link; longer replies are cut into several frames.
constexpr uint32_t kMaxPayload = 32u * 1024u * 1024u;

struct Frame {
  FrameType type = FrameType::EndOfReply;
  std::string payload;
};

// A text that may be absent: absent and empty are different things on the wire.
struct OptionalText {
  bool present = false;
  std::string text;
};

struct RequestFields {
  OptionalText serviceName;
  OptionalText locale;
  OptionalText clientDetail;
  OptionalText user;
  OptionalText password;
  OptionalText role;
  std::vector<std::pair<OptionalText, OptionalText>> properties;
  OptionalText request;
};

bool isKnownFrameType(uint8_t type);
// Header and payload; the payload must not exceed kMaxPayload.
std::string encodeFrame(FrameType type, const void* payload, size_t length);
void appendText(std::string& out, const OptionalText& text);
std::string encodeRequest(const RequestFields& fields);

// False when the payload is not exactly one optional text.
bool decodeText(const std::string& payload, OptionalText& out);
// False when the payload is not exactly one well-formed request.
bool decodeRequest(const std::string& payload, RequestFields& out);

// Collects received bytes and hands out whole frames.
class FrameAssembler {
 public:
  enum class Status { Frame, NeedMore, Bad };

  void append(const char* data, size_t length) { m_pending.append(data, length); }
  // The next whole frame into `out`; Bad for an unknown type or a length over kMaxPayload,
  // which is told from the header alone, before any payload is kept.
  Status next(Frame& out);
  // True while bytes of a frame not yet complete are held.
  bool holdsPartialFrame() const { return !m_pending.empty(); }
  void clear() { m_pending.clear(); }

 private:
  std::string m_pending;
};

}  // namespace netbridge
