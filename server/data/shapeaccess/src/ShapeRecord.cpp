// Geometries from the content of ".shp" records, with every count checked against the content's
// real length before a point is read.
#include "ShapeRecord.h"

#include <cstdint>
#include <vector>

#include "ByteOrder.h"
#include "geomkit/CVemMultiPointImpl.h"
#include "geomkit/CVemPolygonImpl.h"
#include "geomkit/CVemPolylineImpl.h"

namespace shapeaccess {
namespace {

// Content offsets of the shapes with a box: counts after the type and the 32-byte box.
constexpr size_t kBoxEnd = 36;
constexpr size_t kPointSize = 16;

void readPoints(const unsigned char* p, size_t count, std::vector<CVemPt>& points) {
  points.resize(count);
  for (size_t i = 0; i < count; ++i, p += kPointSize) {
    points[i].x = loadDouble(p, false);
    points[i].y = loadDouble(p + 8, false);
  }
}

IVemFeatureGeometry* pointRecord(const unsigned char* content, size_t length) {
  if (length < 4 + kPointSize) return nullptr;
  CVemPt point(loadDouble(content + 4, false), loadDouble(content + 12, false));
  return new CVemMultiPointImpl(&point, 1, 0);
}

IVemFeatureGeometry* multiPointRecord(const unsigned char* content, size_t length) {
  if (length < kBoxEnd + 4) return nullptr;
  const int32_t count = loadI32(content + kBoxEnd, false);
  if (count <= 0 || static_cast<uint64_t>(count) > (length - kBoxEnd - 4) / kPointSize) return nullptr;
  std::vector<CVemPt> points;
  readPoints(content + kBoxEnd + 4, static_cast<size_t>(count), points);
  return new CVemMultiPointImpl(points.data(), static_cast<unsigned long>(count), 0);
}

IVemFeatureGeometry* partsRecord(const unsigned char* content, size_t length, bool polygon) {
  if (length < kBoxEnd + 8) return nullptr;
  const int32_t partCount = loadI32(content + kBoxEnd, false);
  const int32_t pointCount = loadI32(content + kBoxEnd + 4, false);
  if (pointCount <= 0 || partCount <= 0) return nullptr;
  const uint64_t needed =
      kBoxEnd + 8 + 4 * static_cast<uint64_t>(partCount) + kPointSize * static_cast<uint64_t>(pointCount);
  if (needed > length) return nullptr;
  std::vector<unsigned long> starts(static_cast<size_t>(partCount));
  const unsigned char* p = content + kBoxEnd + 8;
  int32_t previous = 0;
  for (int32_t i = 0; i < partCount; ++i, p += 4) {
    const int32_t start = loadI32(p, false);
    if (start < previous || start >= pointCount) return nullptr;
    starts[static_cast<size_t>(i)] = static_cast<unsigned long>(start);
    previous = start;
  }
  std::vector<CVemPt> points;
  readPoints(p, static_cast<size_t>(pointCount), points);
  const auto nPoints = static_cast<unsigned long>(pointCount);
  const auto nParts = static_cast<unsigned long>(partCount);
  if (polygon) return new CVemPolygonImpl(points.data(), nPoints, nParts, starts.data(), 0, nullptr, 0.0);
  return new CVemPolylineImpl(points.data(), nPoints, nParts, starts.data(), 0.0);
}

}  // namespace

VemFeatureType featureTypeOf(int shapeType) {
  switch (shapeType) {
    case 1:
    case 8:
    case 11:
    case 18:
    case 21:
    case 28:
      return VemFeatureTypePoint;
    case 3:
    case 13:
    case 23:
      return VemFeatureTypeLine;
    case 5:
    case 15:
    case 25:
      return VemFeatureTypePolygon;
    default:
      return VemFeatureTypeNone;
  }
}

IVemFeatureGeometry* geometryFromRecord(const unsigned char* content, size_t length) {
  if (length < 4) return nullptr;
  switch (loadI32(content, false)) {
    case 1:
    case 11:
    case 21:
      return pointRecord(content, length);
    case 8:
    case 18:
    case 28:
      return multiPointRecord(content, length);
    case 3:
    case 13:
    case 23:
      return partsRecord(content, length, false);
    case 5:
    case 15:
    case 25:
      return partsRecord(content, length, true);
    default:
      return nullptr;
  }
}

}  // namespace shapeaccess
