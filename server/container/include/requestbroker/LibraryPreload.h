// Preloading the libraries of the directories the command line lists.
#pragma once
#include "corekit/CVemUString.h"

namespace requestbroker {

// Loads every "*.so" in each comma-separated directory of `list` and its subdirectories
// (relative ones taken against `root`; missing ones skipped), reporting each on standard
// error. False when any library failed to load; all are tried first.
bool preloadLibraries(const CVemUString& list, const CVemUString& root);

}  // namespace requestbroker
