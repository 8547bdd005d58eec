// The engine-system wrappers: the projected one hands points to the engine.
#include "coordsys/CVemCARTOMATH_CoordSys.h"

#include "cartomath/cartomath.h"

namespace {
// CVemPt is a bare x, y pair, so an array of them is the engine's flat x, y array.
double* flat(CVemPt* points) { return reinterpret_cast<double*>(points); }
}  // namespace

CVemCARTOMATH_CoordSys::~CVemCARTOMATH_CoordSys() = default;

CVemCARTOMATH_Geogcs::~CVemCARTOMATH_Geogcs() {
  if (getCoordSys()) cartomath_coordsys_del(getCoordSys());
}

CVemCARTOMATH_Projcs::~CVemCARTOMATH_Projcs() {
  if (getCoordSys()) cartomath_coordsys_del(getCoordSys());
}

int CVemCARTOMATH_Projcs::convertToGeographic(CVemPt* points, int n) const {
  return n > 0 ? cartomath_proj_to_geog(getCoordSys(), n, flat(points)) : 0;
}

int CVemCARTOMATH_Projcs::convertFromGeographic(CVemPt* points, int n) const {
  return n > 0 ? cartomath_geog_to_proj(getCoordSys(), n, flat(points)) : 0;
}
