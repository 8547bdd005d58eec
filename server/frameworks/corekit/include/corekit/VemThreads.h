// Events, re-entrant mutexes, threads, process identity and the stopwatch.
#pragma once
#include <cstdint>

#include "corekit/VemMemory.h"
#include "corekit/corekit_export.h"

class CVemString;
class CVemUString;

class COREKIT_EXPORT VemEvent {
 public:
  VEM_CLASS_ALLOCATOR
  // Resets manually only when `manualReset` is exactly 1.
  explicit VemEvent(int manualReset = 0);
  ~VemEvent();
  VemEvent(const VemEvent&) = delete;
  VemEvent& operator=(const VemEvent&) = delete;

  void setEvent();
  void resetEvent();
  void waitEvent();
  // Waits until all `count` events are signalled; nothing for a null array or count <= 0.
  static void waitForMultipleEvents(VemEvent** events, int count);

 private:
  void* m_handle;
};

class COREKIT_EXPORT VemMutex {
 public:
  VEM_CLASS_ALLOCATOR
  VemMutex();
  ~VemMutex();
  VemMutex(const VemMutex&) = delete;
  VemMutex& operator=(const VemMutex&) = delete;

  // Re-entrant: the owner may lock again and unlocks as often.
  void lock();
  void unlock();

 private:
  void* m_handle;
};

// Holds a VemMutex for the length of a scope.
class VemLock {
 public:
  explicit VemLock(VemMutex& mutex) : m_mutex(mutex) { m_mutex.lock(); }
  ~VemLock() { m_mutex.unlock(); }
  VemLock(const VemLock&) = delete;
  VemLock& operator=(const VemLock&) = delete;

 private:
  VemMutex& m_mutex;
};

class COREKIT_EXPORT VemTimer {
 public:
  VEM_CLASS_ALLOCATOR
  VemTimer();
  void start();
  void stop();
  // "%fs" of the elapsed seconds, such as "1.250000s".
  const char* getElapsedTime();
  double getElapsedSeconds() const;
  static void sleep(int milliseconds);

  // Sets the recorded ticks (milliseconds); lets callers replay recorded timings.
  void setTicks(int64_t startTicks, int64_t stopTicks) {
    m_start = startTicks;
    m_stop = stopTicks;
  }

 private:
  char m_text[64];
  int64_t m_start = 0;
  int64_t m_stop = 0;
};

// Starts a thread on function(argument); -1 on failure.
COREKIT_EXPORT int startThread(void (*function)(void*), void* argument);
COREKIT_EXPORT unsigned int getThreadID();
COREKIT_EXPORT unsigned int getProcessID();
// "localhost", replaced by the computer's lower-cased name when the system tells it (result 1).
COREKIT_EXPORT int getCompName(CVemUString& name);
COREKIT_EXPORT void vemora_getSystemInfo(CVemString& os, CVemString& version, CVemString& processor);
