// The virtual file layer: one process-wide list of open files, newest first, each shared by
// the handles on its path. The list's mutex is taken by opening and closing; reading takes only
// the lock of the file read, so requests reading different files never wait for each other.
#include "shapeaccess/VirtualFile.h"

#include <cstdint>
#include <limits>
#include <list>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "FileIdentity.h"
#include "corekit/CVemUString.h"
#include "corekit/EFile.h"
#include "corekit/VemThreads.h"

namespace {

using shapeaccess::FileIdentity;

struct Handle;

struct Entry {
  explicit Entry(const CVemUString& p) : file(p), path(shapeaccess::systemPath(p)) {}
  EFile file;
  // The path as given to the system; entries match it byte for byte, because two names that
  // differ only in letter case are two files here.
  std::string path;
  // The file this entry has open. A path later replaced (renamed over, deleted and written
  // anew) names another file: new opens then get an entry of their own.
  FileIdentity identity;
  // Guards the length and the file's state, which all handles of the file share.
  std::mutex io;
  // Measured on first need; -1 until then.
  int64_t length = -1;
  // Changed under the list's mutex only.
  std::vector<std::unique_ptr<Handle>> handles;
};

// A handle is used by one thread at a time (a shapefile object serves one thread), so its own
// fields need no lock.
struct Handle {
  Entry* entry = nullptr;
  int64_t position = 0;
  int watch = 0;
  // The path's identity and last-write time at open, for watching.
  FileIdentity opened;
  int error = 0;
};

struct Layer {
  VemMutex mutex;
  std::list<std::unique_ptr<Entry>> entries;
  int lastOpenError = 0;
};

// Created when the library is loaded and destroyed when it is unloaded, closing every file
// still open.
Layer g_layer;

Layer& layer() { return g_layer; }

Handle* asHandle(VirtualFileHandle h) { return reinterpret_cast<Handle*>(h); }
VirtualFileHandle asPublic(Handle* h) { return reinterpret_cast<VirtualFileHandle>(h); }

// Opens `path` in a new entry whose identity is the file really opened: the path is looked at
// before and after the open, and an open that raced with a replacement is repeated.
std::unique_ptr<Entry> openEntry(const CVemUString& path) {
  auto entry = std::make_unique<Entry>(path);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const FileIdentity before = FileIdentity::ofPath(entry->path);
    if (!before.exists || !entry->file.Open(1, 1, 1, 1, 0)) return nullptr;
    const FileIdentity after = FileIdentity::ofPath(entry->path);
    if (before.sameFile(after)) {
      entry->identity = after;
      return entry;
    }
    entry->file.Close();
  }
  return nullptr;
}

// Call with the entry's io lock held.
int64_t entryLength(Entry& entry) {
  if (entry.length < 0) {
    const int n = entry.file.GetLength();
    if (n >= 0 && entry.file.GetLastError() == EFile::NoError) entry.length = n;
  }
  return entry.length;
}

}  // namespace

VirtualFileHandle Virtualfopen(const CVemUString& path, const char* /*mode*/, int watch) {
  Layer& l = layer();
  VemLock lock(l.mutex);
  l.lastOpenError = 0;
  if (path.isEmpty()) return nullptr;
  // Out of memory anywhere below (here or in EFile's path handling) gives no handle, as for a
  // file that cannot be opened; an entry left without handles is dropped again.
  try {
    if (shapeaccess::heldByWriter(path)) {
      l.lastOpenError = SHP_CHANGED;
      return nullptr;
    }
    const std::string key = shapeaccess::systemPath(path);
    const FileIdentity now = FileIdentity::ofPath(key);
    Entry* entry = nullptr;
    for (auto& e : l.entries) {
      if (e->path == key && e->identity.sameFile(now)) {
        entry = e.get();
        break;
      }
    }
    if (entry && !entry->identity.unchanged(now)) {
      // Rewritten in place since the entry was opened: its length is measured again.
      std::lock_guard<std::mutex> io(entry->io);
      entry->identity = now;
      entry->length = -1;
    }
    if (!entry) {
      std::unique_ptr<Entry> fresh = openEntry(path);
      if (!fresh) return nullptr;
      l.entries.push_front(std::move(fresh));
      entry = l.entries.front().get();
    }
    auto handle = std::make_unique<Handle>();
    handle->entry = entry;
    handle->watch = watch ? 1 : 0;
    if (watch) {
      handle->opened = FileIdentity::ofPath(key);
      // Replaced between the open and now: the handle reads a file the path no longer names.
      if (!handle->opened.sameFile(entry->identity)) handle->error = SHP_CHANGED;
    }
    entry->handles.push_back(std::move(handle));
    return asPublic(entry->handles.back().get());
  } catch (const std::bad_alloc&) {
    l.entries.remove_if([](const std::unique_ptr<Entry>& e) { return e->handles.empty(); });
    return nullptr;
  }
}

size_t Virtualfread(void* buffer, size_t size, size_t count, VirtualFileHandle h) {
  Handle* handle = asHandle(h);
  if (!handle || size == 0 || count == 0) return 0;
  if (handle->error) return 0;
  Entry& entry = *handle->entry;
  std::lock_guard<std::mutex> lock(entry.io);
  if (handle->watch && !FileIdentity::ofPath(entry.path).unchanged(handle->opened)) {
    handle->error = SHP_CHANGED;
    return 0;
  }
  if (handle->position < 0 || count > std::numeric_limits<unsigned long>::max() / size) return 0;
  const unsigned long bytes = static_cast<unsigned long>(size * count);
  // A positional read: handles of one file keep their own positions without moving the
  // system's, and a read costs one system call.
  const int got = entry.file.ReadAt(buffer, bytes, static_cast<uint64_t>(handle->position));
  if (got <= 0) return 0;
  const size_t read = static_cast<size_t>(got);
  const size_t items = read / size;
  handle->position += static_cast<int64_t>(items * size);
  return items;
}

int Virtualfseek(VirtualFileHandle h, long offset, int origin) {
  Handle* handle = asHandle(h);
  if (!handle) return -1;
  switch (origin) {
    case 0:
      handle->position = offset;
      return 0;
    case 1:
      handle->position += offset;
      return 0;
    case 2: {
      std::lock_guard<std::mutex> lock(handle->entry->io);
      const int64_t length = entryLength(*handle->entry);
      if (length < 0) return -1;
      handle->position = length - offset;
      return 0;
    }
    default:
      return -1;
  }
}

long Virtualftell(VirtualFileHandle h) {
  Handle* handle = asHandle(h);
  if (!handle) return -1;
  return static_cast<long>(handle->position);
}

int Virtualfeof(VirtualFileHandle h) {
  Handle* handle = asHandle(h);
  if (!handle) return 1;
  std::lock_guard<std::mutex> lock(handle->entry->io);
  const int64_t length = entryLength(*handle->entry);
  return length < 0 || handle->position >= length ? 1 : 0;
}

int Virtualferror(VirtualFileHandle h) {
  Handle* handle = asHandle(h);
  if (handle) return handle->error;
  VemLock lock(layer().mutex);
  return layer().lastOpenError;
}

long Virtualfilelength(VirtualFileHandle h) {
  Handle* handle = asHandle(h);
  if (!handle) return -1;
  std::lock_guard<std::mutex> lock(handle->entry->io);
  return static_cast<long>(entryLength(*handle->entry));
}

int Virtualfwritetime(VirtualFileHandle h, unsigned long* low, unsigned long* high) {
  unsigned long lo = 0, hi = 0;
  int ok = 0;
  if (Handle* handle = asHandle(h)) {
    std::lock_guard<std::mutex> lock(handle->entry->io);
    ok = handle->entry->file.GetLastWriteTime(lo, hi);
  }
  if (low) *low = lo;
  if (high) *high = hi;
  return ok;
}

int Virtualfclose(VirtualFileHandle h) {
  Handle* handle = asHandle(h);
  if (!handle) return -1;
  Layer& l = layer();
  VemLock lock(l.mutex);
  Entry* entry = handle->entry;
  auto& hs = entry->handles;
  for (auto it = hs.begin(); it != hs.end(); ++it) {
    if (it->get() == handle) {
      hs.erase(it);
      break;
    }
  }
  if (hs.empty()) l.entries.remove_if([entry](const std::unique_ptr<Entry>& e) { return e.get() == entry; });
  return 0;
}

void VirtualfcloseAll() {
  Layer& l = layer();
  VemLock lock(l.mutex);
  l.entries.clear();
}
