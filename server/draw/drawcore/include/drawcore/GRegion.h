// GRegion: the engine's clip area: empty, a plain rectangle, or a list of horizontal spans sorted
// by row and column. Built from rectangles, span lists, or polygons and curve paths through the
// scan converter, combined by intersection, queried by row, and serialised.
//
// Not shared between threads: queries build the row index on first use.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "drawcore/GFloatGeometry.h"
#include "drawcore/GISpanBlitter.h"
#include "drawcore/drawcore_export.h"

class GCurvePath;
class GPolygon;
class GRecordStream;
class GSpanCollector;

// One span of a row: columns [left, right).
struct GRegionSpan {
  int16_t y;
  int16_t left;
  int16_t right;
};

class DRAWCORE_EXPORT GRegion {
 public:
  // The y of the marker that follows the last span.
  static constexpr int16_t kEndMarker = 32767;

  GRegion();
  GRegion(const GRegion& other);
  GRegion& operator=(const GRegion& other);
  virtual ~GRegion();

  bool isEmpty() const { return m_spanCount < 0; }
  bool isRect() const { return m_spanCount == 0; }
  bool hasSpans() const { return m_spanCount > 0; }
  // -1 empty, 0 a plain rectangle, else the number of spans.
  int32_t spanCount() const { return m_spanCount; }
  const GIntRect& bounds() const { return m_bounds; }
  // spanCount() spans and the end marker; null unless the region has spans.
  const GRegionSpan* spans() const { return hasSpans() ? m_spans.data() : nullptr; }

  void setEmpty();
  // The whole 32-bit plane.
  void setWideOpen();
  // A plain rectangle, also an empty one (which clipRow never accepts).
  void setRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void setRect(const GIntRect& rect);
  // Each side rounded half away from zero.
  void setRectRounded(const GFloatRect& rect);
  // Takes the spans, sorted by row then column and not overlapping; none makes the region empty.
  // The bounds are `explicitBounds` when given, else computed from the spans.
  void setSpans(std::vector<GRegionSpan> spans, const GIntRect* explicitBounds = nullptr);
  // `count` records of three values: row, left, right.
  void setFromSpanList(int32_t count, const int16_t* list);
  // The area the path fills by the non-zero or even-odd rule, empty when it fills nothing.
  void setFromPolygon(const GPolygon& polygon, bool nonZero);
  // The same clipped to `clip`; maxRows caps the row factor of the span estimate.
  void setFromPolygonClipped(const GPolygon& polygon, const GRegion& clip, int32_t maxRows, bool nonZero);
  void setFromQuadPath(const GCurvePath& path, bool nonZero);
  void setFromCubicPath(const GCurvePath& path, bool nonZero);

  // Copies the bounds; true when the region is not made of spans.
  bool getBounds(GIntRect& out) const;
  bool containsPoint(int32_t x, int32_t y);
  // Every pixel of `rect` lies in the region; an empty region contains nothing.
  bool containsRect(const GIntRect& rect);
  // The first piece of row y that overlaps [left, right): left and right are narrowed to it.
  // False when there is none. Callers emit the piece and ask again from the piece's end.
  bool clipRow(int32_t y, int32_t& left, int32_t& right);

  // This region becomes src cut to rect; true when something remains. `src` may be this region.
  bool intersectRect(const GRegion& src, const GIntRect& rect);
  bool intersectRect(const GIntRect& rect);
  // This region becomes a cut to b; either may be this region.
  bool intersect(const GRegion& a, const GRegion& b);

  // Count, bounds (unless empty) and the spans' three 16-bit values. Reading checks what it is
  // given: spans out of order, overlapping or outside their bounds, and bounds of a span region
  // taller than the device range throw GBadParamException, a short stream GOSException; the
  // region is then empty.
  void read(GRecordStream& stream);
  void write(GRecordStream& stream) const;

 private:
  // The first span of row y (the row must lie in the bounds), through the row index.
  const GRegionSpan* rowSpans(int32_t y);
  // Runs `fill` into a span collector of `estimate` spans and takes what it collected.
  void setFromFill(int64_t estimate, const std::function<void(GSpanCollector&)>& fill);

  GIntRect m_bounds = {0, 0, 0, 0};
  int32_t m_spanCount = -1;
  std::vector<GRegionSpan> m_spans;
  // Per row from bounds.top: the index of its first span, or -1. Built on first use.
  std::vector<int32_t> m_rowIndex;
};

// A span blitter that appends every run it is given as a span: how paths become regions. The
// array grows past its first capacity, which is only an estimate for curve paths.
class DRAWCORE_EXPORT GSpanCollector : public GISpanBlitter {
 public:
  explicit GSpanCollector(size_t capacity);
  void blitRow(int y, int x, int count) override;
  std::vector<GRegionSpan>& spans() { return m_spans; }

 private:
  std::vector<GRegionSpan> m_spans;
};
