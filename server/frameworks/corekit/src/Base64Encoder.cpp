// Base64 encoding a quantum of three bytes at a time, with lines of 72 characters.
#include "corekit/Base64Encoder.h"

#include "StreamFeed.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const int kLineLength = 72;

}  // namespace

Base64Encoder::Base64Encoder(std::ostream* out, int lineBreaks)
    : m_stream(out), m_target(nullptr), m_lineBreaks(lineBreaks) {}

Base64Encoder::Base64Encoder(IVemOutputStream* out, int lineBreaks)
    : m_stream(nullptr), m_target(out), m_lineBreaks(lineBreaks) {}

Base64Encoder::~Base64Encoder() {
  InputFinished();
  if (m_stream) m_stream->flush();
}

void Base64Encoder::Put(unsigned char byte) {
  m_quantum[m_quantumCount++] = byte;
  if (m_quantumCount == 3) encodeQuantum();
}

void Base64Encoder::Put(const char* bytes, unsigned length) {
  for (unsigned i = 0; i < length; ++i) Put(static_cast<unsigned char>(bytes[i]));
}

void Base64Encoder::encodeQuantum() {
  const unsigned char b0 = m_quantum[0], b1 = m_quantum[1], b2 = m_quantum[2];
  const char text[4] = {kAlphabet[b0 >> 2], kAlphabet[(b0 & 3) << 4 | b1 >> 4],
                        m_quantumCount < 2 ? '=' : kAlphabet[(b1 & 15) << 2 | b2 >> 6],
                        m_quantumCount < 3 ? '=' : kAlphabet[b2 & 63]};
  if (m_stream) {
    m_stream->write(text, 4);
  } else if (m_target) {
    // The alphabet is ASCII, so the UTF-16 text is made directly, without a converter.
    const UChar wide[4] = {UChar(text[0]), UChar(text[1]), UChar(text[2]), UChar(text[3])};
    m_target->write(CVemUString(wide, 4));
  }
  m_quantumCount = 0;
  m_lineLength += 4;
  if (m_lineLength == kLineLength) endLine();
}

void Base64Encoder::endLine() {
  if (m_lineBreaks) {
    if (m_stream)
      m_stream->write("\r\n", 2);
    else if (m_target)
      m_target->write("\r\n");
  }
  m_lineLength = 0;
}

void Base64Encoder::InputFinished() {
  if (m_quantumCount > 0) {
    for (int i = m_quantumCount; i < 3; ++i) m_quantum[i] = 0;
    encodeQuantum();
  }
  if (m_lineLength != 0) endLine();
}

void Base64Encoder::encodeFromBuf(const char* bytes, int length) {
  if (length > 0) Put(bytes, static_cast<unsigned>(length));
  InputFinished();
}

std::istream& operator>>(std::istream& in, Base64Encoder& encoder) { return corekit::feedStream(in, encoder); }
