// CVemCoordSys: the geographic and projected horizons, shared with equal live systems or built
// from the engine's records, and clipping by them.
#include "CoordSysLock.h"
#include "CsysDebugFlags.h"
#include "CsysDumps.h"
#include "HorizonPolygon.h"
#include "cartomath/cartomath.h"
#include "coordsys/CVemCoordSys.h"
#include "coordsys/CVemShape.h"
#include "coordsys/VemCoordSysList.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemInterfaceIds.h"
#include "corekit/VemRef.h"
#include "corekit/VemThreads.h"
#include "geomkit/IVemGeometry.h"

namespace {

const double kDegreesPerRadian = 57.29577951308232;
// Geographic horizon rectangles are moved inward by this many degrees.
const double kGeographicInset = 0.0001;
// The caller's code of the vertical perspective, whose geographic horizon is shrunk.
const int kVerticalPerspective = 43049;
const char* const kRule = "------------------------------------------------------------------";

struct HorizonDeleter {
  void operator()(cartomath_horizon_t* records) const { cartomath_horizon_del(records); }
};

IVemPolygon* copyOf(IVemPolygon* polygon) {
  if (!polygon) return nullptr;
  IVemObject* copy = polygon->clone();
  return copy ? dynamic_cast<IVemPolygon*>(copy) : nullptr;
}

// The engine's records made into a polygon, with the "cartomathhorizon" frame around.
IVemPolygon* horizonFromRecords(cartomath_horizon_t* records, const char* what, int code, bool geographic,
                                double scale, double inset, bool shrink, int& kind, int& type) {
  if (!records) return nullptr;
  const bool traced = csysDebugFlags().cartomathhorizon;
  if (traced) {
    printFmt(kDumpLevel, "%s", kRule);
    printFmt(kDumpLevel, "Create %s horizon polygon for %d", what, code);
  }
  IVemPolygon* polygon = buildHorizonPolygon(records, geographic, scale, inset, inset, shrink, kind, type);
  if (traced) printFmt(kDumpLevel, "%s", kRule);
  cartomath_horizon_del(records);
  return polygon;
}

}  // namespace

IVemPolygon* CVemCoordSys::getGCSHorizon() const {
  if (m_gcsHorizon) m_gcsHorizon->addRef();
  return m_gcsHorizon;
}

IVemPolygon* CVemCoordSys::getPCSHorizon() const {
  if (m_pcsHorizon) m_pcsHorizon->addRef();
  return m_pcsHorizon;
}

void CVemCoordSys::releaseHorizons() {
  // Shapes are shared between systems and count without a lock of their own.
  VemLock lock(coordSysLock());
  if (m_gcsHorizon) m_gcsHorizon->release();
  if (m_pcsHorizon) m_pcsHorizon->release();
  if (m_gcsHorizonShape) m_gcsHorizonShape->release();
  m_gcsHorizon = m_pcsHorizon = nullptr;
  m_gcsHorizonShape = nullptr;
  m_gcsHorizonKind = m_gcsHorizonType = m_pcsHorizonKind = -1;
}

void CVemCoordSys::buildHorizons() {
  cartomath_struct_t* system = getCoordSys();
  if (!system) return;
  const double scale =
      cartomath_unit_factor(cartomath_geogcs_unit(cartomath_projcs_geogcs(system))) * kDegreesPerRadian;
  m_gcsHorizon = horizonFromRecords(cartomath_generate_horizon(system), "GCS", m_coordSysID, true, scale,
                                    kGeographicInset, m_projectionCode == kVerticalPerspective, m_gcsHorizonKind,
                                    m_gcsHorizonType);
  if (!m_gcsHorizon) m_gcsHorizonKind = m_gcsHorizonType = -1;
  if (m_gcs) {
    if (m_gcsHorizon) m_gcsHorizon->addRef();
    m_pcsHorizon = m_gcsHorizon;
    m_pcsHorizonKind = m_gcsHorizonKind;
  } else {
    int type = -1;
    m_pcsHorizon = horizonFromRecords(cartomath_horizon_pcs_generate(system), "PCS", m_coordSysID, false, 1.0, 0.0,
                                      true, m_pcsHorizonKind, type);
    if (!m_pcsHorizon) m_pcsHorizonKind = -1;
  }
  if (m_gcsHorizon && m_gcsHorizonKind == 1) {
    if (void* handle = ShapeCreate(m_gcsHorizon, system)) m_gcsHorizonShape = new CVemShape(handle);
  }
}

void CVemCoordSys::setHorizons() {
  const CsysDebugFlags& flags = csysDebugFlags();
  CVemCoordSys* match = flags.sharing ? findMatchingCoordSys(this) : nullptr;
  bool copied = false;
  if (match) {
    if (flags.cartomathcoordsys)
      printFmt(kDumpLevel, "==>Coordsys %08d Matched %d (PCS horiz %s)", m_serial, match->m_serial,
               match->m_pcsHorizon ? "yes" : "no");
    if (match->m_gcsHorizon && match->m_pcsHorizon && (match->m_gcsHorizonKind != 1 || match->m_gcsHorizonShape)) {
      if (flags.cartomathcoordsys) printFmt(kDumpLevel, "==>Coordsys %08d Copied %d", m_serial, match->m_serial);
      m_gcsHorizon = copyOf(match->m_gcsHorizon);
      m_pcsHorizon = copyOf(match->m_pcsHorizon);
      m_gcsHorizonShape = match->m_gcsHorizonShape;
      if (m_gcsHorizonShape) m_gcsHorizonShape->addRef();
      m_gcsHorizonKind = match->m_gcsHorizonKind;
      m_gcsHorizonType = match->m_gcsHorizonType;
      m_pcsHorizonKind = match->m_pcsHorizonKind;
      copied = m_gcsHorizon && m_pcsHorizon;
      if (!copied) releaseHorizons();
    }
    match->release();
  }
  if (!copied) buildHorizons();
  if (flags.cartomathcoordsys && !m_pcsHorizon) printFmt(1, "==>Coordsys %08d has no PCS Horizon", m_serial);
}

IVemGeometry* CVemCoordSys::clipToGCSHorizon(IVemGeometry* geometry) {
  if (!geometry) return nullptr;
  if (m_gcsHorizonShape && geometry->isA() != IVemGeometry::TypeMultiPoint)
    return ShapeClip(geometry, m_gcsHorizonShape->getShape());
  geometry->addRef();
  return geometry;
}

IVemGeometry* CVemCoordSys::clipToPCSHorizon(IVemGeometry* geometry) {
  if (!geometry) return nullptr;
  VemRef<IVemFeatureGeometry> feature(
      static_cast<IVemFeatureGeometry*>(geometry->queryInterface(IID_IVemFeatureGeometry)));
  return feature ? feature->intersect(m_pcsHorizon) : nullptr;
}
