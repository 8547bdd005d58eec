// The triangle filler: edge setup, pairing, and the unclipped, rectangle and region span loops.
#include "drawcore/GTriangleFill.h"

#include <algorithm>
#include <cmath>

#include "drawcore/GRegion.h"

namespace {

// Device coordinates: 16.16 x values of these stay well inside 64 bits, rows inside 32.
constexpr float kCoordinateLimit = 32767.0f;

// Half away from zero.
int32_t roundRow(float v) { return static_cast<int32_t>(v < 0 ? v - 0.5f : v + 0.5f); }

// Rows [first, first + rows) of the pair, both edges moved on per row.
void fillSpans(GTriangleEdge left, GTriangleEdge right, int32_t first, int32_t rows, GRegion* clip,
               GISpanBlitter* blitter) {
  if (!clip) {
    for (int32_t i = 0; i < rows; ++i, left.x += left.dx, right.x += right.dx) {
      const int64_t l = left.x >> 16, r = right.x >> 16;
      if (r < l) return;
      if (r > l) blitter->blitRow(first + i, static_cast<int>(l), static_cast<int>(r - l));
    }
    return;
  }
  const GIntRect& b = clip->bounds();
  if (first >= b.bottom) return;
  if (first < b.top) {
    const int32_t skip = b.top - first;
    if (skip >= rows) return;
    left.x += left.dx * skip;
    right.x += right.dx * skip;
    first += skip;
    rows -= skip;
  }
  rows = std::min(rows, b.bottom - first);
  for (int32_t i = 0; i < rows; ++i, left.x += left.dx, right.x += right.dx) {
    const int32_t y = first + i;
    const int32_t l = static_cast<int32_t>(std::max<int64_t>(left.x >> 16, b.left));
    const int32_t r = static_cast<int32_t>(std::min<int64_t>(right.x >> 16, b.right));
    if (r <= l) continue;
    if (!clip->hasSpans()) {
      blitter->blitRow(y, l, r - l);
      continue;
    }
    // Pieces end exclusively: the next is asked for from this one's end, so abutting pieces keep
    // their shared column.
    for (int32_t from = l; from < r;) {
      int32_t pieceLeft = from, pieceRight = r;
      if (!clip->clipRow(y, pieceLeft, pieceRight)) break;
      blitter->blitRow(y, pieceLeft, pieceRight - pieceLeft);
      from = pieceRight;
    }
  }
}

}  // namespace

namespace drawcore {

bool setTriangleEdge(const GFloatPoint& p, const GFloatPoint& q, GTriangleEdge& out) {
  const int32_t r0 = roundRow(p.y), r1 = roundRow(q.y);
  if (r0 == r1) return false;
  const float slope = (q.x - p.x) / (q.y - p.y);
  out.dx = static_cast<int64_t>(static_cast<double>(slope) * 65536.0);
  double x;
  if (r0 < r1) {
    out.top = r0;
    out.rowCount = r1 - r0;
    x = p.x + (r0 + 0.5 - p.y) * slope;
  } else {
    out.top = r1;
    out.rowCount = r0 - r1;
    x = q.x + (r1 + 0.5 - q.y) * slope;
  }
  out.x = static_cast<int64_t>(x * 65536.0) + 0x8000;
  return true;
}

void fillTriangle(const GFloatPoint points[3], GRegion* clip, GISpanBlitter* blitter) {
  for (int i = 0; i < 3; ++i)
    if (!(std::fabs(points[i].x) <= kCoordinateLimit && std::fabs(points[i].y) <= kCoordinateLimit)) return;
  if (clip && clip->isEmpty()) return;
  GTriangleEdge edges[3];
  int n = 0;
  for (int i = 0; i < 3; ++i)
    if (setTriangleEdge(points[i], points[(i + 1) % 3], edges[n])) ++n;
  if (n < 2) return;
  GTriangleEdge a = edges[0], b = edges[1], third{};
  if (n == 3) {
    // The pair is the first two edges that start on the same row; the third continues one.
    if (edges[0].top == edges[1].top) {
      a = edges[0], b = edges[1], third = edges[2];
    } else if (edges[1].top == edges[2].top) {
      a = edges[1], b = edges[2], third = edges[0];
    } else {
      a = edges[2], b = edges[0], third = edges[1];
    }
  }
  const bool aLeft = a.x < b.x || (a.x == b.x && a.dx < b.dx);
  GTriangleEdge left = aLeft ? a : b, right = aLeft ? b : a;
  const int32_t rows1 = std::min(left.rowCount, right.rowCount);
  fillSpans(left, right, left.top, rows1, clip, blitter);
  if (n < 3) return;
  if (left.rowCount == rows1) {
    left = third;
    right.x += right.dx * rows1;
  } else {
    right = third;
    left.x += left.dx * rows1;
  }
  fillSpans(left, right, third.top, third.rowCount, clip, blitter);
}

}  // namespace drawcore
