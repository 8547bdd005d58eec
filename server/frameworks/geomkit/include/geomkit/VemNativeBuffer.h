// geomkit's own buffers, built without the shape library: circles round the points of a
// multipoint, offset outlines round the paths of a polyline and the rings of a polygon,
// and the outer boundary of their union. d is the buffer distance and t the largest gap
// allowed between an arc and its chords (0 < t < 2 d). Only outer boundaries are traced:
// the union's holes are not produced, so a polygon's holes do not come through.
#pragma once
#include "geomkit/IVemGeometry.h"
#include "geomkit/geomkit_export.h"

// A new polygon of clockwise rings, or null for a null or empty geometry, for d not
// positive or t outside (0, 2 d), or when the union of the outlines does not close
// (written at message level 64). A closed path of a polyline is buffered as the ring it
// encloses, an open one as the union of its segments' stadiums, and a path that does not
// move as its point.
// Each call works on its own data: calls on several threads at once need no lock.
GEOMKIT_EXPORT IVemPolygon* multiPointBuffer(IVemMultiPoint* points, double d, double t);
GEOMKIT_EXPORT IVemPolygon* polylineBuffer(IVemPolyline* line, double d, double t);
GEOMKIT_EXPORT IVemPolygon* polygonBuffer(IVemPolygon* polygon, double d, double t);
