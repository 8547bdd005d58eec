// The library's recursive lock around reference counts, the list of live systems and the
// setting of a system, and the serial numbers of new systems.
#pragma once
#include "coordsys/coordsys_export.h"

class VemMutex;

namespace coordsys {

// Exported for the library's tests, which hold it to show that conversion never waits for it.
COORDSYS_EXPORT VemMutex& coordSysLock();

// 1, 2, 3 ... in creation order in the process.
int nextCoordSysSerial();

}  // namespace coordsys
