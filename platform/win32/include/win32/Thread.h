// Threads, identities and time of the calling process.
#pragma once
#include <cstdint>
#include "win32port/win32port_export.h"

namespace win32 {

// Starts a detached thread on function(argument); returns a positive number, or -1 on failure.
WIN32PORT_EXPORT int beginThread(void (*function)(void*), void* argument);
WIN32PORT_EXPORT unsigned int currentThreadId();
WIN32PORT_EXPORT unsigned int currentProcessId();
WIN32PORT_EXPORT void sleepMilliseconds(int milliseconds);
// Milliseconds of a monotonic clock; only differences are meaningful.
WIN32PORT_EXPORT int64_t tickCount();

}  // namespace win32
