// Building a polygon record straight from rings in arrays of their own, for calls that work
// on the record without handing out a shape.
#pragma once
#include "VexelRecords.h"

namespace vexel {

// Ring k has counts[k] x, y pairs at rings[k] (counts checked, rings not null where a count
// is positive). Points within minStep of the one kept before are left out as they are read.
struct RingArrays {
  long count;
  const double* const* rings;
  const long* counts;
  double minStep;
};

// The polygon of the rings on the grid into `built` (nil, its lists empty; their room is
// reused), with the codes and checks of VexelShapeGeneratePolygon: see
// VexelShapeClipRingArrays for the filtering. The nil shape when every ring is left out.
long buildPolygonFromRingArrays(const Grid& grid, const RingArrays& input, _VexelShapeRecord& built);

}  // namespace vexel
