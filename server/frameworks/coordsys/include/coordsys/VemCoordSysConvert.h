// Conversion of points between two coordinate systems and of whole geometries in place.
#pragma once
#include "coordsys/coordsys_export.h"
#include "geomkit/CVemPt.h"

class IVemCoordSys;
class IVemGeometry;
class IVemPointCollection;
class IVemPointApplicator;

// Converts in place from `from` to `to` through WGS84: unprojection, datum shifts, projection.
// Returns n when every point went through, else the number of points still valid (the others
// are NaN). Null or null systems, or equal systems, leave the points alone and return n.
COORDSYS_EXPORT int convertCS(CVemPt* points, int n, const IVemCoordSys* from, const IVemCoordSys* to);
COORDSYS_EXPORT int convertCS(CVemPt& point, const IVemCoordSys* from, const IVemCoordSys* to);

// Applies the applicator to the collection's points and removes those it left NaN (in order).
// True when no point was removed; false also when the trimmed array cannot be allocated (the
// collection then keeps its points).
COORDSYS_EXPORT bool applyToPoints(IVemPointCollection* collection, IVemPointApplicator* applicator);
// The same for every part of a multipoint, polyline or polygon, whose envelope is then rebuilt;
// false for any other geometry (nothing done) or when a part lost points.
COORDSYS_EXPORT bool applyToGeometry(IVemGeometry* geometry, IVemPointApplicator* applicator);
// Converts the geometry in place: 1 when no point was dropped, else 0.
COORDSYS_EXPORT int projectGeometry(IVemCoordSys& from, IVemGeometry& geometry, IVemCoordSys& to);
