// Geometries into library shapes and library shapes back into geometries.
#include "VemShapeConversion.h"

#include <vector>

#include "corekit/VemRef.h"
#include "geomkit/CVemMultiPointImpl.h"
#include "geomkit/CVemPolygonImpl.h"
#include "geomkit/CVemPolylineImpl.h"
#include "geomkit/VemShapeBridge.h"

namespace geomkit {

long convertObjectToShape(IVemObject* object, VexelShape& shape) {
  if (VemRef<IVemPolygon> polygon = VemRef<IVemPolygon>::query(object, IID_IVemPolygon))
    return polygon->ConvertToVexelShape(&shape);
  if (VemRef<IVemPolyline> polyline = VemRef<IVemPolyline>::query(object, IID_IVemPolyline))
    return polyline->ConvertToVexelShape(&shape);
  if (VemRef<IVemMultiPoint> points = VemRef<IVemMultiPoint>::query(object, IID_IVemMultiPoint))
    return points->ConvertToVexelShape(&shape);
  return -1;
}

}  // namespace geomkit

long ConvertToVexelShape(IVemFeatureGeometry* g, VexelShape& shape) {
  if (!g) return 0;
  return geomkit::convertObjectToShape(g, shape);
}

IVemGeometry* ConvertFromVexelShape(VexelShape& shape) {
  long parts = 0, subparts = 0, n = 0;
  if (VexelShapeGetNumParts(shape, &parts, &subparts) != VEXEL_SUCCESS) return nullptr;
  if (VexelShapeGetNumPoints(shape, 0, 0, &n) != VEXEL_SUCCESS) return nullptr;
  // The offsets are written by the library as longs, and read by the geometries as the
  // unsigned longs they are stored as (the same object under its unsigned type).
  std::vector<unsigned long> offsets(static_cast<size_t>(parts + subparts));
  unsigned long* partStarts = offsets.data();
  unsigned long* subpartStarts = offsets.data() + parts;
  std::vector<CVemPt> points(static_cast<size_t>(n));
  if (VexelShapeGetAllPoints(shape, VEXEL_OFFSETS_PARTS_AND_SUBPARTS, reinterpret_cast<long*>(partStarts),
                             reinterpret_cast<long*>(subpartStarts), reinterpret_cast<double*>(points.data()), nullptr,
                             nullptr) != VEXEL_SUCCESS)
    return nullptr;
  unsigned long count = static_cast<unsigned long>(n);
  if (VexelShapeIsPoint(shape)) return static_cast<IVemMultiPoint*>(new CVemMultiPointImpl(points.data(), count, 0));
  if (VexelShapeIsLine(shape)) {
    // A line part has one subpart: a path per subpart, or per part when there is one.
    unsigned long* starts = VexelShapeIsMultipart(shape) ? subpartStarts : partStarts;
    return static_cast<IVemPolyline*>(
        new CVemPolylineImpl(points.data(), count, static_cast<unsigned long>(parts), starts, 0.0));
  }
  if (VexelShapeIsPolygon(shape))
    return static_cast<IVemPolygon*>(new CVemPolygonImpl(points.data(), count, static_cast<unsigned long>(parts),
                                                         partStarts, static_cast<unsigned long>(subparts),
                                                         subpartStarts, 0.0));
  return nullptr;
}
