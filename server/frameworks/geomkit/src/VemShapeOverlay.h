// Internal: the intersect and clip operations of the feature geometries, done by the
// shape library on a grid covering both operands.
#pragma once
#include "geomkit/IVemGeometry.h"

namespace geomkit {

// `geometry` intersected with `polygon`: the first (highest-dimension) piece of the
// intersection, or null when they do not meet or a step fails. With `where` set, a
// failing conversion or intersection is written at level 64 naming that operation.
IVemGeometry* intersectByShapes(IVemFeatureGeometry& geometry, IVemPolygon* polygon, const char* where);
// `geometry` clipped to the envelope's bounds; null when nothing is left or a step fails
// (written at level 64 with `where` set).
IVemGeometry* clipByShapes(IVemFeatureGeometry& geometry, IVemEnvelope* envelope, const char* where);

}  // namespace geomkit
