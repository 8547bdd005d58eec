// libFuzzer target: Base64 text of any content, decoded in blocks and whole; the bytes it
// gives must encode and decode back to themselves.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "corekit/Base64Decoder.h"
#include "corekit/Base64Encoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char* text = reinterpret_cast<const char*>(data);
  std::ostringstream decoded;
  {
    Base64Decoder decoder(decoded);
    decoder.Put(text, static_cast<unsigned>(size));
  }
  // The same text through the stream reader, which reads it in blocks.
  std::istringstream in(std::string(text, size));
  std::ostringstream viaStream;
  {
    Base64Decoder decoder(viaStream);
    in >> decoder;
  }
  if (viaStream.str() != decoded.str()) std::abort();

  const std::string bytes = decoded.str();
  std::ostringstream encoded;
  {
    Base64Encoder encoder(&encoded, data[0] & 1);
    encoder.Put(bytes.data(), static_cast<unsigned>(bytes.size()));
  }
  std::ostringstream back;
  {
    Base64Decoder decoder(back);
    decoder.decodeFromString(encoded.str().c_str());
  }
  if (back.str() != bytes) std::abort();
  return 0;
}
