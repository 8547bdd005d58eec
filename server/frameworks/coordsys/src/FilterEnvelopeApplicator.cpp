// The envelope pipeline: a query envelope polygon carried to the target system, then replaced
// by the bounding rectangles of its rings.
#include "GeoNormalize.h"
#include "HorizonClip.h"
#include "PipelineSupport.h"
#include "coordsys/VemProjectionPipelines.h"
#include "corekit/VemInterfaceIds.h"
#include "geomkit/CVemPolygonImpl.h"
#include "geomkit/IVemPointApplicator.h"

namespace {

// The envelope polygon carried from `from` to `to`; a new reference or null. `shortCut` tells
// that nothing was to be done and the input itself came back.
IVemGeometry* projectEnvelopeGeometry(IVemGeometry* input, IVemPointApplicator& applicator, bool& shortCut) {
  VemRef<IVemFeatureGeometry> feature(
      input ? static_cast<IVemFeatureGeometry*>(input->queryInterface(IID_IVemFeatureGeometry)) : nullptr);
  if (!feature) return nullptr;
  CoordSysHolder from, to;
  coordsys::pipelineSystems(applicator, from, to);
  coordsys::pipelineHeader(from.get(), to.get(), "FilterEnvelopeApplicator");
  shortCut = coordsys::isShortCut(from.get(), to.get());
  if (shortCut) {
    input->addRef();
    return input;
  }
  IVemGeometry* g = feature.get();
  coordsys::densifyByWidth(g);
  IVemGeometry* result = nullptr;
  if (from->isWgs84()) {
    coordsys::pipelineDump(g, "--wgs84 source--");
    quickClipToGCSHorizon(to.get(), g);
    coordsys::pipelineDump(g, "--clipped to GCS horizon--");
    projectInPlace(from.get(), to.get(), g);
    coordsys::pipelineDumpCode(g, "--projected to %d--", to->getFactoryCode());
    input->addRef();
    result = input;
  } else if (to->isWgs84()) {
    coordsys::pipelineDumpCode(g, "--%d source--", from->getFactoryCode());
    result = projectToWgs84WithHorizon(g, from.get(), to.get());
    coordsys::pipelineDump(result, "--projected to wgs84 with horizon--");
    if (GeoNormalize(result, from.get())) coordsys::pipelineDump(result, "--GeoNormalized--");
    quickClipToGCSHorizon(from.get(), result);
    coordsys::pipelineDump(result, "--clipped from GCS horizon--");
    quickClipToGCSHorizon(to.get(), result);
    coordsys::pipelineDump(result, "--clipped to GCS horizon--");
    if (wrapGeometryLongitudes(result)) coordsys::pipelineDump(result, "--Wgs84 fix--");
  } else {
    CoordSysHolder wgs = coordsys::newWgs84();
    coordsys::pipelineDumpCode(g, "--%d source--", from->getFactoryCode());
    result = projectToWgs84WithHorizon(g, from.get(), wgs.get());
    coordsys::pipelineDump(result, "--projected to wgs84 with horizon--");
    if (GeoNormalize(result, from.get())) coordsys::pipelineDump(result, "--GeoNormalized--");
    quickClipToGCSHorizon(to.get(), result);
    coordsys::pipelineDump(result, "--clipped to GCS horizon--");
    projectInPlace(wgs.get(), to.get(), result);
    coordsys::pipelineDumpCode(result, "--projected to %d--", to->getFactoryCode());
  }
  if (!result) coordsys::pipelineMessage("--return NULL--");
  return result;
}

}  // namespace

IVemGeometry* FilterEnvelopeApplicator(IVemGeometry* envelopePolygon, IVemPointApplicator& applicator) {
  if (!envelopePolygon || envelopePolygon->isA() != IVemGeometry::TypePolygon) return nullptr;
  bool shortCut = false;
  VemRef<IVemGeometry> projected(projectEnvelopeGeometry(envelopePolygon, applicator, shortCut));
  // Equal systems: the envelope itself, untouched, like the other pipelines.
  if (shortCut) return projected.detach();
  if (!projected || projected->isA() != IVemGeometry::TypePolygon) return nullptr;
  // A dateline-crossing envelope comes back as several rings: one rectangle each.
  IVemPolygon* polygon = static_cast<IVemPolygon*>(projected.get());
  const int count = polygon->getPartCount();
  VemRef<CVemRingCollectionImpl> rings(new CVemRingCollectionImpl(static_cast<unsigned long>(count)));
  for (int i = 0; i < count; ++i) {
    VemRef<IVemRing> ring(polygon->getRing(i));
    VemRef<IVemEnvelope> e(ring ? ring->getEnvelope() : nullptr);
    if (!e) continue;
    const double xmin = e->getX(), ymin = e->getY();
    const double xmax = xmin + e->getWidth(), ymax = ymin + e->getHeight();
    CVemPt corners[] = {{xmin, ymin}, {xmin, ymax}, {xmax, ymax}, {xmax, ymin}, {xmin, ymin}};
    VemRef<CVemRingImpl> rectangle(new CVemRingImpl(corners, 5, 0));
    rings->set(i, rectangle.get());
  }
  IVemGeometry* result = new CVemPolygonImpl(rings.get());
  coordsys::pipelineDump(result, "--returnEnvelope--");
  return result;
}
