// Geometries from the content of ".shp" records, with every count checked against the content's
// real length before a point is read.
#pragma once
#include <cstddef>

#include "geomkit/VemFeatureTypes.h"

class IVemFeatureGeometry;

namespace shapeaccess {

// The feature kind of a ".shp" shape type: points 1, 8, 11, 18, 21, 28; lines 3, 13, 23;
// polygons 5, 15, 25; anything else none.
VemFeatureType featureTypeOf(int shapeType);

// The geometry of a record's content (starting with the shape type), with one reference for the
// caller: a multipoint for point and multipoint shapes, a polyline, or a polygon. Null for the
// null shape and other types, for shapes without points, and for content too short for what it
// declares: a count or part start that does not fit the content, a negative count, part starts
// that are negative, decreasing or not below the point count.
IVemFeatureGeometry* geometryFromRecord(const unsigned char* content, size_t length);

}  // namespace shapeaccess
