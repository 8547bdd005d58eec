// The feature pipeline: a feature geometry read from a data source carried to the target
// system; nothing comes back when it lies outside the target's valid area.
#include "DebugDumps.h"
#include "DebugSwitches.h"
#include "GeoNormalize.h"
#include "HorizonClip.h"
#include "PipelineSupport.h"
#include "coordsys/VemProjectionPipelines.h"
#include "corekit/VemFrameworks.h"
#include "geomkit/IVemGeometry.h"
#include "geomkit/IVemPointApplicator.h"

namespace {

// From the geographic source: cut to the target's horizon, project, cut to its projected horizon.
IVemGeometry* fromGeographic(IVemGeometry* geometry, CVemCoordSys* source, CVemCoordSys* target) {
  VemRef<IVemGeometry> k(coordsys::clipToGCSHorizonRingsAcrossDateline(target, geometry));
  if (!k) return nullptr;
  VemRef<IVemGeometry> g(target->clipToGCSHorizon(k.get()));
  if (!g) return nullptr;
  projectInPlace(source, target, g.get());
  return clipToPCSHorizonRings(target, g.get());
}

IVemGeometry* toWgs84(IVemGeometry* geometry, CVemCoordSys* from, CVemCoordSys* to) {
  VemRef<IVemGeometry> g(clipToPCSHorizonRings(from, geometry));
  projectInPlace(from, to, g.get());
  GeoNormalize(g.get(), from);
  VemRef<IVemGeometry> k(coordsys::clipToGCSHorizonRingsAcrossDateline(to, g.get()));
  if (!k) return nullptr;
  wrapGeometryLongitudes(k.get());
  // The source's horizon shape is in geographic terms: it cuts the unprojected feature.
  return from->clipToGCSHorizon(k.get());
}

}  // namespace

IVemGeometry* FeatureGeometryApplicator(IVemGeometry* geometry, IVemPointApplicator& applicator) {
  if (!geometry) return nullptr;
  CoordSysHolder from, to;
  coordsys::pipelineSystems(applicator, from, to);
  if (coordsys::isShortCut(from.get(), to.get())) {
    geometry->addRef();
    return geometry;
  }
  const CsysDebugFlags& flags = coordsys::csysDebugFlags();
  const int before = flags.feature ? coordsys::geometryPointCount(geometry) : 0;
  if (flags.feature && flags.featurepts) dumpPoints(geometry);

  IVemGeometry* result = nullptr;
  if (from->isWgs84()) {
    result = fromGeographic(geometry, from.get(), to.get());
  } else if (to->isWgs84()) {
    result = toWgs84(geometry, from.get(), to.get());
  } else {
    CoordSysHolder wgs = coordsys::newWgs84();
    projectInPlace(from.get(), wgs.get(), geometry);
    GeoNormalize(geometry, from.get());
    result = fromGeographic(geometry, wgs.get(), to.get());
  }

  if (flags.feature) {
    const int after = coordsys::geometryPointCount(result);
    const IVemGeometry::Type type = geometry->isA();
    if ((flags.featureall || after != before) &&
        (type == IVemGeometry::TypePolyline || type == IVemGeometry::TypePolygon))
      printFmt(kDumpLevel, "%s feature: %d to %d (%5d -> %5d)%s",
               type == IVemGeometry::TypePolyline ? "line" : "polygon", from->getFactoryCode(), to->getFactoryCode(),
               before, after, after != before ? " *" : "");
  }
  return result;
}
