// The conversion chain between two systems: unproject, shift to WGS84, shift from it, project.
#include "coordsys/VemCoordSysConvert.h"

#include <cmath>

#include "ValidPoints.h"
#include "coordsys/CVemCoordSys.h"

namespace {

const CVemCoordSys* asCoordSys(const IVemCoordSys* system) { return dynamic_cast<const CVemCoordSys*>(system); }

bool isNullSystem(const IVemCoordSys* system) {
  const CVemCoordSys* cs = asCoordSys(system);
  return cs && cs->isNull();
}

bool isWgs84(const IVemCoordSys* system) {
  const CVemCoordSys* cs = asCoordSys(system);
  return cs && cs->isWgs84();
}

}  // namespace

int convertCS(CVemPt* points, int n, const IVemCoordSys* from, const IVemCoordSys* to) {
  if (!from || !to || isNullSystem(from) || isNullSystem(to) || isEqualCS(from, to)) return n;
  if (n <= 0 || !points) return 0;
  // Every step runs even when one lost points: the lost ones are NaN and stay so, and the rest
  // must still reach the target system rather than stop half-way.
  bool complete = true;
  auto step = [&](int converted) { complete = complete && converted == n; };
  if (!isWgs84(from)) {
    step(from->convertToGeographic(points, n));
    step(from->datumShiftToWGS84(points, n));
  }
  if (!isWgs84(to)) {
    step(to->datumShiftFromWGS84(points, n));
    step(to->convertFromGeographic(points, n));
  }
  return complete ? n : countValidPoints(points, n);
}

int convertCS(CVemPt& point, const IVemCoordSys* from, const IVemCoordSys* to) { return convertCS(&point, 1, from, to); }
