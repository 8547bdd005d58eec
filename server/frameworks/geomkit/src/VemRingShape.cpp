// Rings as shape-library polygons: the grid step, point filtering and closing.
#include "VemRingShape.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "VexelHandles.h"
#include "corekit/VemRef.h"

namespace geomkit {

long gridStep(VexelShape shape, double& step) {
  VexelRefHolder grid;
  double units = 0.0;
  long code = VexelCoordRefCreate(&grid.ref);
  if (code == VEXEL_SUCCESS) code = VexelShapeGetCoordRef(shape, grid.ref);
  if (code == VEXEL_SUCCESS) code = VexelCoordRefGetXY(grid.ref, nullptr, nullptr, &units);
  step = units > 0.0 ? 1.0 / units : 0.0;
  return code;
}

long writeFilteredRing(const CVemPt* points, int n, double step, double* xy) {
  if (!points || n <= 0) return 0;
  const double firstX = points[0].x, firstY = points[0].y;
  double lastX = firstX, lastY = firstY;
  double* out = xy;
  *out++ = lastX;
  *out++ = lastY;
  for (int i = 1; i < n; ++i) {
    double x = points[i].x, y = points[i].y;
    if (std::fabs(x - lastX) > step || std::fabs(y - lastY) > step) {
      lastX = x;
      lastY = y;
      *out++ = x;
      *out++ = y;
    }
  }
  if (lastX != firstX || lastY != firstY) {
    *out++ = firstX;
    *out++ = firstY;
  }
  return static_cast<long>(out - xy) / 2;
}

long ringToShape(IVemRing* ring, double step, VexelShape shape) {
  VemRef<IVemPointCollection> points(ring ? ring->getPoints() : nullptr);
  int count = points ? points->getCount() : 0;
  std::vector<CVemPt> copy(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) points->getXY(i, copy[i].x, copy[i].y);
  std::vector<double> xy(2 * static_cast<size_t>(std::max(count, 0)) + 2);
  long n = writeFilteredRing(copy.data(), count, step, xy.data());
  if (n == 0) return -1;
  const long start = 0;
  return VexelShapeGeneratePolygon(n, 1, &start, xy.data(), nullptr, nullptr, shape);
}

}  // namespace geomkit
