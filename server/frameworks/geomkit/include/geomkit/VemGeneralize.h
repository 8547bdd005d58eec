// In-place vertex operations on coordinate arrays: generalize (snap to a grid of the
// tolerance, then drop duplicates and collinear middles) and densify.
#pragma once
#include "geomkit/CVemPt.h"
#include "geomkit/geomkit_export.h"

// The new number of points; the array is rewritten in place, its length unchanged.
// A tolerance below 1e-20, or not a finite number, leaves everything as it is.
GEOMKIT_EXPORT int generalize(CVemPt* points, int count, double tolerance);

// 1 when a new array (new CVemPt[]) went to `out` with its length in `count`; 0 when
// nothing changed (tolerance below 1e-20, fewer than 2 points, no segment longer than
// the tolerance, or more points than a collection can hold).
GEOMKIT_EXPORT int densify(CVemPt* points, CVemPt*& out, unsigned long& count, double tolerance);
