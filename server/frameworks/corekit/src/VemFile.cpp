// corekit's own buffered streams: buffer filling and flushing, reads, writes,
// seeks and buffering changes under each stream's lock, and the list of open
// streams under its re-entrant lock.
#include "VemFile.h"

#include <fcntl.h>
#include <sys/single_threaded.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include "corekit/VemStreamIo.h"
#include "corekit/VemThreads.h"

namespace vemfile {

namespace {

// The run time's streams buffer as many bytes as the file system prefers to
// move at once; so do these, within bounds that keep a stream's memory modest.
constexpr size_t kSmallestBuffer = 4096;
constexpr size_t kLargestBuffer = 65536;

size_t preferredBufferSize(int fd) {
  struct stat info;
  if (::fstat(fd, &info) != 0 || info.st_blksize <= 0) return kSmallestBuffer;
  return std::clamp(static_cast<size_t>(info.st_blksize), kSmallestBuffer, kLargestBuffer);
}

std::mutex g_listLockCreation;  // guards only the creation and destruction of the list lock
VemMutex* g_listLock = nullptr;
VemFile* g_first = nullptr;
VemFile* g_last = nullptr;
int g_highestDescriptor = 0;

// The list lock, made on first use when vemora_streamioInit did not make it.
VemMutex* listLock() {
  std::lock_guard<std::mutex> guard(g_listLockCreation);
  if (!g_listLock) g_listLock = new VemMutex;  // null only when memory runs out
  return g_listLock;
}

// Holds the list lock for a scope (re-entrant: a close inside a walk takes it again).
class ListLock {
 public:
  ListLock() : m_lock(listLock()) {
    if (m_lock) m_lock->lock();
  }
  ~ListLock() {
    if (m_lock) m_lock->unlock();
  }
  ListLock(const ListLock&) = delete;
  ListLock& operator=(const ListLock&) = delete;

 private:
  VemMutex* m_lock;
};

// Holds a stream's own lock for a scope. A process that has not started a
// second thread needs none, and skips it as the C library skips its own.
class StreamLock {
 public:
  explicit StreamLock(VemFile* f) : m_lock(f->lock), m_locked(!__libc_single_threaded) {
    if (m_locked) m_lock.lock();
  }
  ~StreamLock() {
    if (m_locked) m_lock.unlock();
  }
  StreamLock(const StreamLock&) = delete;
  StreamLock& operator=(const StreamLock&) = delete;

 private:
  VemStreamMutex& m_lock;
  const bool m_locked;
};

ssize_t readRetrying(int fd, void* buffer, size_t count) {
  ssize_t n;
  do n = ::read(fd, buffer, count);
  while (n < 0 && errno == EINTR);
  return n;
}

// Writes all `count` bytes unless the system fails; returns the bytes written.
size_t writeAll(int fd, const unsigned char* data, size_t count) {
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::write(fd, data + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

void updatePosition(VemFile* f) {
  off_t p = ::lseek(f->descriptor, 0, SEEK_CUR);
  if (p >= 0) f->position = p;
}

// Called with every buffered byte read: the descriptor stands after them.
bool fill(VemFile* f) {
  f->position += static_cast<off_t>(f->byteCount);
  f->readPosition = 0;
  f->byteCount = 0;
  ssize_t n = readRetrying(f->descriptor, f->buffer, f->bufferSize);
  if (n < 0) {
    f->state |= kError;
    return false;
  }
  if (n == 0) {
    f->state |= kEof;
    return false;
  }
  f->byteCount = static_cast<size_t>(n);
  f->state &= ~(kError | kEof);
  return true;
}

// Writes the waiting bytes of a buffered stream; -1 when the system took only part of them.
int writeWaiting(VemFile* f) {
  const size_t written = writeAll(f->descriptor, f->buffer, f->byteCount);
  if (written < f->byteCount) {
    // Keep exactly the bytes that did not reach the file, so a later flush
    // neither loses them nor writes the others twice.
    std::memmove(f->buffer, f->buffer + written, f->byteCount - written);
    f->byteCount -= written;
    f->position += static_cast<off_t>(written);
    f->state |= kError;
    return -1;
  }
  f->byteCount = 0;
  f->position += static_cast<off_t>(written);
  return 0;
}

int flushLocked(VemFile* f) {
  if (f->buffer) {
    if (f->lastOperation == kOpRead && f->readPosition < f->byteCount &&
        ::lseek(f->descriptor, f->position + static_cast<off_t>(f->readPosition), SEEK_SET) < 0) {
      // A pipe, socket or terminal cannot take back the bytes read ahead:
      // they stay buffered for the reader (with any pushed-back character)
      // rather than being dropped, and the stream stays in reading.
      return 0;
    }
    f->pushedBack = -1;
    if (f->lastOperation != kOpRead && f->byteCount > 0 && writeWaiting(f) != 0) return -1;
    // Bytes read ahead were handed back above: the descriptor stands where the
    // reader stands, and a write or relative seek that follows lands there.
    f->byteCount = 0;
    f->readPosition = 0;
  }
  // The system's word, for a descriptor that was moved outside the stream.
  updatePosition(f);
  f->lastOperation = kOpNone;
  return 0;
}

int seekLocked(VemFile* f, long offset, int whence) {
  // Waiting bytes go out first; when they cannot, the seek fails rather than drop them.
  if ((f->openMode & kWrite) && flushLocked(f) != 0) return -1;
  off_t target = offset;
  if (whence == SEEK_CUR) {
    target += f->position + static_cast<off_t>(f->readPosition);
    whence = SEEK_SET;
  }
  off_t p = ::lseek(f->descriptor, target, whence);
  if (p < 0) return -1;
  f->position = p;
  f->state &= ~kEof;
  f->lastOperation = kOpNone;
  f->pushedBack = -1;
  f->readPosition = f->byteCount = 0;
  return 0;
}

bool readAllowed(VemFile* f) {
  if (!(f->openMode & kRead) || f->lastOperation == kOpWrite) {
    errno = EINVAL;
    return false;
  }
  return true;
}

bool writeAllowed(VemFile* f) {
  if (!(f->openMode & kWrite) || f->lastOperation == kOpRead) {
    errno = EINVAL;
    return false;
  }
  return true;
}

// Reads up to `count` bytes after the checks; returns the bytes delivered.
// Like writeBytes it only calls the system and copies bytes, and says so: a
// one-byte call that falls back on it then needs no unwinding path around it
// and keeps its lock guard in registers, which its speed depends on.
size_t readBytes(VemFile* f, unsigned char* out, size_t count) noexcept {
  f->lastOperation = kOpRead;
  size_t done = 0;
  if (count > 0 && f->pushedBack >= 0) {
    out[done++] = static_cast<unsigned char>(f->pushedBack);
    f->pushedBack = -1;
  }
  if (!f->buffer) {
    while (done < count) {
      ssize_t n = readRetrying(f->descriptor, out + done, count - done);
      if (n <= 0) {
        f->state |= n < 0 ? kError : kEof;
        break;
      }
      done += static_cast<size_t>(n);
    }
    updatePosition(f);
    return done;
  }
  while (done < count) {
    if (f->readPosition >= f->byteCount) {
      // A request of a whole buffer or more goes straight into the caller's memory.
      if (count - done >= f->bufferSize) {
        f->position += static_cast<off_t>(f->byteCount);
        f->readPosition = f->byteCount = 0;
        ssize_t n = readRetrying(f->descriptor, out + done, count - done);
        if (n <= 0) {
          f->state |= n < 0 ? kError : kEof;
          break;
        }
        done += static_cast<size_t>(n);
        f->position += static_cast<off_t>(n);
        continue;
      }
      if (!fill(f)) break;
    }
    size_t chunk = std::min(count - done, f->byteCount - f->readPosition);
    std::memcpy(out + done, f->buffer + f->readPosition, chunk);
    f->readPosition += chunk;
    done += chunk;
  }
  return done;
}

struct WriteResult {
  size_t written;
  bool failed;
};

// Writes `count` bytes after the checks.
WriteResult writeBytes(VemFile* f, const unsigned char* data, size_t count) noexcept {
  WriteResult result{0, false};
  f->lastOperation = kOpWrite;
  if (!f->buffer) {
    result.written = writeAll(f->descriptor, data, count);
    if (result.written < count) {
      f->state |= kError;
      result.failed = true;
    }
    updatePosition(f);
  } else {
    while (result.written < count) {
      size_t left = count - result.written;
      if (f->byteCount == 0 && f->bufferingMode == _IOFBF && left >= f->bufferSize) {
        // A whole buffer or more with nothing waiting goes out in one write.
        size_t n = writeAll(f->descriptor, data + result.written, left);
        result.written += n;
        f->position += static_cast<off_t>(n);
        if (n < left) {
          f->state |= kError;
          result.failed = true;
        }
        break;
      }
      size_t chunk = std::min(left, f->bufferSize - f->byteCount);
      bool lineEnd = false;
      if (f->bufferingMode == _IOLBF) {
        const void* lf = std::memchr(data + result.written, '\n', chunk);
        if (lf) {
          chunk = static_cast<size_t>(static_cast<const unsigned char*>(lf) - (data + result.written)) + 1;
          lineEnd = true;
        }
      }
      std::memcpy(f->buffer + f->byteCount, data + result.written, chunk);
      f->byteCount += chunk;
      result.written += chunk;
      if ((lineEnd || f->byteCount == f->bufferSize) && writeWaiting(f) != 0) {
        result.failed = true;
        break;
      }
    }
  }
  f->pushedBack = -1;
  f->lastOperation = kOpWrite;
  return result;
}

void link(VemFile* f) {
  ListLock guard;
  f->previous = g_last;
  f->next = nullptr;
  if (g_last)
    g_last->next = f;
  else
    g_first = f;
  g_last = f;
  if (f->descriptor > g_highestDescriptor) g_highestDescriptor = f->descriptor;
}

void unlink(VemFile* f) {
  if (f->previous)
    f->previous->next = f->next;
  else
    g_first = f->next;
  if (f->next)
    f->next->previous = f->previous;
  else
    g_last = f->previous;
  f->previous = f->next = nullptr;
}

}  // namespace

int parseMode(const char* mode) {
  if (!mode || !*mode) return -1;
  int bits;
  switch (*mode) {
    case 'r':
      bits = kRead;
      break;
    case 'w':
      bits = kWrite | kCreate | kTruncate;
      break;
    case 'a':
      bits = kWrite | kAppend | kCreate;
      break;
    default:
      return -1;
  }
  for (const char* c = mode + 1; *c; ++c) {
    if (*c == '+')
      bits |= kRead | kWrite;
    else if (*c == 'b')
      bits |= kBinary;
    else if (!std::strchr("tcnDRST", *c))
      return -1;
  }
  return bits;
}

int openFlags(int openMode) {
  int flags = (openMode & kRead) && (openMode & kWrite) ? O_RDWR : (openMode & kWrite) ? O_WRONLY : O_RDONLY;
  if (openMode & kCreate) flags |= O_CREAT;
  if (openMode & kTruncate) flags |= O_TRUNC;
  // Append streams write at the end of the file whatever was read or sought
  // before, as the run time's streams do, so existing data is never overwritten.
  if (openMode & kAppend) flags |= O_APPEND;
  return flags;
}

VemFile* make(int fd, const char* mode) {
  if (fd < 0) {
    errno = EBADF;
    return nullptr;
  }
  int openMode = parseMode(mode);
  if (openMode < 0) {
    errno = EINVAL;
    return nullptr;
  }
  VemFile* f = new (std::nothrow) VemFile{};
  if (!f) {
    errno = ENOMEM;
    return nullptr;
  }
  f->magic = kVemFileMagic;
  f->descriptor = fd;
  f->openMode = openMode;
  f->lastOperation = kOpNone;
  f->pushedBack = -1;
  const size_t bufferSize = preferredBufferSize(fd);
  f->buffer = static_cast<unsigned char*>(std::malloc(bufferSize));
  if (f->buffer) {
    f->bufferSize = bufferSize;
    f->state = kOwnsBuffer;
  }
  f->bufferingMode = ::isatty(fd) ? _IOLBF : _IOFBF;
  // A descriptor handed over may already stand past the start of its file.
  updatePosition(f);
  if (openMode & kAppend) {
    // A descriptor handed over in append mode gets the append flag too (see openFlags).
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0 && !(flags & O_APPEND)) ::fcntl(fd, F_SETFL, flags | O_APPEND);
    off_t end = ::lseek(fd, 0, SEEK_END);
    if (end >= 0) f->position = end;
  }
  link(f);
  return f;
}

int close(VemFile* f) {
  int flushResult = 0;
  int closeResult;
  {
    StreamLock guard(f);
    if (f->openMode & kWrite) flushResult = flushLocked(f);
    closeResult = ::close(f->descriptor);
    // A walk of the list that meets the stream before it is unlinked leaves it alone.
    f->descriptor = -1;
  }
  {
    // The list lock only for the unlinking: closing one stream never waits for another's I/O.
    ListLock listGuard;
    unlink(f);
  }
  if (f->state & kOwnsBuffer) std::free(f->buffer);
  f->magic = 0;
  delete f;
  // Bytes that could not be written are lost with the stream: that is a failure.
  return closeResult != 0 || flushResult != 0 ? -1 : 0;
}

int flush(VemFile* f) {
  StreamLock guard(f);
  return flushLocked(f);
}

long readItems(VemFile* f, void* buffer, size_t size, size_t count) {
  if (size == 0 || count == 0) return 0;
  if (count > static_cast<size_t>(-1) / size) {
    errno = EINVAL;
    return 0;
  }
  StreamLock guard(f);
  if (!readAllowed(f)) return 0;
  if (f->state & (kError | kEof)) return 0;
  return static_cast<long>(readBytes(f, static_cast<unsigned char*>(buffer), size * count) / size);
}

long writeItems(VemFile* f, const void* data, size_t size, size_t count) {
  if (size == 0 || count == 0) return 0;
  if (count > static_cast<size_t>(-1) / size) {
    errno = EINVAL;
    return 0;
  }
  StreamLock guard(f);
  if (!writeAllowed(f)) return 0;
  return static_cast<long>(writeBytes(f, static_cast<const unsigned char*>(data), size * count).written / size);
}

char* getLine(VemFile* f, char* buffer, int n) {
  if (n <= 0) return nullptr;
  StreamLock guard(f);
  if (!readAllowed(f)) return nullptr;
  if (f->state & (kError | kEof)) return nullptr;
  f->lastOperation = kOpRead;
  const size_t max = static_cast<size_t>(n) - 1;
  size_t done = 0;
  bool lineEnd = false;
  if (max > 0 && f->pushedBack >= 0) {
    buffer[done++] = static_cast<char>(f->pushedBack);
    lineEnd = f->pushedBack == '\n';
    f->pushedBack = -1;
  }
  while (done < max && !lineEnd) {
    if (!f->buffer) {
      unsigned char c;
      ssize_t got = readRetrying(f->descriptor, &c, 1);
      if (got <= 0) {
        f->state |= got < 0 ? kError : kEof;
        break;
      }
      buffer[done++] = static_cast<char>(c);
      lineEnd = c == '\n';
      continue;
    }
    if (f->readPosition >= f->byteCount && !fill(f)) break;
    size_t chunk = std::min(max - done, f->byteCount - f->readPosition);
    const unsigned char* start = f->buffer + f->readPosition;
    if (const void* lf = std::memchr(start, '\n', chunk)) {
      chunk = static_cast<size_t>(static_cast<const unsigned char*>(lf) - start) + 1;
      lineEnd = true;
    }
    std::memcpy(buffer + done, start, chunk);
    f->readPosition += chunk;
    done += chunk;
  }
  if (!f->buffer) updatePosition(f);
  buffer[done] = '\0';
  return done > 0 ? buffer : nullptr;
}

int getChar(VemFile* f) {
  StreamLock guard(f);
  // The common case first: a byte waiting in the buffer of a stream that is reading.
  if (f->lastOperation == kOpRead && f->readPosition < f->byteCount && f->pushedBack < 0 &&
      !(f->state & (kError | kEof)))
    return f->buffer[f->readPosition++];
  if (!readAllowed(f)) return -1;
  if (f->state & (kError | kEof)) return -1;
  unsigned char c;
  return readBytes(f, &c, 1) == 1 ? c : -1;
}

int putChar(VemFile* f, int c) {
  StreamLock guard(f);
  const unsigned char byte = static_cast<unsigned char>(c);
  // The common case first: a stream that is writing has room for more than
  // this byte, and the byte ends no line that has to go out now.
  if (f->lastOperation == kOpWrite && f->byteCount + 1 < f->bufferSize &&
      (f->bufferingMode == _IOFBF || (f->bufferingMode == _IOLBF && byte != '\n'))) {
    f->buffer[f->byteCount++] = byte;
    f->pushedBack = -1;
    return byte;
  }
  if (!writeAllowed(f)) return -1;
  WriteResult result = writeBytes(f, &byte, 1);
  return result.failed || result.written != 1 ? -1 : byte;
}

int putText(VemFile* f, const char* text) {
  if (!text || !*text) return 0;
  StreamLock guard(f);
  if (!writeAllowed(f)) return -1;
  WriteResult result = writeBytes(f, reinterpret_cast<const unsigned char*>(text), std::strlen(text));
  return result.failed ? -1 : static_cast<int>(result.written);
}

int unget(VemFile* f, int c) {
  if (c == -1) {
    errno = EINVAL;
    return -1;
  }
  StreamLock guard(f);
  f->pushedBack = static_cast<unsigned char>(c);
  f->state &= ~kEof;  // the pushed-back character is there to be read
  return f->pushedBack;
}

int seek(VemFile* f, long offset, int whence) {
  StreamLock guard(f);
  return seekLocked(f, offset, whence);
}

long tell(VemFile* f) {
  StreamLock guard(f);
  if (!f->buffer) return static_cast<long>(::lseek(f->descriptor, 0, SEEK_CUR));
  switch (f->lastOperation) {
    case kOpRead:
      return static_cast<long>(f->position + static_cast<off_t>(f->readPosition));
    case kOpWrite:
      if (f->openMode & kAppend) {
        // The bytes went, and the waiting ones will go, to the end of the file,
        // wherever that is now that other writers may have added to it.
        const off_t end = ::lseek(f->descriptor, 0, SEEK_END);
        if (end >= 0) f->position = end;
      }
      return static_cast<long>(f->position + static_cast<off_t>(f->byteCount));
    default:
      return static_cast<long>(f->position);
  }
}

void rewind(VemFile* f) {
  StreamLock guard(f);
  seekLocked(f, 0, SEEK_SET);
  f->state &= ~(kError | kEof);
}

int isEof(VemFile* f) {
  StreamLock guard(f);
  return f->state & kEof;
}

int isError(VemFile* f) {
  StreamLock guard(f);
  return f->state & kError;
}

void clearErrors(VemFile* f) {
  StreamLock guard(f);
  f->state &= ~(kError | kEof);
}

int setBuffering(VemFile* f, char* buffer, int mode, size_t size) {
  StreamLock guard(f);
  if ((mode != _IOFBF && mode != _IOLBF && mode != _IONBF) || f->byteCount > 0) {
    errno = EINVAL;
    return -1;
  }
  if (f->state & kOwnsBuffer) std::free(f->buffer);
  f->state &= ~kOwnsBuffer;
  f->buffer = nullptr;
  f->bufferSize = 0;
  if (mode != _IONBF) {
    size &= ~static_cast<size_t>(1);
    if (!buffer) {
      if (size < 2) size = preferredBufferSize(f->descriptor);
      f->buffer = static_cast<unsigned char*>(std::malloc(size));
      if (f->buffer) {
        f->bufferSize = size;
        f->state |= kOwnsBuffer;
      }
    } else if (size >= 2) {
      f->buffer = reinterpret_cast<unsigned char*>(buffer);
      f->bufferSize = size;
    }
  }
  f->bufferingMode = mode;
  return 0;
}

void createListLock() { listLock(); }

void destroyListLock() {
  std::lock_guard<std::mutex> guard(g_listLockCreation);
  delete g_listLock;
  g_listLock = nullptr;
}

void resetHighestDescriptor() {
  ListLock guard;
  g_highestDescriptor = 0;
}

int highestDescriptor() {
  ListLock guard;
  return g_highestDescriptor;
}

int flushAll() {
  ListLock guard;
  int result = 0;
  for (VemFile* f = g_first; f;) {
    VemFile* next = f->next;
    {
      StreamLock streamGuard(f);
      if (f->descriptor >= 0) {
        if (int r = flushLocked(f)) result = r;
      }
    }
    f = next;
  }
  return result;
}

int closeAll() {
  ListLock guard;
  int result = 0;
  for (VemFile* f = g_first; f;) {
    VemFile* next = f->next;
    bool closing;
    {
      StreamLock streamGuard(f);
      closing = f->descriptor < 0;
    }
    // A stream another thread is closing is unlinked and freed by that thread.
    if (!closing) {
      if (int r = close(f)) result = r;
    }
    f = next;
  }
  return result;
}

}  // namespace vemfile
