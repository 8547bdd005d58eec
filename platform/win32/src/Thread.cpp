// Threads, ids and the monotonic clock over POSIX.
#include "win32/Thread.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace win32 {

int beginThread(void (*function)(void*), void* argument) {
  static std::atomic<int> started{0};
  try {
    std::thread(function, argument).detach();
  } catch (...) {
    return -1;
  }
  int number = ++started;
  return number > 0 ? number : 1;
}

unsigned int currentThreadId() { return static_cast<unsigned int>(::syscall(SYS_gettid)); }

unsigned int currentProcessId() { return static_cast<unsigned int>(::getpid()); }

void sleepMilliseconds(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int64_t tickCount() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace win32
