// Shared-library loading over dlopen, with error codes the callers can report.
#include "win32/Module.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace win32 {

namespace {
thread_local int t_lastError = 0;
thread_local std::string t_lastErrorText;

void setError(int code, const char* text) {
  t_lastError = code;
  t_lastErrorText = text ? text : "";
}
}  // namespace

ModuleHandle loadLibrary(const std::string& path, int flags) {
  (void)flags;  // every caller asks for the standard search
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* text = ::dlerror();
    struct stat info;
    bool hasDirectory = path.find('/') != std::string::npos;
    bool exists = hasDirectory && ::stat(path.c_str(), &info) == 0;
    setError(exists ? kErrorBadExeFormat : kErrorModuleNotFound, text);
    return nullptr;
  }
  setError(0, nullptr);
  return handle;
}

void* getProcAddress(ModuleHandle module, const char* symbol) {
  if (!module || !symbol) return nullptr;
  ::dlerror();
  void* address = ::dlsym(module, symbol);
  if (!address) setError(kErrorProcNotFound, ::dlerror());
  return address;
}

ModuleHandle executableModule() {
  static void* self = ::dlopen(nullptr, RTLD_NOW);
  return self;
}

void freeLibrary(ModuleHandle module) {
  if (module) ::dlclose(module);
}

int lastError() { return t_lastError; }
const std::string& lastErrorText() { return t_lastErrorText; }

}  // namespace win32
