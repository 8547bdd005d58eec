// Scanline filling of polygons and curve paths: edge setup, curve splitting and stepping, the
// row loop and the runs of each row under the two fill rules and the three kinds of clip.
#include "drawcore/GScanFill.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawcore/GCurveIterator.h"
#include "drawcore/GCurvePath.h"
#include "drawcore/GException.h"
#include "drawcore/GFixedMath.h"
#include "drawcore/GISpanBlitter.h"
#include "drawcore/GPolygon.h"
#include "drawcore/GRectMath.h"
#include "drawcore/GRegion.h"

namespace drawcore {

namespace {

struct Crossing {
  int32_t x;
  int32_t winding;
};

// Steep edges may step past the 16-bit device range: held at its limit instead of overflowing.
inline int32_t stepX(int32_t x, int32_t dx) { return saturateToInt32(int64_t{x} + dx); }

float axis(const GFloatPoint& p, bool yAxis) { return yAxis ? p.y : p.x; }
float& axis(GFloatPoint& p, bool yAxis) { return yAxis ? p.y : p.x; }

GFloatPoint lerp(const GFloatPoint& a, const GFloatPoint& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The parameter num / den when it lies strictly inside (0, 1).
bool unitRoot(float num, float den, float& t) {
  if (num < 0) {
    num = -num;
    den = -den;
  }
  if (num == 0 || !(num < den)) return false;
  t = num / den;
  return true;
}

// De Casteljau split of src at t into out[0..6], the joint flat in the chosen axis.
void splitCubic(const GFloatPoint src[4], float t, GFloatPoint out[7], bool yAxis) {
  const GFloatPoint ab = lerp(src[0], src[1], t), bc = lerp(src[1], src[2], t), cd = lerp(src[2], src[3], t);
  const GFloatPoint abc = lerp(ab, bc, t), bcd = lerp(bc, cd, t);
  const GFloatPoint m = lerp(abc, bcd, t);
  out[0] = src[0];
  out[1] = ab;
  out[2] = abc;
  out[3] = m;
  out[4] = bcd;
  out[5] = cd;
  out[6] = src[3];
  const float flat = axis(abc, yAxis);
  axis(out[3], yAxis) = flat;
  axis(out[4], yAxis) = flat;
}

int chopCubicAtExtrema(const GFloatPoint src[4], GFloatPoint out[10], bool yAxis) {
  const float a = axis(src[0], yAxis), b = axis(src[1], yAxis), c = axis(src[2], yAxis), d = axis(src[3], yAxis);
  if ((a <= b && b <= c && c <= d) || (a >= b && b >= c && c >= d)) return 0;
  const float A = a - 3 * b + 3 * c - d, B = 2 * (2 * b - a - c), C = a - b;
  float roots[2];
  int n = 0;
  if (std::fabs(A) < 0.00001f) {
    n += unitRoot(-C, B, roots[n]);
  } else {
    const float disc = B * B - 4 * A * C;
    if (disc >= 0) {
      const float r = std::sqrt(disc);
      if (r < 0.00001f) {
        n += unitRoot(-B, 2 * A, roots[n]);
      } else {
        n += unitRoot(r - B, 2 * A, roots[n]);
        n += unitRoot(-B - r, 2 * A, roots[n]);
        if (n == 2 && roots[0] > roots[1]) std::swap(roots[0], roots[1]);
      }
    }
  }
  if (n == 0) return 0;
  splitCubic(src, roots[0], out, yAxis);
  if (n == 2) {
    const GFloatPoint right[4] = {out[3], out[4], out[5], out[6]};
    splitCubic(right, (roots[1] - roots[0]) / (1 - roots[0]), out + 3, yAxis);
  }
  return n;
}

int shiftFor(int32_t e) {
  if (e <= 1) return 1;
  if (e <= 3) return 2;
  if (e <= 15) return 3;
  if (e <= 63) return 4;
  if (e <= 255) return 5;
  return 6;
}

void startCurve(GEdge& edge, int shift, bool cubic, const GFloatPoint& first, const GFloatPoint& last) {
  const int32_t steps = 1 << shift;
  edge.curveSteps = cubic ? -steps : steps;
  edge.t = edge.dt = static_cast<float>(65536 >> shift) / 65536.0f;
  edge.curX = first.x;
  edge.curY = first.y;
  edge.endX = last.x;
  edge.endY = last.y;
}

// The edges of every contour of a curve path, split into y-monotonic pieces.
void buildCurveEdges(const GCurvePath& path, bool cubic, std::vector<GEdge>& edges) {
  GCurveIterator it;
  GCurveSegment seg;
  auto addPiece = [&edges, cubic](const GFloatPoint* p) {
    GEdge edge{};
    if (cubic)
      setCubicEdge(edge, p[0], p[1], p[2], p[3]);
    else
      setQuadEdge(edge, p[0], p[1], p[2]);
    if (stepCurveEdge(edge, nullptr)) edges.push_back(edge);
  };
  for (const GCurveContour& contour : path.contours()) {
    if (contour.count() <= 2) continue;
    it.begin(contour, true);
    while (cubic ? it.nextCubicSegment(seg) : it.nextQuadSegment(seg)) {
      if (seg.kind == GCurveSegment::kLine) {
        GEdge edge{};
        if (setLineEdge(edge, seg.points[0].x, seg.points[0].y, seg.points[1].x, seg.points[1].y, 1, nullptr))
          edges.push_back(edge);
      } else if (seg.kind == GCurveSegment::kQuad) {
        GFloatPoint pieces[5];
        if (chopQuadAtYExtremum(seg.points, pieces)) {
          addPiece(pieces);
          addPiece(pieces + 2);
        } else {
          addPiece(seg.points);
        }
      } else {
        GFloatPoint pieces[10];
        const int splits = chopCubicAtYExtrema(seg.points, pieces);
        if (splits == 0) {
          addPiece(seg.points);
        } else {
          for (int i = 0; i <= splits; ++i) addPiece(pieces + 3 * i);
        }
      }
    }
  }
}

GEdge* linkEdges(std::vector<GEdge>& edges) {
  for (size_t i = 0; i + 1 < edges.size(); ++i) edges[i].next = &edges[i + 1];
  if (!edges.empty()) edges.back().next = nullptr;
  return edges.empty() ? nullptr : edges.data();
}

// Emits [left, right) of row y cut to the clip: the rectangle clamps, the spans cut piece by
// piece. Each search resumes at the end of the piece it found, so every column of the run that
// lies in the region is drawn once, also where two spans touch.
class RunSink {
 public:
  RunSink(GRegion* clip, GISpanBlitter* blitter) : m_clip(clip), m_blitter(blitter) {}
  void emit(int32_t y, int32_t left, int32_t right) {
    if (!m_clip) {
      if (left != right) m_blitter->blitRow(y, left, right - left);
    } else if (m_clip->isRect()) {
      const GIntRect& b = m_clip->bounds();
      left = std::clamp(left, b.left, b.right);
      right = std::clamp(right, b.left, b.right);
      if (left < right) m_blitter->blitRow(y, left, right - left);
    } else {
      while (left < right) {
        int32_t pieceLeft = left, pieceRight = right;
        if (!m_clip->clipRow(y, pieceLeft, pieceRight)) break;
        m_blitter->blitRow(y, pieceLeft, pieceRight - pieceLeft);
        left = pieceRight;
      }
    }
  }

 private:
  GRegion* m_clip;
  GISpanBlitter* m_blitter;
};

void emitRuns(const Crossing* crossings, int n, bool nonZero, int32_t y, RunSink& sink) {
  if (nonZero) {
    int32_t w = 0, start = 0;
    for (int i = 0; i < n; ++i) {
      if (w == 0) {
        w = crossings[i].winding;
        start = crossings[i].x;
      } else {
        w += crossings[i].winding;
        if (w == 0 && start != crossings[i].x) sink.emit(y, start, crossings[i].x);
      }
    }
  } else {
    for (int i = 0; i + 1 < n; i += 2) {
      if (crossings[i].x != crossings[i + 1].x) sink.emit(y, crossings[i].x, crossings[i + 1].x);
    }
  }
}

}  // namespace

bool setLineEdge(GEdge& edge, float x0, float y0, float x1, float y1, int32_t winding, const GIntRect* clip) {
  int32_t top = roundToDevice(y0), bottom = roundToDevice(y1);
  if (top == bottom) return false;
  if (bottom < top) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    std::swap(top, bottom);
    winding = -winding;
  }
  if (clip && (top < clip->top || bottom > clip->bottom)) {
    if (top >= clip->bottom || bottom <= clip->top) return false;
    top = std::max(top, clip->top);
    bottom = std::min(bottom, clip->bottom);
  }
  float slope = (x1 - x0) / (y1 - y0);
  float xs = x0 + (static_cast<float>(top) + 0.5f - y0) * slope;
  if (xs > kDeviceMax || xs < kDeviceMin) {
    xs = xs > 0 ? static_cast<float>(kDeviceMax) : static_cast<float>(kDeviceMin);
    slope = 0;
  } else {
    xs += 0.5f;
  }
  edge.dx = truncateToInt32(double{slope} * 65536.0);
  edge.x = truncateToInt32(double{xs} * 65536.0);
  edge.top = top;
  edge.rowCount = bottom - top;
  edge.winding = winding;
  return true;
}

void setQuadEdge(GEdge& edge, const GFloatPoint& q0, const GFloatPoint& p1, const GFloatPoint& q2) {
  GFloatPoint p0 = q0, p2 = q2;
  edge.curveWinding = 1;
  if (p0.y > p2.y) {
    std::swap(p0, p2);
    edge.curveWinding = -1;
  }
  edge.ax = p0.x - 2 * p1.x + p2.x;
  edge.ay = p0.y - 2 * p1.y + p2.y;
  edge.bx = 2 * (p1.x - p0.x);
  edge.by = 2 * (p1.y - p0.y);
  edge.cx = p0.x;
  edge.cy = p0.y;
  const float bend = std::max(std::fabs(2 * p1.x - p0.x - p2.x), std::fabs(2 * p1.y - p0.y - p2.y));
  startCurve(edge, shiftFor(truncateToInt32(double{bend} + 2) >> 2), false, p0, p2);
}

void setCubicEdge(GEdge& edge, const GFloatPoint& q0, const GFloatPoint& q1, const GFloatPoint& q2,
                  const GFloatPoint& q3) {
  GFloatPoint p0 = q0, p1 = q1, p2 = q2, p3 = q3;
  edge.curveWinding = 1;
  if (p0.y > p3.y) {
    std::swap(p0, p3);
    std::swap(p1, p2);
    edge.curveWinding = -1;
  }
  // Chopping in floats can leave a piece a hair off monotonic at its ends.
  p0.y = std::min(p0.y, p1.y);
  p2.y = std::min(p2.y, p3.y);
  edge.ax = (p3.x - p0.x) + 3 * (p1.x - p2.x);
  edge.ay = (p3.y - p0.y) + 3 * (p1.y - p2.y);
  edge.bx = 3 * (p0.x - 2 * p1.x + p2.x);
  edge.by = 3 * (p0.y - 2 * p1.y + p2.y);
  edge.cx = 3 * (p1.x - p0.x);
  edge.cy = 3 * (p1.y - p0.y);
  edge.dxc = p0.x;
  edge.dyc = p0.y;
  const float bend = std::max(std::fabs(p0.x - p1.x - p2.x + p3.x), std::fabs(p0.y - p1.y - p2.y + p3.y));
  startCurve(edge, shiftFor(truncateToInt32(3.0 * bend + 4) >> 3), true, p0, p3);
}

bool stepCurveEdge(GEdge& edge, const GIntRect* clip) {
  while (edge.curveSteps != 0) {
    const float t = edge.t;
    float x, y;
    bool last;
    if (edge.curveSteps > 0) {
      x = (edge.ax * t + edge.bx) * t + edge.cx;
      y = (edge.ay * t + edge.by) * t + edge.cy;
      last = edge.curveSteps == 1;
      --edge.curveSteps;
    } else {
      x = ((edge.ax * t + edge.bx) * t + edge.cx) * t + edge.dxc;
      y = ((edge.ay * t + edge.by) * t + edge.cy) * t + edge.dyc;
      last = edge.curveSteps == -1;
      ++edge.curveSteps;
    }
    if (last) y = edge.endY;
    edge.t += edge.dt;
    const bool crosses = setLineEdge(edge, edge.curX, edge.curY, x, y, edge.curveWinding, clip);
    edge.curX = x;
    edge.curY = y;
    if (crosses) return true;
  }
  return false;
}

bool chopQuadAtYExtremum(const GFloatPoint src[3], GFloatPoint out[5]) {
  const float a = src[0].y, b = src[1].y, c = src[2].y;
  if ((a <= b && b <= c) || (a >= b && b >= c)) return false;
  float t;
  if (!unitRoot(a - b, a - 2 * b + c, t)) return false;
  const float y = a + (b - a) * t;
  const float qx = src[0].x + (src[1].x - src[0].x) * t, rx = src[1].x + (src[2].x - src[1].x) * t;
  out[0] = src[0];
  out[1] = {qx, y};
  out[2] = {qx + (rx - qx) * t, y};
  out[3] = {rx, y};
  out[4] = src[2];
  return true;
}

int chopCubicAtYExtrema(const GFloatPoint src[4], GFloatPoint out[10]) { return chopCubicAtExtrema(src, out, true); }

int chopCubicAtXExtrema(const GFloatPoint src[4], GFloatPoint out[10]) { return chopCubicAtExtrema(src, out, false); }

bool getCubicPathBounds(const GCurvePath& path, bool exact, GFloatRect& out) {
  bool any = false;
  GFloatRect r{};
  auto add = [&](const GFloatPoint& p) {
    if (!any) {
      r = {p.x, p.y, p.x, p.y};
      any = true;
    }
    r.left = std::min(r.left, p.x);
    r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x);
    r.bottom = std::max(r.bottom, p.y);
  };
  GCurveIterator it;
  GCurveSegment seg;
  for (const GCurveContour& contour : path.contours()) {
    if (!exact) {
      for (const GFloatPoint& p : contour.points) add(p);
      continue;
    }
    it.begin(contour, true);
    if (contour.count() == 1) add(contour.points[0]);
    while (it.nextCubicSegment(seg)) {
      add(seg.points[0]);
      if (seg.kind != GCurveSegment::kCubic) continue;
      GFloatPoint pieces[10];
      for (int splits : {chopCubicAtYExtrema(seg.points, pieces), -1}) {
        if (splits < 0) splits = chopCubicAtXExtrema(seg.points, pieces);
        for (int i = 1; splits > 0 && i < 3 * splits + 3; ++i) add(pieces[i]);
      }
    }
  }
  if (any) out = r;
  return any;
}

void fillEdgeList(int32_t edgeCount, GEdge* edges, bool nonZero, GRegion* clip, GISpanBlitter* blitter) {
  if (!edges || edgeCount <= 0) return;
  int32_t startRow = INT32_MAX, endRow = INT32_MIN;
  for (const GEdge* e = edges; e; e = e->next) {
    startRow = std::min(startRow, e->top);
    endRow = std::max(endRow, e->curveSteps == 0 ? e->top + e->rowCount : roundToDevice(e->endY));
  }
  int32_t firstCollected = startRow;
  const GIntRect* clipRect = nullptr;
  if (clip) {
    if (clip->isEmpty()) return;
    clipRect = &clip->bounds();
    if (endRow <= clipRect->top) return;
    endRow = std::min(endRow, clipRect->bottom);
    firstCollected = std::max(startRow, clipRect->top);
  }
  // Up to 16 crossings on the stack, else one per edge.
  Crossing local[16];
  std::vector<Crossing> heap;
  Crossing* crossings = local;
  if (edgeCount > 16) {
    heap.resize(static_cast<size_t>(edgeCount));
    crossings = heap.data();
  }
  RunSink sink(clip, blitter);
  GEdge head{};
  head.next = edges;
  for (int32_t y = startRow; y < endRow && head.next; ++y) {
    int n = 0;
    for (GEdge* prev = &head; GEdge* e = prev->next;) {
      if (e->top > y) {
        prev = e;
        continue;
      }
      if (y >= firstCollected && n < edgeCount) {
        const Crossing c = {e->x >> 16, e->winding};
        int i = n++;
        for (; i > 0 && crossings[i - 1].x > c.x; --i) crossings[i] = crossings[i - 1];
        crossings[i] = c;
      }
      e->x = stepX(e->x, e->dx);
      if (--e->rowCount > 0 || (e->curveSteps != 0 && stepCurveEdge(*e, clipRect))) {
        prev = e;
      } else {
        prev->next = e->next;
      }
    }
    emitRuns(crossings, n, nonZero, y, sink);
  }
}

void fillPolygon(const GPolygon* polygon, bool nonZero, GRegion* clip, GISpanBlitter* blitter) {
  if (!polygon || !blitter) throw GNilParamException();
  if (polygon->contourCount() == 0 || (clip && clip->isEmpty())) return;
  const GIntRect* clipRect = clip ? &clip->bounds() : nullptr;
  std::vector<GEdge> edges;
  for (const GPolyContour& contour : polygon->contours()) {
    const size_t n = contour.points.size();
    if (n <= 2) continue;
    for (size_t i = 0; i < n; ++i) {
      const GFloatPoint& a = contour.points[i];
      const GFloatPoint& b = contour.points[(i + 1) % n];
      GEdge edge{};
      if (setLineEdge(edge, a.x, a.y, b.x, b.y, 1, clipRect)) edges.push_back(edge);
    }
  }
  fillEdgeList(static_cast<int32_t>(edges.size()), linkEdges(edges), nonZero, clip, blitter);
}

namespace {

bool allFinite(const GCurvePath& path) {
  for (const GCurveContour& contour : path.contours())
    for (const GFloatPoint& p : contour.points)
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

void fillCurvePath(const GCurvePath* path, bool cubic, bool nonZero, GRegion* clip, GISpanBlitter* blitter) {
  if (!path || !blitter) throw GNilParamException();
  if (path->contourCount() == 0 || (clip && clip->isEmpty())) return;
  std::vector<GEdge> edges;
  buildCurveEdges(*path, cubic, edges);
  // A clip that contains every control point cannot cut the fill. Bounds ignore non-numbers,
  // which the edges still use: a path holding one keeps its clip.
  if (clip && allFinite(*path)) {
    GFloatRect bounds;
    if (getCubicPathBounds(*path, false, bounds) && clip->containsRect(roundRect(bounds))) clip = nullptr;
  }
  fillEdgeList(static_cast<int32_t>(edges.size()), linkEdges(edges), nonZero, clip, blitter);
}

}  // namespace

void fillQuadPath(const GCurvePath* path, bool nonZero, GRegion* clip, GISpanBlitter* blitter) {
  fillCurvePath(path, false, nonZero, clip, blitter);
}

void fillCubicPath(const GCurvePath* path, bool nonZero, GRegion* clip, GISpanBlitter* blitter) {
  fillCurvePath(path, true, nonZero, clip, blitter);
}

}  // namespace drawcore
