// Streaming Base64 decoding onto a standard narrow stream: every character outside the
// alphabet ('=' and white space included) is skipped, so line-broken and padded text decodes.
#pragma once
#include <istream>
#include <ostream>

#include "corekit/VemMemory.h"
#include "corekit/corekit_export.h"

class COREKIT_EXPORT Base64Decoder {
 public:
  VEM_CLASS_ALLOCATOR

  // The stream must outlive the decoder.
  explicit Base64Decoder(std::ostream& out);
  // Finishes a partial quantum and flushes the stream.
  ~Base64Decoder();
  Base64Decoder(const Base64Decoder&) = delete;
  Base64Decoder& operator=(const Base64Decoder&) = delete;

  void Put(char c);
  // Reads exactly `length` characters of `text`.
  void Put(const char* text, unsigned length);
  // Writes what a partial quantum holds: one byte for one or two values, two for three.
  void InputFinished();
  // Put of the terminated text (nothing for null), then InputFinished.
  void decodeFromString(const char* text);
  // The 6-bit value of a Base64 character, -1 for any other.
  static int ConvToNumber(unsigned char c);

 private:
  COREKIT_NO_EXPORT void decodeQuantum();

  int m_count = 0;
  unsigned char m_values[4] = {0, 0, 0, 0};
  std::ostream& m_out;
};

// Reads `in` to its end in blocks of 1024 bytes, decodes every character, then finishes.
COREKIT_EXPORT std::istream& operator>>(std::istream& in, Base64Decoder& decoder);
