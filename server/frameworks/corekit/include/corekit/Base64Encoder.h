// Streaming Base64 encoding (RFC 4648 alphabet, '=' padding) onto a standard narrow stream
// or an IVemOutputStream, optionally in lines of 72 characters ended by CR LF.
#pragma once
#include <istream>
#include <ostream>

#include "corekit/IVemOutputStream.h"
#include "corekit/VemMemory.h"
#include "corekit/corekit_export.h"

class COREKIT_EXPORT Base64Encoder {
 public:
  VEM_CLASS_ALLOCATOR

  // Exactly one target: the stream (flushed when the encoder ends) or the IVemOutputStream;
  // the target must outlive the encoder. `lineBreaks` non-zero ends each 72-character line,
  // and the last, shorter one, with CR LF.
  Base64Encoder(std::ostream* out, int lineBreaks);
  Base64Encoder(IVemOutputStream* out, int lineBreaks);
  // Finishes pending output, so the last quantum is never lost, and flushes a standard stream.
  ~Base64Encoder();
  Base64Encoder(const Base64Encoder&) = delete;
  Base64Encoder& operator=(const Base64Encoder&) = delete;

  void Put(unsigned char byte);
  void Put(const char* bytes, unsigned length);
  // Encodes a partial quantum with padding and ends the last line.
  void InputFinished();
  // Put of the block, then InputFinished.
  void encodeFromBuf(const char* bytes, int length);

 private:
  COREKIT_NO_EXPORT void encodeQuantum();
  COREKIT_NO_EXPORT void endLine();

  std::ostream* m_stream;
  IVemOutputStream* m_target;
  int m_quantumCount = 0;
  int m_lineLength = 0;
  int m_lineBreaks;
  unsigned char m_quantum[3] = {0, 0, 0};
};

// Reads `in` to its end in blocks of 1024 bytes, encodes every byte, then finishes.
COREKIT_EXPORT std::istream& operator>>(std::istream& in, Base64Encoder& encoder);
