// GRegion: setting, querying, intersecting and serialising span-list regions, and building them
// from paths through the scan converter.
#include "drawcore/GRegion.h"

#include <algorithm>
#include <cmath>

#include "drawcore/GCurvePath.h"
#include "drawcore/GException.h"
#include "drawcore/GPolygon.h"
#include "drawcore/GRecordStream.h"
#include "drawcore/GRectMath.h"
#include "drawcore/GScanFill.h"

namespace {

// The spans' bounds: smallest left, first row, largest right, last row + 1.
GIntRect spanBounds(const std::vector<GRegionSpan>& spans) {
  GIntRect r = {spans.front().left, spans.front().y, spans.front().right, spans.back().y + 1};
  for (const GRegionSpan& s : spans) {
    r.left = std::min<int32_t>(r.left, s.left);
    r.right = std::max<int32_t>(r.right, s.right);
  }
  return r;
}

// Sorted by row then column, not overlapping, not empty, not on the marker's row.
bool wellFormed(const std::vector<GRegionSpan>& spans) {
  for (size_t i = 0; i < spans.size(); ++i) {
    const GRegionSpan& s = spans[i];
    if (s.left >= s.right || s.y == GRegion::kEndMarker) return false;
    if (i > 0) {
      const GRegionSpan& p = spans[i - 1];
      if (s.y < p.y || (s.y == p.y && s.left < p.right)) return false;
    }
  }
  return true;
}

// The span estimate of a path: over contours of more than two points the sum of half their
// point counts, times the rows between the rounded extremes of those points.
template <class Contours>
int64_t spanEstimate(const Contours& contours, int64_t maxRows) {
  int64_t halves = 0;
  float top = 0, bottom = 0;
  bool any = false;
  for (const auto& contour : contours) {
    if (contour.points.size() <= 2) continue;
    halves += static_cast<int64_t>(contour.points.size() / 2);
    for (const GFloatPoint& p : contour.points) {
      top = any ? std::min(top, p.y) : p.y;
      bottom = any ? std::max(bottom, p.y) : p.y;
      any = true;
    }
  }
  if (!any) return 0;
  const int64_t rows =
      std::min<int64_t>(int64_t{drawcore::roundToDevice(bottom)} - drawcore::roundToDevice(top), maxRows);
  return halves * std::max<int64_t>(rows, 0);
}

}  // namespace

GRegion::GRegion() = default;

GRegion::GRegion(const GRegion& other) { *this = other; }

GRegion& GRegion::operator=(const GRegion& other) {
  if (this == &other) return *this;
  if (other.hasSpans()) {
    setSpans(std::vector<GRegionSpan>(other.m_spans.begin(), other.m_spans.begin() + other.m_spanCount),
             &other.m_bounds);
  } else {
    m_spans.clear();
    m_rowIndex.clear();
    m_spanCount = other.m_spanCount;
    m_bounds = other.m_bounds;
  }
  return *this;
}

GRegion::~GRegion() = default;

void GRegion::setEmpty() {
  m_spans.clear();
  m_rowIndex.clear();
  m_spanCount = -1;
  m_bounds = {0, 0, 0, 0};
}

void GRegion::setWideOpen() { setRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX); }

void GRegion::setRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  m_spans.clear();
  m_rowIndex.clear();
  m_spanCount = 0;
  m_bounds = {left, top, right, bottom};
}

void GRegion::setRect(const GIntRect& rect) { setRect(rect.left, rect.top, rect.right, rect.bottom); }

void GRegion::setRectRounded(const GFloatRect& rect) { setRect(drawcore::roundRect(rect)); }

void GRegion::setSpans(std::vector<GRegionSpan> spans, const GIntRect* explicitBounds) {
  if (spans.empty()) {
    setEmpty();
    return;
  }
  m_rowIndex.clear();
  m_spanCount = static_cast<int32_t>(spans.size());
  m_bounds = explicitBounds ? *explicitBounds : spanBounds(spans);
  spans.push_back({kEndMarker, 0, 0});
  m_spans = std::move(spans);
}

void GRegion::setFromSpanList(int32_t count, const int16_t* list) {
  std::vector<GRegionSpan> spans;
  spans.reserve(static_cast<size_t>(std::max(count, 0)) + 1);
  for (int32_t i = 0; i < count; ++i) spans.push_back({list[3 * i], list[3 * i + 1], list[3 * i + 2]});
  setSpans(std::move(spans));
}

void GRegion::setFromFill(int64_t estimate, const std::function<void(GSpanCollector&)>& fill) {
  if (estimate <= 0) {
    setEmpty();
    return;
  }
  // The estimate sizes the first allocation only: it is no bound for curve paths, and the
  // collector grows past it. Far beyond what one device can hold it is not worth reserving.
  GSpanCollector collector(static_cast<size_t>(std::min<int64_t>(estimate, int64_t{1} << 20)));
  fill(collector);
  setSpans(std::move(collector.spans()));
}

void GRegion::setFromPolygon(const GPolygon& polygon, bool nonZero) {
  setFromFill(spanEstimate(polygon.contours(), INT64_MAX),
              [&](GSpanCollector& c) { drawcore::fillPolygon(&polygon, nonZero, nullptr, &c); });
}

void GRegion::setFromPolygonClipped(const GPolygon& polygon, const GRegion& clip, int32_t maxRows, bool nonZero) {
  GRegion clipCopy(clip);
  setFromFill(spanEstimate(polygon.contours(), maxRows),
              [&](GSpanCollector& c) { drawcore::fillPolygon(&polygon, nonZero, &clipCopy, &c); });
}

void GRegion::setFromQuadPath(const GCurvePath& path, bool nonZero) {
  setFromFill(spanEstimate(path.contours(), INT64_MAX),
              [&](GSpanCollector& c) { drawcore::fillQuadPath(&path, nonZero, nullptr, &c); });
}

void GRegion::setFromCubicPath(const GCurvePath& path, bool nonZero) {
  setFromFill(spanEstimate(path.contours(), INT64_MAX),
              [&](GSpanCollector& c) { drawcore::fillCubicPath(&path, nonZero, nullptr, &c); });
}

bool GRegion::getBounds(GIntRect& out) const {
  out = m_bounds;
  return m_spanCount < 1;
}

const GRegionSpan* GRegion::rowSpans(int32_t y) {
  if (m_rowIndex.empty()) {
    const int32_t rows = m_bounds.bottom - m_bounds.top;
    m_rowIndex.assign(static_cast<size_t>(rows), -1);
    int32_t i = 0;
    for (int32_t r = 0; r < rows; ++r) {
      while (i < m_spanCount && m_spans[i].y < m_bounds.top + r) ++i;
      if (i < m_spanCount && m_spans[i].y == m_bounds.top + r) m_rowIndex[r] = i;
    }
  }
  const int32_t index = m_rowIndex[static_cast<size_t>(y - m_bounds.top)];
  return index < 0 ? nullptr : &m_spans[index];
}

bool GRegion::containsPoint(int32_t x, int32_t y) {
  if (isEmpty() || x < m_bounds.left || x >= m_bounds.right || y < m_bounds.top || y >= m_bounds.bottom) return false;
  if (isRect()) return true;
  for (const GRegionSpan* s = rowSpans(y); s && s->y == y; ++s) {
    if (s->left <= x && x < s->right) return true;
  }
  return false;
}

bool GRegion::containsRect(const GIntRect& rect) {
  if (isEmpty() || !drawcore::containsRect(m_bounds, rect)) return false;
  if (isRect()) return true;
  for (int32_t y = rect.top; y < rect.bottom; ++y) {
    bool covered = false;
    for (const GRegionSpan* s = rowSpans(y); s && s->y == y && !covered; ++s) {
      covered = s->left <= rect.left && s->right >= rect.right;
    }
    if (!covered) return false;
  }
  return true;
}

bool GRegion::clipRow(int32_t y, int32_t& left, int32_t& right) {
  if (isEmpty() || y < m_bounds.top || y >= m_bounds.bottom) return false;
  if (isRect()) {
    // A rectangle with no columns yields no piece: an empty piece would keep a caller's resume
    // loop at the same column for ever.
    if (!(left < m_bounds.right && m_bounds.left < right) || m_bounds.left >= m_bounds.right) return false;
    left = std::max(left, m_bounds.left);
    right = std::min(right, m_bounds.right);
    return true;
  }
  for (const GRegionSpan* s = rowSpans(y); s && s->y == y; ++s) {
    if (s->right > left && s->left < right) {
      left = std::max<int32_t>(left, s->left);
      right = std::min<int32_t>(right, s->right);
      return true;
    }
  }
  return false;
}

bool GRegion::intersectRect(const GRegion& src, const GIntRect& rect) {
  GIntRect overlap;
  if (src.isEmpty() || !drawcore::intersect(src.m_bounds, rect, overlap)) {
    setEmpty();
    return false;
  }
  if (src.isRect()) {
    setRect(overlap);
    return true;
  }
  std::vector<GRegionSpan> out;
  for (int32_t i = 0; i < src.m_spanCount; ++i) {
    const GRegionSpan& s = src.m_spans[i];
    if (s.y < overlap.top || s.y >= overlap.bottom) continue;
    const int32_t left = std::max<int32_t>(s.left, overlap.left), right = std::min<int32_t>(s.right, overlap.right);
    if (left < right) out.push_back({s.y, static_cast<int16_t>(left), static_cast<int16_t>(right)});
  }
  setSpans(std::move(out));
  return hasSpans();
}

bool GRegion::intersectRect(const GIntRect& rect) { return intersectRect(GRegion(*this), rect); }

bool GRegion::intersect(const GRegion& a, const GRegion& b) {
  GIntRect overlap;
  if (a.isEmpty() || b.isEmpty() || !drawcore::intersect(a.m_bounds, b.m_bounds, overlap)) {
    setEmpty();
    return false;
  }
  if (a.isRect() && b.isRect()) {
    setRect(overlap);
    return true;
  }
  if (a.isRect()) return intersectRect(GRegion(b), overlap);
  if (b.isRect()) return intersectRect(GRegion(a), overlap);
  const GRegionSpan* sa = a.m_spans.data();
  const GRegionSpan* sb = b.m_spans.data();
  const GRegionSpan* endA = sa + a.m_spanCount;
  const GRegionSpan* endB = sb + b.m_spanCount;
  while (sa < endA && sa->y < overlap.top) ++sa;
  while (sb < endB && sb->y < overlap.top) ++sb;
  std::vector<GRegionSpan> out;
  out.reserve(static_cast<size_t>((endA - sa) + (endB - sb)) + 1);
  while (sa < endA && sb < endB) {
    if (sa->y != sb->y) {
      // A row present in only one list.
      if (sa->y < sb->y)
        ++sa;
      else
        ++sb;
      continue;
    }
    const int16_t left = std::max(sa->left, sb->left), right = std::min(sa->right, sb->right);
    if (left < right) out.push_back({sa->y, left, right});
    if (sb->right < sa->right)
      ++sb;
    else
      ++sa;
  }
  setSpans(std::move(out));
  return hasSpans();
}

void GRegion::read(GRecordStream& stream) {
  setEmpty();
  const int32_t count = static_cast<int32_t>(stream.readU32());
  stream.requireComplete();
  if (count < 0) return;
  GIntRect bounds;
  bounds.left = static_cast<int32_t>(stream.readU32());
  bounds.top = static_cast<int32_t>(stream.readU32());
  bounds.right = static_cast<int32_t>(stream.readU32());
  bounds.bottom = static_cast<int32_t>(stream.readU32());
  stream.requireComplete();
  if (count == 0) {
    setRect(bounds);
    return;
  }
  // The row index spans the bounds' rows: they must lie in the device range with the spans.
  if (bounds.top < drawcore::kDeviceMin || bounds.bottom > drawcore::kDeviceMax + 1 || bounds.top >= bounds.bottom)
    throw GBadParamException(count);
  // One span at a time: a false count runs into the end of the stream before memory grows past
  // what the stream holds.
  std::vector<GRegionSpan> spans;
  for (int32_t i = 0; i < count; ++i) {
    GRegionSpan s;
    s.y = static_cast<int16_t>(stream.readU16());
    s.left = static_cast<int16_t>(stream.readU16());
    s.right = static_cast<int16_t>(stream.readU16());
    stream.requireComplete();
    spans.push_back(s);
  }
  if (!wellFormed(spans) || !drawcore::containsRect(bounds, spanBounds(spans))) throw GBadParamException(count);
  setSpans(std::move(spans), &bounds);
}

void GRegion::write(GRecordStream& stream) const {
  stream.writeU32(static_cast<uint32_t>(m_spanCount));
  if (m_spanCount < 0) return;
  stream.writeU32(static_cast<uint32_t>(m_bounds.left));
  stream.writeU32(static_cast<uint32_t>(m_bounds.top));
  stream.writeU32(static_cast<uint32_t>(m_bounds.right));
  stream.writeU32(static_cast<uint32_t>(m_bounds.bottom));
  for (int32_t i = 0; i < m_spanCount; ++i) {
    stream.writeU16(static_cast<uint16_t>(m_spans[i].y));
    stream.writeU16(static_cast<uint16_t>(m_spans[i].left));
    stream.writeU16(static_cast<uint16_t>(m_spans[i].right));
  }
}

GSpanCollector::GSpanCollector(size_t capacity) { m_spans.reserve(capacity); }

void GSpanCollector::blitRow(int y, int x, int count) {
  m_spans.push_back({static_cast<int16_t>(y), static_cast<int16_t>(x), static_cast<int16_t>(x + count)});
}
