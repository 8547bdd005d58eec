// The test peer's own codec of the netbridge frames, written from the wire layout alone
// (platform/netbridge/README.md) so that it and the library check each other.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brokertest {

using MaybeText = std::optional<std::string>;

namespace frame {
constexpr uint8_t kRegistration = 0x01;
constexpr uint8_t kRegistrationAnswer = 0x02;
constexpr uint8_t kRequest = 0x03;
constexpr uint8_t kReplyText = 0x10;
constexpr uint8_t kReplyBytes = 0x11;
constexpr uint8_t kMessage = 0x12;
constexpr uint8_t kWarning = 0x13;
constexpr uint8_t kEndOfReply = 0x14;
constexpr uint8_t kInterrupted = 0x15;
}  // namespace frame

struct PeerRequest {
  MaybeText serviceName;
  MaybeText locale;
  MaybeText clientDetail;
  MaybeText user;
  MaybeText password;
  MaybeText role;
  std::vector<std::pair<MaybeText, MaybeText>> properties;
  MaybeText text;
};

struct PeerFrame {
  uint8_t type = 0;
  std::string payload;
};

std::string encodePeerFrame(uint8_t type, const std::string& payload);
std::string encodeRequestFrame(const PeerRequest& request);
std::string encodeAnswerFrame(const MaybeText& answer);

// Takes one whole frame from the front of `bytes` into `out` and removes it: 1; 0 when the
// bytes hold no whole frame yet; -1 when the header announces more than `limit` bytes.
int takePeerFrame(std::string& bytes, PeerFrame& out, uint32_t limit);

}  // namespace brokertest
