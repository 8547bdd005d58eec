// Start-up settings of the coordinate-system library: its debug keys and the projection
// engine's data and object-edit directories.
#pragma once
#include "coordsys/coordsys_export.h"

class CVemUString;

// Turns on the switches named in a comma-separated list of keys (case ignored, unknown keys
// ignored); also hands the list to csysCartomathDebug. Switches are never turned off.
COORDSYS_EXPORT void csysDebug(const CVemUString& keys);
// The same for the engine keys: cartomathcoordsys, cartomathhorizon, cartomathhorizoninfo,
// cartomathhorizonpts, cartomathgeogtranpts, and cartomathnopolyrefs (turns horizon sharing off).
COORDSYS_EXPORT void csysCartomathDebug(const CVemUString& keys);

// Tell the engine where its data and object-edit directories are. A null or empty path, or one
// of 1024 bytes or more, changes nothing.
COORDSYS_EXPORT void setCARTOMATH_DataHome(const char* path);
COORDSYS_EXPORT void setCARTOMATH_ObjEditHome(const char* path);
