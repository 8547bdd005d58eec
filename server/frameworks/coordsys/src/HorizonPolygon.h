// Horizon polygons from the engine's horizon records: one polygon per record (with its copies
// across the dateline), united, inverted when the records exclude, and shrunk a little.
#pragma once
#include "coordsys/coordsys_export.h"

typedef struct cartomath_horizon_t cartomath_horizon_t;
class IVemPolygon;

// Both are exported for the library's tests.

// The polygon of one rectangle or polygon record, coordinates times `scale`, rectangle corners
// moved inward by the insets; null for other kinds.
COORDSYS_EXPORT IVemPolygon* horizonRecordToPolygon(const cartomath_horizon_t& record, double scale, double insetX,
                                                    double insetY);

// The horizon polygon of the records (null when none gives a polygon). `kind` receives 1 when
// any record is a polygon, else 0, and `type` the first record's inclusive flag.
COORDSYS_EXPORT IVemPolygon* buildHorizonPolygon(const cartomath_horizon_t* records, bool geographic, double scale,
                                                 double insetX, double insetY, bool shrink, int& kind, int& type);
