// CVemCoordSys: setting the system by code, by text and by engine object.
#include <string>

#include "CoordSysLock.h"
#include "DebugDumps.h"
#include "DebugSwitches.h"
#include "ProjectionCodes.h"
#include "cartomath/cartomath.h"
#include "coordsys/CVemCARTOMATH_CoordSys.h"
#include "coordsys/CVemCoordSys.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemThreads.h"

namespace {

const int kWgs84 = 4326;
// Flag bits of the engine's facts record.
const int32_t kPoleStateInside = 2;
const int32_t kWholeWorldBit = 0x400;

bool traced() { return coordsys::csysDebugFlags().cartomathcoordsys; }

double primeMeridianOf(const cartomath_struct_t* system) {
  return cartomath_primem_longitude(cartomath_geogcs_primem(system));
}

std::string textOf(const cartomath_struct_t* system) {
  char text[CARTOMATH_TEXT_SIZE];
  cartomath_coordsys_to_string(system, text);
  return text;
}

}  // namespace

int CVemCoordSys::refuse(cartomath_struct_t* system) {
  // The engine object was handed over, so it is freed; the object is left a null system that
  // every later operation can use.
  m_wrapper = new CVemCARTOMATH_Nullcs;
  cartomath_coordsys_del(system);
  m_coordSysErrno = 5;
  return 0;
}

int CVemCoordSys::setCartomath_CoordSys(int code) {
  if (traced()) printFmt(kDumpLevel, "==>Coordsys %08d CysNum %d", m_serial, code);
  if (code < 0) {
    m_coordSysErrno = 1;
    return 0;
  }
  if (code == 0) return setCartomath_CoordSys(nullptr, nullptr, code);
  cartomath_struct_t* system = cartomath_factory_geogcs(code);
  if (!system) system = cartomath_factory_projcs(code);
  if (!system) {
    m_coordSysErrno = 2;
    return 0;
  }
  return setCartomath_CoordSys(system, nullptr, code);
}

int CVemCoordSys::setCartomath_CoordSys(const CVemString& text) {
  if (traced())
    printFmt(kDumpLevel, "==>Coordsys %08d CysStr \"%s\"", m_serial, coordsys::coordSysNameForLog(text).c_str());
  if (text.length() == 0) {
    m_coordSysErrno = 3;
    return 0;
  }
  cartomath_struct_t* system = cartomath_coordsys_from_string(text);
  if (!system) {
    m_coordSysErrno = 4;
    return 0;
  }
  return setCartomath_CoordSys(system, text, -1);
}

int CVemCoordSys::setCartomath_CoordSys(cartomath_struct_t* system) {
  if (traced())
    printFmt(kDumpLevel, "==>Coordsys %08d CysUse \"%s\"", m_serial,
             coordsys::coordSysNameForLog(system ? textOf(system).c_str() : nullptr).c_str());
  if (!cartomath_coordsys_p(system)) {
    m_coordSysErrno = 5;
    return 0;
  }
  return setCartomath_CoordSys(system, nullptr, -1);
}

int CVemCoordSys::setCartomath_CoordSys(cartomath_struct_t* system, const char* /*text: the engine's own is kept*/,
                                        int code) {
  VemLock lock(coordsys::coordSysLock());
  m_coordSysErrno = 0;
  init();
  if (!system) {
    m_wrapper = new CVemCARTOMATH_Nullcs;
    return 1;
  }
  bool wgs84Decided = false;
  char name[CARTOMATH_NAME_SIZE];
  if (cartomath_geogcs_p(system)) {
    m_wrapper = new CVemCARTOMATH_Geogcs(system);
    if (!m_wrapper) return refuse(system);
    if (code >= 1) {
      m_wgs84 = code == kWgs84;
      wgs84Decided = true;
    }
    cartomath_geogcs_name(system, name);
    m_coordSysName = name;
    m_gcs = true;
    m_wholeWorld = true;
    m_projectionCode = 0;
    m_primem = primeMeridianOf(system);
  } else if (cartomath_projcs_p(system)) {
    m_wrapper = new CVemCARTOMATH_Projcs(system);
    if (!m_wrapper) return refuse(system);
    cartomath_projcs_name(system, name);
    m_coordSysName = name;
    m_wgs84 = false;
    wgs84Decided = true;
    m_gcs = false;
    m_projectionCode = coordsys::projectionCodeForMethod(cartomath_factory_code(cartomath_projcs_projection(system)));
    m_primem = primeMeridianOf(cartomath_projcs_geogcs(system));
    m_geogUnitFactor = cartomath_unit_factor(cartomath_geogcs_unit(cartomath_projcs_geogcs(system)));
    cartomath_struct_t* slots[CARTOMATH_PARAMETER_SLOTS];
    cartomath_projcs_parameters(system, slots);
    m_centerCM = CVemPt(cartomath_parameter_value(slots[CARTOMATH_PARAM_CENTRAL_MERIDIAN]),
                        cartomath_parameter_value(slots[CARTOMATH_PARAM_LATITUDE_OF_ORIGIN]));
    m_centerNE = CVemPt(cartomath_parameter_value(slots[CARTOMATH_PARAM_FALSE_EASTING]),
                        cartomath_parameter_value(slots[CARTOMATH_PARAM_FALSE_NORTHING]));
    m_pcsInfo = cartomath_pcsinfo_generate(system);
    if (m_pcsInfo) {
      const int32_t flags = m_pcsInfo->flags;
      m_wholeWorld = (flags & kWholeWorldBit) != 0;
      m_centralMeridian = m_pcsInfo->central_meridian;
      if (CARTOMATH_PCSINFO_NORTH_STATE(flags) == kPoleStateInside) ++m_numPolesInside;
      if (CARTOMATH_PCSINFO_SOUTH_STATE(flags) == kPoleStateInside) ++m_numPolesInside;
    }
  } else {
    return refuse(system);
  }
  m_coordSysID = code >= 1 ? code : cartomath_factory_code(system);
  char text[CARTOMATH_TEXT_SIZE];
  cartomath_coordsys_to_string(system, text);
  m_coordSysStr = text;
  if (!wgs84Decided) m_wgs84 = m_coordSysID == kWgs84;
  setHorizons();
  return 1;
}
