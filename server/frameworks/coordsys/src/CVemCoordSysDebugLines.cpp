// CVemCoordSys: the debug lines that name a system and show its text forms and facts.
#include <string>

#include "DebugDumps.h"
#include "cartomath/cartomath.h"
#include "coordsys/CVemCoordSys.h"
#include "corekit/VemFrameworks.h"

namespace {

const char* const kPoleStates[] = {"o", "e", "i", "?"};
const char* const kPoleKinds[] = {"n", "p", "s", "c"};

}  // namespace

void CVemCoordSys::dumpName(const char* label) const {
  std::string line = " " + std::string(label ? label : "") + " " + std::to_string(m_coordSysID);
  if (m_geogTran) line += ":" + std::to_string(m_geogTranID);
  if (m_geogTran2) line += ":" + std::to_string(m_geogTran2ID);
  line += " (" + std::string(static_cast<const char*>(m_coordSysName));
  if (m_geogTran) line += ":" + std::string(static_cast<const char*>(m_geogTranName));
  if (m_geogTran2) line += ":" + std::string(static_cast<const char*>(m_geogTran2Name));
  line += ")";
  printFmt(kDumpLevel, "%s", line.c_str());
}

void CVemCoordSys::dumpInfo(const char* label) const {
  const char* name = label ? label : "";
  if (m_coordSysStr.length() > 0) {
    printFmt(kDumpLevel, "--%s coordsys (%d)--", name, m_coordSysID);
    coordsys::dumpCoordSysText(m_coordSysStr);
  }
  if (m_geogTranStr.length() > 0) {
    printFmt(kDumpLevel, "--%s geogtran 1 (%d)--", name, m_geogTranID);
    coordsys::dumpCoordSysText(m_geogTranStr);
  }
  if (m_geogTran2Str.length() > 0) {
    printFmt(kDumpLevel, "--%s geogtran 2 (%d)--", name, m_geogTran2ID);
    coordsys::dumpCoordSysText(m_geogTran2Str);
  }
  if (m_pcsInfo) {
    const int32_t flags = m_pcsInfo->flags;
    printFmt(kDumpLevel, "PCSINFO: %6d (%5d) N (%s %s) S (%s %s) W (%s) CM (%10.4lf)", m_coordSysID, m_projectionCode,
             kPoleStates[CARTOMATH_PCSINFO_NORTH_STATE(flags)], kPoleKinds[CARTOMATH_PCSINFO_NORTH_KIND(flags)],
             kPoleStates[CARTOMATH_PCSINFO_SOUTH_STATE(flags)], kPoleKinds[CARTOMATH_PCSINFO_SOUTH_KIND(flags)],
             (flags & CARTOMATH_PCSINFO_WHOLE_WORLD) ? "y" : "n", m_pcsInfo->central_meridian);
  }
}
