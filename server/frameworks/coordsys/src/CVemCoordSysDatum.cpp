// CVemCoordSys: setting the datum transformation to WGS84, with its onward step from the table.
#include "DatumTransformTable.h"
#include "DebugDumps.h"
#include "DebugSwitches.h"
#include "cartomath/cartomath.h"
#include "coordsys/CVemCoordSys.h"
#include "corekit/VemFrameworks.h"

namespace {

bool traced() { return coordsys::csysDebugFlags().cartomathcoordsys; }

double primeMeridianOf(const cartomath_struct_t* system) {
  return cartomath_primem_longitude(cartomath_geogcs_primem(system));
}

void describe(const cartomath_struct_t* transformation, CVemString& text, CVemString& name) {
  char textBuffer[CARTOMATH_TEXT_SIZE];
  char nameBuffer[CARTOMATH_NAME_SIZE];
  cartomath_geogtran_to_string(transformation, textBuffer);
  cartomath_geogtran_name(transformation, nameBuffer);
  text = textBuffer;
  name = nameBuffer;
}

}  // namespace

int CVemCoordSys::setCartomath_DatumTransToWGS84(int code) {
  if (traced()) printFmt(kDumpLevel, "==>Coordsys %08d DatNum %d", m_serial, code);
  if (code < 0) {
    m_geogTranErrno = 1;
    return 0;
  }
  if (code == 0) return setCartomath_DatumTransToWGS84(nullptr, nullptr, code);
  cartomath_struct_t* transformation = cartomath_factory_geogtran(code);
  if (!transformation) {
    m_geogTranErrno = 2;
    return 0;
  }
  return setCartomath_DatumTransToWGS84(transformation, nullptr, code);
}

int CVemCoordSys::setCartomath_DatumTransToWGS84(const CVemString& text) {
  if (traced())
    printFmt(kDumpLevel, "==>Coordsys %08d DatStr \"%s\"", m_serial, coordsys::coordSysNameForLog(text).c_str());
  if (text.length() == 0) return setCartomath_DatumTransToWGS84(nullptr, nullptr, -1);
  cartomath_struct_t* transformation = cartomath_geogtran_from_string(text);
  if (!transformation) {
    m_geogTranErrno = 4;
    return 0;
  }
  return setCartomath_DatumTransToWGS84(transformation, text, -1);
}

int CVemCoordSys::setCartomath_DatumTransToWGS84(cartomath_struct_t* transformation,
                                                 const char* /*text: the engine's own is kept*/, int code) {
  m_geogTranErrno = 0;
  cartomath_geogtran_del(m_geogTran);
  cartomath_geogtran_del(m_geogTran2);
  m_geogTran = m_geogTran2 = nullptr;
  m_geogTranStr = m_geogTranName = m_geogTran2Str = m_geogTran2Name = "";
  m_primem1 = m_primem2 = 0;
  m_geogTranID = m_geogTran2ID = 0;
  if (!transformation) return 1;

  const int target = cartomath_factory_code(cartomath_geogtran_geogcs2(transformation));
  cartomath_struct_t* onward = nullptr;
  if (coordsys::chooseOnwardTransformation(target, kDatumTransformRows, kDatumTransformRowCount, &onward) ==
      OnwardStep::Missing) {
    m_geogTranErrno = 5;
    cartomath_geogtran_del(transformation);
    return 0;
  }
  if (onward) {
    m_geogTran2 = onward;
    describe(onward, m_geogTran2Str, m_geogTran2Name);
    m_geogTran2ID = cartomath_factory_code(onward);
  }
  m_primem1 = primeMeridianOf(cartomath_geogtran_geogcs1(transformation));
  m_primem2 = primeMeridianOf(cartomath_geogtran_geogcs2(transformation));
  m_geogTran = transformation;
  m_geogTranID = code >= 1 ? code : cartomath_factory_code(transformation);
  describe(transformation, m_geogTranStr, m_geogTranName);
  m_wgs84 = false;
  return 1;
}
