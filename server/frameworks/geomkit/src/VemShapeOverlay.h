// Internal: the overlay operations the feature geometries hand to the shape library
// (intersection with a polygon, clipping to an envelope) and the conversion of a
// library shape back into a geometry.
#pragma once
#include "geomkit/IVemGeometry.h"

struct _VexelShapeRecord;

namespace geomkit {

// A new geometry for the shape (multipoint, polyline or polygon), or null.
IVemGeometry* geometryFromShape(_VexelShapeRecord* shape);

// `geometry` intersected with `polygon`, on a grid covering both; null when empty or failed.
IVemGeometry* intersectByShapes(const IVemFeatureGeometry& geometry, IVemPolygon* polygon);
// `geometry` clipped to the envelope, on a grid covering both; null when empty or failed.
IVemGeometry* clipByShapes(const IVemFeatureGeometry& geometry, IVemEnvelope* envelope);

// Asks the geometry (polygon, polyline or multipoint) to fill the shape; -1 for other kinds.
long shapeFromGeometry(const IVemFeatureGeometry& geometry, _VexelShapeRecord*& shape);

}  // namespace geomkit
