// Walking the point collections of a geometry.
#include "GeometryCollections.h"

#include "corekit/VemRef.h"
#include "geomkit/IVemGeometry.h"

void coordsys::forEachPointCollection(const IVemGeometry* geometry,
                                      const std::function<void(IVemPointCollection*)>& visit) {
  if (!geometry) return;
  switch (geometry->isA()) {
    case IVemGeometry::TypeMultiPoint: {
      VemRef<IVemPointCollection> points(static_cast<const IVemMultiPoint*>(geometry)->getPoints());
      visit(points.get());
      break;
    }
    case IVemGeometry::TypePolyline: {
      const IVemPolyline* line = static_cast<const IVemPolyline*>(geometry);
      for (int i = 0; i < line->getPartCount(); ++i) {
        VemRef<IVemPath> path(line->getPath(i));
        VemRef<IVemPointCollection> points(path ? path->getPoints() : nullptr);
        visit(points.get());
      }
      break;
    }
    case IVemGeometry::TypePolygon: {
      const IVemPolygon* polygon = static_cast<const IVemPolygon*>(geometry);
      for (int i = 0; i < polygon->getPartCount(); ++i) {
        VemRef<IVemRing> ring(polygon->getRing(i));
        VemRef<IVemPointCollection> points(ring ? ring->getPoints() : nullptr);
        visit(points.get());
      }
      break;
    }
    default:
      break;
  }
}
