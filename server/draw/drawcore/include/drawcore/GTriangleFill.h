// The triangle filler: walks a triangle's rows and hands each run of pixels whose centres lie
// inside it to a span blitter (a triangle blitter set up for the same triangle), clipped to a
// rectangle or a region.
#pragma once
#include <cstdint>

#include "drawcore/GFloatGeometry.h"
#include "drawcore/GISpanBlitter.h"
#include "drawcore/drawcore_export.h"

class GRegion;

// One non-horizontal edge, stepped per row in 16.16 fixed point. x is the edge's x at the centre
// of its first row plus one half, so x >> 16 rounds to the nearest column. 64 bits wide: steep
// steps over many rows stay exact.
struct GTriangleEdge {
  int64_t x;
  int64_t dx;
  int32_t top;
  int32_t rowCount;
};

namespace drawcore {

// The edge from p to q, or false for an edge whose ends round to one row.
DRAWCORE_EXPORT bool setTriangleEdge(const GFloatPoint& p, const GFloatPoint& q, GTriangleEdge& out);

// Fills the triangle; a null clip fills unclipped, an empty one fills nothing. Triangles with a
// coordinate that is not finite or lies beyond +-32767 draw nothing.
DRAWCORE_EXPORT void fillTriangle(const GFloatPoint points[3], GRegion* clip, GISpanBlitter* blitter);

}  // namespace drawcore
