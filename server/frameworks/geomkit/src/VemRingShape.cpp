// Rings as shape-library polygons: the grid step, point filtering and closing.
#include "VemRingShape.h"

#include <algorithm>
#include <cmath>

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

long appendFilteredRing(const CVemPt* points, int n, double step, std::vector<double>& xy) {
  if (!points || n <= 0) return 0;
  size_t start = xy.size();
  // Room for every point and the closing one, written through a pointer: no growth checks.
  xy.resize(start + 2 * static_cast<size_t>(n) + 2);
  double* out = xy.data() + start;
  const double firstX = points[0].x, firstY = points[0].y;
  double lastX = firstX, lastY = firstY;
  size_t m = 0;
  out[m++] = lastX;
  out[m++] = lastY;
  for (int i = 1; i < n; ++i) {
    double x = points[i].x, y = points[i].y;
    if (std::fabs(x - lastX) > step || std::fabs(y - lastY) > step) {
      lastX = x;
      lastY = y;
      out[m++] = x;
      out[m++] = y;
    }
  }
  if (lastX != firstX || lastY != firstY) {
    out[m++] = firstX;
    out[m++] = firstY;
  }
  xy.resize(start + m);
  return static_cast<long>(m / 2);
}

long ringToShape(IVemRing* ring, double step, VexelShape shape) {
  VemRef<IVemPointCollection> points(ring ? ring->getPoints() : nullptr);
  int count = points ? points->getCount() : 0;
  std::vector<CVemPt> copy(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) points->getXY(i, copy[i].x, copy[i].y);
  std::vector<double> xy;
  long n = appendFilteredRing(copy.data(), count, step, xy);
  if (n == 0) return -1;
  const long start = 0;
  return VexelShapeGeneratePolygon(n, 1, &start, xy.data(), nullptr, nullptr, shape);
}

}  // namespace geomkit
