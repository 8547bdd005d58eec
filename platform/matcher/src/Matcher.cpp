// The library and master-index handles and MTCHWrapper's calls: index files opened through a
// master index that keeps their content, written back when their last handle closes.
#include "matcher/Matcher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "Definition.h"
#include "IndexFileFormat.h"
#include "IndexQuery.h"

namespace {

// What tells a file on disk from a changed one: a rewrite renames a new file over the old one.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  struct timespec modified = {0, 0};
  // The file's closing checksum: a file written anew can get the old one's inode number, size
  // and time stamp, hardly also its checksum.
  uint32_t checksum = 0;

  bool operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           checksum == other.checksum;
  }
};

// The last four bytes of an open file, little-endian; 0 when they cannot be read.
uint32_t closingChecksum(int fd, off_t size) {
  uint8_t bytes[4] = {0, 0, 0, 0};
  if (size < 4 || ::pread(fd, bytes, 4, size - 4) != 4) return 0;
  return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
         (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

FileIdentity identityOf(int fd, const struct stat& info) {
  return FileIdentity{info.st_dev, info.st_ino, info.st_size, info.st_mtim, closingChecksum(fd, info.st_size)};
}

// The identity of the file now at `path`; false when it cannot be opened (`missing` tells why).
bool identityOfPath(const std::string& path, FileIdentity& identity, bool& missing) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  missing = fd < 0 && errno == ENOENT;
  if (fd < 0) return false;
  struct stat info {};
  const bool described = ::fstat(fd, &info) == 0;
  if (described) identity = identityOf(fd, info);
  ::close(fd);
  return described;
}

struct OpenFile {
  std::string path;
  matcher::IndexFileContent content;
  int handles = 0;
  bool dirty = false;   // changed since it was read or written
  bool onDisk = false;  // `content` is what the file on disk holds (or held before a change)
  FileIdentity identity;
};

enum class ReadResult { Read, Missing, Unreadable, Invalid };

// Reads the whole file and checks it; `identity` describes what was read.
ReadResult readWholeFile(const std::string& path, matcher::IndexFileContent& content, FileIdentity& identity) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return ReadResult::Unreadable;
  }
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > matcher::kMaxIndexFileSize) {
    ::close(fd);
    return ReadResult::Invalid;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  identity = identityOf(fd, info);
  ::close(fd);
  // A file that shrank while it was read is judged on what was really read.
  std::string why;
  return matcher::readIndexFile(bytes.data(), got, content, why) ? ReadResult::Read : ReadResult::Invalid;
}

// Writes the bytes to a new file beside `path` and renames it over `path`.
bool writeWholeFile(const std::string& path, const std::string& bytes, FileIdentity& identity) {
  const std::string temporary = path + "." + std::to_string(::getpid()) + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  struct stat info {};
  const bool complete = written == bytes.size() && ::fsync(fd) == 0 && ::fstat(fd, &info) == 0;
  if (complete) identity = identityOf(fd, info);
  if (::close(fd) != 0 || !complete || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

void setCode(int* code, MTCH_Code value) {
  if (code) *code = value;
}

}  // namespace

struct MTCH_Library {
  int unused = 0;
};

struct MTCH_MasterIndex {
  std::mutex lock;
  std::map<std::string, std::shared_ptr<OpenFile>> files;
};

struct _dbIndexHandle {
  MTCH_MasterIndex* master;
  std::shared_ptr<OpenFile> file;
  size_t index;
  matcher::QueryLimits limits;
  std::optional<matcher::ParsedQuery> query;
};

struct _dbQueryResult {
  std::vector<int32_t> ids;
  size_t next = 0;
};

MTCH_Library* MTCH_LibInit() { return new (std::nothrow) MTCH_Library(); }

void MTCH_LibExit(MTCH_Library* library) { delete library; }

MTCH_MasterIndex* MTCH_dbMasterIndexCreate(MTCH_Library* library) {
  return library ? new (std::nothrow) MTCH_MasterIndex() : nullptr;
}

void MTCH_dbMasterIndexClose(MTCH_MasterIndex* master) { delete master; }

MTCHWrapper* MTCHWrapper::create(MTCH_Library* library, MTCH_MasterIndex* master) {
  return new (std::nothrow) MTCHWrapper(library, master);
}

MTCHWrapper::MTCHWrapper(MTCH_Library* library, MTCH_MasterIndex* master) : m_library(library), m_master(master) {}

void MTCHWrapper::addRef() { m_refs.fetch_add(1, std::memory_order_relaxed); }

void MTCHWrapper::release() {
  if (m_refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

_dbIndexHandle* MTCHWrapper::dbOpen(const char* name, char kind, char secondKind, int* code, short keyLength,
                                    short maxTerms, short maxWords, const char* definitionText, const char* stamp,
                                    int accessMode) try {
  if (!m_master || !name || !definitionText || !stamp || (kind != 'R' && kind != 'S') || secondKind != 'S' ||
      accessMode != 1 || keyLength < 1 || keyLength > 255 || maxTerms < 1 || maxTerms > 64 || maxWords < 1 ||
      maxWords > 64) {
    setCode(code, MTCH_BAD_ARGUMENT);
    return nullptr;
  }
  matcher::Definition definition;
  if (!matcher::parseDefinition(definitionText, definition)) {
    setCode(code, MTCH_BAD_DEFINITION);
    return nullptr;
  }
  bool listed = false;
  for (const std::string& listedName : definition.names) listed = listed || listedName == name;
  if (!listed) {
    setCode(code, MTCH_NOT_DEFINED);
    return nullptr;
  }

  std::lock_guard<std::mutex> guard(m_master->lock);
  std::shared_ptr<OpenFile>& slot = m_master->files[definition.file];
  std::shared_ptr<OpenFile> file = slot;
  // Content that handles share stays as it is until they are closed; content kept from an
  // earlier reading serves only while the file on disk is the one that was read.
  const bool shared = file && file->handles > 0;
  FileIdentity current;
  bool missing = false;
  const bool exists = !shared && identityOfPath(definition.file, current, missing);
  if (!shared && !exists && !missing) {
    if (!file) m_master->files.erase(definition.file);
    setCode(code, MTCH_UNREADABLE_FILE);
    return nullptr;
  }
  const bool keep = shared || (file && exists && file->onDisk && file->identity == current);
  if (!keep) {
    file = std::make_shared<OpenFile>();
    file->path = definition.file;
    if (exists) {
      const ReadResult read = readWholeFile(definition.file, file->content, file->identity);
      if (read != ReadResult::Read && read != ReadResult::Missing) {
        m_master->files.erase(definition.file);
        setCode(code, read == ReadResult::Invalid ? MTCH_INVALID_FILE : MTCH_UNREADABLE_FILE);
        return nullptr;
      }
      file->onDisk = read == ReadResult::Read;
    }
    if (!file->onDisk) {
      file->content.stamp = stamp;
      file->content.indexes.resize(definition.names.size());
      for (size_t i = 0; i < definition.names.size(); ++i) file->content.indexes[i].name = definition.names[i];
    }
    slot = file;
  }
  if (file->content.stamp != stamp) {
    if (file->handles == 0) m_master->files.erase(definition.file);
    setCode(code, MTCH_INVALID_FILE);
    return nullptr;
  }
  matcher::NamedIndex* index = file->content.find(name);
  if (!index) {
    if (file->handles == 0 && !file->onDisk) m_master->files.erase(definition.file);
    setCode(code, MTCH_NO_SUCH_INDEX);
    return nullptr;
  }
  if (index->kind == 0) index->kind = kind;
  if (index->kind != kind) {
    setCode(code, MTCH_KIND_MISMATCH);
    return nullptr;
  }
  auto* handle = new (std::nothrow) _dbIndexHandle{
      m_master, file, static_cast<size_t>(index - file->content.indexes.data()), {keyLength, maxTerms, maxWords}, {}};
  if (!handle) {
    setCode(code, MTCH_NO_MEMORY);
    return nullptr;
  }
  ++file->handles;
  setCode(code, MTCH_OK);
  return handle;
} catch (const std::bad_alloc&) {
  setCode(code, MTCH_NO_MEMORY);
  return nullptr;
}

int MTCHWrapper::dbSetNumRecords(_dbIndexHandle* handle, long records) {
  if (!handle || records < 0) return 0;
  std::lock_guard<std::mutex> guard(handle->master->lock);
  std::vector<matcher::KeyEntry>& keys = handle->file->content.indexes[handle->index].keys;
  // Room is reserved only within reason: the count is the caller's estimate, not a promise.
  try {
    keys.reserve(std::min<size_t>(static_cast<size_t>(records), size_t{1} << 24));
  } catch (const std::bad_alloc&) {
    return 0;  // the keys still go in, the room is then taken as they come
  }
  return 1;
}

int MTCHWrapper::dbInsert(_dbIndexHandle* handle, const char* key, long id, int duplicateMode) try {
  if (!handle || !key || id == 0 || id < INT32_MIN || id > INT32_MAX || (duplicateMode != 1 && duplicateMode != 2))
    return 0;
  const std::string cut = matcher::cutToKeyLength(key, handle->limits.keyLength);
  if (cut.empty()) return 0;
  std::lock_guard<std::mutex> guard(handle->master->lock);
  OpenFile& file = *handle->file;
  if (!file.content.indexes[handle->index].insert(cut, static_cast<int32_t>(id), duplicateMode == 1)) return 0;
  file.dirty = true;
  return 1;
} catch (const std::bad_alloc&) {
  return 0;
}

int MTCHWrapper::dbClose(_dbIndexHandle** handle) {
  if (!handle || !*handle) return 1;
  _dbIndexHandle* closing = *handle;
  *handle = nullptr;
  int result = 1;
  {
    std::lock_guard<std::mutex> guard(closing->master->lock);
    OpenFile& file = *closing->file;
    if (--file.handles == 0) {
      if (file.dirty) {
        FileIdentity written;
        bool saved = false;
        try {
          saved = writeWholeFile(file.path, matcher::writeIndexFile(file.content), written);
        } catch (const std::bad_alloc&) {
          saved = false;  // the file's bytes could not be put together: nothing was written
        }
        if (saved) {
          file.dirty = false;
          file.onDisk = true;
          file.identity = written;
        } else {
          result = 0;
        }
      }
      // What is not the file on disk is not kept: the next opening reads the disk again.
      auto found = closing->master->files.find(file.path);
      if ((file.dirty || !file.onDisk) && found != closing->master->files.end() && found->second == closing->file)
        closing->master->files.erase(found);
    }
  }
  delete closing;
  return result;
}

int MTCHWrapper::dbIsValidFile(const char* file, const char* stamp) try {
  if (!file || !stamp) return 0;
  matcher::IndexFileContent content;
  FileIdentity identity;
  return readWholeFile(file, content, identity) == ReadResult::Read && content.stamp == stamp ? 1 : 0;
} catch (const std::bad_alloc&) {
  return 0;
}

int MTCHWrapper::dbParse(_dbIndexHandle* handle, const char* text, float threshold) try {
  if (!handle) return 0;
  handle->query.reset();
  if (!text) return 0;
  std::lock_guard<std::mutex> guard(handle->master->lock);
  matcher::ParsedQuery query;
  if (!matcher::parseExpression(text, handle->file->content, handle->index, handle->limits, threshold, query)) return 0;
  handle->query = std::move(query);
  return 1;
} catch (const std::bad_alloc&) {
  return 0;
}

_dbQueryResult* MTCHWrapper::dbReturnQueryResult(_dbIndexHandle* handle) {
  if (!handle || !handle->query) return nullptr;
  try {
    auto result = std::make_unique<_dbQueryResult>();
    std::lock_guard<std::mutex> guard(handle->master->lock);
    result->ids = matcher::runQuery(handle->file->content, *handle->query, handle->limits);
    return result.release();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

long MTCHWrapper::dbGetNextQueryResult(_dbQueryResult* result) {
  if (!result || result->next >= result->ids.size()) return 0;
  return result->ids[result->next++];
}

void MTCHWrapper::dbDeleteQueryResult(_dbQueryResult* result) { delete result; }
