// The debug dumps of the coordinate-system library: names and text forms of systems, polygons,
// geometries and points, all at message level 32.
#pragma once
#include <string>
#include <vector>
#include "coordsys/coordsys_export.h"

class CVemCoordSys;
class IVemGeometry;
class IVemPolygon;

const int kDumpLevel = 32;

// The functions the library's tests check on their own are exported for them.

// The polygon's counts and envelope; its rings when ringLines or pointLines is set, and their
// points when pointLines is set.
COORDSYS_EXPORT void dumpPolygon(const IVemPolygon* polygon, bool ringLines, bool pointLines);
// The title and the polygon (ring and point lines under "polygonrings" and "polygonpts");
// other geometries print nothing.
COORDSYS_EXPORT void dumpGeometry(const IVemGeometry* geometry, const char* title);
// One line per point, for every part of a multipoint, polyline or polygon.
COORDSYS_EXPORT void dumpPoints(const IVemGeometry* geometry);
// The header of a projection pipeline: the two systems' names, their text forms and facts under
// "coordsysinfo", and their horizons under "horizon".
COORDSYS_EXPORT void dumpApplicatorHeader(const CVemCoordSys* from, const CVemCoordSys* to, const char* title);

namespace coordsys {

// The name inside the first pair of double quotes of a text form (at most 63 characters);
// "NULL" for a null or empty text, "?" for a text without a double quote.
COORDSYS_EXPORT std::string coordSysNameForLog(const char* text);

// A text form cut into lines by its brackets, at most 2048 bytes in all; empty lines dropped.
COORDSYS_EXPORT std::vector<std::string> formatCoordSysText(const char* text);

// Prints the formatted lines of a text form.
void dumpCoordSysText(const char* text);

// A system's projected horizon, and its geographic horizon with its kind and type, under a title
// (ring lines under "horizonrings", point lines under "horizonpts"); nothing without the horizon.
void dumpPCSHorizon(const CVemCoordSys* system, const char* title);

void dumpGCSHorizon(const CVemCoordSys* system, const char* title);

}  // namespace coordsys
