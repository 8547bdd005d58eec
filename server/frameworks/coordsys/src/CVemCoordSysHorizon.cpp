// CVemCoordSys: the geographic and projected horizons, shared with equal live systems or built
// from the engine's records, and clipping by them.
#include <memory>

#include "CoordSysLock.h"
#include "DebugDumps.h"
#include "DebugSwitches.h"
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
using HorizonRecords = std::unique_ptr<cartomath_horizon_t, HorizonDeleter>;

// A copy of the polygon, or null when it gives none.
VemRef<IVemPolygon> copyOf(const VemRef<IVemPolygon>& polygon) {
  VemRef<IVemObject> copy(polygon ? polygon->clone() : nullptr);
  return VemRef<IVemPolygon>::share(dynamic_cast<IVemPolygon*>(copy.get()));
}

// The engine's records made into a polygon, with the "cartomathhorizon" frame around.
VemRef<IVemPolygon> horizonFromRecords(HorizonRecords records, const char* what, int code, bool geographic,
                                       double scale, double inset, bool shrink, int& kind, int& type) {
  if (!records) return nullptr;
  const bool traced = coordsys::csysDebugFlags().cartomathhorizon;
  if (traced) {
    printFmt(kDumpLevel, "%s", kRule);
    printFmt(kDumpLevel, "Create %s horizon polygon for %d", what, code);
  }
  VemRef<IVemPolygon> polygon(buildHorizonPolygon(records.get(), geographic, scale, inset, inset, shrink, kind, type));
  if (traced) printFmt(kDumpLevel, "%s", kRule);
  return polygon;
}

}  // namespace

IVemPolygon* CVemCoordSys::getGCSHorizon() const { return m_gcsHorizon.shareRef(); }

IVemPolygon* CVemCoordSys::getPCSHorizon() const { return m_pcsHorizon.shareRef(); }

void CVemCoordSys::releaseHorizons() {
  // A search from another thread may read these fields while it holds the lock.
  VemLock lock(coordsys::coordSysLock());
  m_gcsHorizon.reset();
  m_pcsHorizon.reset();
  m_gcsHorizonShape.reset();
  m_gcsHorizonKind = m_gcsHorizonType = m_pcsHorizonKind = -1;
}

void CVemCoordSys::buildHorizons() {
  cartomath_struct_t* system = getCoordSys();
  if (!system) return;
  const double scale =
      cartomath_unit_factor(cartomath_geogcs_unit(cartomath_projcs_geogcs(system))) * kDegreesPerRadian;
  m_gcsHorizon = horizonFromRecords(HorizonRecords(cartomath_generate_horizon(system)), "GCS", m_coordSysID, true,
                                    scale, kGeographicInset, m_projectionCode == kVerticalPerspective, m_gcsHorizonKind,
                                    m_gcsHorizonType);
  if (!m_gcsHorizon) m_gcsHorizonKind = m_gcsHorizonType = -1;
  if (m_gcs) {
    m_pcsHorizon = m_gcsHorizon;
    m_pcsHorizonKind = m_gcsHorizonKind;
  } else {
    int type = -1;
    m_pcsHorizon = horizonFromRecords(HorizonRecords(cartomath_horizon_pcs_generate(system)), "PCS", m_coordSysID,
                                      false, 1.0, 0.0, true, m_pcsHorizonKind, type);
    if (!m_pcsHorizon) m_pcsHorizonKind = -1;
  }
  if (m_gcsHorizon && m_gcsHorizonKind == 1) {
    if (void* handle = ShapeCreate(m_gcsHorizon.get(), system)) {
      m_gcsHorizonShape.reset(new CVemShape(handle));
      // No memory for the holder: the shape it was to adopt is freed, and the system goes on
      // without one.
      if (!m_gcsHorizonShape) ShapeFree(handle);
    }
  }
}

void CVemCoordSys::setHorizons() {
  const CsysDebugFlags& flags = coordsys::csysDebugFlags();
  bool copied = false;
  if (VemRef<CVemCoordSys> match{flags.sharing ? findMatchingCoordSys(this) : nullptr}) {
    if (flags.cartomathcoordsys)
      printFmt(kDumpLevel, "==>Coordsys %08d Matched %d (PCS horiz %s)", m_serial, match->m_serial,
               match->m_pcsHorizon ? "yes" : "no");
    if (match->m_gcsHorizon && match->m_pcsHorizon && (match->m_gcsHorizonKind != 1 || match->m_gcsHorizonShape)) {
      if (flags.cartomathcoordsys) printFmt(kDumpLevel, "==>Coordsys %08d Copied %d", m_serial, match->m_serial);
      m_gcsHorizon = copyOf(match->m_gcsHorizon);
      m_pcsHorizon = copyOf(match->m_pcsHorizon);
      m_gcsHorizonShape = match->m_gcsHorizonShape;
      m_gcsHorizonKind = match->m_gcsHorizonKind;
      m_gcsHorizonType = match->m_gcsHorizonType;
      m_pcsHorizonKind = match->m_pcsHorizonKind;
      copied = m_gcsHorizon && m_pcsHorizon;
      if (!copied) releaseHorizons();
    }
  }
  if (!copied) buildHorizons();
  if (flags.cartomathcoordsys && !m_pcsHorizon)
    printFmt(VEM_MSG_ERROR, "==>Coordsys %08d has no PCS Horizon", m_serial);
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
  return feature ? feature->intersect(m_pcsHorizon.get()) : nullptr;
}
