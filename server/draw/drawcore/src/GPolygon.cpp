// GPolygon: bounds, transformation, copying and the stream record.
#include "drawcore/GPolygon.h"

#include <utility>

#include "ContourLists.h"
#include "PathStreamIo.h"
#include "drawcore/GException.h"
#include "drawcore/GFloatMatrix.h"
#include "drawcore/GPathGeometry.h"

void GPolygon::addContour(const GFloatPoint* points, int32_t count) {
  if (count < 0) throw GBadParamException(count);
  if (count > 0 && !points) throw GNilParamException();
  m_contours.push_back(GPolyContour{std::vector<GFloatPoint>(points, points + count)});
}

void GPolygon::getBounds(GFloatRect& out) const {
  bool started = false;
  GFloatRect r{};
  for (const GPolyContour& c : m_contours) {
    if (c.points.empty()) continue;
    if (!started) {
      r = {c.points[0].x, c.points[0].y, c.points[0].x, c.points[0].y};
      started = true;
    }
    drawcore::extendBounds(r, static_cast<int32_t>(c.points.size()), c.points.data());
  }
  if (started) out = r;
}

void GPolygon::transform(const GFloatMatrix& matrix) {
  const int type = matrix.getType();
  for (GPolyContour& c : m_contours) {
    matrix.mapPoints(static_cast<int>(c.points.size()), c.points.data(), c.points.data(), type);
  }
}

void GPolygon::copyTo(GPolygon& target) const { drawcore::copyContours(m_contours, target.m_contours); }

int32_t GPolygon::clear() { return drawcore::clearContours(m_contours); }

void GPolygon::read(GRecordStream& stream) {
  clear();
  std::vector<GPolyContour> contours;
  const int32_t contourCount = drawcore::readCount(stream);
  // Contours are added as they arrive: each costs the stream at least its count.
  for (int32_t i = 0; i < contourCount; ++i) {
    GPolyContour contour;
    drawcore::readPoints(stream, drawcore::readCount(stream), contour.points);
    contours.push_back(std::move(contour));
  }
  m_contours = std::move(contours);
}

void GPolygon::write(GRecordStream& stream) const {
  stream.writeU32(static_cast<uint32_t>(contourCount()));
  for (const GPolyContour& c : m_contours) {
    stream.writeU32(static_cast<uint32_t>(c.points.size()));
    drawcore::writePoints(stream, c.points);
  }
}

bool GPolygon::operator==(const GPolygon& o) const {
  if (m_contours.size() != o.m_contours.size()) return false;
  for (size_t i = 0; i < m_contours.size(); ++i) {
    if (m_contours[i].points != o.m_contours[i].points) return false;
  }
  return true;
}
