// libFuzzer target: world files of any content read through either stream layer.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "corekit/VemStreamIo.h"
#include "corekit/VemWorldFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the layer, so both the own streams and the run time's are exercised.
  vemora_useVemfileRtns(data[0] & 1, 1);
  int fd = ::memfd_create("worldfile", 0);
  if (fd < 0) return 0;
  const uint8_t* text = data + 1;
  size_t left = size - 1;
  while (left > 0) {
    ssize_t n = ::write(fd, text, left);
    if (n <= 0) break;
    text += n;
    left -= static_cast<size_t>(n);
  }
  ::lseek(fd, 0, SEEK_SET);
  FILE* stream = vemora_fdopen(fd, "rb");
  if (!stream) {
    ::close(fd);
    return 0;
  }
  double values[6];
  vemora_read_world_file(stream, values);
  vemora_fclose(stream);
  return 0;
}
