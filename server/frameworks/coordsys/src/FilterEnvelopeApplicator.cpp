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
  pipelineSystems(applicator, from, to);
  pipelineHeader(from.get(), to.get(), "FilterEnvelopeApplicator");
  shortCut = isShortCut(from.get(), to.get());
  if (shortCut) {
    input->addRef();
    return input;
  }
  IVemGeometry* g = feature.get();
  densifyByWidth(g);
  IVemGeometry* result = nullptr;
  if (from->isWgs84()) {
    pipelineDump(g, "--wgs84 source--");
    quickClipToGCSHorizon(to.get(), g);
    pipelineDump(g, "--clipped to GCS horizon--");
    projectInPlace(from.get(), to.get(), g);
    pipelineDumpCode(g, "--projected to %d--", to->getFactoryCode());
    input->addRef();
    result = input;
  } else if (to->isWgs84()) {
    pipelineDumpCode(g, "--%d source--", from->getFactoryCode());
    result = projectToWgs84WithHorizon(g, from.get(), to.get());
    pipelineDump(result, "--projected to wgs84 with horizon--");
    if (GeoNormalize(result, from.get())) pipelineDump(result, "--GeoNormalized--");
    quickClipToGCSHorizon(from.get(), result);
    pipelineDump(result, "--clipped from GCS horizon--");
    quickClipToGCSHorizon(to.get(), result);
    pipelineDump(result, "--clipped to GCS horizon--");
    if (wrapGeometryLongitudes(result)) pipelineDump(result, "--Wgs84 fix--");
  } else {
    CoordSysHolder wgs = newWgs84();
    pipelineDumpCode(g, "--%d source--", from->getFactoryCode());
    result = projectToWgs84WithHorizon(g, from.get(), wgs.get());
    pipelineDump(result, "--projected to wgs84 with horizon--");
    if (GeoNormalize(result, from.get())) pipelineDump(result, "--GeoNormalized--");
    quickClipToGCSHorizon(to.get(), result);
    pipelineDump(result, "--clipped to GCS horizon--");
    projectInPlace(wgs.get(), to.get(), result);
    pipelineDumpCode(result, "--projected to %d--", to->getFactoryCode());
  }
  if (!result) pipelineMessage("--return NULL--");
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
  pipelineDump(result, "--returnEnvelope--");
  return result;
}
