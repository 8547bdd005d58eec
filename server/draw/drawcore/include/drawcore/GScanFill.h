// Scanline filling: polygons and quadratic or cubic curve paths in device pixel coordinates are
// turned into horizontal runs by the non-zero or even-odd rule, optionally clipped to a region,
// and handed to a span blitter. Curves are not flattened first: every y-monotonic piece is one
// edge that walks its own chords while the scan runs.
//
// Device coordinates are held to -32768..32767: rows are rounded into that range, an edge whose
// first crossing lies beyond it runs vertically at the limit, and an edge that steps out of it
// stays at the limit.
#pragma once
#include <cstdint>

#include "drawcore/GFloatGeometry.h"
#include "drawcore/drawcore_export.h"

class GCurvePath;
class GISpanBlitter;
class GPolygon;
class GRegion;

struct GEdge {
  GEdge* next;
  // +1 if given top to bottom, -1 if turned around.
  int32_t winding;
  // 16.16: x where the current segment meets the next row's centre, plus 0.5, so the upper 16 bits
  // are the crossing column; dx its change per row.
  int32_t x;
  int32_t dx;
  int32_t top;
  int32_t rowCount;
  // Curve edges: where the current chord ends, the polynomial (quadratics use a, b, c), the next
  // chord's parameter and its step, and the piece's last point.
  float curX, curY;
  float ax, ay, bx, by, cx, cy, dxc, dyc;
  float t, dt;
  float endX, endY;
  // 0 for a line; chords left counting down (quadratic) or up from -2^shift (cubic).
  int32_t curveSteps;
  int32_t curveWinding;
};

namespace drawcore {

// Prepares a line edge; false when it crosses no row centre inside the clip rows (clip may be
// null).
DRAWCORE_EXPORT bool setLineEdge(GEdge& edge, float x0, float y0, float x1, float y1, int32_t winding,
                                 const GIntRect* clip);
// Prepare a y-monotonic curve piece; stepCurveEdge then moves it to its first chord.
DRAWCORE_EXPORT void setQuadEdge(GEdge& edge, const GFloatPoint& p0, const GFloatPoint& p1, const GFloatPoint& p2);
DRAWCORE_EXPORT void setCubicEdge(GEdge& edge, const GFloatPoint& p0, const GFloatPoint& p1, const GFloatPoint& p2,
                                  const GFloatPoint& p3);
// Moves a curve edge to its next chord that crosses a row; false when the piece is used up.
DRAWCORE_EXPORT bool stepCurveEdge(GEdge& edge, const GIntRect* clip);

// Splits a quadratic where it turns in y: out = p0, Q, M, R, p2 (pieces p0 Q M and M R p2), all
// three new points at the y of the turn. False (out untouched) when it does not turn.
DRAWCORE_EXPORT bool chopQuadAtYExtremum(const GFloatPoint src[3], GFloatPoint out[5]);
// Splits a cubic where it turns in y (in x): answers the number of splits n (0, 1 or 2) and
// writes the 3n + 4 points of the n + 1 pieces, each joint flat in that axis.
DRAWCORE_EXPORT int chopCubicAtYExtrema(const GFloatPoint src[4], GFloatPoint out[10]);
DRAWCORE_EXPORT int chopCubicAtXExtrema(const GFloatPoint src[4], GFloatPoint out[10]);
// The bounds of a cubic path: its points, or with `exact` the segment starts and the curves'
// extremes. False (out untouched) for a path without points.
DRAWCORE_EXPORT bool getCubicPathBounds(const GCurvePath& path, bool exact, GFloatRect& out);

// Fill by the non-zero rule (nonZero) or the even-odd rule, clipped to `clip` when it is not
// null; an empty clip draws nothing. A null path or blitter throws GNilParamException.
DRAWCORE_EXPORT void fillPolygon(const GPolygon* polygon, bool nonZero, GRegion* clip, GISpanBlitter* blitter);
DRAWCORE_EXPORT void fillQuadPath(const GCurvePath* path, bool nonZero, GRegion* clip, GISpanBlitter* blitter);
DRAWCORE_EXPORT void fillCubicPath(const GCurvePath* path, bool nonZero, GRegion* clip, GISpanBlitter* blitter);
// The scan loop over a linked list of prepared edges (consumed); `clip` may be null.
DRAWCORE_EXPORT void fillEdgeList(int32_t edgeCount, GEdge* edges, bool nonZero, GRegion* clip, GISpanBlitter* blitter);

}  // namespace drawcore
