// Threads, identities and time of the calling process.
#pragma once
#include <cstdint>

namespace win32 {

// Starts a detached thread on function(argument); returns a positive number, or -1 on failure.
int beginThread(void (*function)(void*), void* argument);
unsigned int currentThreadId();
unsigned int currentProcessId();
void sleepMilliseconds(int milliseconds);
// Milliseconds of a monotonic clock; only differences are meaningful.
int64_t tickCount();

}  // namespace win32
