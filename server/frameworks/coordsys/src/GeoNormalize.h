// Dateline normalisation of geographic geometries: rings that jump across the dateline get
// points on it (and around a pole), and longitudes beyond +-180 are wrapped back with their
// cached envelopes repaired.
#pragma once
#include "coordsys/coordsys_export.h"

class IVemCoordSys;
class IVemGeometry;
class IVemPointCollection;
class IVemRing;

// GeoNormalize and wrapGeometryLongitudes are exported for the library's tests.

// Repairs the rings of a polygon that jump by more than 270 degrees of longitude once or twice;
// `system` is the source system of the projection (both poles inside means poles are added).
// 1 when some ring changed, else 0 (also for other geometries).
COORDSYS_EXPORT int GeoNormalize(IVemGeometry* geometry, IVemCoordSys* system);
// The repair of one ring with `jumps` jumps at `positions` (the index of the point after each).
void normalizeRing(IVemRing* ring, int jumps, int ringIndex, const int* positions, bool insertPoles);
// Wraps x <= -180 by +360 and x >= 180 by -360, widening the extents before and after; true when
// some x changed.
bool wrapLongitudes(IVemPointCollection* collection, double& minBefore, double& maxBefore, double& minAfter,
                    double& maxAfter);
// Wraps every longitude of a multipoint, polyline or polygon whose envelope leaves -180 to 180
// and repairs the cached envelopes; true when some longitude changed.
COORDSYS_EXPORT bool wrapGeometryLongitudes(IVemGeometry* geometry);
