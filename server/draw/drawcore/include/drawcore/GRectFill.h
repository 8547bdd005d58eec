// Aliased fills of simple shapes that need no general scan converter: segments swept by an
// axis-aligned rectangular pen, rectangles, rectangle frames drawn with a pen of given width and
// height, and convex four-point shapes. All clip to a region; solid colours without a clip are
// stored straight into the pixel store (only the part inside it).
#pragma once
#include <cstdint>

#include "drawcore/GFloatGeometry.h"
#include "drawcore/drawcore_export.h"

class GISpanBlitter;
class GPolygon;
class GRegion;

namespace drawcore {

// The pen rectangle of a point (x, y) covers [x, x + width) x [y, y + height). The pen size is
// rounded, at least 1 x 1, and the end points are rounded half away from zero.
DRAWCORE_EXPORT void drawPenSegment(GFloatPoint p0, GFloatPoint p1, GFloatPoint penSize, GRegion* clip,
                                    GISpanBlitter* blitter);
// Every contour: one point draws the pen once, more draw the segments between them, with
// `closed` also the last to the first. The clip is required (GNilParamException without it or
// without a polygon or blitter); an empty one draws nothing.
DRAWCORE_EXPORT void drawPenPolygon(const GPolygon* polygon, GFloatPoint penSize, bool closed, GRegion* clip,
                                    GISpanBlitter* blitter);
// The union of the pen rectangle moved from (x0, y0) to (x1, y1).
DRAWCORE_EXPORT void sweepPenRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t width, int32_t height,
                                  GRegion* clip, GISpanBlitter* blitter);
// Each side rounded half away from zero; with atLeastOnePixel an empty result grows to one pixel
// in the empty direction.
DRAWCORE_EXPORT void fillRect(const GFloatRect& rect, GRegion* clip, GISpanBlitter* blitter, bool atLeastOnePixel);
DRAWCORE_EXPORT void fillIntRect(int32_t left, int32_t top, int32_t right, int32_t bottom, GRegion* clip,
                                 GISpanBlitter* blitter);
// The frame of `rect` drawn with a pen of penWidth x penHeight centred on its outline; a pen
// larger than the rectangle fills it outwards.
DRAWCORE_EXPORT void drawRectFrame(const GFloatRect& rect, float penWidth, float penHeight, GRegion* clip,
                                   GISpanBlitter* blitter);
// Four points in order round a convex shape. For other orders the walk stops where either side
// of the shape runs out of edges.
DRAWCORE_EXPORT void fillConvexQuad(const GFloatPoint points[4], GRegion* clip, GISpanBlitter* blitter);

}  // namespace drawcore
