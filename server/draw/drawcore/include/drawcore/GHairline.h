// Hairlines: one-pixel lines without anti-aliasing (segments, polylines, polygon outlines, curve
// paths walked as chords, rectangle outlines) into a span blitter, clipped to a region. A solid
// colour without clipping is stored straight into the pixel store.
#pragma once
#include <cstdint>

#include "drawcore/GFloatGeometry.h"
#include "drawcore/GISpanBlitter.h"
#include "drawcore/drawcore_export.h"

class GCurvePath;
class GPolygon;
class GRegion;

// Clips every run to a region and forwards the pieces to another blitter. Lives on the stack of
// one drawing call; holds neither object.
class DRAWCORE_EXPORT GRegionClipBlitter : public GISpanBlitter {
 public:
  GRegionClipBlitter(GISpanBlitter* target, GRegion* region);
  // Rows outside the bounds are dropped; a region of spans cuts the run piece by piece, a
  // rectangle clamps it.
  void blitRow(int y, int x, int width) override;
  // One clamped blitRect for a rectangle; one blitRow per piece of each row for spans.
  void blitRect(int y, int x, int width, int height) override;

 private:
  GISpanBlitter* m_target;
  GRegion* m_region;  // null when the region is a plain rectangle
  int32_t m_left, m_top, m_right, m_bottom;
};

namespace drawcore {

// Each form draws nothing for an empty clip; `clip` may be null. The polyline, curve and rectangle
// forms throw GNilParamException for a null path or blitter.
DRAWCORE_EXPORT void drawHairline(GFloatPoint p0, GFloatPoint p1, GRegion* clip, GISpanBlitter* blitter);
// Every contour as a polyline; `closed` adds the last-to-first segment to contours of more than
// two points.
DRAWCORE_EXPORT void drawHairPolygon(const GPolygon* polygon, bool closed, GRegion* clip, GISpanBlitter* blitter);
DRAWCORE_EXPORT void drawHairQuadPath(const GCurvePath* path, bool closed, GRegion* clip, GISpanBlitter* blitter);
DRAWCORE_EXPORT void drawHairCubicPath(const GCurvePath* path, bool closed, GRegion* clip, GISpanBlitter* blitter);
// The outline of the rectangle rounded outwards.
DRAWCORE_EXPORT void drawHairRect(const GFloatRect& rect, GRegion* clip, GISpanBlitter* blitter);

}  // namespace drawcore
