// Process-wide state of corekit shared between its source files.
#pragma once
#include "corekit/VemThreads.h"

namespace vemstate {

// The framework lock; null before the first VemFrameworksInit.
VemMutex* frameworkLock();
// The environment lock; null before the first VemFrameworksInit.
VemMutex* environmentLock();
// Keeps a text handed to the run-time environment until VemFrameworksFree
// (the run time keeps pointing into it). Takes ownership of a malloc'ed text.
void keepEnvironmentString(char* text);

}  // namespace vemstate
