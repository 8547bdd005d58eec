// CVemCoordSys: point conversion: projection, unprojection with the seam repair, datum shifts.
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "DebugDumps.h"
#include "DebugSwitches.h"
#include "ValidPoints.h"
#include "cartomath/cartomath.h"
#include "coordsys/CVemCARTOMATH_CoordSys.h"
#include "coordsys/CVemCoordSys.h"
#include "coordsys/VemCoordSysConvert.h"
#include "corekit/VemFrameworks.h"

namespace {

double* flat(CVemPt* points) { return reinterpret_cast<double*>(points); }

// One bit per point; on the stack for the usual short arrays.
class SideBits {
 public:
  explicit SideBits(int n) {
    const size_t words = (static_cast<size_t>(n) + 63) / 64;
    if (words <= kLocalWords) {
      m_bits = m_local;
    } else {
      m_heap.reset(new (std::nothrow) uint64_t[words]);
      m_bits = m_heap.get();
    }
    if (m_bits) std::fill(m_bits, m_bits + words, 0);
  }
  bool ok() const { return m_bits != nullptr; }
  void set(int i) { m_bits[i >> 6] |= uint64_t(1) << (i & 63); }
  bool get(int i) const { return (m_bits[i >> 6] >> (i & 63)) & 1; }

 private:
  static const size_t kLocalWords = 64;
  uint64_t m_local[kLocalWords];
  std::unique_ptr<uint64_t[]> m_heap;
  uint64_t* m_bits = nullptr;
};

// Under "cartomathgeogtranpts": the points before and after a datum shift.
void traceShift(const char* direction, const std::vector<CVemPt>& before, const CVemPt* after, int rc) {
  printFmt(kDumpLevel, "--datum %s wgs84 (%d points) (rc = %d)--", direction, static_cast<int>(before.size()), rc);
  for (size_t i = 0; i < before.size(); ++i)
    printFmt(kDumpLevel, "  (%12.6lf, %12.6lf) -> (%12.6lf, %12.6lf) [%12.6lf, %12.6lf]", before[i].x, before[i].y,
             after[i].x, after[i].y, after[i].x - before[i].x, after[i].y - before[i].y);
}

// Runs one or two engine transformations over the points. Both always run, so that the points
// that went through the first also go through the second; n when every point went through,
// else the number still valid.
template <class First, class Second>
int shiftDatum(const char* direction, CVemPt* points, int n, First first, Second second, bool hasSecond) {
  std::vector<CVemPt> before;
  const bool traced = coordsys::csysDebugFlags().cartomathgeogtranpts && n > 1;
  if (traced) before.assign(points, points + n);
  bool complete = first() == n;
  if (hasSecond) complete = second() == n && complete;
  const int rc = complete ? n : countValidPoints(points, n);
  if (traced) traceShift(direction, before, points, rc);
  return rc;
}

}  // namespace

int CVemCoordSys::Cartomath_convertFromGeographic(CVemPt* points, int count) const {
  return m_wrapper ? m_wrapper->convertFromGeographic(points, count) : count;
}

int CVemCoordSys::Cartomath_convertFromGeographic(CVemPt& point) const {
  return Cartomath_convertFromGeographic(&point, 1);
}

int CVemCoordSys::Cartomath_convertToGeographic(CVemPt* points, int count) const {
  return m_wrapper ? m_wrapper->convertToGeographic(points, count) : count;
}

int CVemCoordSys::Cartomath_convertToGeographic(CVemPt& point) const {
  return Cartomath_convertToGeographic(&point, 1);
}

int CVemCoordSys::convertFromGeographic(CVemPt* points, int count) const {
  return Cartomath_convertFromGeographic(points, count);
}

int CVemCoordSys::convertToGeographic(CVemPt* points, int count) const {
  if (isNull() || m_gcs || count < 1) return count;
  const double cm = m_centralMeridian;
  const double f = m_geogUnitFactor;
  if (!(f > 0)) return m_wrapper->convertToGeographic(points, count);
  const double half = M_PI / f;  // 180 degrees in the geographic unit
  const double full = 2 * half;
  const double tolerance = 2e-7 / f;

  // Which side of the central meridian each point lay on before unprojecting: east of the
  // false easting (a NaN counts as west).
  SideBits east(count);
  if (!east.ok()) return 0;
  for (int i = 0; i < count; ++i)
    if (points[i].x > m_centerNE.x) east.set(i);

  m_wrapper->convertToGeographic(points, count);
  const int valid = countValidPoints(points, count);

  // Longitudes come back within 180 degrees of Greenwich; bring them within 180 of the meridian.
  if (cm < -tolerance) {
    for (int i = 0; i < count; ++i)
      if (points[i].x > cm + half) points[i].x -= full;
  } else if (cm > tolerance) {
    for (int i = 0; i < count; ++i)
      if (points[i].x < cm - half) points[i].x += full;
  }
  // A point on the seam may come back on the wrong side of it: mirror it onto the side it was
  // projected on.
  const double limit = half * 179.8 / 180.0;
  for (int i = 0; i < count; ++i) {
    double& x = points[i].x;
    if (std::fabs(x - cm) > limit && (x > cm) != east.get(i)) x = 2 * cm - x;
  }
  return valid;
}

int CVemCoordSys::datumShiftToWGS84(CVemPt* points, int count) const {
  if (!m_geogTran || count <= 0) return count;
  return shiftDatum(
      "to", points, count, [&] { return cartomath_geog1_to_geog2(m_geogTran, count, flat(points), nullptr); },
      [&] { return cartomath_geog1_to_geog2(m_geogTran2, count, flat(points), nullptr); }, m_geogTran2 != nullptr);
}

int CVemCoordSys::datumShiftFromWGS84(CVemPt* points, int count) const {
  if (!m_geogTran || count <= 0) return count;
  if (!m_geogTran2)
    return shiftDatum(
        "from", points, count, [&] { return cartomath_geog2_to_geog1(m_geogTran, count, flat(points), nullptr); },
        [] { return 0; }, false);
  return shiftDatum(
      "from", points, count, [&] { return cartomath_geog2_to_geog1(m_geogTran2, count, flat(points), nullptr); },
      [&] { return cartomath_geog2_to_geog1(m_geogTran, count, flat(points), nullptr); }, true);
}

int CVemCoordSys::convert(CVemPt* points, int count, const IVemCoordSys& to) const {
  return convertCS(points, count, this, &to);
}
