// What the projection pipelines share: their two systems, the short cut, densifying, the first
// leg to WGS84 through the source's projected horizon, and the step dumps.
#include "PipelineSupport.h"

#include "GeometryCollections.h"

#include <cstdio>

#include "DebugDumps.h"
#include "DebugSwitches.h"
#include "coordsys/VemCoordSysConvert.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemInterfaceIds.h"
#include "geomkit/IVemGeometry.h"
#include "geomkit/IVemPointApplicator.h"

namespace {

const int kWgs84 = 4326;

// The system (a reference the caller hands over) when it is one of this library's.
CoordSysHolder ours(VemRef<IVemCoordSys> system) {
  return CoordSysHolder::share(dynamic_cast<CVemCoordSys*>(system.get()));
}

}  // namespace

void coordsys::pipelineSystems(IVemPointApplicator& applicator, CoordSysHolder& from, CoordSysHolder& to) {
  from = ours(VemRef<IVemCoordSys>(applicator.getFromCoordSys()));
  to = ours(VemRef<IVemCoordSys>(applicator.getToCoordSys()));
}

bool coordsys::isShortCut(const CVemCoordSys* from, const CVemCoordSys* to) {
  return !from || !to || from->isNull() || to->isNull() || from->isEqual(to);
}

CoordSysHolder coordsys::newWgs84() {
  CoordSysHolder wgs(new CVemCoordSys);
  if (wgs) wgs->setCartomath_CoordSys(kWgs84);
  return wgs;
}

void coordsys::densifyByWidth(IVemGeometry* geometry) {
  if (!geometry) return;
  VemRef<IVemEnvelope> envelope(geometry->getEnvelope());
  if (!envelope) return;
  const double tolerance = 0.01 * envelope->getWidth();
  if (!(tolerance > 0)) return;
  if (geometry->isA() == IVemGeometry::TypePolygon)
    static_cast<IVemPolygon*>(geometry)->densify(tolerance);
  else if (geometry->isA() == IVemGeometry::TypePolyline)
    static_cast<IVemPolyline*>(geometry)->densify(tolerance);
}

void projectInPlace(CVemCoordSys* from, CVemCoordSys* to, IVemGeometry* geometry) {
  if (from && to && geometry) projectGeometry(*from, *geometry, *to);
}

IVemGeometry* projectToWgs84WithHorizon(IVemGeometry* geometry, CVemCoordSys* from, CVemCoordSys* to) {
  if (!geometry) return nullptr;
  VemRef<IVemPolygon> horizon(from->getPCSHorizon());
  VemRef<IVemFeatureGeometry> feature(
      static_cast<IVemFeatureGeometry*>(geometry->queryInterface(IID_IVemFeatureGeometry)));
  VemRef<IVemGeometry> g(feature && horizon ? feature->intersect(horizon.get()) : nullptr);
  if (g) {
    coordsys::pipelineDump(g.get(), "--intersected with PCS horizon--");
    const IVemGeometry::Type type = g->isA();
    if (type == IVemGeometry::TypePolyline || type == IVemGeometry::TypePolygon) coordsys::densifyByWidth(g.get());
    coordsys::pipelineDump(g.get(), "--densified--");
  } else {
    coordsys::pipelineMessage("--projectToWgs84WithHorizon: failed intersect, using original--");
    g = VemRef<IVemGeometry>::share(geometry);
  }
  projectInPlace(from, to, g.get());
  return g.detach();
}

int coordsys::geometryPointCount(const IVemGeometry* geometry) {
  int total = 0;
  coordsys::forEachPointCollection(geometry, [&total](IVemPointCollection* points) {
    if (points) total += points->getCount();
  });
  return total;
}

bool coordsys::pipelineTraced() { return coordsys::csysDebugFlags().projection; }

void coordsys::pipelineDump(const IVemGeometry* geometry, const char* title) {
  if (coordsys::pipelineTraced()) dumpGeometry(geometry, title);
}

void coordsys::pipelineDumpCode(const IVemGeometry* geometry, const char* format, int code) {
  if (!coordsys::pipelineTraced()) return;
  char title[64];
  std::snprintf(title, sizeof title, format, code);
  dumpGeometry(geometry, title);
}

void coordsys::pipelineMessage(const char* text) {
  if (coordsys::pipelineTraced()) printFmt(kDumpLevel, "%s", text);
}

void coordsys::pipelineHeader(const CVemCoordSys* from, const CVemCoordSys* to, const char* title) {
  const CsysDebugFlags& flags = coordsys::csysDebugFlags();
  if (flags.projection || flags.applicator) dumpApplicatorHeader(from, to, title);
}
