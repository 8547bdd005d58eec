// Win32-style events and mutexes over the C++ thread library.
#include "win32/Synch.h"

#include <condition_variable>
#include <mutex>

namespace win32 {

struct EventObject {
  std::mutex lock;
  std::condition_variable changed;
  bool manualReset = false;
  bool signalled = false;
};

struct MutexObject {
  std::recursive_mutex mutex;
};

EventHandle createEvent(bool manualReset) {
  auto* event = new EventObject;
  event->manualReset = manualReset;
  return event;
}

void setEvent(EventHandle event) {
  {
    std::lock_guard<std::mutex> guard(event->lock);
    event->signalled = true;
  }
  if (event->manualReset)
    event->changed.notify_all();
  else
    event->changed.notify_one();
}

void resetEvent(EventHandle event) {
  std::lock_guard<std::mutex> guard(event->lock);
  event->signalled = false;
}

void waitEvent(EventHandle event) {
  std::unique_lock<std::mutex> guard(event->lock);
  event->changed.wait(guard, [event] { return event->signalled; });
  if (!event->manualReset) event->signalled = false;
}

void waitAllEvents(EventHandle* events, int count) {
  for (int i = 0; i < count; ++i) waitEvent(events[i]);
}

void closeEvent(EventHandle event) { delete event; }

MutexHandle createMutex() { return new MutexObject; }
void lockMutex(MutexHandle mutex) { mutex->mutex.lock(); }
void unlockMutex(MutexHandle mutex) { mutex->mutex.unlock(); }
void closeMutex(MutexHandle mutex) { delete mutex; }

}  // namespace win32
