// The conversion chain between two systems: unproject, shift to WGS84, shift from it, project.
#include "coordsys/VemCoordSysConvert.h"

#include <cmath>

#include "CoordSysEquality.h"
#include "ValidPoints.h"
#include "coordsys/CVemCoordSys.h"

namespace {

// Every system of this library is a CVemCoordSys; null for another implementation.
const CVemCoordSys* asCoordSys(const IVemCoordSys* system) { return dynamic_cast<const CVemCoordSys*>(system); }

}  // namespace

int convertCS(CVemPt* points, int n, const IVemCoordSys* from, const IVemCoordSys* to) {
  if (!from || !to) return n;
  // Each system is cast once: a conversion of one point must not pay for more.
  const CVemCoordSys* fromCs = asCoordSys(from);
  const CVemCoordSys* toCs = asCoordSys(to);
  if ((fromCs && fromCs->isNull()) || (toCs && toCs->isNull())) return n;
  if (fromCs && toCs ? coordsys::equalCoordSys(*fromCs, *toCs, true) : isEqualCS(from, to)) return n;
  if (n <= 0 || !points) return 0;
  // Every step runs even when one lost points: the lost ones are NaN and stay so, and the rest
  // must still reach the target system rather than stop half-way.
  bool complete = true;
  auto step = [&](int converted) { complete = complete && converted == n; };
  if (!(fromCs && fromCs->isWgs84())) {
    step(from->convertToGeographic(points, n));
    step(from->datumShiftToWGS84(points, n));
  }
  if (!(toCs && toCs->isWgs84())) {
    step(to->datumShiftFromWGS84(points, n));
    step(to->convertFromGeographic(points, n));
  }
  return complete ? n : countValidPoints(points, n);
}

int convertCS(CVemPt& point, const IVemCoordSys* from, const IVemCoordSys* to) {
  return convertCS(&point, 1, from, to);
}
