// The stream layer's process-wide set-up, the choice between the run time's
// streams and corekit's own, and the vemora_ stream functions that send each
// call to the layer its stream belongs to.
#include "corekit/VemStreamIo.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "VemFile.h"
#include "VemOsPath.h"
#include "corekit/VemFileSystem.h"
#include "corekit/VemFrameworks.h"

namespace {

bool g_initialised = false;
std::atomic<int> g_decision{-1};  // -1 undecided, 0 run-time streams, 1 own streams
std::atomic<int> g_preference{0};

bool allowStreams(rlim_t wanted) {
  struct rlimit limit;
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur >= wanted) return true;
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted) return false;
  limit.rlim_cur = wanted;
  return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

void closeAllAtExit() { vemora_fcloseall(); }

int decision() {
  int d = g_decision.load();
  if (d < 0) {
    if (std::getenv("VEM_USE_VEMFILES"))
      d = 1;
    else if (std::getenv("VEM_USE_STDFILES"))
      d = 0;
    else
      d = g_preference.load();
    g_decision.store(d);
  }
  return d;
}

// A VemFile starts with the magic word; no run-time FILE does.
VemFile* ownStream(FILE* stream) {
  uint32_t first;
  std::memcpy(&first, stream, sizeof first);
  return first == kVemFileMagic ? reinterpret_cast<VemFile*>(stream) : nullptr;
}

bool badStream(FILE* stream) {
  if (stream) return false;
  errno = EBADF;
  return true;
}

}  // namespace

int vemora_streamioInit() {
  if (g_initialised) return -1;
  g_initialised = true;
  vemfile::createListLock();
  std::atexit(closeAllAtExit);
  vemfile::resetHighestDescriptor();
  if (!allowStreams(2048)) allowStreams(1024);
  struct rlimit limit;
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return -1;
  return limit.rlim_cur == RLIM_INFINITY ? 1 << 30 : static_cast<int>(limit.rlim_cur);
}

void vemora_streamioFree() { vemfile::destroyListLock(); }

int vemora_useVemfileRtns(int use, int force) {
  if (force)
    g_decision.store(use ? 1 : 0);
  else
    g_preference.store(use ? 1 : 0);
  return decision();
}

FILE* vemora_fopen(const CVemUString& path, const char* mode) {
  if (path.isEmpty()) {
    errno = EBADF;
    return nullptr;
  }
  if (!mode || !*mode) {
    errno = EINVAL;
    return nullptr;
  }
  const std::string osPath = vemos::osPath(path);
  if (!decision()) return std::fopen(osPath.c_str(), mode);
  const int openMode = vemfile::parseMode(mode);
  if (openMode < 0) {
    errno = EINVAL;
    return nullptr;
  }
  const int fd = ::open(osPath.c_str(), vemfile::openFlags(openMode), 0600);
  if (fd < 0) return nullptr;
  VemFile* f = vemfile::make(fd, mode);
  if (!f) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return reinterpret_cast<FILE*>(f);
}

FILE* vemora_fopen(const char* path, const char* mode) {
  if (!path || !*path) {
    errno = ENOENT;
    return nullptr;
  }
  if (!mode || !*mode) {
    errno = EINVAL;
    return nullptr;
  }
  return vemora_fopen(vemos::fromUtf8(path), mode);
}

FILE* vemora_fdopen(int fd, const char* mode) {
  if (fd < 0) {
    errno = EBADF;
    return nullptr;
  }
  if (!mode || !*mode) {
    errno = EINVAL;
    return nullptr;
  }
  if (!decision()) return ::fdopen(fd, mode);
  return reinterpret_cast<FILE*>(vemfile::make(fd, mode));
}

int vemora_fclose(FILE* stream) {
  if (badStream(stream)) return -1;
  if (VemFile* f = ownStream(stream)) return vemfile::close(f);
  return std::fclose(stream);
}

int vemora_fflush(FILE* stream) {
  if (badStream(stream)) return -1;
  if (VemFile* f = ownStream(stream)) return vemfile::flush(f);
  return std::fflush(stream);
}

long vemora_fread(void* buffer, size_t size, size_t count, FILE* stream) {
  if (badStream(stream)) return 0;
  if (!buffer) {
    errno = EINVAL;
    return -1;
  }
  if (VemFile* f = ownStream(stream)) return vemfile::readItems(f, buffer, size, count);
  return static_cast<long>(std::fread(buffer, size, count, stream));
}

long vemora_fwrite(const void* data, size_t size, size_t count, FILE* stream) {
  if (badStream(stream)) return 0;
  VemFile* f = ownStream(stream);
  if (!data) {
    errno = EINVAL;
    return f ? 0 : -1;
  }
  if (f) return vemfile::writeItems(f, data, size, count);
  return static_cast<long>(std::fwrite(data, size, count, stream));
}

char* vemora_fgets(char* buffer, int n, FILE* stream) {
  if (badStream(stream)) return nullptr;
  if (!buffer) {
    errno = EINVAL;
    return nullptr;
  }
  if (n <= 0) return nullptr;
  if (VemFile* f = ownStream(stream)) return vemfile::getLine(f, buffer, n);
  return std::fgets(buffer, n, stream);
}

int vemora_fgetc(FILE* stream) {
  if (badStream(stream)) return -1;
  if (VemFile* f = ownStream(stream)) return vemfile::getChar(f);
  return std::fgetc(stream);
}

int vemora_fputc(int c, FILE* stream) {
  if (badStream(stream)) return -1;
  if (VemFile* f = ownStream(stream)) return vemfile::putChar(f, c);
  return std::fputc(c, stream);
}

int vemora_fputs(const char* text, FILE* stream) {
  if (badStream(stream)) return -1;
  if (!text || !*text) return 0;
  if (VemFile* f = ownStream(stream)) return vemfile::putText(f, text);
  return std::fputs(text, stream);
}

int vemora_ungetc(int c, FILE* stream) {
  if (badStream(stream)) return -1;
  if (VemFile* f = ownStream(stream)) return vemfile::unget(f, c);
  if (c == -1) {
    errno = EINVAL;
    return -1;
  }
  return std::ungetc(c, stream);
}

int vemora_fseek(FILE* stream, long offset, int whence) {
  if (badStream(stream)) return -1;
  if (VemFile* f = ownStream(stream)) return vemfile::seek(f, offset, whence);
  return std::fseek(stream, offset, whence);
}

long vemora_ftell(FILE* stream) {
  if (badStream(stream)) return -1;
  if (VemFile* f = ownStream(stream)) return vemfile::tell(f);
  return std::ftell(stream);
}

void vemora_rewind(FILE* stream) {
  if (badStream(stream)) return;
  if (VemFile* f = ownStream(stream))
    vemfile::rewind(f);
  else
    std::rewind(stream);
}

int vemora_feof(FILE* stream) {
  if (badStream(stream)) return 0;
  if (VemFile* f = ownStream(stream)) return vemfile::isEof(f);
  return std::feof(stream);
}

int vemora_ferror(FILE* stream) {
  if (badStream(stream)) return 0;
  if (VemFile* f = ownStream(stream)) return vemfile::isError(f);
  return std::ferror(stream);
}

void vemora_clearerr(FILE* stream) {
  if (badStream(stream)) return;
  if (VemFile* f = ownStream(stream))
    vemfile::clearErrors(f);
  else
    std::clearerr(stream);
}

int vemora_setvbuf(FILE* stream, char* buffer, int mode, size_t size) {
  if (badStream(stream)) return -1;
  if (VemFile* f = ownStream(stream)) return vemfile::setBuffering(f, buffer, mode, size);
  return std::setvbuf(stream, buffer, mode, size);
}

int vemora_setbuf(FILE* stream, char* buffer) {
  if (badStream(stream)) return -1;
  if (VemFile* f = ownStream(stream))
    return buffer ? vemfile::setBuffering(f, buffer, _IOFBF, 512) : vemfile::setBuffering(f, nullptr, _IONBF, 0);
  std::setbuf(stream, buffer);
  return 0;
}

int vemora_fileno(FILE* stream) {
  if (badStream(stream)) return -1;
  if (VemFile* f = ownStream(stream)) return f->descriptor;
  return ::fileno(stream);
}

int vemora_streamSize(FILE* stream) {
  if (badStream(stream)) return -1;
  return vemora_handleSize(vemora_fileno(stream));
}

int vemora_streamTime(FILE* stream) {
  if (badStream(stream)) return -1;
  return vemora_handleTime(vemora_fileno(stream));
}

int vemora_fprintStr(FILE* stream, const CVemUString& text) {
  if (badStream(stream)) return -1;
  if (text.isEmpty()) return 0;
  CVemUString copy(text);
  int result = vemora_fputs(copy.getCharBuffer(), stream);
  copy.releaseCharBuffer();
  return result;
}

int vemora_fprintStr(FILE* stream, const char* text) {
  if (badStream(stream)) return -1;
  return vemora_fputs(text, stream);
}

int vemora_fprintf(FILE* stream, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int result = vemora_vfprintf(stream, format, args);
  va_end(args);
  return result;
}

int vemora_vfprintf(FILE* stream, const char* format, va_list args) {
  if (badStream(stream)) return -1;
  if (!format || !*format) return 0;
  char text[4096];
  va_list again;
  va_copy(again, args);
  int length = std::vsnprintf(text, sizeof text, format, args);
  int result;
  if (length <= 0) {
    result = length;
  } else if (static_cast<size_t>(length) < sizeof text) {
    result = vemora_fputs(text, stream);
  } else {
    // Longer output is formatted again into a buffer of its size and written whole.
    std::unique_ptr<char[]> longText(new (std::nothrow) char[static_cast<size_t>(length) + 1]);
    if (!longText) {
      errno = ENOMEM;
      result = -1;
    } else {
      std::vsnprintf(longText.get(), static_cast<size_t>(length) + 1, format, again);
      result = vemora_fputs(longText.get(), stream);
    }
  }
  va_end(again);
  return result;
}

int vemora_fflushall() { return vemfile::flushAll(); }

int vemora_fcloseall() { return vemfile::closeAll(); }

void vemora_dumpOutstandingStreams() {
  printFmt(VEM_MSG_INFO1, "VEMFILE: max streams opened = %d", vemfile::highestDescriptor());
}

int vemora_printUStr(const CVemUString& text) {
  CVemUString copy(text);
  int result = std::fputs(copy.getCharBuffer(), stdout);
  copy.releaseCharBuffer();
  return result;
}
