// The bridge to GEOS: one re-entrant context per thread, an owning geometry pointer and
// the conversions between shapes and GEOS geometries in grid coordinates.
#pragma once
#include <geos_c.h>

#include <memory>

#include "VexelRecords.h"

namespace vexel {

// This thread's GEOS context, made on first use and finished when the thread ends.
GEOSContextHandle_t geosContext();

struct GeosDeleter {
  void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(geosContext(), g); }
};
using GeosPtr = std::unique_ptr<GEOSGeometry, GeosDeleter>;

// The shape as a GEOS geometry in grid coordinates (an empty collection for nil).
GeosPtr toGeos(const _VexelShapeRecord& shape);

// The highest dimension among the geometry's non-empty parts, -1 when there is none.
int topDimension(const GEOSGeometry* g);

// Replaces `out`'s content by the parts of `g` of the given dimension (0 points, 1 lines,
// 2 polygons); an empty selection makes `out` nil. Coordinates must be whole grid cells.
// Returns a result code: coordinates off the grid give `offGridCode`.
long fromGeos(const GEOSGeometry* g, int dimension, _VexelShapeRecord& out, long offGridCode);

// Number of coordinates of a geometry, rings counted with their closing point.
long geosPointCount(const GEOSGeometry* g);

}  // namespace vexel
