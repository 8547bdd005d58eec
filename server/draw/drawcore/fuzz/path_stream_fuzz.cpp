// Fuzzes reading polygons and curve paths from a record stream: the first byte picks the record,
// the rest is the stream. False counts in a short or corrupt stream must end in GOSException or
// GBadParamException with no allocation beyond what the bytes hold; a record that reads whole is
// written back, read again and must compare equal, and its bounds and segments are walked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "drawcore/GCurveIterator.h"
#include "drawcore/GCurvePath.h"
#include "drawcore/GException.h"
#include "drawcore/GMemoryRecordStream.h"
#include "drawcore/GPolygon.h"

namespace {

template <class Path>
bool readBack(const Path& path) {
  GMemoryRecordStream out;
  path.write(out);
  GMemoryRecordStream in(out.written().data(), out.written().size());
  Path again;
  again.read(in);
  return in.remaining() == 0 && again == path;
}

void walk(const GCurvePath& path) {
  GFloatRect bounds;
  path.getBounds(bounds, true);
  path.getBounds(bounds, false);
  GCurveIterator it;
  GCurveSegment segment;
  for (const GCurveContour& contour : path.contours()) {
    for (bool closed : {false, true}) {
      it.begin(contour, closed);
      while (it.nextQuadSegment(segment)) {
      }
      it.begin(contour, closed);
      while (it.nextCubicSegment(segment)) {
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool curves = data[0] & 1;
  GMemoryRecordStream stream(data + 1, size - 1);
  try {
    if (curves) {
      GCurvePath path;
      path.read(stream);
      walk(path);
      // NaN points never compare equal; the round trip is checked on the others.
      bool finite = true;
      for (const GCurveContour& c : path.contours())
        for (const GFloatPoint& p : c.points) finite &= p.x == p.x && p.y == p.y;
      if (finite && !readBack(path)) std::abort();
    } else {
      GPolygon polygon;
      polygon.read(stream);
      GFloatRect bounds;
      polygon.getBounds(bounds);
      bool finite = true;
      for (const GPolyContour& c : polygon.contours())
        for (const GFloatPoint& p : c.points) finite &= p.x == p.x && p.y == p.y;
      if (finite && !readBack(polygon)) std::abort();
    }
  } catch (const GException&) {
    // A short or corrupt record: the reader refused it.
  }
  return 0;
}
