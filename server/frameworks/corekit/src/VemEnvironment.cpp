// Environment assignments kept for the process, and program search along PATH.
#include "corekit/VemEnvironment.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "VemFrameworkState.h"
#include "VemOsPath.h"
#include "corekit/VemFileSystem.h"

namespace {

// POSIX list variables separate their elements with ':'.
constexpr UChar kListSeparator = u':';

const char* listName(const char* name) { return name && *name ? name : "PATH"; }

// The variable's value with backslashes turned into '/'; empty when unset.
CVemUString listValue(const char* name) {
  CVemUString value;
  value.setUTF8String(std::getenv(name));
  value.correctPath();
  return value;
}

// Directory names that differ only in case name one directory only where the
// file system says so: on a case-sensitive system they are two directories.
bool sameDirectory(const CVemUString& a, const CVemUString& b) {
  if (a == b) return true;
  if (!a.isEqualTo(b)) return false;
  struct stat sa, sb;
  return ::stat(vemos::osPath(a).c_str(), &sa) == 0 && ::stat(vemos::osPath(b).c_str(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Calls visit(element) for each element of a list value, in order, until it
// returns true; elements are kept exactly as written (no trimming).
template <typename Visit>
bool anyElement(const CVemUString& list, Visit visit) {
  int32_t start = 0;
  const int32_t n = list.length();
  while (start <= n) {
    int32_t end = list.indexOf(kListSeparator, start);
    if (end < 0) end = n;
    if (visit(CVemUString(icu::UnicodeString(list, start, end - start)))) return true;
    start = end + 1;
  }
  return false;
}

// Adds `dir` to the list variable `name` unless it is listed; the caller holds
// the environment lock.
void addDirLocked(const CVemUString& dir, const char* name, int atEnd) {
  CVemUString value = listValue(name);
  if (value.isEmpty()) {
    vemora_putenv(dir, name);
    return;
  }
  if (anyElement(value, [&](const CVemUString& element) { return !element.isEmpty() && sameDirectory(element, dir); }))
    return;
  CVemUString joined = atEnd ? value + CVemUString(kListSeparator) + dir : dir + CVemUString(kListSeparator) + value;
  vemora_putenv(joined, name);
}

}  // namespace

void vemora_putenv(const CVemUString& value, const char* name) {
  if (!name || !*name) return;
  std::string utf8;
  value.toUTF8String(utf8);
  VemMutex* lock = vemstate::environmentLock();
  if (lock) lock->lock();
  if (utf8.empty()) {
    ::unsetenv(name);
  } else {
    // The run time copies the assignment (setenv), so no variable ever points
    // into a text that VemFrameworksFree releases; the kept text is the record
    // of what this process assigned.
    const size_t nameLength = std::strlen(name);
    char* text = static_cast<char*>(std::malloc(nameLength + 1 + utf8.size() + 1));
    if (text) {
      std::memcpy(text, name, nameLength);
      text[nameLength] = '=';
      std::memcpy(text + nameLength + 1, utf8.c_str(), utf8.size() + 1);
      ::setenv(name, utf8.c_str(), 1);
      vemstate::keepEnvironmentString(text);
    }
  }
  if (lock) lock->unlock();
}

void vemora_putenv(const char* value, const char* name) {
  CVemUString wide;
  wide.setUTF8String(value);
  vemora_putenv(wide, name);
}

void vemora_addDirToPath(CVemUString& dir, const char* name, int atEnd) {
  if (dir.isEmpty()) return;
  dir.correctPath();
  name = listName(name);
  // The list is read, extended and written back as one step: two threads
  // adding directories at once must not each write back a list without the
  // other's. The lock is re-entrant, so vemora_putenv takes it again.
  VemMutex* lock = vemstate::environmentLock();
  if (lock) lock->lock();
  addDirLocked(dir, name, atEnd);
  if (lock) lock->unlock();
}

int vemora_findFileInPath(CVemUString& path, const char* name) {
  if (path.isEmpty()) return 0;
  path.correctPath();
  if (vemora_isPathAbsolute(path)) return 1;
  // Programs on this system carry no extension, so the name is searched as given.
  CVemUString file(path);
  file.subtractPath();
  CVemUString here(u"./");
  here.append(file);
  if (vemora_fileExists(here)) {
    CVemUString found;
    vemora_getCWD(found);
    found.addFile(file);
    path = found;
    return 1;
  }
  CVemUString value = listValue(listName(name));
  return anyElement(value,
                    [&](const CVemUString& element) {
                      if (element.isEmpty() || element == CVemUString(u".")) return false;
                      CVemUString candidate(element);
                      candidate.addFile(file);
                      if (!vemora_fileExists(candidate)) return false;
                      path = candidate;
                      return true;
                    })
             ? 1
             : 0;
}
