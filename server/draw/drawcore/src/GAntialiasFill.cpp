// The 4 x 4 supersampling mask and the anti-aliased fills of polygons, curve paths and convex
// quadrilaterals.
#include "drawcore/GAntialiasFill.h"

#include <algorithm>
#include <cmath>

#include "drawcore/GCurvePath.h"
#include "drawcore/GException.h"
#include "drawcore/GFloatMatrix.h"
#include "drawcore/GPolygon.h"
#include "drawcore/GRectFill.h"
#include "drawcore/GRegion.h"
#include "drawcore/GScanFill.h"

namespace drawcore {

const uint8_t coverageTable[17] = {0, 16, 32, 48, 64, 80, 96, 112, 127, 143, 159, 175, 191, 207, 223, 239, 255};

}  // namespace drawcore

namespace {

constexpr int32_t kNoColumn = 32767, kNoEnd = -32768;
constexpr uint8_t kNibbleBits[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

// `v` limited to [lo, hi]; NaN gives lo.
float clampToRange(float v, float lo, float hi) { return !(v > lo) ? lo : (v > hi ? hi : v); }

// The target with its coverage row, or GNilParamException.
GSpanBlitterBase& coverageTarget(GISpanBlitter* blitter) {
  auto* target = dynamic_cast<GSpanBlitterBase*>(blitter);
  if (!target || !target->coverageRow()) throw GNilParamException(0);
  return *target;
}

// The pixels the float bounds touch, cut to the target's device and to the clip's bounds. False
// when nothing remains.
bool pixelBounds(const GFloatRect& bounds, const GSpanBlitterBase& target, GRegion* clip, GIntRect& out) {
  GIntRect area{0, 0, target.device().width, target.device().height};
  if (clip) {
    if (clip->isEmpty()) return false;
    const GIntRect& c = clip->bounds();
    area = {std::max(area.left, c.left), std::max(area.top, c.top), std::min(area.right, c.right),
            std::min(area.bottom, c.bottom)};
  }
  if (area.left >= area.right || area.top >= area.bottom) return false;
  const auto lo = [](float v, int32_t a, int32_t b) {
    return static_cast<int32_t>(std::floor(clampToRange(v, static_cast<float>(a), static_cast<float>(b))));
  };
  const auto hi = [](float v, int32_t a, int32_t b) {
    return static_cast<int32_t>(std::ceil(clampToRange(v, static_cast<float>(a), static_cast<float>(b))));
  };
  out = {lo(bounds.left, area.left, area.right), lo(bounds.top, area.top, area.bottom),
         hi(bounds.right, area.left, area.right), hi(bounds.bottom, area.top, area.bottom)};
  return out.left < out.right && out.top < out.bottom;
}

// Builds the mask over the bounds, lets `fill` draw the shape scaled by 4 into it (clipped to the
// mask's sub-sample rectangle), and resolves it onto the target.
template <typename Fill>
void fillThroughMask(const GFloatRect& bounds, GRegion* clip, GSpanBlitterBase& target, Fill fill) {
  GIntRect pixels;
  if (!pixelBounds(bounds, target, clip, pixels)) return;
  GCoverageMask mask(pixels);
  GRegion subClip;
  subClip.setRect(pixels.left * GCoverageMask::kScale, pixels.top * GCoverageMask::kScale,
                  pixels.right * GCoverageMask::kScale, pixels.bottom * GCoverageMask::kScale);
  GFloatMatrix scale;
  scale.setScale(GCoverageMask::kScale, GCoverageMask::kScale);
  fill(scale, &subClip, &mask);
  mask.resolve(target, clip && clip->hasSpans() ? clip : nullptr);
}

// Fills a copy of `shape` scaled to the mask's sub-samples with `fill`, the aliased filler of its kind.
template <typename Shape>
void fillScaledThroughMask(const Shape& shape, const GFloatRect& bounds, bool nonZero, GRegion* clip,
                           GSpanBlitterBase& target, void (*fill)(const Shape*, bool, GRegion*, GISpanBlitter*)) {
  fillThroughMask(bounds, clip, target, [&](const GFloatMatrix& scale, GRegion* subClip, GCoverageMask* mask) {
    Shape scaled;
    shape.copyTo(scaled);
    scaled.transform(scale);
    fill(&scaled, nonZero, subClip, mask);
  });
}

// The anti-aliased fill of a quadratic or cubic path, by the aliased filler of its curve kind.
void fillAntialiasedCurves(const GCurvePath* path, bool nonZero, GRegion* clip, GISpanBlitter* blitter,
                           void (*fill)(const GCurvePath*, bool, GRegion*, GISpanBlitter*)) {
  if (!path) throw GNilParamException(0);
  GSpanBlitterBase& target = coverageTarget(blitter);
  if (path->contourCount() == 0) return;
  GFloatRect bounds{0, 0, 0, 0};
  path->getBounds(bounds, false);
  fillScaledThroughMask(*path, bounds, nonZero, clip, target, fill);
}

}  // namespace

GCoverageMask::GCoverageMask(const GIntRect& pixels)
    : m_left(pixels.left),
      m_top(pixels.top),
      m_width(std::max(0, pixels.right - pixels.left)),
      m_height(std::max(0, pixels.bottom - pixels.top)),
      m_wordsPerSubRow((m_width + 7) >> 3),
      m_bits(static_cast<size_t>(m_height) * m_wordsPerSubRow * kScale + 1, 0),
      m_rowExtents(static_cast<size_t>(m_height) * 2) {
  for (int32_t i = 0; i < m_height; ++i) {
    m_rowExtents[2 * i] = kNoColumn;
    m_rowExtents[2 * i + 1] = kNoEnd;
  }
}

void GCoverageMask::blitRow(int ySub, int xSub, int count) {
  const int64_t r = static_cast<int64_t>(ySub) - static_cast<int64_t>(m_top) * kScale;
  int64_t s = static_cast<int64_t>(xSub) - static_cast<int64_t>(m_left) * kScale;
  int64_t e = s + count;
  s = std::max<int64_t>(s, 0);
  e = std::min<int64_t>(e, static_cast<int64_t>(m_width) * kScale);
  if (r < 0 || r >= static_cast<int64_t>(m_height) * kScale || s >= e) return;
  uint32_t* row = m_bits.data() + r * m_wordsPerSubRow;
  const int64_t firstWord = s >> 5, lastWord = e >> 5;
  const uint32_t firstMask = 0xFFFFFFFFu >> (s & 31);
  const uint32_t lastMask = (e & 31) ? ~(0xFFFFFFFFu >> (e & 31)) : 0;
  if (firstWord == lastWord) {
    row[firstWord] |= firstMask & lastMask;
  } else {
    row[firstWord] |= firstMask;
    for (int64_t w = firstWord + 1; w < lastWord; ++w) row[w] = 0xFFFFFFFFu;
    if (lastMask) row[lastWord] |= lastMask;
  }
  int32_t* extent = &m_rowExtents[static_cast<size_t>(r >> 2) * 2];
  extent[0] = std::min<int32_t>(extent[0], static_cast<int32_t>(s >> 2));
  extent[1] = std::max<int32_t>(extent[1], static_cast<int32_t>((e + 3) >> 2));
}

void GCoverageMask::resolve(GSpanBlitterBase& target, GRegion* spans) {
  uint8_t* coverage = target.coverageRow();
  for (int32_t i = 0; i < m_height; ++i) {
    const int32_t first = m_rowExtents[2 * i], end = m_rowExtents[2 * i + 1];
    if (end <= first) continue;
    const uint32_t* sub = m_bits.data() + static_cast<size_t>(i) * kScale * m_wordsPerSubRow;
    for (int32_t column = first & ~7; column < end; column += 8) {
      const size_t word = static_cast<size_t>(column >> 3);
      const uint32_t w0 = sub[word], w1 = sub[word + m_wordsPerSubRow], w2 = sub[word + 2 * m_wordsPerSubRow],
                     w3 = sub[word + 3 * m_wordsPerSubRow];
      uint8_t* out = coverage + m_left + column;
      for (int n = 0; n < 8; ++n) {
        const int shift = 28 - 4 * n;
        const int covered = kNibbleBits[(w0 >> shift) & 15] + kNibbleBits[(w1 >> shift) & 15] +
                            kNibbleBits[(w2 >> shift) & 15] + kNibbleBits[(w3 >> shift) & 15];
        out[n] = drawcore::coverageTable[covered];
      }
    }
    const int32_t y = m_top + i;
    int32_t left = m_left + first;
    const int32_t right = m_left + end;
    if (!spans) {
      target.blitRow(y, left, right - left);
      continue;
    }
    while (left < right) {
      int32_t pieceLeft = left, pieceRight = right;
      if (!spans->clipRow(y, pieceLeft, pieceRight)) break;
      target.blitRow(y, pieceLeft, pieceRight - pieceLeft);
      left = pieceRight;
    }
  }
}

namespace drawcore {

void fillAntialiasedPolygon(const GPolygon* polygon, bool nonZero, GRegion* clip, GISpanBlitter* blitter) {
  if (!polygon) throw GNilParamException(0);
  GSpanBlitterBase& target = coverageTarget(blitter);
  if (polygon->contourCount() == 0) return;
  GFloatRect bounds{0, 0, 0, 0};
  polygon->getBounds(bounds);
  fillScaledThroughMask(*polygon, bounds, nonZero, clip, target, fillPolygon);
}

void fillAntialiasedQuadPath(const GCurvePath* path, bool nonZero, GRegion* clip, GISpanBlitter* blitter) {
  fillAntialiasedCurves(path, nonZero, clip, blitter, fillQuadPath);
}

void fillAntialiasedCubicPath(const GCurvePath* path, bool nonZero, GRegion* clip, GISpanBlitter* blitter) {
  fillAntialiasedCurves(path, nonZero, clip, blitter, fillCubicPath);
}

void fillAntialiasedQuad(const GFloatPoint points[4], GRegion* clip, GISpanBlitter* blitter) {
  GSpanBlitterBase& target = coverageTarget(blitter);
  GFloatRect bounds{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < 4; ++i) {
    bounds.left = std::min(bounds.left, points[i].x);
    bounds.top = std::min(bounds.top, points[i].y);
    bounds.right = std::max(bounds.right, points[i].x);
    bounds.bottom = std::max(bounds.bottom, points[i].y);
  }
  fillThroughMask(bounds, clip, target, [&](const GFloatMatrix&, GRegion* subClip, GCoverageMask* mask) {
    GFloatPoint scaled[4];
    for (int i = 0; i < 4; ++i) scaled[i] = {points[i].x * GCoverageMask::kScale, points[i].y * GCoverageMask::kScale};
    fillConvexQuad(scaled, subClip, mask);
  });
}

}  // namespace drawcore
