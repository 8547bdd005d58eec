// The library's recursive lock around reference counts, the list of live systems and the
// setting of a system, and the serial numbers of new systems.
#pragma once

class VemMutex;

namespace coordsys {

VemMutex& coordSysLock();

// 1, 2, 3 ... in creation order in the process.
int nextCoordSysSerial();

}  // namespace coordsys
