// CVemCoordSys: construction and destruction, reference counting, reset, units.
#include "coordsys/CVemCoordSys.h"

#include "CoordSysLock.h"
#include "DebugDumps.h"
#include "DebugSwitches.h"
#include "cartomath/cartomath.h"
#include "coordsys/CVemCARTOMATH_CoordSys.h"
#include "coordsys/CVemShape.h"
#include "coordsys/VemCoordSysList.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemInterfaceIds.h"
#include "corekit/VemThreads.h"
#include "geomkit/IVemGeometry.h"

namespace {
const double kDegreesPerRadian = 57.29577951308232;
const int kUnitDegrees = 1;
const int kUnitFeet = 4;
const int kUnitMiles = 6;
const int kUnitMeters = 11;
const int kUnitKilometers = 12;
}  // namespace

IVemCoordSys::~IVemCoordSys() = default;

CVemCoordSys::CVemCoordSys() : m_serial(coordsys::nextCoordSysSerial()) {
  if (coordsys::csysDebugFlags().cartomathcoordsys) printFmt(kDumpLevel, "==>Coordsys %08d Create", m_serial);
  init();
  m_wrapper = new CVemCARTOMATH_Nullcs;
  addCoordSysToList(this);
}

CVemCoordSys::CVemCoordSys(const CVemCoordSys* other) : m_serial(coordsys::nextCoordSysSerial()) {
  if (coordsys::csysDebugFlags().cartomathcoordsys) {
    if (other)
      printFmt(kDumpLevel, "==>Coordsys %08d Cloned %d, pointer %p", m_serial, other->getID(),
               static_cast<void*>(this));
    else
      printFmt(kDumpLevel, "==>Coordsys %08d Create, pointer %p", m_serial, static_cast<void*>(this));
  }
  if (other) {
    setCartomath_CoordSys(cartomath_coordsys_clone(other->getCoordSys()), nullptr, other->m_coordSysID);
    setCartomath_DatumTransToWGS84(cartomath_geogtran_clone(other->m_geogTran), nullptr, other->m_geogTranID);
  } else {
    init();
    m_wrapper = new CVemCARTOMATH_Nullcs;
  }
  addCoordSysToList(this);
}

CVemCoordSys::~CVemCoordSys() {
  const bool traced = coordsys::csysDebugFlags().cartomathcoordsys;
  if (traced) printFmt(kDumpLevel, "==>Coordsys %08d Delete, pointer %p", m_serial, static_cast<void*>(this));
  init();
  if (traced) printFmt(kDumpLevel, "==>Coordsys %08d Deleted!!!, pointer %p", m_serial, static_cast<void*>(this));
}

void CVemCoordSys::addRef() { m_refCount.increment(); }

void CVemCoordSys::release() {
  {
    // The count falls to zero only under the lock that the list search holds while it adds a
    // reference, so a system found in the list is never one being deleted.
    VemLock lock(coordsys::coordSysLock());
    if (!m_refCount.decrement()) return;
    delCoordSysFromList(this);
  }
  delete this;
}

void* CVemCoordSys::queryInterface(long id) {
  if (id == IID_IVemCoordSys) {
    addRef();
    return static_cast<IVemCoordSys*>(this);
  }
  if (id == IID_IVemObject) {
    addRef();
    return static_cast<IVemObject*>(this);
  }
  return nullptr;
}

IVemObject* CVemCoordSys::clone() const { return nullptr; }

void CVemCoordSys::init() {
  releaseHorizons();
  delete m_wrapper;
  m_wrapper = nullptr;
  cartomath_geogtran_del(m_geogTran);
  m_geogTran = nullptr;
  cartomath_geogtran_del(m_geogTran2);
  m_geogTran2 = nullptr;
  cartomath_pcsinfo_del(m_pcsInfo);
  m_pcsInfo = nullptr;
  m_coordSysErrno = 0;
  m_geogTranErrno = 0;
  m_centerCM = CVemPt();
  m_centerNE = CVemPt();
  m_primem = m_primem1 = m_primem2 = 0;
  m_centralMeridian = 0;
  m_geogUnitFactor = 0;
  m_coordSysStr = "";
  m_coordSysName = "";
  m_geogTranStr = "";
  m_geogTranName = "";
  m_geogTran2Str = "";
  m_geogTran2Name = "";
  m_coordSysID = -1;
  m_geogTranID = 0;
  m_geogTran2ID = 0;
  m_projectionCode = -1;
  m_numPolesInside = 0;
  m_wgs84 = m_gcs = m_wholeWorld = false;
}

bool CVemCoordSys::isNull() const { return !m_wrapper || !m_wrapper->getCoordSys(); }

cartomath_struct_t* CVemCoordSys::getCoordSys() const { return m_wrapper ? m_wrapper->getCoordSys() : nullptr; }

int CVemCoordSys::getUnits(CVemString& name, double& factor, int& unitCode) const {
  cartomath_struct_t* system = getCoordSys();
  if (!system) return 0;
  char unitName[CARTOMATH_TEXT_SIZE];
  const cartomath_struct_t* unit = m_gcs ? cartomath_geogcs_unit(system) : cartomath_projcs_unit(system);
  cartomath_unit_name(unit, unitName);
  name = unitName;
  if (m_gcs) {
    unitCode = kUnitDegrees;
    factor = cartomath_unit_factor(unit) * kDegreesPerRadian;
  } else {
    unitCode = kUnitMeters;
    factor = cartomath_unit_factor(unit);
  }
  return 1;
}

int CVemCoordSys::getClosestKnownUnits() const {
  CVemString name;
  double f = 0;
  int unitCode = 0;
  if (!getUnits(name, f, unitCode)) return 0;
  if (unitCode == kUnitDegrees) return kUnitDegrees;
  if (f > 0.9 && f < 1.1) return kUnitMeters;
  if (f > 0.2 && f < 0.4) return kUnitFeet;
  if (f > 900 && f < 1100) return kUnitKilometers;
  if (f > 1500 && f < 2000) return kUnitMiles;
  return 0;
}
