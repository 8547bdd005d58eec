// The process-wide list of live coordinate systems, in creation order, under the library lock.
#pragma once
#include "coordsys/coordsys_export.h"

class CVemCoordSys;

// Appends a system; when no node can be allocated the system stays unlisted.
COORDSYS_EXPORT void addCoordSysToList(CVemCoordSys* system);
// Unlinks the system's node, when it has one.
COORDSYS_EXPORT void delCoordSysFromList(CVemCoordSys* system);
// The first other live system with the same code (both > 0) or the same text (both non-empty),
// with one more reference; null when there is none.
COORDSYS_EXPORT CVemCoordSys* findMatchingCoordSys(CVemCoordSys* system);
// Under the debug key "cartomathcoordsys": lists every live system and empties the list (the
// systems live on, unlisted). Does nothing without that key.
COORDSYS_EXPORT void dumpOutstandingCoordSys();
