// Equality of two coordinate systems, with and without their datum transformations.
#include "CoordSysEquality.h"

#include <cstring>

#include "cartomath/cartomath.h"
#include "coordsys/CVemCoordSys.h"

namespace {

bool sameText(const CVemString& a, const CVemString& b) { return std::strcmp(a, b) == 0; }

int compare(const IVemCoordSys* first, const IVemCoordSys* second, bool withTransformations) {
  if (!first || !second) return first == second ? 1 : 0;
  // Every system of this library is a CVemCoordSys; another implementation equals only itself.
  const CVemCoordSys* a = dynamic_cast<const CVemCoordSys*>(first);
  const CVemCoordSys* b = dynamic_cast<const CVemCoordSys*>(second);
  if (!a || !b) return first == second ? 1 : 0;
  return coordsys::equalCoordSys(*a, *b, withTransformations);
}

}  // namespace

int coordsys::equalCoordSys(const CVemCoordSys& a, const CVemCoordSys& b, bool withTransformations) {
  if (a.isNull()) return b.isNull() ? 1 : 0;
  if (b.isNull()) return 0;
  if (a.isWgs84() || b.isWgs84()) return a.isWgs84() && b.isWgs84() ? 1 : 0;
  if (a.isGCS() != b.isGCS()) return 0;
  if (a.getCartomath_CoordSysID() > 0 && b.getCartomath_CoordSysID() > 0 &&
      a.getCartomath_CoordSysID() != b.getCartomath_CoordSysID())
    return 0;
  const CVemString& textA = a.getCartomath_CoordSysStr();
  const CVemString& textB = b.getCartomath_CoordSysStr();
  if (textA.length() > 0 && textB.length() > 0 && !sameText(textA, textB)) return 0;
  if (withTransformations && (a.getGeogTran() == nullptr) != (b.getGeogTran() == nullptr)) return 0;
  if (!cartomath_coordsys_eq(a.getCoordSys(), b.getCoordSys())) return 0;
  if (!withTransformations || !a.getGeogTran()) return 1;
  return cartomath_geogtran_eq(a.getGeogTran(), b.getGeogTran()) ? 1 : 0;
}

int isEqualCS(const IVemCoordSys* a, const IVemCoordSys* b) { return compare(a, b, true); }

int isEqualCSonly(const IVemCoordSys* a, const IVemCoordSys* b) { return compare(a, b, false); }

int CVemCoordSys::isEqual(const IVemCoordSys* other) const { return isEqualCS(this, other); }

int CVemCoordSys::isCoordSysEqual(const IVemCoordSys* other) const { return isEqualCSonly(this, other); }
