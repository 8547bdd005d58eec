// GPolygon: straight contours of float points, with bounds, transformation, copying and the
// stream form (contour count; per contour its point count and the x, y pairs).
#pragma once
#include <cstdint>
#include <vector>

#include "drawcore/GFloatGeometry.h"
#include "drawcore/drawcore_export.h"

class GFloatMatrix;
class GRecordStream;

struct GPolyContour {
  std::vector<GFloatPoint> points;
};

class DRAWCORE_EXPORT GPolygon {
 public:
  int32_t contourCount() const { return static_cast<int32_t>(m_contours.size()); }
  const std::vector<GPolyContour>& contours() const { return m_contours; }
  void addContour(const GFloatPoint* points, int32_t count);

  // The bounds of all points; an empty polygon leaves `out` untouched.
  void getBounds(GFloatRect& out) const;
  void transform(const GFloatMatrix& matrix);
  // Copies into `target`, which must be empty (GBadParamException otherwise); on failure the
  // target stays empty and the failure passes on.
  void copyTo(GPolygon& target) const;
  // Frees every contour; returns the old contour count.
  int32_t clear();
  // Replaces the contents with the record on the stream. Memory grows only with what the stream
  // really holds: a negative count throws GBadParamException, a short stream GOSException, and in
  // both cases the polygon is left empty.
  void read(GRecordStream& stream);
  void write(GRecordStream& stream) const;

  bool operator==(const GPolygon& o) const;

 private:
  std::vector<GPolyContour> m_contours;
};
