// The one process-wide lock under which every relation uses the xBase engine: the engine's text
// hooks read the process-wide current code page, which each relation sets inside the lock.
#pragma once
#include "corekit/VemThreads.h"

namespace dbfaccess {

VemMutex& relationLock();

}  // namespace dbfaccess
