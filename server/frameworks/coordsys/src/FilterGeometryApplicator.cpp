// The filter pipeline: a query geometry carried to the target system; a failed ring clip falls
// back to the quick clip and a failed rebuild to the unmerged polygon, so no filter is lost.
#include <utility>

#include "GeoNormalize.h"
#include "HorizonClip.h"
#include "PipelineSupport.h"
#include "coordsys/VemProjectionPipelines.h"
#include "corekit/VemInterfaceIds.h"
#include "geomkit/IVemPointApplicator.h"
#include "geomkit/VemShapeBridge.h"

namespace {

double envelopeWidth(const IVemGeometry* geometry) {
  VemRef<IVemEnvelope> envelope(geometry ? geometry->getEnvelope() : nullptr);
  return envelope ? envelope->getWidth() : 0;
}

// The ring clip of `p` to the system's geographic horizon, or `p` itself quick-clipped when the
// ring clip gives nothing.
VemRef<IVemGeometry> clipOrQuickClip(CVemCoordSys* system, IVemGeometry* p) {
  if (VemRef<IVemGeometry> k{clipToGCSHorizonRings(system, p)}) return k;
  coordsys::pipelineMessage("--clipToGCSHorizon failed: using quick clip--");
  quickClipToGCSHorizon(system, p);
  return VemRef<IVemGeometry>::share(p);
}

// A polygon result rebuilt from its parts (the unmerged polygon when that fails).
VemRef<IVemGeometry> rebuilt(VemRef<IVemGeometry> k) {
  if (!k || k->isA() != IVemGeometry::TypePolygon) return k;
  if (VemRef<IVemGeometry> polygon{buildPolygonFromParts(static_cast<IVemPolygon*>(k.get()))}) {
    coordsys::pipelineDump(polygon.get(), "--polygon from parts--");
    return polygon;
  }
  coordsys::pipelineMessage("--buildPolygonFromParts failed: using previous--");
  return k;
}

}  // namespace

IVemGeometry* FilterGeometryApplicator(IVemGeometry* geometry, IVemPointApplicator& applicator) {
  VemRef<IVemFeatureGeometry> feature(
      geometry ? static_cast<IVemFeatureGeometry*>(geometry->queryInterface(IID_IVemFeatureGeometry)) : nullptr);
  if (!feature) return nullptr;
  CoordSysHolder from, to;
  coordsys::pipelineSystems(applicator, from, to);
  coordsys::pipelineHeader(from.get(), to.get(), "FilterGeometryApplicator");
  if (coordsys::isShortCut(from.get(), to.get())) {
    geometry->addRef();
    return geometry;
  }
  IVemGeometry* g = feature.get();
  coordsys::densifyByWidth(g);
  VemRef<IVemGeometry> k;
  if (from->isWgs84()) {
    coordsys::pipelineDump(g, "--wgs84 source--");
    k = clipOrQuickClip(to.get(), g);
    coordsys::pipelineDump(k.get(), "--clipped to GCS horizon--");
    projectInPlace(from.get(), to.get(), k.get());
    coordsys::pipelineDumpCode(k.get(), "--projected to %d--", to->getFactoryCode());
    return rebuilt(std::move(k)).detach();
  }
  if (to->isWgs84()) {
    coordsys::pipelineDumpCode(g, "--%d source--", from->getFactoryCode());
    VemRef<IVemGeometry> p(projectToWgs84WithHorizon(g, from.get(), to.get()));
    coordsys::pipelineDump(p.get(), "--projected to wgs84 with horizon--");
    if (GeoNormalize(p.get(), from.get())) coordsys::pipelineDump(p.get(), "--GeoNormalized--");
    const double width = envelopeWidth(p.get());
    k.reset(clipToGCSHorizonRings(from.get(), p.get()));
    if (!k) {
      coordsys::pipelineMessage("--clipToGCSHorizon failed: using quick clip--");
      quickClipToGCSHorizon(from.get(), p.get());
      k = p;
    } else if (width >= 180 && envelopeWidth(k.get()) < 180) {
      // The ring clip lost the span of a world-wide filter: the quick clip keeps it.
      coordsys::pipelineMessage("--clipToGCSHorizon width < 180: using quick clip--");
      quickClipToGCSHorizon(from.get(), p.get());
      k = p;
    }
    coordsys::pipelineDump(k.get(), "--clipped from GCS horizon--");
    quickClipToGCSHorizon(to.get(), k.get());
    coordsys::pipelineDump(k.get(), "--clipped to GCS horizon--");
    if (wrapGeometryLongitudes(k.get())) coordsys::pipelineDump(k.get(), "--Wgs84 fix--");
    return k.detach();
  }
  CoordSysHolder wgs = coordsys::newWgs84();
  coordsys::pipelineDumpCode(g, "--%d source--", from->getFactoryCode());
  {
    VemRef<IVemGeometry> p(projectToWgs84WithHorizon(g, from.get(), wgs.get()));
    coordsys::pipelineDump(p.get(), "--projected to wgs84 with horizon--");
    if (GeoNormalize(p.get(), from.get())) coordsys::pipelineDump(p.get(), "--GeoNormalized--");
    if (p) k = clipOrQuickClip(to.get(), p.get());
  }
  coordsys::pipelineDump(k.get(), "--clipped to GCS horizon--");
  projectInPlace(wgs.get(), to.get(), k.get());
  coordsys::pipelineDumpCode(k.get(), "--projected to %d--", to->getFactoryCode());
  return rebuilt(std::move(k)).detach();
}
