// The bridge between the geometry classes and the shape library: conversions both ways,
// union and difference of polygons, polygons rebuilt from their rings, buffers of
// geometry lists, the spatial-relation test, the grid precision of an envelope and the
// names of the library's result codes. Every operation works on a grid of its own that
// covers its operands; library failures come back as null or 0, and where noted one
// text line naming the failing call and the code goes out at message level 64.
#pragma once
#include <array>

#include "geomkit/IVemGeometry.h"
#include "geomkit/VemFeatureTypes.h"
#include "geomkit/geomkit_export.h"
#include "vexel/Vexel.h"

class CVemObjectList;

// The smallest rectangle (min x, min y, max x, max y) holding both envelopes, max taken
// as x + width and y + height; all four values 0 when either envelope is null.
GEOMKIT_EXPORT std::array<double, 4> envelopeUnion(IVemEnvelope* a, IVemEnvelope* b);

// Fills `shape` (which must exist on the right grid) from the geometry: the first of
// polygon, polyline and multipoint that the geometry answers converts itself and its
// code is returned. 0 for a null geometry (shape unchanged), -1 for any other kind.
// A polygon may replace the handle by a new shape.
GEOMKIT_EXPORT long ConvertToVexelShape(IVemFeatureGeometry* g, VexelShape& shape);

// A new geometry with the shape's points, parts and holes: a multipoint for a point
// shape, a polyline for a line, a polygon for a polygon; null for the nil shape or
// when the shape cannot be read. No tolerance is applied.
GEOMKIT_EXPORT IVemGeometry* ConvertFromVexelShape(VexelShape& shape);

// a united with b, and a minus b; null when a step fails, an operand is null or
// nothing is left.
GEOMKIT_EXPORT IVemGeometry* PolygonUnion(IVemPolygon* a, IVemPolygon* b);
GEOMKIT_EXPORT IVemGeometry* PolygonDifference(IVemPolygon* a, IVemPolygon* b);

// The polygon rebuilt ring by ring: exterior rings united, interior rings subtracted,
// in ring order. Null when a ring cannot be converted or an overlay fails (each
// failure is written at level 64), or when nothing is left.
GEOMKIT_EXPORT IVemGeometry* buildPolygonFromParts(IVemPolygon* p);

// The union of the buffers at `distance` of every polygon, polyline and multipoint of
// the list, as one polygon. An outline that needs more than 100 points per input point
// is tried again with 1000, then 10000 per point. Null for a null or empty list, when
// nothing is left, or on a failure, which is written at level 64 ("Error %s in
// bufferGeometry()").
GEOMKIT_EXPORT IVemGeometry* bufferGeometry(CVemObjectList* geometries, double distance);

// Relation 0: 1 when the envelopes intersect (touching counts). Relation 1: 128 when
// the shapes themselves share a point, else 0. Any other relation, or a geometry
// without an envelope: 0. `code` is set to 0 first and receives the library's code
// when a conversion or the relation test fails (written at level 64); `reserved` is
// not read.
GEOMKIT_EXPORT int checkSpatialRelation(VemSpatialRelationType relation, IVemFeatureGeometry* a, IVemFeatureGeometry* b,
                                        long reserved, long& code);

// Grid steps per coordinate unit of the grid the library chooses for the envelope;
// 0 when the envelope is null or not a real rectangle.
GEOMKIT_EXPORT double getVexelPrecisionByEnvelope(IVemEnvelope* e);

// The name of a library result code ("SUCCESS", "TOO_MANY_POINTS"...), "UNKNOWN" for
// any code without one.
GEOMKIT_EXPORT const char* getVexelErrorString(long code);
