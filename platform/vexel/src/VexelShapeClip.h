// The clip of a shape record to a rectangle, for the calls that clip records of their own.
#pragma once
#include "VexelRecords.h"

namespace vexel {

// `shape` clipped to rect (min x, min y, max x, max y, checked finite and ordered) into
// `result` (a fresh record): the rectangle walk on the grid where it is sure, else GEOS's
// overlay snap-rounded to the grid. A result code.
long clipShapeRecord(const _VexelShapeRecord& shape, const double* rect, _VexelShapeRecord& result);

}  // namespace vexel
