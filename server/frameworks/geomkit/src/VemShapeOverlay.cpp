// Intersection and envelope clipping of feature geometries through the shape library:
// a grid covering both operands, shapes of both, the library's overlay, and the first
// result turned back into a geometry. Every handle is freed on every path.
#include "VemShapeOverlay.h"

#include <vector>

#include "VexelHandles.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemMultiPointImpl.h"
#include "geomkit/CVemPolygonImpl.h"
#include "geomkit/CVemPolylineImpl.h"

namespace geomkit {

namespace {

// The smallest rectangle (min x, min y, max x, max y) holding both; zeros when one is missing.
void envelopeUnion(IVemEnvelope* a, IVemEnvelope* b, double rect[4]) {
  rect[0] = rect[1] = rect[2] = rect[3] = 0.0;
  if (!a || !b) return;
  rect[0] = a->getX() < b->getX() ? a->getX() : b->getX();
  rect[1] = a->getY() < b->getY() ? a->getY() : b->getY();
  double ax = a->getX() + a->getWidth(), bx = b->getX() + b->getWidth();
  double ay = a->getY() + a->getHeight(), by = b->getY() + b->getHeight();
  rect[2] = ax > bx ? ax : bx;
  rect[3] = ay > by ? ay : by;
}

std::vector<unsigned long> unsignedOffsets(const std::vector<long>& offsets) {
  return std::vector<unsigned long>(offsets.begin(), offsets.end());
}

}  // namespace

long shapeFromGeometry(const IVemFeatureGeometry& geometry, _VexelShapeRecord*& shape) {
  IVemFeatureGeometry& g = const_cast<IVemFeatureGeometry&>(geometry);
  if (VemRef<IVemPolygon> polygon = VemRef<IVemPolygon>::query(&g, IID_IVemPolygon))
    return polygon->ConvertToVexelShape(&shape);
  if (VemRef<IVemPolyline> polyline = VemRef<IVemPolyline>::query(&g, IID_IVemPolyline))
    return polyline->ConvertToVexelShape(&shape);
  if (VemRef<IVemMultiPoint> points = VemRef<IVemMultiPoint>::query(&g, IID_IVemMultiPoint))
    return points->ConvertToVexelShape(&shape);
  return -1;
}

IVemGeometry* geometryFromShape(_VexelShapeRecord* shape) {
  long parts = 0, subparts = 0, n = 0;
  if (VexelShapeGetNumParts(shape, &parts, &subparts) != VEXEL_SUCCESS) return nullptr;
  if (VexelShapeGetNumPoints(shape, 0, 0, &n) != VEXEL_SUCCESS) return nullptr;
  std::vector<long> partOffsets(static_cast<size_t>(parts)), subpartOffsets(static_cast<size_t>(subparts));
  std::vector<CVemPt> points(static_cast<size_t>(n));
  if (VexelShapeGetAllPoints(shape, VEXEL_OFFSETS_PARTS_AND_SUBPARTS, partOffsets.data(), subpartOffsets.data(),
                             reinterpret_cast<double*>(points.data()), nullptr, nullptr) != VEXEL_SUCCESS)
    return nullptr;
  std::vector<unsigned long> partStarts = unsignedOffsets(partOffsets);
  std::vector<unsigned long> subpartStarts = unsignedOffsets(subpartOffsets);
  unsigned long count = static_cast<unsigned long>(n);
  if (VexelShapeIsPoint(shape)) return static_cast<IVemMultiPoint*>(new CVemMultiPointImpl(points.data(), count, 0));
  if (VexelShapeIsLine(shape)) {
    if (VexelShapeIsMultipart(shape))
      return static_cast<IVemPolyline*>(
          new CVemPolylineImpl(points.data(), count, static_cast<unsigned long>(parts), subpartStarts.data(), 0.0));
    return static_cast<IVemPolyline*>(
        new CVemPolylineImpl(points.data(), count, static_cast<unsigned long>(parts), partStarts.data(), 0.0));
  }
  if (VexelShapeIsPolygon(shape))
    return static_cast<IVemPolygon*>(new CVemPolygonImpl(points.data(), count, static_cast<unsigned long>(parts),
                                                         partStarts.data(), static_cast<unsigned long>(subparts),
                                                         subpartStarts.data(), 0.0));
  return nullptr;
}

IVemGeometry* intersectByShapes(const IVemFeatureGeometry& geometry, IVemPolygon* polygon) {
  if (!polygon) return nullptr;
  VemRef<IVemEnvelope> own(geometry.getEnvelope()), other(polygon->getEnvelope());
  double rect[4];
  envelopeUnion(own.get(), other.get(), rect);
  VexelRefHolder grid;
  VexelShapeHolder a, b;
  if (VexelCoordRefCreate(&grid.ref) != VEXEL_SUCCESS || VexelCoordRefSetXYByEnvelope(grid.ref, rect) != VEXEL_SUCCESS ||
      VexelShapeCreate(grid.ref, &a.shape) != VEXEL_SUCCESS || VexelShapeCreate(grid.ref, &b.shape) != VEXEL_SUCCESS)
    return nullptr;
  if (shapeFromGeometry(geometry, a.shape) != VEXEL_SUCCESS) return nullptr;
  if (polygon->ConvertToVexelShape(&b.shape) != VEXEL_SUCCESS) return nullptr;
  long count = 0;
  VexelShape* results = nullptr;
  if (VexelShapeIntersect(a.shape, b.shape, &count, &results) != VEXEL_SUCCESS) return nullptr;
  IVemGeometry* section = count > 0 ? geometryFromShape(results[0]) : nullptr;
  VexelShapeFreeArray(count, results);
  return section;
}

IVemGeometry* clipByShapes(const IVemFeatureGeometry& geometry, IVemEnvelope* envelope) {
  if (!envelope) return nullptr;
  double box[4] = {envelope->getX(), envelope->getY(), envelope->getX() + envelope->getWidth(),
                   envelope->getY() + envelope->getHeight()};
  VemRef<IVemEnvelope> own(geometry.getEnvelope());
  double rect[4];
  envelopeUnion(envelope, own.get(), rect);
  VexelRefHolder grid;
  VexelShapeHolder shape, clipped;
  if (VexelCoordRefCreate(&grid.ref) != VEXEL_SUCCESS || VexelCoordRefSetXYByEnvelope(grid.ref, rect) != VEXEL_SUCCESS ||
      VexelShapeCreate(grid.ref, &shape.shape) != VEXEL_SUCCESS ||
      VexelShapeCreate(grid.ref, &clipped.shape) != VEXEL_SUCCESS)
    return nullptr;
  if (shapeFromGeometry(geometry, shape.shape) != VEXEL_SUCCESS) return nullptr;
  if (VexelShapeClip(shape.shape, box, clipped.shape) != VEXEL_SUCCESS) return nullptr;
  long parts = 0;
  VexelShapeGetNumParts(clipped.shape, &parts, nullptr);
  return parts > 0 ? geometryFromShape(clipped.shape) : nullptr;
}

}  // namespace geomkit
