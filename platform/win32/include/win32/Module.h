// Loading shared libraries and finding their exports.
#pragma once
#include <string>
#include "win32port/win32port_export.h"

namespace win32 {

using ModuleHandle = void*;

// Error codes of lastError(), numbered as the system the callers were written for.
constexpr int kErrorFileNotFound = 2;
constexpr int kErrorModuleNotFound = 126;
constexpr int kErrorProcNotFound = 127;
constexpr int kErrorBadExeFormat = 193;

// Loads the file at path (UTF-8); null on failure, with lastError() and lastErrorText() set.
WIN32PORT_EXPORT ModuleHandle loadLibrary(const std::string& path, int flags);
WIN32PORT_EXPORT void* getProcAddress(ModuleHandle module, const char* symbol);
// The program's own executable module.
WIN32PORT_EXPORT ModuleHandle executableModule();
WIN32PORT_EXPORT void freeLibrary(ModuleHandle module);
// The calling thread's code and text of the last failed load.
WIN32PORT_EXPORT int lastError();
WIN32PORT_EXPORT const std::string& lastErrorText();

}  // namespace win32
