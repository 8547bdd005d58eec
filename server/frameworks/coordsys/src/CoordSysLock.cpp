// The library lock and the serial counter.
#include "CoordSysLock.h"

#include <atomic>

#include "corekit/VemThreads.h"

VemMutex& coordsys::coordSysLock() {
  // Made on first use so that systems created while other libraries start up find it ready.
  static VemMutex lock;
  return lock;
}

int coordsys::nextCoordSysSerial() {
  static std::atomic<int> serial{0};
  return ++serial;
}
