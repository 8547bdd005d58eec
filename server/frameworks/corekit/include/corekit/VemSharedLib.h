// Shared libraries (service components, data sources, plug-ins) loaded once per
// process by file name, through a registry that counts their users.
#pragma once
#include "corekit/VemMemory.h"
#include "corekit/corekit_export.h"

class CVemString;
class CVemUString;

using VemModuleHandle = void*;

// Loads `path` unless a library of the same file name is registered already (any
// directory, any case, "x.dll", "libx.so" or "x.so" alike), in which case its use
// count rises and its handle is returned. Null on failure, with "Error code = %d" in `error`.
COREKIT_EXPORT VemModuleHandle loadSharedLibrary(CVemUString& path, int flags, CVemString& error);
COREKIT_EXPORT void* getLibraryProcAddress(VemModuleHandle module, const char* symbol);
// Unloads every registered library and empties the registry.
COREKIT_EXPORT void unloadLibraries();

class COREKIT_EXPORT VemSharedLib {
 public:
  VEM_CLASS_ALLOCATOR
  VemSharedLib() = default;
  ~VemSharedLib();
  VemSharedLib(const VemSharedLib&) = delete;
  VemSharedLib& operator=(const VemSharedLib&) = delete;

  int isLoaded() const { return m_handle != nullptr; }
  int loadLib(CVemUString& path, int flags = 0);
  void* getProcAddr(const char* symbol) const;
  void freeLib();
  VemModuleHandle handle() const { return m_handle; }

 private:
  VemModuleHandle m_handle = nullptr;
};

namespace corekit {

// The use count of the registered library with this handle; 0 when none is registered.
COREKIT_EXPORT int sharedLibraryUseCount(VemModuleHandle module);

}  // namespace corekit
