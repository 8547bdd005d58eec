// The test peer's frame codec.
#include "PeerFrameCodec.h"

namespace brokertest {
namespace {

void putLength(std::string& out, size_t n) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((n >> shift) & 0xffu));
}

void putText(std::string& out, const MaybeText& text) {
  out.push_back(text ? '\x01' : '\x00');
  putLength(out, text ? text->size() : 0);
  if (text) out += *text;
}

}  // namespace

std::string encodePeerFrame(uint8_t type, const std::string& payload) {
  std::string out(1, static_cast<char>(type));
  putLength(out, payload.size());
  return out + payload;
}

std::string encodeRequestFrame(const PeerRequest& request) {
  std::string payload;
  putText(payload, request.serviceName);
  putText(payload, request.locale);
  putText(payload, request.clientDetail);
  putText(payload, request.user);
  putText(payload, request.password);
  putText(payload, request.role);
  putLength(payload, request.properties.size());
  for (const auto& [name, value] : request.properties) {
    putText(payload, name);
    putText(payload, value);
  }
  putText(payload, request.text);
  return encodePeerFrame(frame::kRequest, payload);
}

std::string encodeAnswerFrame(const MaybeText& answer) {
  std::string payload;
  putText(payload, answer);
  return encodePeerFrame(frame::kRegistrationAnswer, payload);
}

int takePeerFrame(std::string& bytes, PeerFrame& out, uint32_t limit) {
  if (bytes.size() < 5) return 0;
  uint32_t length = 0;
  for (size_t i = 1; i < 5; ++i) length = length << 8 | static_cast<uint8_t>(bytes[i]);
  if (length > limit) return -1;
  if (bytes.size() - 5 < length) return 0;
  out.type = static_cast<uint8_t>(bytes[0]);
  out.payload = bytes.substr(5, length);
  bytes.erase(0, 5 + static_cast<size_t>(length));
  return 1;
}

}  // namespace brokertest
