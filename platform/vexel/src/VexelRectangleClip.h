// The rectangle clip of polygon shapes on their own grid: one walk along the rings and the
// rectangle's border, without an overlay.
#pragma once
#include <cstdint>

#include "VexelRecords.h"

namespace vexel {

// A clip rectangle in grid cells, its corners included. The sides may lie one cell beyond
// the grid, where no point of a shape can be.
struct CellRect {
  int64_t x0, y0, x1, y1;
};

// Clips a valid polygon shape whose rings never meet (proved, see VexelValidity.h; `chains`
// cut its rings) to the rectangle and puts the parts left into `out` (nil when none). False
// when crossings of the border, rounded to whole cells, could bring rings together: the
// caller then takes the snap-rounding overlay, and `out` holds nothing of use.
bool clipPolygonsToRectangle(const _VexelShapeRecord& shape, const RingChains& chains, const CellRect& rect,
                             _VexelShapeRecord& out);

}  // namespace vexel
