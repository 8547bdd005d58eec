// The exact test of a shape against an axis-parallel rectangle on the shape's coordinate arrays.
#include "shapeaccess/ShapeRectangleRelation.h"

#include <algorithm>
#include <cstdint>

#include "ByteOrder.h"
#include "corekit/VemRef.h"
#include "geomkit/IVemGeometry.h"

namespace shapeaccess {
namespace {

constexpr size_t kBoxEnd = 36;  // shape type and the 32-byte box
constexpr size_t kPointSize = 16;

bool inside(const CVemPt& p, const ShapeRectangle& r) {
  return p.x >= r.xMin && p.x <= r.xMax && p.y >= r.yMin && p.y <= r.yMax;
}

// Which side of the line through a and b the point lies on: the sign of the cross product.
int side(const CVemPt& a, const CVemPt& b, double x, double y) {
  const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
  return (cross > 0) - (cross < 0);
}

// Separating axes of a segment and a rectangle: the rectangle's two axes (the segment's box apart
// from it) and the segment's normal (every corner strictly on one side). A segment of one point
// has no normal: its box alone decides.
bool segmentMeets(const CVemPt& a, const CVemPt& b, const ShapeRectangle& r) {
  if (std::max(a.x, b.x) < r.xMin || std::min(a.x, b.x) > r.xMax) return false;
  if (std::max(a.y, b.y) < r.yMin || std::min(a.y, b.y) > r.yMax) return false;
  const int s1 = side(a, b, r.xMin, r.yMin), s2 = side(a, b, r.xMax, r.yMin);
  const int s3 = side(a, b, r.xMax, r.yMax), s4 = side(a, b, r.xMin, r.yMax);
  return !(s1 != 0 && s1 == s2 && s1 == s3 && s1 == s4);
}

// Even-odd crossing count of the ray from (x, y) towards +x over the edge a-b.
bool crosses(const CVemPt& a, const CVemPt& b, double x, double y) {
  if ((a.y > y) == (b.y > y)) return false;
  return x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
}

}  // namespace

bool filterRectangle(IVemGeometry* filter, ShapeRectangle& rectangle) {
  auto* polygon = dynamic_cast<IVemPolygon*>(filter);
  if (!polygon || polygon->getPartCount() != 1) return false;
  VemRef<IVemEnvelope> envelope(polygon->getEnvelope());
  VemRef<IVemRing> ring(polygon->getRing(0));
  VemRef<IVemPointCollection> points(ring ? ring->getPoints() : nullptr);
  if (!envelope || !points) return false;
  const ShapeRectangle box{envelope->getX(), envelope->getY(), envelope->getX() + envelope->getWidth(),
                           envelope->getY() + envelope->getHeight()};
  if (!(box.xMin < box.xMax && box.yMin < box.yMax)) return false;
  int count = points->getCount();
  if (count != 4 && count != 5) return false;
  CVemPt corners[5];
  for (int i = 0; i < count; ++i) {
    if (!points->getXY(i, corners[i].x, corners[i].y)) return false;
    const bool onX = corners[i].x == box.xMin || corners[i].x == box.xMax;
    const bool onY = corners[i].y == box.yMin || corners[i].y == box.yMax;
    if (!onX || !onY) return false;
  }
  if (count == 5) {
    if (corners[4].x != corners[0].x || corners[4].y != corners[0].y) return false;
    count = 4;
  }
  // Four corners, each edge (the closing one too) changing exactly one coordinate: all four
  // corners are visited once, so the ring is the envelope itself.
  for (int i = 0; i < count; ++i) {
    const CVemPt& a = corners[i];
    const CVemPt& b = corners[(i + 1) % count];
    if ((a.x != b.x) == (a.y != b.y)) return false;
  }
  rectangle = box;
  return true;
}

bool pointsMeetRectangle(const CVemPt* points, size_t pointCount, const ShapeRectangle& rectangle) {
  for (size_t i = 0; i < pointCount; ++i) {
    if (inside(points[i], rectangle)) return true;
  }
  return false;
}

bool partsMeetRectangle(const CVemPt* points, size_t pointCount, const int* starts, size_t partCount, bool polygon,
                        const ShapeRectangle& rectangle) {
  if (pointsMeetRectangle(points, pointCount, rectangle)) return true;
  bool rectangleInside = false;
  for (size_t part = 0; part < partCount; ++part) {
    const auto begin = static_cast<size_t>(starts[part]);
    const size_t end = part + 1 < partCount ? static_cast<size_t>(starts[part + 1]) : pointCount;
    if (begin >= end) continue;
    for (size_t i = begin; i + 1 < end; ++i) {
      if (segmentMeets(points[i], points[i + 1], rectangle)) return true;
      if (polygon && crosses(points[i], points[i + 1], rectangle.xMin, rectangle.yMin))
        rectangleInside = !rectangleInside;
    }
    if (!polygon) continue;
    // A ring is closed even when its file forgot the closing point.
    const CVemPt& last = points[end - 1];
    const CVemPt& first = points[begin];
    if (segmentMeets(last, first, rectangle)) return true;
    if (crosses(last, first, rectangle.xMin, rectangle.yMin)) rectangleInside = !rectangleInside;
  }
  // No boundary meets the rectangle: it lies wholly inside the polygon or wholly outside, and its
  // corner tells which.
  return rectangleInside;
}

int recordMeetsRectangle(const unsigned char* content, size_t length, const ShapeRectangle& rectangle,
                         std::vector<CVemPt>& scratch) {
  if (length < 4) return -1;
  const int32_t type = loadI32(content, false);
  if (type == 1 || type == 11 || type == 21) {
    if (length < 4 + kPointSize) return -1;
    const CVemPt point(loadDouble(content + 4, false), loadDouble(content + 12, false));
    return inside(point, rectangle) ? 1 : 0;
  }
  const bool multiPoint = type == 8 || type == 18 || type == 28;
  const bool line = type == 3 || type == 13 || type == 23;
  const bool polygon = type == 5 || type == 15 || type == 25;
  if (!multiPoint && !line && !polygon) return -1;
  const size_t countsEnd = kBoxEnd + (multiPoint ? 4 : 8);
  if (length < countsEnd) return -1;
  const int32_t partCount = multiPoint ? 1 : loadI32(content + kBoxEnd, false);
  const int32_t pointCount = loadI32(content + countsEnd - 4, false);
  if (pointCount <= 0 || partCount <= 0) return -1;
  const size_t startsLength = multiPoint ? 0 : 4 * static_cast<uint64_t>(partCount);
  if (static_cast<uint64_t>(countsEnd) + startsLength + kPointSize * static_cast<uint64_t>(pointCount) > length)
    return -1;
  const unsigned char* starts = content + countsEnd;
  int32_t previous = 0;
  for (size_t i = 0; i < startsLength; i += 4) {
    const int32_t start = loadI32(starts + i, false);
    if (start < previous || start >= pointCount) return -1;
    previous = start;
  }

  // The envelope from the points themselves, not the box the record declares: a file whose box
  // disagrees with its points gets the answer its shape gives.
  scratch.resize(static_cast<size_t>(pointCount));
  const unsigned char* p = starts + startsLength;
  ShapeRectangle box{loadDouble(p, false), loadDouble(p + 8, false), 0, 0};
  box.xMax = box.xMin;
  box.yMax = box.yMin;
  for (CVemPt& point : scratch) {
    point.x = loadDouble(p, false);
    point.y = loadDouble(p + 8, false);
    box.xMin = std::min(box.xMin, point.x);
    box.xMax = std::max(box.xMax, point.x);
    box.yMin = std::min(box.yMin, point.y);
    box.yMax = std::max(box.yMax, point.y);
    p += kPointSize;
  }
  if (box.xMax < rectangle.xMin || box.xMin > rectangle.xMax || box.yMax < rectangle.yMin || box.yMin > rectangle.yMax)
    return 0;
  if (box.xMin >= rectangle.xMin && box.xMax <= rectangle.xMax && box.yMin >= rectangle.yMin &&
      box.yMax <= rectangle.yMax)
    return 1;
  if (multiPoint) return pointsMeetRectangle(scratch.data(), scratch.size(), rectangle) ? 1 : 0;
  std::vector<int> partStarts(static_cast<size_t>(partCount));
  for (size_t i = 0; i < partStarts.size(); ++i) partStarts[i] = loadI32(starts + 4 * i, false);
  return partsMeetRectangle(scratch.data(), scratch.size(), partStarts.data(), partStarts.size(), polygon, rectangle)
             ? 1
             : 0;
}

}  // namespace shapeaccess
