// Anti-aliased filling: a shape is scaled by 4 and filled by the aliased scan converters into a
// 1-bit supersampling mask; each pixel's count of covered sub-samples (of 16) becomes an 8-bit
// coverage in the target blitter's coverage row, and each pixel row goes to the blitter as one run.
#pragma once
#include <cstdint>
#include <vector>

#include "drawcore/GFloatGeometry.h"
#include "drawcore/GISpanBlitter.h"
#include "drawcore/drawcore_export.h"

class GCurvePath;
class GPolygon;
class GRegion;

// The supersampling mask over a rectangle of pixels: 4 sub-rows of 4 sub-samples per pixel, one
// bit each, the leftmost sub-sample in a word's top bit, and per pixel row the touched columns.
class DRAWCORE_EXPORT GCoverageMask : public GISpanBlitter {
 public:
  // Sub-samples per pixel side.
  static constexpr int kScale = 4;

  explicit GCoverageMask(const GIntRect& pixels);
  // Sets sub-samples xSub .. xSub + count - 1 of sub-row ySub (device sub-sample coordinates);
  // the part outside the mask is ignored.
  void blitRow(int ySub, int xSub, int count) override;
  // Writes the coverage of every touched pixel row into `target`'s coverage row and hands the
  // row's touched run to it, cut by `spans` when given. The target's coverage row must cover the
  // mask's columns.
  void resolve(GSpanBlitterBase& target, GRegion* spans);

 private:
  int32_t m_left, m_top, m_width, m_height, m_wordsPerSubRow;
  std::vector<uint32_t> m_bits;
  // Smallest touched column and end column of each pixel row, relative to m_left.
  std::vector<int32_t> m_rowExtents;
};

namespace drawcore {

// Coverage by covered sub-samples (0 .. 16).
DRAWCORE_EXPORT extern const uint8_t coverageTable[17];

// The target must be a span blitter made with a coverage row (GNilParamException otherwise, also
// for a null path or target). The shape is cut to the target's device, to the clip's bounds and,
// when the clip has spans, to its spans; an empty clip draws nothing.
DRAWCORE_EXPORT void fillAntialiasedPolygon(const GPolygon* polygon, bool nonZero, GRegion* clip,
                                            GISpanBlitter* blitter);
DRAWCORE_EXPORT void fillAntialiasedQuadPath(const GCurvePath* path, bool nonZero, GRegion* clip,
                                             GISpanBlitter* blitter);
DRAWCORE_EXPORT void fillAntialiasedCubicPath(const GCurvePath* path, bool nonZero, GRegion* clip,
                                              GISpanBlitter* blitter);
// Four points of a convex shape in order, with the same target requirements.
DRAWCORE_EXPORT void fillAntialiasedQuad(const GFloatPoint points[4], GRegion* clip, GISpanBlitter* blitter);

}  // namespace drawcore
