// The process-wide library registry: one load per library file name.
#include "corekit/VemSharedLib.h"

#include <dirent.h>
#include <strings.h>

#include <cstdio>
#include <string>
#include <vector>

#include "corekit/CVemString.h"
#include "corekit/CVemUString.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemThreads.h"
#include "win32/Module.h"

namespace {

struct LibraryRecord {
  LibraryRecord* next;
  CVemUString path;
  CVemUString name;
  VemModuleHandle handle;
  int useCount;
};

LibraryRecord* g_registry = nullptr;
// Created on first use, before threads compete (the container loads its
// components at start-up), and destroyed by unloadLibraries.
VemMutex* g_registryLock = nullptr;

VemMutex& registryLock() {
  if (!g_registryLock) g_registryLock = new VemMutex;
  return *g_registryLock;
}

bool endsWithIgnoringCase(const std::string& s, const char* suffix) {
  size_t n = std::char_traits<char>::length(suffix);
  return s.size() >= n && ::strcasecmp(s.c_str() + s.size() - n, suffix) == 0;
}

// The file name a library is known by: the last path component without a
// "lib" prefix and without a ".dll" or ".so" ending, so that the spellings of
// one library on both systems meet in the registry.
CVemUString registryName(const CVemUString& path) {
  CVemUString name(path);
  name.subtractPath();
  std::string text;
  name.toUTF8String(text);
  if (endsWithIgnoringCase(text, ".dll"))
    text.resize(text.size() - 4);
  else if (endsWithIgnoringCase(text, ".so"))
    text.resize(text.size() - 3);
  if (text.size() > 3 && ::strncasecmp(text.c_str(), "lib", 3) == 0) text.erase(0, 3);
  return CVemUString(icu::UnicodeString::fromUTF8(text));
}

// Looks `name` up in `directory` ignoring case; the name as found, or empty.
std::string findIgnoringCase(const std::string& directory, const std::string& name) {
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (!dir) return std::string();
  std::string found;
  while (struct dirent* entry = ::readdir(dir)) {
    if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

// The files to try for a library path: "x.dll" stands for "libx.so" or "x.so".
std::vector<std::string> candidateFiles(const CVemUString& path) {
  CVemUString corrected(path);
  corrected.correctPath();
  std::string text;
  corrected.toUTF8String(text);
  size_t slash = text.rfind('/');
  std::string directory = slash == std::string::npos ? std::string() : text.substr(0, slash);
  std::string file = slash == std::string::npos ? text : text.substr(slash + 1);
  std::string stem = file;
  if (endsWithIgnoringCase(stem, ".dll")) stem.resize(stem.size() - 4);
  std::vector<std::string> names;
  if (endsWithIgnoringCase(file, ".dll")) {
    names = {"lib" + stem + ".so", stem + ".so"};
  } else {
    names = {file};
    if (!endsWithIgnoringCase(file, ".so")) names.push_back("lib" + file + ".so");
  }
  std::vector<std::string> candidates;
  for (const std::string& name : names) {
    if (slash == std::string::npos) {
      candidates.push_back(name);  // the loader's standard search
      continue;
    }
    std::string actual = findIgnoringCase(directory, name);
    candidates.push_back(directory + "/" + (actual.empty() ? name : actual));
  }
  return candidates;
}

}  // namespace

VemModuleHandle loadSharedLibrary(CVemUString& path, int flags, CVemString& error) {
  VemLock guard(registryLock());
  CVemUString name = registryName(path);
  for (LibraryRecord* record = g_registry; record; record = record->next) {
    if (record->name.isEqualTo(name)) {
      ++record->useCount;
      return record->handle;
    }
  }
  VemModuleHandle handle = nullptr;
  int code = 0;
  for (const std::string& candidate : candidateFiles(path)) {
    handle = win32::loadLibrary(candidate, flags);
    if (handle) break;
    // Keep the most telling failure: a file that exists but does not load.
    if (code != win32::kErrorBadExeFormat) code = win32::lastError();
  }
  if (!handle) {
    char text[64];
    std::snprintf(text, sizeof text, "Error code = %d", code);
    error = text;
    return nullptr;
  }
  g_registry = new LibraryRecord{g_registry, path, name, handle, 1};
  return handle;
}

void* getLibraryProcAddress(VemModuleHandle module, const char* symbol) {
  if (!symbol || !*symbol) return nullptr;
  return win32::getProcAddress(module ? module : win32::executableModule(), symbol);
}

void unloadLibraries() {
  if (!g_registryLock) return;
  {
    VemLock guard(*g_registryLock);
    while (LibraryRecord* record = g_registry) {
      g_registry = record->next;
      win32::freeLibrary(record->handle);
      delete record;
    }
  }
  delete g_registryLock;
  g_registryLock = nullptr;
}

int corekit::sharedLibraryUseCount(VemModuleHandle module) {
  VemLock guard(registryLock());
  for (LibraryRecord* record = g_registry; record; record = record->next)
    if (record->handle == module) return record->useCount;
  return 0;
}

VemSharedLib::~VemSharedLib() { freeLib(); }

int VemSharedLib::loadLib(CVemUString& path, int flags) {
  CVemString error;
  VemModuleHandle handle = loadSharedLibrary(path, flags, error);
  if (!handle) {
    std::string utf8;
    path.toUTF8String(utf8);
    std::string text = "Error loading library \"" + utf8 + "\": " + static_cast<const char*>(error);
    printMsg(VEM_MSG_ERROR, CVemUString(icu::UnicodeString::fromUTF8(text)));
    return 0;
  }
  m_handle = handle;
  return 1;
}

void* VemSharedLib::getProcAddr(const char* symbol) const {
  if (!m_handle || !symbol || !*symbol) return nullptr;
  return win32::getProcAddress(m_handle, symbol);
}

void VemSharedLib::freeLib() {
  if (!m_handle) return;
  VemLock guard(registryLock());
  for (LibraryRecord* record = g_registry; record; record = record->next) {
    if (record->handle == m_handle) {
      if (record->useCount > 0) --record->useCount;
      break;
    }
  }
  m_handle = nullptr;
}
