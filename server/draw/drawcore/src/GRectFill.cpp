// Rectangular pen sweeps, rectangle fills and frames, and convex quadrilaterals.
#include "drawcore/GRectFill.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <optional>

#include "drawcore/GException.h"
#include "drawcore/GFixedMath.h"
#include "drawcore/GHairline.h"
#include "drawcore/GPolygon.h"
#include "drawcore/GRectMath.h"
#include "drawcore/GRegion.h"

namespace drawcore {

namespace {

// Runs [left, right) of a row: into the pixel store for a solid colour (only the part inside the
// store), else to the blitter.
class RunWriter {
 public:
  RunWriter(GISpanBlitter* blitter, bool direct) : m_blitter(blitter) {
    if (!direct) return;
    m_device = blitter->getSolidColor(&m_pixel);
    if (m_device && m_device->bitsPerPixel != 32 && m_device->bitsPerPixel != 16 && m_device->bitsPerPixel != 8)
      m_device = nullptr;
  }
  void run(int64_t y, int64_t left, int64_t right) {
    if (!m_device) {
      if (left < right) m_blitter->blitRow(saturateToInt32(y), saturateToInt32(left), saturateToInt32(right - left));
      return;
    }
    if (y < 0 || y >= m_device->height) return;
    left = std::max<int64_t>(left, 0);
    right = std::min<int64_t>(right, m_device->width);
    if (left >= right) return;
    uint8_t* row = static_cast<uint8_t*>(m_device->pixels) + y * m_device->rowBytes;
    if (m_device->bitsPerPixel == 32) {
      std::fill_n(reinterpret_cast<uint32_t*>(row) + left, right - left, m_pixel);
    } else if (m_device->bitsPerPixel == 16) {
      const uint16_t p = static_cast<uint16_t>(m_pixel);
      for (int64_t x = left; x < right; ++x) std::memcpy(row + 2 * x, &p, 2);
    } else {
      std::memset(row + left, static_cast<uint8_t>(m_pixel), static_cast<size_t>(right - left));
    }
  }
  // The pixel store written directly, or null.
  const GPixelBlock* device() const { return m_device; }
  void rect(int64_t y, int64_t left, int64_t width, int64_t height) {
    if (width <= 0 || height <= 0) return;
    if (!m_device) {
      m_blitter->blitRect(saturateToInt32(y), saturateToInt32(left), saturateToInt32(width), saturateToInt32(height));
      return;
    }
    const int64_t from = std::max<int64_t>(y, 0), to = std::min<int64_t>(y + height, m_device->height);
    for (int64_t row = from; row < to; ++row) run(row, left, left + width);
  }

 private:
  GISpanBlitter* m_blitter;
  const GPixelBlock* m_device = nullptr;
  uint32_t m_pixel = 0;
};

// A run of row y cut to the clip: clamped to a rectangle, piece by piece for spans (resuming at
// each piece's end).
void clippedRun(GRegion* clip, GISpanBlitter* blitter, int32_t y, int32_t left, int32_t right) {
  if (!clip) {
    if (left < right) blitter->blitRow(y, left, saturateToInt32(int64_t{right} - left));
    return;
  }
  const GIntRect& b = clip->bounds();
  if (clip->isRect()) {
    if (y < b.top || y >= b.bottom) return;
    left = std::max(left, b.left);
    right = std::min(right, b.right);
    if (left < right) blitter->blitRow(y, left, right - left);
    return;
  }
  while (left < right) {
    int32_t l = left, r = right;
    if (!clip->clipRow(y, l, r)) return;
    blitter->blitRow(y, l, r - l);
    left = r;
  }
}

struct QuadEdge {
  int64_t x;
  int64_t dx;
  int32_t top;
  int32_t rowCount;
};

}  // namespace

void sweepPenRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t width, int32_t height, GRegion* clip,
                  GISpanBlitter* blitter) {
  if (!blitter) throw GNilParamException();
  if (clip && clip->isEmpty()) return;
  int64_t tx = x0, ty = y0, bx = x1, by = y1;
  if (ty > by) {
    std::swap(tx, bx);
    std::swap(ty, by);
  }
  const int64_t w = width, h = height;
  std::optional<GRegionClipBlitter> wrapped;
  if (clip) {
    const GIntRect box = {saturateToInt32(std::min(tx, bx)), saturateToInt32(ty), saturateToInt32(std::max(tx, bx) + w),
                          saturateToInt32(by + h)};
    if (!clip->containsRect(box)) blitter = &wrapped.emplace(blitter, clip);
  }
  RunWriter out(blitter, !wrapped.has_value());
  if (tx == bx) {
    out.rect(ty, tx, w, by + h - ty);
    return;
  }
  if (ty == by) {
    out.rect(ty, std::min(tx, bx), std::abs(bx - tx) + w, h);
    return;
  }
  const int64_t diff = bx - tx, len = by - ty;
  const int64_t e = diff * 65536 / len;
  // Only rows inside the clip (or the pixel store) are walked: far end points must not cost a
  // loop over rows that draw nothing. Skipped rows still step the edges.
  int64_t windowTop = -(int64_t{1} << 40), windowBottom = int64_t{1} << 40;  // past every 32-bit row
  if (wrapped) {
    windowTop = clip->bounds().top;
    windowBottom = clip->bounds().bottom;
  } else if (out.device()) {
    windowTop = 0;
    windowBottom = out.device()->height;
  }
  int64_t row = ty;
  // `count` rows from `row`, stepping the edges in `steps` by e after each.
  auto phase = [&](int64_t count, std::initializer_list<int64_t*> steps, auto&& draw) {
    const int64_t first = std::clamp(windowTop - row, int64_t{0}, std::max<int64_t>(count, 0));
    const int64_t last = std::clamp(windowBottom - row, first, std::max<int64_t>(count, 0));
    for (int64_t* v : steps) *v += first * e;
    for (int64_t i = first; i < last; ++i) {
      draw(row + i);
      for (int64_t* v : steps) *v += e;
    }
    for (int64_t* v : steps) *v += (std::max<int64_t>(count, 0) - last) * e;
    row += std::max<int64_t>(count, 0);
  };
  const int64_t firstRows = std::min(h, len);
  if (diff > 0) {
    const int64_t f = tx * 65536 + ((e + 65536) >> 1);
    int64_t g = len < diff ? f : f + e - 1;
    int64_t r = f + w * 65536 - 1 - (len < diff ? 65535 : 0);
    phase(firstRows, {&r}, [&](int64_t y) { out.run(y, tx, r >> 16); });
    if (len < h) {
      out.rect(row, tx, diff + w, h - len);
      row += h - len;
    } else {
      phase(by - row, {&g, &r}, [&](int64_t y) { out.run(y, g >> 16, r >> 16); });
    }
    phase(by + h - row, {&g}, [&](int64_t y) { out.run(y, g >> 16, bx + w); });
  } else {
    const int64_t f = (e + 65536) >> 1;
    int64_t l = tx * 65536 + f + (len < -diff ? 65535 : 0);
    int64_t r = (tx + w) * 65536 + f + (len < -diff ? -1 : e);
    phase(firstRows, {&l}, [&](int64_t y) { out.run(y, l >> 16, tx + w); });
    if (len < h) {
      out.rect(row, bx, w - diff, h - len);
      row += h - len;
    } else {
      phase(by - row, {&l, &r}, [&](int64_t y) { out.run(y, l >> 16, r >> 16); });
    }
    phase(by + h - row, {&r}, [&](int64_t y) { out.run(y, bx, r >> 16); });
  }
}

void drawPenSegment(GFloatPoint p0, GFloatPoint p1, GFloatPoint penSize, GRegion* clip, GISpanBlitter* blitter) {
  if (clip && clip->isEmpty()) return;
  sweepPenRect(roundHalfAway(p0.x), roundHalfAway(p0.y), roundHalfAway(p1.x), roundHalfAway(p1.y),
               std::max(roundHalfAway(penSize.x), 1), std::max(roundHalfAway(penSize.y), 1), clip, blitter);
}

void drawPenPolygon(const GPolygon* polygon, GFloatPoint penSize, bool closed, GRegion* clip, GISpanBlitter* blitter) {
  if (!polygon || !clip || !blitter) throw GNilParamException();
  if (clip->isEmpty()) return;
  for (const GPolyContour& contour : polygon->contours()) {
    const size_t n = contour.points.size();
    if (n == 0) continue;
    if (n == 1) {
      drawPenSegment(contour.points[0], contour.points[0], penSize, clip, blitter);
      continue;
    }
    for (size_t i = 0; i + 1 < n; ++i) drawPenSegment(contour.points[i], contour.points[i + 1], penSize, clip, blitter);
    if (closed) drawPenSegment(contour.points[n - 1], contour.points[0], penSize, clip, blitter);
  }
}

void fillRect(const GFloatRect& rect, GRegion* clip, GISpanBlitter* blitter, bool atLeastOnePixel) {
  if (clip && clip->isEmpty()) return;
  GIntRect r = roundRect(rect);
  if (atLeastOnePixel) {
    if (r.right <= r.left) r.right = saturateToInt32(int64_t{r.left} + 1);
    if (r.bottom <= r.top) r.bottom = saturateToInt32(int64_t{r.top} + 1);
  }
  fillIntRect(r.left, r.top, r.right, r.bottom, clip, blitter);
}

void fillIntRect(int32_t left, int32_t top, int32_t right, int32_t bottom, GRegion* clip, GISpanBlitter* blitter) {
  if (!blitter) throw GNilParamException();
  if (left >= right || top >= bottom || (clip && clip->isEmpty())) return;
  GIntRect rect = {left, top, right, bottom};
  if (clip) {
    if (clip->hasSpans() && clip->containsRect(rect)) {
      blitter->blitRect(top, left, right - left, bottom - top);
      return;
    }
    GIntRect cut;
    if (!intersect(rect, clip->bounds(), cut)) return;
    if (clip->hasSpans()) {
      for (int32_t y = cut.top; y < cut.bottom; ++y) clippedRun(clip, blitter, y, cut.left, cut.right);
      return;
    }
    rect = cut;
  }
  blitter->blitRect(rect.top, rect.left, saturateToInt32(int64_t{rect.right} - rect.left),
                    saturateToInt32(int64_t{rect.bottom} - rect.top));
}

void drawRectFrame(const GFloatRect& rect, float penWidth, float penHeight, GRegion* clip, GISpanBlitter* blitter) {
  if (!blitter) throw GNilParamException();
  if (clip && clip->isEmpty()) return;
  const float a = penWidth / 2, b = penHeight / 2;
  const GFloatRect outerF = {rect.left - a, rect.top - b, rect.right + a, rect.bottom + b};
  const GIntRect outer = roundRect(outerF);
  const GIntRect inner = roundRect({rect.left + a, rect.top + b, rect.right - a, rect.bottom - b});
  if (inner.left >= inner.right || inner.top >= inner.bottom) {
    fillRect(outerF, clip, blitter, false);
    return;
  }
  if (outer.left == outer.right || outer.top == outer.bottom ||
      (outer.left == inner.left && outer.top == inner.top && outer.right == inner.right &&
       outer.bottom == inner.bottom))
    return;
  std::optional<GRegionClipBlitter> wrapped;
  if (clip && !clip->containsRect(outer)) {
    GIntRect overlap;
    if (!intersect(outer, clip->bounds(), overlap)) return;
    // The adapter cuts each band to a rectangle clip, or each band's rows to the spans.
    blitter = &wrapped.emplace(blitter, clip);
  }
  auto band = [blitter](int64_t left, int64_t top, int64_t right, int64_t bottom) {
    if (right > left && bottom > top)
      blitter->blitRect(saturateToInt32(top), saturateToInt32(left), saturateToInt32(right - left),
                        saturateToInt32(bottom - top));
  };
  band(outer.left, outer.top, outer.right, inner.top);
  band(outer.left, inner.bottom, outer.right, outer.bottom);
  band(outer.left, inner.top, inner.left, inner.bottom);
  band(inner.right, inner.top, outer.right, inner.bottom);
}

void fillConvexQuad(const GFloatPoint points[4], GRegion* clip, GISpanBlitter* blitter) {
  if (!points || !blitter) throw GNilParamException();
  if (clip && clip->isEmpty()) return;
  if (clip) {
    GFloatRect bounds = {points[0].x, points[0].y, points[0].x, points[0].y};
    for (int i = 1; i < 4; ++i) {
      bounds.left = std::min(bounds.left, points[i].x);
      bounds.top = std::min(bounds.top, points[i].y);
      bounds.right = std::max(bounds.right, points[i].x);
      bounds.bottom = std::max(bounds.bottom, points[i].y);
    }
    // Bounds pass over non-numbers, which the edges still use: such a shape keeps its clip.
    bool finite = true;
    for (int i = 0; i < 4; ++i) finite = finite && std::isfinite(points[i].x) && std::isfinite(points[i].y);
    if (finite && clip->containsRect(roundRect(bounds))) clip = nullptr;
  }
  QuadEdge edges[4];
  int count = 0;
  for (int i = 0; i < 4; ++i) {
    GFloatPoint upper = points[(i + 3) % 4], lower = points[i];
    if (upper.y > lower.y) std::swap(upper, lower);
    const int32_t top = roundToDevice(upper.y), bottom = roundToDevice(lower.y);
    if (top == bottom) continue;
    const float slope = (lower.x - upper.x) / (lower.y - upper.y);
    QuadEdge e = {int64_t{truncateToInt32((double{upper.x} + double{slope} * (top + 0.5 - upper.y)) * 65536.0)} + 32768,
                  truncateToInt32(double{slope} * 65536.0), top, bottom - top};
    if (clip) {
      const GIntRect& b = clip->bounds();
      if (e.top < b.top) {
        const int64_t skipped = std::min<int64_t>(int64_t{b.top} - e.top, e.rowCount);
        e.x += skipped * e.dx;
        e.rowCount -= static_cast<int32_t>(skipped);
        e.top = b.top;
      }
      e.rowCount = static_cast<int32_t>(std::min<int64_t>(e.rowCount, int64_t{b.bottom} - e.top));
      if (e.rowCount <= 0) continue;
    }
    edges[count++] = e;
  }
  if (count < 2) return;
  // Stable: edges starting on the same row keep their order round the shape.
  for (int pass = 0; pass < count; ++pass)
    for (int i = 0; i + 1 < count - pass; ++i)
      if (edges[i + 1].top < edges[i].top) std::swap(edges[i], edges[i + 1]);
  const QuadEdge* left[3] = {};
  const QuadEdge* right[3] = {};
  int nl = 0, nr = 0;
  const bool firstLeft = edges[0].x < edges[1].x || (edges[0].x == edges[1].x && edges[0].dx < edges[1].dx);
  left[nl++] = &edges[firstLeft ? 0 : 1];
  right[nr++] = &edges[firstLeft ? 1 : 0];
  if (count == 3) {
    if (left[0]->rowCount < right[0]->rowCount)
      left[nl++] = &edges[2];
    else
      right[nr++] = &edges[2];
  } else if (count == 4) {
    const bool thirdLeft = edges[2].x < edges[3].x;
    left[nl++] = &edges[thirdLeft ? 2 : 3];
    right[nr++] = &edges[thirdLeft ? 3 : 2];
  }
  QuadEdge l = *left[0], r = *right[0];
  int il = 0, ir = 0;
  int64_t y = edges[0].top;
  // Convex orders cover the same rows on both sides; any other order stops where a side ends.
  for (;;) {
    const int32_t rows = std::min(l.rowCount, r.rowCount);
    for (int32_t i = 0; i < rows; ++i, ++y) {
      const int64_t from = l.x >> 16, to = r.x >> 16;
      if (from < to) clippedRun(clip, blitter, static_cast<int32_t>(y), saturateToInt32(from), saturateToInt32(to));
      l.x += l.dx;
      r.x += r.dx;
    }
    l.rowCount -= rows;
    r.rowCount -= rows;
    // The next edge of a chain must go on from this row: it does for convex orders; for other
    // orders the walk stops rather than draw rows that belong to no edge.
    if (l.rowCount == 0) {
      if (++il >= nl || left[il]->top != y) break;
      l = *left[il];
    }
    if (r.rowCount == 0) {
      if (++ir >= nr || right[ir]->top != y) break;
      r = *right[ir];
    }
  }
}

}  // namespace drawcore
