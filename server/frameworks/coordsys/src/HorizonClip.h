// Cutting geometries to the horizons of coordinate systems before and after projecting: a fast
// filter on envelopes that drops points, and a clip by the envelopes of the horizon's rings.
#pragma once
#include "coordsys/coordsys_export.h"

class CVemCoordSys;
class IVemGeometry;
class IVemPointCollection;
class IVemPolygon;

// All but the last are exported for the library's tests, which check each step on its own.

// Keeps, in order, the points with xmin <= x <= xmax and ymin <= y <= ymax (NaN fails); returns
// how many. 0 for a null collection, or when the new array cannot be made (points unchanged).
COORDSYS_EXPORT int keepPointsInRectangle(IVemPointCollection* collection, double xmin, double ymin, double xmax,
                                          double ymax);
// When the geometry lies partly outside the horizon's rings (by envelopes), drops its points
// outside the part of its envelope that the horizon's envelope covers (widened to whole degrees
// with `snap`); empties it when the envelopes do not meet.
COORDSYS_EXPORT void filterToHorizon(IVemPolygon* horizon, IVemGeometry* geometry, bool snap);
// filterToHorizon by the system's geographic horizon with snapping, then a polygon densified at 10.
COORDSYS_EXPORT void quickClipToGCSHorizon(CVemCoordSys* system, IVemGeometry* geometry);
// The geometry cut to the envelopes of the horizon's rings (the geometry itself when one ring's
// envelope holds it); a new reference, or null when nothing is left.
COORDSYS_EXPORT IVemGeometry* clipToHorizonRings(IVemPolygon* horizon, IVemGeometry* geometry);
// The same with the geographic horizon, a polyline or polygon result densified at 10.
COORDSYS_EXPORT IVemGeometry* clipToGCSHorizonRings(CVemCoordSys* system, IVemGeometry* geometry);
// The same with the projected horizon; when nothing is cut out, the geometry filtered in place.
// Never null for a geometry.
COORDSYS_EXPORT IVemGeometry* clipToPCSHorizonRings(CVemCoordSys* system, IVemGeometry* geometry);

namespace coordsys {

// clipToGCSHorizonRings that keeps what lies a full turn east or west of the horizon, for a
// horizon that spans no more than one turn: a source whose valid area crosses the dateline
// unprojects points past +-180, and those parts are cut to the horizon a turn away and come back
// on the other side of the dateline instead of being lost. A new reference, or null.
IVemGeometry* clipToGCSHorizonRingsAcrossDateline(CVemCoordSys* system, IVemGeometry* geometry);

}  // namespace coordsys
