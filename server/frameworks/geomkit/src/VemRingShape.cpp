// Rings as shape-library polygons: the grid step, point filtering and closing.
#include "VemRingShape.h"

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

long appendFilteredRing(IVemPointCollection* points, double step, std::vector<double>& xy) {
  int n = points ? points->getCount() : 0;
  if (n <= 0) return 0;
  size_t start = xy.size();
  double firstX = 0, firstY = 0;
  points->getXY(0, firstX, firstY);
  double lastX = firstX, lastY = firstY;
  xy.push_back(lastX);
  xy.push_back(lastY);
  for (int i = 1; i < n; ++i) {
    double x = 0, y = 0;
    points->getXY(i, x, y);
    if (std::fabs(x - lastX) > step || std::fabs(y - lastY) > step) {
      lastX = x;
      lastY = y;
      xy.push_back(x);
      xy.push_back(y);
    }
  }
  if (lastX != firstX || lastY != firstY) {
    xy.push_back(firstX);
    xy.push_back(firstY);
  }
  return static_cast<long>((xy.size() - start) / 2);
}

long ringToShape(IVemRing* ring, double step, VexelShape shape) {
  VemRef<IVemPointCollection> points(ring ? ring->getPoints() : nullptr);
  std::vector<double> xy;
  long n = appendFilteredRing(points.get(), step, xy);
  if (n == 0) return -1;
  const long start = 0;
  return VexelShapeGeneratePolygon(n, 1, &start, xy.data(), nullptr, nullptr, shape);
}

}  // namespace geomkit
