// Internal: a polygon clipped to an envelope by the shape library, its rings handed over
// and taken back without copies.
#pragma once
#include "geomkit/CVemPolygonImpl.h"

namespace geomkit {

// The part of the polygon inside the envelope, as clipByShapes (VemShapeOverlay.h) gives
// it, point for point; null when nothing is left or a step fails (reported with `where`).
IVemGeometry* clipPolygonToEnvelope(CVemPolygonImpl& polygon, IVemEnvelope* envelope, const char* where);

}  // namespace geomkit
