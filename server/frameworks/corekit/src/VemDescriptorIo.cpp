// Thin wrappers of the descriptor calls with the stream layer's argument checks.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "VemOsPath.h"
#include "corekit/VemStreamIo.h"

namespace {

bool badDescriptor(int fd) {
  if (fd >= 0) return false;
  errno = EBADF;
  return true;
}

}  // namespace

int vemora_open(const CVemUString& path, int flags) {
  if (path.isEmpty()) {
    errno = ENOENT;
    return -1;
  }
  return ::open(vemos::osPath(path).c_str(), flags, 0600);
}

int vemora_open(const char* path, int flags) {
  if (!path || !*path) {
    errno = ENOENT;
    return -1;
  }
  return vemora_open(vemos::fromUtf8(path), flags);
}

int vemora_close(int fd) {
  if (badDescriptor(fd)) return -1;
  return ::close(fd);
}

long vemora_read(int fd, void* buffer, size_t count) {
  if (badDescriptor(fd)) return -1;
  if (!buffer) {
    errno = EINVAL;
    return -1;
  }
  if (count == 0) return 0;
  return static_cast<long>(::read(fd, buffer, count));
}

long vemora_write(int fd, const void* buffer, size_t count) {
  if (badDescriptor(fd)) return -1;
  if (!buffer) {
    errno = EINVAL;
    return -1;
  }
  if (count == 0) return 0;
  return static_cast<long>(::write(fd, buffer, count));
}

long vemora_tell(int fd) {
  if (badDescriptor(fd)) return -1;
  return static_cast<long>(::lseek(fd, 0, SEEK_CUR));
}

long vemora_lseek(int fd, long offset, int whence) {
  if (badDescriptor(fd)) return -1;
  return static_cast<long>(::lseek(fd, offset, whence));
}

int vemora_writeStr(int fd, const char* text) {
  if (badDescriptor(fd)) return -1;
  if (!text || !*text) return 0;
  return static_cast<int>(vemora_write(fd, text, std::strlen(text)));
}

int vemora_writeStr(int fd, const CVemUString& text) {
  if (badDescriptor(fd)) return -1;
  if (text.isEmpty()) return 0;
  CVemUString copy(text);
  int result = vemora_writeStr(fd, copy.getCharBuffer());
  copy.releaseCharBuffer();
  return result;
}
