// In-place vertex operations on coordinate arrays: generalize (snap to a grid of the
// tolerance, then drop duplicates and collinear middles) and densify.
#pragma once
#include "geomkit/CVemPt.h"
#include "geomkit/geomkit_export.h"

// The new number of points; the array is rewritten in place, its length unchanged.
// A tolerance below 1e-20, or not a finite number, leaves everything as it is.
GEOMKIT_EXPORT int generalize(CVemPt* points, int count, double tolerance);

// The most points densify makes of one array: 16,777,216, 256 MiB of points, far more than
// any drawing or projection of one part needs.
constexpr unsigned long kMaxDensifiedPoints = 1ul << 24;

// 1 when a new array (new CVemPt[]) went to `out` with its length in `count`; 0 when
// nothing changed (tolerance below 1e-20, fewer than 2 points, no segment longer than
// the tolerance, or more than kMaxDensifiedPoints points asked for). A segment gets at
// most as many new points as whole tolerances fit in its length.
GEOMKIT_EXPORT int densify(CVemPt* points, CVemPt*& out, unsigned long& count, double tolerance);
