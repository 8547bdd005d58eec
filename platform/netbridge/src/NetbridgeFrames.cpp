// Encoding and decoding of netbridge frames (layout in README.md).
#include "NetbridgeFrames.h"

#include <algorithm>

namespace netbridge {
namespace {

void appendUint32(std::string& out, uint32_t value) {
  out.push_back(static_cast<char>((value >> 24) & 0xff));
  out.push_back(static_cast<char>((value >> 16) & 0xff));
  out.push_back(static_cast<char>((value >> 8) & 0xff));
  out.push_back(static_cast<char>(value & 0xff));
}

// Reads fields from a payload, never past its end.
class PayloadCursor {
 public:
  explicit PayloadCursor(const std::string& payload) : m_data(payload) {}

  bool readUint32(uint32_t& value) {
    if (m_data.size() - m_position < 4) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(m_data[m_position++]);
    return true;
  }
  bool readText(OptionalText& out) {
    if (m_position >= m_data.size()) return false;
    const unsigned char flag = static_cast<unsigned char>(m_data[m_position++]);
    if (flag > 1) return false;
    uint32_t length = 0;
    if (!readUint32(length)) return false;
    if (length > m_data.size() - m_position) return false;
    if (flag == 0 && length != 0) return false;
    out.present = flag == 1;
    out.text.assign(m_data, m_position, length);
    m_position += length;
    return true;
  }
  size_t remaining() const { return m_data.size() - m_position; }

 private:
  const std::string& m_data;
  size_t m_position = 0;
};

// The smallest encoded optional text: its flag and its length.
constexpr size_t kMinTextSize = 5;

}  // namespace

bool isKnownFrameType(uint8_t type) {
  switch (static_cast<FrameType>(type)) {
    case FrameType::Registration:
    case FrameType::RegistrationAnswer:
    case FrameType::Request:
    case FrameType::ReplyText:
    case FrameType::ReplyBytes:
    case FrameType::Message:
    case FrameType::Warning:
    case FrameType::EndOfReply:
    case FrameType::Interrupted:
      return true;
  }
  return false;
}

std::string encodeFrame(FrameType type, const void* payload, size_t length) {
  std::string out;
  out.reserve(kHeaderSize + length);
  out.push_back(static_cast<char>(type));
  appendUint32(out, static_cast<uint32_t>(length));
  if (length > 0) out.append(static_cast<const char*>(payload), length);
  return out;
}

void appendText(std::string& out, const OptionalText& text) {
  out.push_back(text.present ? 1 : 0);
  appendUint32(out, text.present ? static_cast<uint32_t>(text.text.size()) : 0);
  if (text.present) out += text.text;
}

std::string encodeRequest(const RequestFields& fields) {
  std::string out;
  for (const OptionalText* text :
       {&fields.serviceName, &fields.locale, &fields.clientDetail, &fields.user, &fields.password, &fields.role})
    appendText(out, *text);
  appendUint32(out, static_cast<uint32_t>(fields.properties.size()));
  for (const auto& property : fields.properties) {
    appendText(out, property.first);
    appendText(out, property.second);
  }
  appendText(out, fields.request);
  return out;
}

bool decodeText(const std::string& payload, OptionalText& out) {
  PayloadCursor cursor(payload);
  return cursor.readText(out) && cursor.remaining() == 0;
}

bool decodeRequest(const std::string& payload, RequestFields& out) {
  PayloadCursor cursor(payload);
  for (OptionalText* text : {&out.serviceName, &out.locale, &out.clientDetail, &out.user, &out.password, &out.role})
    if (!cursor.readText(*text)) return false;
  uint32_t count = 0;
  if (!cursor.readUint32(count)) return false;
  // Each pair takes at least two empty texts, and the request text follows: a count the
  // payload cannot hold is refused before anything is reserved for it.
  if (count > (cursor.remaining() - std::min(cursor.remaining(), kMinTextSize)) / (2 * kMinTextSize)) return false;
  out.properties.clear();
  out.properties.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    std::pair<OptionalText, OptionalText> property;
    if (!cursor.readText(property.first) || !cursor.readText(property.second)) return false;
    out.properties.push_back(std::move(property));
  }
  return cursor.readText(out.request) && cursor.remaining() == 0;
}

FrameAssembler::Status FrameAssembler::next(Frame& out) {
  if (m_pending.empty()) return Status::NeedMore;
  if (!isKnownFrameType(static_cast<uint8_t>(m_pending[0]))) return Status::Bad;
  if (m_pending.size() < kHeaderSize) return Status::NeedMore;
  uint32_t length = 0;
  for (size_t i = 1; i < kHeaderSize; ++i) length = (length << 8) | static_cast<unsigned char>(m_pending[i]);
  if (length > kMaxPayload) return Status::Bad;
  if (m_pending.size() - kHeaderSize < length) return Status::NeedMore;
  out.type = static_cast<FrameType>(m_pending[0]);
  out.payload.assign(m_pending, kHeaderSize, length);
  m_pending.erase(0, kHeaderSize + length);
  return Status::Frame;
}

}  // namespace netbridge
