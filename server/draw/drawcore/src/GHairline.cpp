// Hairline segments, polylines, curve paths and rectangle outlines, and the region clip adapter.
#include "drawcore/GHairline.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "drawcore/GCurveIterator.h"
#include "drawcore/GCurvePath.h"
#include "drawcore/GException.h"
#include "drawcore/GFixedMath.h"
#include "drawcore/GPolygon.h"
#include "drawcore/GRectMath.h"
#include "drawcore/GRegion.h"
#include "drawcore/GScanFill.h"

GRegionClipBlitter::GRegionClipBlitter(GISpanBlitter* target, GRegion* region)
    : m_target(target),
      m_region(region->hasSpans() ? region : nullptr),
      m_left(region->bounds().left),
      m_top(region->bounds().top),
      m_right(region->bounds().right),
      m_bottom(region->bounds().bottom) {}

void GRegionClipBlitter::blitRow(int y, int x, int width) {
  if (y < m_top || y >= m_bottom || width <= 0) return;
  int32_t left = x;
  int32_t right = drawcore::saturateToInt32(int64_t{x} + width);
  if (m_region) {
    // Resuming at each piece's end keeps the column where two spans touch.
    while (left < right) {
      int32_t pieceLeft = left, pieceRight = right;
      if (!m_region->clipRow(y, pieceLeft, pieceRight)) break;
      m_target->blitRow(y, pieceLeft, pieceRight - pieceLeft);
      left = pieceRight;
    }
    return;
  }
  left = std::clamp(left, m_left, m_right);
  right = std::clamp(right, m_left, m_right);
  if (left < right) m_target->blitRow(y, left, right - left);
}

void GRegionClipBlitter::blitRect(int y, int x, int width, int height) {
  if (m_region) {
    // Only the rows of the bounds can hold pieces.
    const int64_t from = std::max<int64_t>(y, m_top), to = std::min<int64_t>(int64_t{y} + height, m_bottom);
    for (int64_t row = from; row < to; ++row) blitRow(static_cast<int>(row), x, width);
    return;
  }
  GIntRect cut;
  const GIntRect rect = {x, y, drawcore::saturateToInt32(int64_t{x} + width),
                         drawcore::saturateToInt32(int64_t{y} + height)};
  if (drawcore::intersect(rect, {m_left, m_top, m_right, m_bottom}, cut))
    m_target->blitRect(cut.top, cut.left, cut.right - cut.left, cut.bottom - cut.top);
}

namespace drawcore {

namespace {

// Where single pixels go: straight into the pixel store for a solid colour (only pixels inside
// the store: a stray coordinate must not write outside it), else one blitRow each.
class PixelWriter {
 public:
  explicit PixelWriter(GISpanBlitter* blitter, bool direct) : m_blitter(blitter) {
    if (direct) m_device = blitter->getSolidColor(&m_pixel);
  }
  // The pixel store written directly, or null.
  const GPixelBlock* device() const { return m_device; }
  void plot(int32_t x, int32_t y) {
    if (!m_device) {
      m_blitter->blitRow(y, x, 1);
      return;
    }
    if (x < 0 || y < 0 || x >= m_device->width || y >= m_device->height) return;
    uint8_t* row = static_cast<uint8_t*>(m_device->pixels) + static_cast<int64_t>(y) * m_device->rowBytes;
    switch (m_device->bitsPerPixel) {
      case 32:
        std::memcpy(row + x * 4, &m_pixel, 4);
        break;
      case 16: {
        const uint16_t p = static_cast<uint16_t>(m_pixel);
        std::memcpy(row + x * 2, &p, 2);
        break;
      }
      case 8:
        row[x] = static_cast<uint8_t>(m_pixel);
        break;
      default:
        // A solid colour of another depth has no direct form; the line is not drawn.
        break;
    }
  }

 private:
  GISpanBlitter* m_blitter;
  const GPixelBlock* m_device = nullptr;
  uint32_t m_pixel = 0;
};

// Moves `b` toward `a` onto the rectangle; false when it cannot be brought there.
bool cutEnd(GFloatPoint& b, const GFloatPoint& a, const GFloatRect& r) {
  const bool outside = b.x < r.left || b.y < r.top || b.x > r.right || b.y > r.bottom;
  if (!outside) return true;
  float best = -1;
  auto propose = [&](float bv, float av, float side, bool beyond, bool aInner) {
    if (beyond && aInner) best = std::max(best, (bv - side) / (bv - av));
  };
  propose(b.x, a.x, r.left, b.x < r.left, a.x >= r.left);
  propose(b.y, a.y, r.top, b.y < r.top, a.y >= r.top);
  propose(b.x, a.x, r.right, b.x > r.right, a.x <= r.right);
  propose(b.y, a.y, r.bottom, b.y > r.bottom, a.y <= r.bottom);
  if (best < 0) return false;
  const GFloatPoint moved = {b.x + (a.x - b.x) * best, b.y + (a.y - b.y) * best};
  constexpr float kSlack = 1.0f / 256;
  if (moved.x < r.left - kSlack || moved.y < r.top - kSlack || moved.x > r.right + kSlack ||
      moved.y > r.bottom + kSlack)
    return false;
  b = moved;
  return true;
}

// The diagonal walk: one pixel per column (x-major) or per row (y-major).
// `limit`, when given, holds the columns and rows that can be drawn: major steps outside it are
// skipped, so far end points do not cost a walk over steps that draw nothing.
void walkDiagonal(GFloatPoint p0, GFloatPoint p1, bool xMajor, PixelWriter& out, const GIntRect* limit) {
  if (!xMajor) {
    std::swap(p0.x, p0.y);
    std::swap(p1.x, p1.y);
  }
  if (p1.x < p0.x) std::swap(p0, p1);
  const float slope = (p1.y - p0.y) / (p1.x - p0.x);
  const float first = std::floor(p0.x);
  const int64_t i0 = truncateToInt32(double{first} + 0.5), i1 = int64_t{ceilToInt(p1.x)} - 1;
  int64_t v = truncateToInt32((double{p0.y} + (double{first} + 0.5 - p0.x) * slope) * 65536.0);
  const int64_t step = truncateToInt32(double{slope} * 65536.0);
  int64_t from = i0, to = i1 + 1;
  if (limit) {
    const int64_t low = xMajor ? limit->left : limit->top, high = xMajor ? limit->right : limit->bottom;
    const int64_t skip = std::clamp<int64_t>(low - from, 0, std::max<int64_t>(to - from, 0));
    v += skip * step;
    from += skip;
    to = std::min(to, high);
  }
  for (int64_t i = from; i < to; ++i, v += step) {
    const int32_t other = static_cast<int32_t>(saturateToInt32(v) >> 16);
    if (xMajor)
      out.plot(static_cast<int32_t>(i), other);
    else
      out.plot(other, static_cast<int32_t>(i));
  }
}

void drawSegment(GFloatPoint p0, GFloatPoint p1, GRegion* clip, GISpanBlitter* blitter) {
  // A segment with an end that is not a number has no pixels.
  if (!std::isfinite(p0.x) || !std::isfinite(p0.y) || !std::isfinite(p1.x) || !std::isfinite(p1.y)) return;
  std::optional<GRegionClipBlitter> wrapped;
  bool clipped = false;
  if (clip) {
    if (clip->isEmpty()) return;
    const int64_t x0 = roundHalfAway(p0.x), y0 = roundHalfAway(p0.y), x1 = roundHalfAway(p1.x),
                  y1 = roundHalfAway(p1.y);
    const GIntRect box = {saturateToInt32(std::min(x0, x1) - 1), saturateToInt32(std::min(y0, y1) - 1),
                          saturateToInt32(std::max(x0, x1) + 1), saturateToInt32(std::max(y0, y1) + 1)};
    if (!clip->containsRect(box)) {
      const GIntRect& b = clip->bounds();
      const GFloatRect r = {static_cast<float>(b.left), static_cast<float>(b.top), static_cast<float>(b.right),
                            static_cast<float>(b.bottom)};
      const GFloatPoint a0 = p0, a1 = p1;
      const bool ok0 = cutEnd(p0, a1, r);
      const bool ok1 = cutEnd(p1, a0, r);
      if (!ok0 && !ok1) return;
      blitter = &wrapped.emplace(blitter, clip);
      clipped = true;
    }
  }
  const float dx = std::fabs(p1.x - p0.x), dy = std::fabs(p1.y - p0.y);
  if (dx == 0 && dy == 0) {
    const int32_t x = floorToInt(p0.x), y = floorToInt(p0.y);
    if (!clip || clip->containsPoint(x, y)) blitter->blitRow(y, x, 1);
    return;
  }
  if (dx == 0) {
    const int32_t top = roundHalfAway(std::min(p0.y, p1.y)), bottom = roundHalfAway(std::max(p0.y, p1.y));
    if (top < bottom) blitter->blitRect(top, floorToInt(p0.x), 1, saturateToInt32(int64_t{bottom} - top));
    return;
  }
  if (dy == 0) {
    const int32_t left = roundHalfAway(std::min(p0.x, p1.x)), right = roundHalfAway(std::max(p0.x, p1.x));
    if (left < right) blitter->blitRow(floorToInt(p0.y), left, saturateToInt32(int64_t{right} - left));
    return;
  }
  PixelWriter writer(blitter, !clipped);
  GIntRect limit = {};
  if (clipped)
    limit = clip->bounds();
  else if (const GPixelBlock* device = writer.device())
    limit = {0, 0, device->width, device->height};
  walkDiagonal(p0, p1, dx > dy, writer, clipped || writer.device() ? &limit : nullptr);
}

void checkArguments(const void* path, const GISpanBlitter* blitter) {
  if (!path || !blitter) throw GNilParamException();
}

void checkBlitter(const GISpanBlitter* blitter) {
  if (!blitter) throw GNilParamException();
}

// The chords of one y-monotonic curve piece, as prepared by the scan converter's edge setup.
void drawCurvePiece(const GEdge& prepared, GRegion* clip, GISpanBlitter* blitter) {
  GEdge e = prepared;
  GFloatPoint from = {e.curX, e.curY};
  const bool cubic = e.curveSteps < 0;
  const int32_t chords = cubic ? -e.curveSteps : e.curveSteps;
  for (int32_t i = 1; i <= chords; ++i) {
    const float t = e.dt * static_cast<float>(i);
    GFloatPoint to;
    if (cubic && i == chords) {
      to = {e.endX, e.endY};
    } else if (cubic) {
      to = {((e.ax * t + e.bx) * t + e.cx) * t + e.dxc, ((e.ay * t + e.by) * t + e.cy) * t + e.dyc};
    } else {
      to = {(e.ax * t + e.bx) * t + e.cx, (e.ay * t + e.by) * t + e.cy};
    }
    drawSegment(from, to, clip, blitter);
    from = to;
  }
}

void drawHairCurvePath(const GCurvePath* path, bool cubic, bool closed, GRegion* clip, GISpanBlitter* blitter) {
  checkArguments(path, blitter);
  if (path->contourCount() == 0 || (clip && clip->isEmpty())) return;
  GCurveIterator it;
  GCurveSegment seg;
  for (const GCurveContour& contour : path->contours()) {
    if (contour.count() < 2) continue;
    it.begin(contour, closed);
    while (cubic ? it.nextCubicSegment(seg) : it.nextQuadSegment(seg)) {
      GEdge e{};
      if (seg.kind == GCurveSegment::kLine) {
        drawSegment(seg.points[0], seg.points[1], clip, blitter);
      } else if (seg.kind == GCurveSegment::kQuad) {
        GFloatPoint pieces[5];
        const bool split = chopQuadAtYExtremum(seg.points, pieces);
        for (int i = 0; i < (split ? 2 : 1); ++i) {
          const GFloatPoint* p = split ? pieces + 2 * i : seg.points;
          setQuadEdge(e, p[0], p[1], p[2]);
          drawCurvePiece(e, clip, blitter);
        }
      } else {
        GFloatPoint pieces[10];
        const int splits = chopCubicAtYExtrema(seg.points, pieces);
        for (int i = 0; i <= splits; ++i) {
          const GFloatPoint* p = splits ? pieces + 3 * i : seg.points;
          setCubicEdge(e, p[0], p[1], p[2], p[3]);
          drawCurvePiece(e, clip, blitter);
        }
      }
    }
  }
}

}  // namespace

void drawHairline(GFloatPoint p0, GFloatPoint p1, GRegion* clip, GISpanBlitter* blitter) {
  checkBlitter(blitter);
  drawSegment(p0, p1, clip, blitter);
}

void drawHairPolygon(const GPolygon* polygon, bool closed, GRegion* clip, GISpanBlitter* blitter) {
  checkArguments(polygon, blitter);
  if (polygon->contourCount() == 0 || (clip && clip->isEmpty())) return;
  for (const GPolyContour& contour : polygon->contours()) {
    const size_t n = contour.points.size();
    if (n < 2) continue;
    for (size_t i = 0; i + 1 < n; ++i) drawSegment(contour.points[i], contour.points[i + 1], clip, blitter);
    if (closed && n > 2) drawSegment(contour.points[n - 1], contour.points[0], clip, blitter);
  }
}

void drawHairQuadPath(const GCurvePath* path, bool closed, GRegion* clip, GISpanBlitter* blitter) {
  drawHairCurvePath(path, false, closed, clip, blitter);
}

void drawHairCubicPath(const GCurvePath* path, bool closed, GRegion* clip, GISpanBlitter* blitter) {
  drawHairCurvePath(path, true, closed, clip, blitter);
}

void drawHairRect(const GFloatRect& rect, GRegion* clip, GISpanBlitter* blitter) {
  checkBlitter(blitter);
  if (clip && clip->isEmpty()) return;
  const int32_t left = floorToInt(rect.left), top = floorToInt(rect.top), right = ceilToInt(rect.right),
                bottom = ceilToInt(rect.bottom);
  const int64_t width64 = int64_t{right} - left, height64 = int64_t{bottom} - top;
  if (width64 <= 0 || height64 <= 0) return;
  const int32_t width = saturateToInt32(width64), height = saturateToInt32(height64);
  std::optional<GRegionClipBlitter> wrapped;
  if (clip && !(clip->isRect() && containsRect(clip->bounds(), {left, top, right, bottom}))) {
    GIntRect overlap;
    if (!intersect(clip->bounds(), {left, top, right, bottom}, overlap)) return;
    // The adapter cuts the rows to the clip's columns and drops those outside its rows; side
    // pixels outside a region of spans are cut away like one-pixel rows.
    blitter = &wrapped.emplace(blitter, clip);
  }
  blitter->blitRow(top, left, width);
  if (height >= 2) blitter->blitRow(bottom - 1, left, width);
  if (height >= 3) {
    blitter->blitRect(top + 1, left, 1, height - 2);
    if (right - 1 != left) blitter->blitRect(top + 1, right - 1, 1, height - 2);
  }
}

}  // namespace drawcore
