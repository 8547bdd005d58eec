// Base64 decoding four values at a time, skipping every character outside the alphabet.
#include "corekit/Base64Decoder.h"

#include "StreamFeed.h"

Base64Decoder::Base64Decoder(std::ostream& out) : m_out(out) {}

Base64Decoder::~Base64Decoder() {
  InputFinished();
  m_out.flush();
}

int Base64Decoder::ConvToNumber(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

void Base64Decoder::Put(char c) {
  const int value = ConvToNumber(static_cast<unsigned char>(c));
  if (value < 0) return;
  m_values[m_count++] = static_cast<unsigned char>(value);
  if (m_count == 4) decodeQuantum();
}

void Base64Decoder::Put(const char* text, unsigned length) {
  for (unsigned i = 0; i < length; ++i) Put(text[i]);
}

void Base64Decoder::decodeQuantum() {
  const unsigned a = m_values[0], b = m_values[1], c = m_values[2], d = m_values[3];
  char bytes[3];
  bytes[0] = static_cast<char>(a << 2 | b >> 4);
  bytes[1] = static_cast<char>((b & 15) << 4 | c >> 2);
  bytes[2] = static_cast<char>((c & 3) << 6 | d);
  // One or two values make one byte, three make two, four make three.
  const int n = m_count < 3 ? 1 : m_count - 1;
  m_out.write(bytes, n);
  m_count = 0;
}

void Base64Decoder::InputFinished() {
  if (m_count == 0) return;
  for (int i = m_count; i < 4; ++i) m_values[i] = 0;
  decodeQuantum();
}

void Base64Decoder::decodeFromString(const char* text) {
  if (text)
    for (; *text; ++text) Put(*text);
  InputFinished();
}

std::istream& operator>>(std::istream& in, Base64Decoder& decoder) { return corekit::feedStream(in, decoder); }
