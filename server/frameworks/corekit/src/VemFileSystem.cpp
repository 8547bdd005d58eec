// File and directory functions over POSIX calls, with UTF-16 and UTF-8 paths.
#include "corekit/VemFileSystem.h"

#include <sys/stat.h>
#include <unicode/uchar.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VemOsPath.h"

using vemos::fromUtf8;
using vemos::osPath;

namespace {

char g_fileSystemCodepage[128] = "";

bool isSeparator(UChar c) { return c == u'/' || c == u'\\'; }

bool describe(const CVemUString& path, struct stat& info) {
  return !path.isEmpty() && ::stat(osPath(path).c_str(), &info) == 0;
}

// Index of the dot that starts the extension, or -1.
int32_t extensionDot(const CVemUString& path) {
  for (int32_t i = path.length() - 1; i >= 0; --i) {
    UChar c = path.charAt(i);
    if (isSeparator(c)) return -1;
    if (c == u'.') return i == 0 ? -1 : i;
  }
  return -1;
}

bool empty(const char* path) { return !path || !*path; }

}  // namespace

int vemora_fileExists(const CVemUString& path) {
  struct stat info;
  return describe(path, info) ? 1 : 0;
}

int vemora_fileExists(const char* path) { return empty(path) ? 0 : vemora_fileExists(fromUtf8(path)); }

int vemora_dirExists(const CVemUString& path) {
  struct stat info;
  return describe(path, info) && S_ISDIR(info.st_mode) ? 1 : 0;
}

int vemora_dirExists(const char* path) { return empty(path) ? 0 : vemora_dirExists(fromUtf8(path)); }

unsigned vemora_fileSize(const CVemUString& path) {
  struct stat info;
  if (!describe(path, info)) return static_cast<unsigned>(-1);
  if (static_cast<unsigned long long>(info.st_size) >= UINT_MAX) {
    errno = EOVERFLOW;
    return static_cast<unsigned>(-1);
  }
  return static_cast<unsigned>(info.st_size);
}

int vemora_fileSize(const char* path) {
  if (empty(path)) return -1;
  struct stat info;
  if (!describe(fromUtf8(path), info)) return -1;
  if (info.st_size > INT_MAX) {
    errno = EOVERFLOW;
    return -1;
  }
  return static_cast<int>(info.st_size);
}

long vemora_fileTime(const CVemUString& path) {
  struct stat info;
  return describe(path, info) ? static_cast<long>(info.st_mtime) : -1;
}

long vemora_fileTime(const char* path) { return empty(path) ? -1 : vemora_fileTime(fromUtf8(path)); }

int vemora_accessFile(const CVemUString& path, int mode) {
  if (path.isEmpty()) return -1;
  return ::access(osPath(path).c_str(), mode) == 0 ? 0 : -1;
}

int vemora_accessFile(const char* path, int mode) { return empty(path) ? -1 : vemora_accessFile(fromUtf8(path), mode); }

int vemora_makeDir(const CVemUString& path) {
  if (path.isEmpty()) return -1;
  return ::mkdir(osPath(path).c_str(), 0777) == 0 ? 0 : -1;
}

int vemora_makeDir(const char* path) { return empty(path) ? -1 : vemora_makeDir(fromUtf8(path)); }

int vemora_deleteDir(const CVemUString& path) {
  if (path.isEmpty()) return -1;
  if (!vemora_dirExists(path)) return 0;
  return ::rmdir(osPath(path).c_str()) == 0 ? 0 : -1;
}

int vemora_deleteDir(const char* path) { return empty(path) ? -1 : vemora_deleteDir(fromUtf8(path)); }

int vemora_deleteFile(const CVemUString& path) {
  if (path.isEmpty()) return -1;
  if (!vemora_fileExists(path)) return 0;
  return ::unlink(osPath(path).c_str()) == 0 ? 0 : -1;
}

int vemora_deleteFile(const char* path) { return empty(path) ? -1 : vemora_deleteFile(fromUtf8(path)); }

int vemora_renameFile(const CVemUString& oldPath, const CVemUString& newPath) {
  if (oldPath.isEmpty() || newPath.isEmpty()) return -1;
  const std::string from = osPath(oldPath), to = osPath(newPath);
  // The system's rename replaces an existing target; this family never does,
  // so a caller that renames onto a file it did not delete loses nothing.
  struct stat info;
  if (::lstat(to.c_str(), &info) == 0 && from != to) {
    errno = EEXIST;
    return -1;
  }
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : -1;
}

int vemora_renameFile(const char* oldPath, const char* newPath) {
  if (empty(oldPath) || empty(newPath)) return -1;
  return vemora_renameFile(fromUtf8(oldPath), fromUtf8(newPath));
}

int vemora_isPathAbsolute(const CVemUString& path) {
  if (path.isEmpty()) return 0;
  if (isSeparator(path.charAt(0))) return 1;
  if (path.length() >= 3 && u_isalpha(path.charAt(0)) && path.charAt(1) == u':' && isSeparator(path.charAt(2)))
    return 1;
  return 0;
}

int vemora_isPathAbsolute(const char* path) { return empty(path) ? 0 : vemora_isPathAbsolute(fromUtf8(path)); }

int vemora_handleSize(int fd) {
  struct stat info;
  if (fd < 0 || ::fstat(fd, &info) != 0) return -1;
  if (info.st_size > INT_MAX) {
    errno = EOVERFLOW;
    return -1;
  }
  return static_cast<int>(info.st_size);
}

int vemora_handleTime(int fd) {
  struct stat info;
  if (fd < 0 || ::fstat(fd, &info) != 0) return -1;
  return static_cast<int>(info.st_mtime);
}

void vemora_getCWD(CVemUString& path) {
  // The system allocates a buffer as long as the directory needs.
  char* current = ::getcwd(nullptr, 0);
  path.setUTF8String(current);
  std::free(current);
}

int vemora_setCWD(const CVemUString& path) {
  if (path.isEmpty()) return -1;
  return ::chdir(osPath(path).c_str()) == 0 ? 0 : -1;
}

void vemora_getFilenameExtension(const CVemUString& path, CVemUString& extension) {
  int32_t dot = extensionDot(path);
  extension.remove();
  if (dot >= 0) extension.append(path, dot + 1, path.length() - dot - 1);
}

void vemora_setFilenameExtension(CVemUString& path, const CVemUString& extension) {
  if (extension.isEmpty()) return;
  path.append(u'.');
  path.append(extension);
}

void vemora_setFilenameExtension(CVemUString& path, const char* extension) {
  if (!extension || !*extension) return;
  vemora_setFilenameExtension(path, CVemUString(extension));
}

void vemora_clrFilenameExtension(CVemUString& path) {
  int32_t dot = extensionDot(path);
  if (dot >= 0) path.truncate(dot);
}

void vemora_setFileSystemCodepage(const char* name) {
  if (!name) name = "";
  if (std::strlen(name) >= sizeof g_fileSystemCodepage) return;
  std::strcpy(g_fileSystemCodepage, name);
}

const char* vemora_getFileSystemCodepage() { return g_fileSystemCodepage; }

int vemora_getFileSystemPath(const CVemUString& path, char* out, size_t outSize) {
  if (!out || outSize == 0) {
    errno = EINVAL;
    return -1;
  }
  std::string utf8;
  path.toUTF8String(utf8);
  if (utf8.size() >= outSize) {
    out[0] = '\0';
    errno = ERANGE;
    return -1;
  }
  std::memcpy(out, utf8.c_str(), utf8.size() + 1);
  return 0;
}

void vemora_setFileSystemPath(CVemUString& path, const char* utf8) { path.setUTF8String(utf8); }
