// Internal: rings handed to the shape library. Points that lie within one grid step of
// the point kept before them are left out and every ring is closed, so that a ring does
// not reach the library with repeated cells.
#pragma once
#include "geomkit/CVemPt.h"
#include "geomkit/IVemGeometry.h"
#include "vexel/Vexel.h"

namespace geomkit {

// The size of one grid step of the shape's grid, in coordinate units.
long gridStep(VexelShape shape, double& step);

// Writes the points as x, y pairs into `xy`, which has room for n + 1 points: the first,
// then each that differs from the last one kept by more than `step` in x or in y, then the
// first again when the last kept misses it. Returns the number of points written (0 for no
// points).
long writeFilteredRing(const CVemPt* points, int n, double step, double* xy);

// The ring alone as a one-part polygon shape, filtered and closed as above; -1 for a
// null ring or one without points, else the library's code.
long ringToShape(IVemRing* ring, double step, VexelShape shape);

}  // namespace geomkit
