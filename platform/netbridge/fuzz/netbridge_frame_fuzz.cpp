// Fuzz target of the netbridge frame reader: bytes as a peer could send them, delivered in
// pieces as a socket would, cut into frames and every payload decoded.
#include <cstddef>
#include <cstdint>

#include "NetbridgeFrames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses how many bytes each read delivers.
  const size_t piece = static_cast<size_t>(data[0] % 17) + 1;
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  size_t left = size - 1;
  netbridge::FrameAssembler assembler;
  netbridge::Frame frame;
  while (left > 0) {
    const size_t n = left < piece ? left : piece;
    assembler.append(bytes, n);
    bytes += n;
    left -= n;
    for (;;) {
      const netbridge::FrameAssembler::Status status = assembler.next(frame);
      if (status == netbridge::FrameAssembler::Status::Bad) return 0;
      if (status == netbridge::FrameAssembler::Status::NeedMore) break;
      if (frame.type == netbridge::FrameType::Request) {
        netbridge::RequestFields fields;
        netbridge::decodeRequest(frame.payload, fields);
      } else if (frame.type == netbridge::FrameType::RegistrationAnswer) {
        netbridge::OptionalText answer;
        netbridge::decodeText(frame.payload, answer);
      }
    }
  }
  return 0;
}
