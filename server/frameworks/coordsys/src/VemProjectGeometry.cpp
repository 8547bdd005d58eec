// Projecting geometries in place through a point applicator, dropping the points that failed.
#include <cmath>

#include "coordsys/CVemPointCoordSysApplicator.h"
#include "coordsys/VemCoordSysConvert.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemPointCollectionImpl.h"
#include "geomkit/IVemGeometry.h"

bool applyToPoints(IVemPointCollection* collection, IVemPointApplicator* applicator) {
  const int count = collection ? collection->getCount() : 0;
  if (count <= 0) return true;
  if (collection->apply(applicator) == count) return true;

  // The geometries of this framework keep their points in CVemPointCollectionImpl, the only
  // collection whose array can be replaced.
  CVemPointCollectionImpl* impl = dynamic_cast<CVemPointCollectionImpl*>(collection);
  if (!impl) return false;
  const CVemPt* points = impl->getref();
  int kept = 0;
  for (int i = 0; i < count; ++i)
    if (!std::isnan(points[i].x)) ++kept;
  if (kept == count) return true;
  CVemPt* trimmed = nullptr;
  if (kept > 0) {
    trimmed = new CVemPt[kept];
    if (!trimmed) return false;
    for (int i = 0, k = 0; i < count; ++i)
      if (!std::isnan(points[i].x)) trimmed[k++] = points[i];
  }
  impl->setref(trimmed, kept);
  return false;
}

namespace {

template <class Part, class Container>
bool applyToParts(const Container* container, Part* (Container::*part)(int) const, IVemPointApplicator* applicator) {
  bool all = true;
  for (int i = 0; i < container->getPartCount(); ++i) {
    VemRef<Part> piece((container->*part)(i));
    VemRef<IVemPointCollection> points(piece ? piece->getPoints() : nullptr);
    all = applyToPoints(points.get(), applicator) && all;
  }
  return all;
}

}  // namespace

bool applyToGeometry(IVemGeometry* geometry, IVemPointApplicator* applicator) {
  if (!geometry) return false;
  bool all = false;
  switch (geometry->isA()) {
    case IVemGeometry::TypeMultiPoint: {
      VemRef<IVemPointCollection> points(static_cast<IVemMultiPoint*>(geometry)->getPoints());
      all = applyToPoints(points.get(), applicator);
      break;
    }
    case IVemGeometry::TypePolyline:
      all = applyToParts(static_cast<IVemPolyline*>(geometry), &IVemPolyline::getPath, applicator);
      break;
    case IVemGeometry::TypePolygon:
      all = applyToParts(static_cast<IVemPolygon*>(geometry), &IVemPolygon::getRing, applicator);
      break;
    default:
      return false;
  }
  geometry->invalidateEnvelope();
  return all;
}

int projectGeometry(IVemCoordSys& from, IVemGeometry& geometry, IVemCoordSys& to) {
  VemRef<CVemPointCoordSysApplicator> applicator(new CVemPointCoordSysApplicator(from, to));
  if (!applicator) return 0;
  return applyToGeometry(&geometry, applicator.get()) ? 1 : 0;
}
