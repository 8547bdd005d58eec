// EFile over POSIX: descriptors with the sharing modes of VemShareMode, and read-only files
// read through a sliding mmap view aligned to the page size.
#include "corekit/EFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

#include "VemOsPath.h"
#include "VemShareMode.h"
#include "corekit/VemFileSystem.h"

namespace {

std::atomic<long> g_maxViewSize{0};

// Seconds from 1601-01-01 to 1970-01-01: the start of the file times EFile hands out.
const uint64_t kEpochDifference = 11644473600ULL;

uint64_t granularity() {
  static const uint64_t page = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
  return page;
}

// Opens `path` as an existing regular file; -1 with errno (EISDIR for a folder).
int openExisting(const CVemUString& path, int flags) {
  if (path.isEmpty()) {
    errno = ENOENT;
    return -1;
  }
  const int fd = ::open(vemos::osPath(path).c_str(), flags | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return -1;
  }
  return fd;
}

// The open of the existing file with the given use and sharing; -1 with errno EBUSY when
// another holder does not allow it.
int openShared(const CVemUString& path, int flags, int access, int share) {
  const int fd = openExisting(path, flags);
  if (fd < 0) return -1;
  if (!vemos::acquireShareMode(fd, access, share)) {
    ::close(fd);
    errno = EBUSY;
    return -1;
  }
  return fd;
}

// Repeats the system call until `n` bytes moved, the end of the file or a failure (-1).
template <class Call>
long transfer(Call call, char* p, unsigned long n) {
  unsigned long done = 0;
  while (done < n) {
    const ssize_t got = call(p + done, n - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (got == 0) break;
    done += static_cast<unsigned long>(got);
  }
  return static_cast<long>(done);
}

}  // namespace

EFile::EFile(const CVemUString& path) : m_path(path) {}

EFile& EFile::operator=(const EFile& other) {
  if (this == &other) return *this;
  Close();
  m_path = other.m_path;
  m_error = other.m_error;
  m_readOnly = other.m_readOnly;
  m_shareRead = other.m_shareRead;
  m_shareWrite = other.m_shareWrite;
  // This object is closed, so nothing of the other's file is deleted through it.
  m_deleteOnClose = 0;
  return *this;
}

EFile::~EFile() { Close(); }

int EFile::fail(ErrorCode error) {
  m_error = error;
  return 0;
}

void EFile::SetMaxFileViewSize(long n) {
  const long step = 65536;
  if (n <= 0) {
    g_maxViewSize = 0;
  } else {
    g_maxViewSize = n > LONG_MAX - step ? LONG_MAX / step * step : (n + step - 1) / step * step;
  }
}

long EFile::GetMaxFileViewSize() { return g_maxViewSize; }

int EFile::Open(int readOnly, int shareRead, int shareWrite, int noMapping, int deleteOnClose) {
  Close();
  m_readOnly = readOnly;
  m_shareRead = shareRead;
  m_shareWrite = shareWrite;
  m_deleteOnClose = deleteOnClose;
  m_error = NoError;
  const int access = vemos::kShareRead | (readOnly ? 0 : vemos::kShareWrite);
  const int share =
      shareWrite ? (vemos::kShareWrite | (shareRead ? vemos::kShareRead : 0)) : (shareRead ? vemos::kShareRead : 0);
  m_fd = openShared(m_path, readOnly ? O_RDONLY : O_RDWR, access, share);
  if (m_fd < 0) return fail(errno == ENOENT ? FileNotFound : OpenFailed);
  m_position = 0;
  if (readOnly && !noMapping && !shareWrite && g_maxViewSize > 0) mapFile();
  return 1;
}

// The first view of a read-only file: the whole file when it fits, else the maximum view size
// from the start. A file that cannot be mapped (an empty one, for instance) is read unmapped.
void EFile::mapFile() {
  struct stat st;
  if (::fstat(m_fd, &st) != 0 || st.st_size <= 0) return;
  m_fileSize = static_cast<uint64_t>(st.st_size);
  const uint64_t max = static_cast<uint64_t>(g_maxViewSize.load());
  if (!mapView(0, max >= m_fileSize ? 0 : max)) return;
  m_mapped = 1;
  m_position = 0;
  m_record = m_view;
}

// Maps [offset, offset + size) (size 0: to the end of the file) with the offset moved down to
// the page size; never past the end of the file, whose pages would fault on access.
bool EFile::mapView(uint64_t offset, uint64_t size) {
  unmapView();
  const uint64_t aligned = offset - offset % granularity();
  uint64_t length = size ? size + (offset - aligned) : m_fileSize - aligned;
  length = std::min(length, m_fileSize - aligned);
  void* view = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, m_fd, static_cast<off_t>(aligned));
  if (view == MAP_FAILED) return false;
  m_view = static_cast<char*>(view);
  m_viewOffset = aligned;
  m_viewLength = length;
  return true;
}

void EFile::unmapView() {
  if (m_view) ::munmap(m_view, m_viewLength);
  m_view = nullptr;
  m_record = nullptr;
  m_viewOffset = 0;
  m_viewLength = 0;
}

void EFile::Close() {
  if (m_fd < 0) return;
  unmapView();
  m_mapped = 0;
  m_fileSize = 0;
  const int closed = ::close(m_fd);
  m_fd = -1;
  m_position = static_cast<unsigned long>(-1);
  // A failed close can mean lost writes; a failed delete leaves a file that should be gone.
  if (closed != 0) m_error = WriteFailed;
  if (m_deleteOnClose && vemora_deleteFile(m_path) != 0) m_error = WriteFailed;
}

int EFile::Create(int overwrite, int deleteOnClose) {
  Close();
  m_error = NoError;
  if (m_path.isEmpty()) return fail(CreateFailed);
  // The file is truncated only once the sharing modes of other holders allow this open.
  const int fd = ::open(vemos::osPath(m_path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | (overwrite ? 0 : O_EXCL), 0666);
  if (fd < 0) return fail(CreateFailed);
  if (!vemos::acquireShareMode(fd, vemos::kShareRead | vemos::kShareWrite, vemos::kShareRead) ||
      (overwrite && ::ftruncate(fd, 0) != 0)) {
    ::close(fd);
    return fail(CreateFailed);
  }
  m_fd = fd;
  m_readOnly = 0;
  m_shareRead = 1;
  m_shareWrite = 0;
  m_deleteOnClose = deleteOnClose;
  m_position = 0;
  return 1;
}

int EFile::Exists() { return vemora_fileExists(m_path) && !vemora_dirExists(m_path); }

int EFile::Delete() {
  if (m_path.isEmpty()) return 0;
  vemora_deleteFile(m_path);
  return vemora_fileExists(m_path) ? 0 : 1;
}

int EFile::GetLength() {
  uint64_t size = 0;
  if (m_mapped) {
    size = m_fileSize;
  } else {
    // A closed file is measured through an open that shares nothing, as the file's holders
    // expect of a length taken while nobody else has the file.
    const int fd = m_fd >= 0 ? m_fd : openShared(m_path, O_RDONLY, vemos::kShareRead, 0);
    if (fd < 0) return fail(errno == ENOENT ? FileNotFound : OpenFailed);
    struct stat st;
    const int measured = ::fstat(fd, &st);
    if (fd != m_fd) ::close(fd);
    if (measured != 0) return fail(OpenFailed);
    size = static_cast<uint64_t>(st.st_size);
  }
  if (size > static_cast<uint64_t>(INT_MAX)) {
    m_error = OpenFailed;
    return -1;
  }
  m_error = NoError;
  return static_cast<int>(size);
}

int EFile::SetLength(int n) {
  if (m_mapped) return fail(OpenFailed);
  if (m_fd < 0) return fail(NotOpen);
  if (n < 0 || ::lseek(m_fd, n, SEEK_SET) < 0) return fail(SeekFailed);
  m_position = static_cast<unsigned long>(n);
  if (::ftruncate(m_fd, n) != 0) return fail(WriteFailed);
  m_error = NoError;
  return 1;
}

int EFile::Seek(unsigned long distance, MoveMethod how) { return Seek2(distance, 1, how); }

int EFile::Seek2(unsigned long distance, unsigned long bytes, MoveMethod how) {
  if (m_fd < 0) return fail(NotOpen);
  if (!m_mapped) {
    const int whence = how == Begin ? SEEK_SET : how == Current ? SEEK_CUR : SEEK_END;
    const off_t moved = ::lseek(m_fd, static_cast<off_t>(distance), whence);
    if (moved < 0) return fail(SeekFailed);
    m_position = static_cast<unsigned long>(moved);
    m_error = NoError;
    return 1;
  }
  const uint64_t base = how == Begin ? 0 : how == Current ? m_position : m_fileSize;
  const uint64_t pos = base + distance;
  m_position = pos;
  if (pos >= m_fileSize || bytes > m_fileSize - pos) return fail(SeekFailed);
  if (!m_view || pos < m_viewOffset || pos + bytes > m_viewOffset + m_viewLength) {
    const uint64_t max = static_cast<uint64_t>(g_maxViewSize.load());
    uint64_t size = m_fileSize - pos <= max ? 0 : max;
    if (size && size < bytes) size = bytes;
    if (!mapView(pos, size)) return fail(SeekFailed);
  }
  m_record = m_view + (pos - m_viewOffset);
  m_error = NoError;
  return 1;
}

int EFile::Read(void* dst, unsigned long n) {
  if (m_fd < 0) return fail(NotOpen);
  unsigned long count = 0;
  if (m_mapped) {
    const uint64_t pos = m_position;
    count = static_cast<unsigned long>(std::min<uint64_t>(n, pos < m_fileSize ? m_fileSize - pos : 0));
    if (count > 0) {
      if ((!m_view || pos < m_viewOffset || pos + count > m_viewOffset + m_viewLength) &&
          !Seek2(static_cast<unsigned long>(pos), count, Begin))
        return 0;
      std::memcpy(dst, m_view + (pos - m_viewOffset), count);
      m_position = pos + count;
      m_record = m_view + (m_position - m_viewOffset);
    }
  } else {
    const long got = transfer([this](char* p, size_t k) { return ::read(m_fd, p, k); }, static_cast<char*>(dst), n);
    if (got < 0) return fail(ReadFailed);
    count = static_cast<unsigned long>(got);
    m_position += count;
  }
  m_error = count == n ? NoError : ReadFailed;
  return static_cast<int>(count);
}

int EFile::ReadAt(void* dst, unsigned long n, uint64_t offset) {
  if (m_fd < 0) return fail(NotOpen);
  if (m_mapped) {
    const unsigned long saved = m_position;
    m_position = static_cast<unsigned long>(offset);
    const int got = Read(dst, n);
    m_position = saved;
    return got;
  }
  uint64_t at = offset;
  const long got = transfer(
      [this, &at](char* p, size_t k) {
        const ssize_t done = ::pread(m_fd, p, k, static_cast<off_t>(at));
        if (done > 0) at += static_cast<uint64_t>(done);
        return done;
      },
      static_cast<char*>(dst), n);
  if (got < 0) return fail(ReadFailed);
  m_error = static_cast<unsigned long>(got) == n ? NoError : ReadFailed;
  return static_cast<int>(got);
}

int EFile::Write(const void* src, unsigned long n) {
  if (m_mapped) return fail(OpenFailed);
  if (m_fd < 0) return fail(NotOpen);
  const long put = transfer([this](char* p, size_t k) { return ::write(m_fd, p, k); },
                            const_cast<char*>(static_cast<const char*>(src)), n);
  if (put < 0) return fail(WriteFailed);
  m_position += static_cast<unsigned long>(put);
  m_error = static_cast<unsigned long>(put) == n ? NoError : WriteFailed;
  return static_cast<int>(put);
}

int EFile::Flush() {
  if (m_fd < 0) return fail(NotOpen);
  if (::fsync(m_fd) != 0) return fail(WriteFailed);
  return 1;
}

int EFile::GetLastWriteTime(unsigned long& low, unsigned long& high) {
  low = 0;
  high = 0;
  if (m_fd < 0) return 0;
  struct stat st;
  if (::fstat(m_fd, &st) != 0) return 0;
  const uint64_t ticks = (static_cast<uint64_t>(st.st_mtim.tv_sec) + kEpochDifference) * 10000000ULL +
                         static_cast<uint64_t>(st.st_mtim.tv_nsec) / 100;
  low = static_cast<unsigned long>(ticks & 0xffffffffULL);
  high = static_cast<unsigned long>(ticks >> 32);
  return 1;
}

int EFile::IsEditable() {
  const int fd = openExisting(m_path, O_RDONLY);
  if (fd < 0) return 1;
  const bool allowed = vemos::acquireShareMode(fd, vemos::kShareRead, vemos::kShareRead);
  ::close(fd);
  return allowed ? 1 : 0;
}
