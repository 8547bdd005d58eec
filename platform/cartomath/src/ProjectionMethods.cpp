// The engine's catalogue of projection methods: projection codes and where each puts the poles.
#include "ProjectionMethods.h"

#include "cartomath/cartomath.h"

#include <strings.h>
#include <cmath>
#include <cstdlib>

namespace cartomath {

namespace {

struct Entry {
  const char* name;  // PROJ's name of the method
  int epsgCode;      // 0 when EPSG does not list the method
  int ownCode;       // the engine's code for methods without an EPSG code
  PoleModel model;
};

// Methods that EPSG lists are found by their code; the others by PROJ's name. Own codes are
// fixed: never renumber an entry, only add new ones at the end.
const Entry kMethods[] = {
    {"Popular Visualisation Pseudo Mercator", 1024, 0, PoleModel::Mercator},
    {"Mercator (Spherical)", 1026, 0, PoleModel::Mercator},
    {"Mercator (variant A)", 9804, 0, PoleModel::Mercator},
    {"Mercator (variant B)", 9805, 0, PoleModel::Mercator},
    {"Mercator (1SP) (Spherical)", 9841, 0, PoleModel::Mercator},
    {"Lambert Azimuthal Equal Area (Spherical)", 1027, 0, PoleModel::WorldAzimuthal},
    {"Lambert Azimuthal Equal Area", 9820, 0, PoleModel::WorldAzimuthal},
    {"Modified Azimuthal Equidistant", 9832, 0, PoleModel::WorldAzimuthal},
    {"Azimuthal Equidistant", 1125, 0, PoleModel::WorldAzimuthal},
    {"Equidistant Cylindrical", 1028, 0, PoleModel::WorldLines},
    {"Equidistant Cylindrical (Spherical)", 1029, 0, PoleModel::WorldLines},
    {"Equidistant Cylindrical", 9842, 0, PoleModel::WorldLines},
    {"Equidistant Cylindrical (Spherical)", 9823, 0, PoleModel::WorldLines},
    {"Lambert Cylindrical Equal Area (Spherical)", 9834, 0, PoleModel::WorldLines},
    {"Lambert Cylindrical Equal Area", 9835, 0, PoleModel::WorldLines},
    {"Equal Earth", 1078, 0, PoleModel::WorldLines},
    {"Transverse Mercator", 9807, 0, PoleModel::Transverse},
    {"Transverse Mercator (South Orientated)", 9808, 0, PoleModel::Transverse},
    {"Transverse Mercator Zoned Grid System", 9824, 0, PoleModel::Transverse},
    {"Transverse Mercator 3D", 1111, 0, PoleModel::Transverse},
    {"Cassini-Soldner", 9806, 0, PoleModel::Transverse},
    {"Hyperbolic Cassini-Soldner", 9833, 0, PoleModel::Transverse},
    {"Lambert Conic Conformal (1SP)", 9801, 0, PoleModel::ConformalConic},
    {"Lambert Conic Conformal (2SP)", 9802, 0, PoleModel::ConformalConic},
    {"Lambert Conic Conformal (2SP Belgium)", 9803, 0, PoleModel::ConformalConic},
    {"Lambert Conic Conformal (West Orientated)", 9826, 0, PoleModel::ConformalConic},
    {"Lambert Conic Conformal (2SP Michigan)", 1051, 0, PoleModel::ConformalConic},
    {"Lambert Conic Conformal (1SP variant B)", 1102, 0, PoleModel::ConformalConic},
    {"Lambert Conic Near-Conformal", 9817, 0, PoleModel::ConformalConic},
    {"Albers Equal Area", 9822, 0, PoleModel::WorldCurves},
    {"Bonne", 9827, 0, PoleModel::WorldPoints},
    {"Bonne (South Orientated)", 9828, 0, PoleModel::WorldPoints},
    {"American Polyconic", 9818, 0, PoleModel::WorldPoints},
    {"Oblique Stereographic", 9809, 0, PoleModel::Stereographic},
    {"Polar Stereographic (variant A)", 9810, 0, PoleModel::PolarStereographic},
    {"Polar Stereographic (variant B)", 9829, 0, PoleModel::PolarStereographic},
    {"Polar Stereographic (variant C)", 9830, 0, PoleModel::PolarStereographic},
    {"Orthographic", 9840, 0, PoleModel::Orthographic},
    {"Vertical Perspective", 9838, 0, PoleModel::Perspective},
    {"Hotine Oblique Mercator (variant A)", 9812, 0, PoleModel::Oblique},
    {"Hotine Oblique Mercator (variant B)", 9815, 0, PoleModel::Oblique},
    {"Laborde Oblique Mercator", 9813, 0, PoleModel::Oblique},
    {"Krovak", 9819, 0, PoleModel::Oblique},
    {"Krovak (North Orientated)", 1041, 0, PoleModel::Oblique},
    {"Krovak Modified", 1042, 0, PoleModel::Oblique},
    {"Krovak Modified (North Orientated)", 1043, 0, PoleModel::Oblique},
    {"New Zealand Map Grid", 9811, 0, PoleModel::Local},
    {"Tunisia Mining Grid", 9816, 0, PoleModel::Local},
    {"Guam Projection", 9831, 0, PoleModel::Local},
    {"Colombia Urban", 1052, 0, PoleModel::Local},
    {"Robinson", 0, 70001, PoleModel::WorldLines},
    {"Mollweide", 0, 70002, PoleModel::WorldPoints},
    {"Sinusoidal", 0, 70003, PoleModel::WorldPoints},
    {"Eckert I", 0, 70004, PoleModel::WorldLines},
    {"Eckert II", 0, 70005, PoleModel::WorldLines},
    {"Eckert III", 0, 70006, PoleModel::WorldLines},
    {"Eckert IV", 0, 70007, PoleModel::WorldLines},
    {"Eckert V", 0, 70008, PoleModel::WorldLines},
    {"Eckert VI", 0, 70009, PoleModel::WorldLines},
    {"Winkel Tripel", 0, 70010, PoleModel::WorldLines},
    {"Miller Cylindrical", 0, 70011, PoleModel::WorldLines},
    {"Gall Stereographic", 0, 70012, PoleModel::WorldLines},
    {"Van Der Grinten", 0, 70013, PoleModel::WorldPoints},
    {"Goode Homolosine", 0, 70014, PoleModel::WorldPoints},
    {"Interrupted Goode Homolosine", 0, 70015, PoleModel::WorldPoints},
    {"Aitoff", 0, 70016, PoleModel::WorldPoints},
    {"Wagner I", 0, 70017, PoleModel::WorldLines},
    {"Wagner II", 0, 70018, PoleModel::WorldLines},
    {"Wagner III", 0, 70019, PoleModel::WorldLines},
    {"Wagner IV", 0, 70020, PoleModel::WorldLines},
    {"Wagner V", 0, 70021, PoleModel::WorldLines},
    {"Wagner VI", 0, 70022, PoleModel::WorldLines},
    {"Wagner VII", 0, 70023, PoleModel::WorldCurves},
    {"Quartic Authalic", 0, 70024, PoleModel::WorldPoints},
    {"Loximuthal", 0, 70025, PoleModel::WorldLines},
    {"Equidistant Conic", 0, 70026, PoleModel::WorldCurves},
    {"Stereographic", 0, 70027, PoleModel::Stereographic},
    {"Gnomonic", 0, 70028, PoleModel::Perspective},
    {"Geostationary Satellite (Sweep Y)", 0, 70029, PoleModel::Perspective},
    {"Geostationary Satellite (Sweep X)", 0, 70030, PoleModel::Perspective},
    {"Two Point Equidistant", 0, 70031, PoleModel::WorldAzimuthal},
    {"Times", 0, 70032, PoleModel::WorldLines},
    {"Patterson", 0, 70033, PoleModel::WorldLines},
    {"Natural Earth", 0, 70034, PoleModel::WorldLines},
    {"Natural Earth II", 0, 70035, PoleModel::WorldLines},
    {"Compact Miller", 0, 70036, PoleModel::WorldLines},
    {"Flat Polar Quartic", 0, 70037, PoleModel::WorldLines},
    {"Craster Parabolic", 0, 70038, PoleModel::WorldPoints},
    {"Winkel I", 0, 70039, PoleModel::WorldLines},
    {"Winkel II", 0, 70040, PoleModel::WorldLines},
    {"Gauss Schreiber Transverse Mercator", 0, 70041, PoleModel::Transverse},
    {"Transverse Cylindrical Equal Area", 0, 70042, PoleModel::Transverse},
    {"International Map of the World Polyconic", 0, 70043, PoleModel::Local},
    {"Hotine Oblique Mercator Two Point Natural Origin", 0, 70044, PoleModel::Oblique},
};

struct Pole {
  int state;
  int kind;
};

constexpr Pole kOutside{CARTOMATH_POLE_OUTSIDE, CARTOMATH_POLE_NONE};
constexpr Pole kInsidePoint{CARTOMATH_POLE_INSIDE, CARTOMATH_POLE_POINT};
constexpr Pole kEdgePoint{CARTOMATH_POLE_EDGE, CARTOMATH_POLE_POINT};

int32_t flagsOf(Pole north, Pole south, bool wholeWorld) {
  return north.state | north.kind << 2 | south.state << 4 | south.kind << 6 |
         (wholeWorld ? CARTOMATH_PCSINFO_WHOLE_WORLD : 0);
}

// Hemisphere-limited azimuthal views: the pole on the side of the centre is inside, the other
// is beyond the view. `far` is what the far pole becomes, `equator` the poles of an equatorial view.
int32_t viewFlags(double originLatitude, Pole far, Pole equator) {
  if (originLatitude > 1e-9) return flagsOf(kInsidePoint, far, false);
  if (originLatitude < -1e-9) return flagsOf(far, kInsidePoint, false);
  return flagsOf(equator, equator, false);
}

}  // namespace

ProjectionMethod findProjectionMethod(const char* name, const char* authority, const char* code) {
  if (authority && code && strcasecmp(authority, "EPSG") == 0) {
    int epsg = std::atoi(code);
    for (const Entry& entry : kMethods)
      if (entry.epsgCode != 0 && entry.epsgCode == epsg) return {entry.epsgCode, entry.model};
  }
  if (name) {
    for (const Entry& entry : kMethods)
      if (strcasecmp(entry.name, name) == 0) return {entry.epsgCode ? entry.epsgCode : entry.ownCode, entry.model};
  }
  return {0, PoleModel::Unknown};
}

int32_t poleFlags(PoleModel model, const MethodLatitudes& lat) {
  const bool polar = std::fabs(lat.origin) > 90 - 1e-7;
  switch (model) {
    case PoleModel::Unknown: {
      Pole unknown{CARTOMATH_POLE_UNKNOWN, CARTOMATH_POLE_NONE};
      return flagsOf(unknown, unknown, false);
    }
    case PoleModel::WorldLines: {
      Pole line{CARTOMATH_POLE_EDGE, CARTOMATH_POLE_LINE};
      return flagsOf(line, line, true);
    }
    case PoleModel::WorldPoints:
      return flagsOf(kEdgePoint, kEdgePoint, true);
    case PoleModel::WorldCurves: {
      Pole curve{CARTOMATH_POLE_EDGE, CARTOMATH_POLE_CURVE};
      return flagsOf(curve, curve, true);
    }
    case PoleModel::Mercator:
    case PoleModel::Local:
      return flagsOf(kOutside, kOutside, false);
    case PoleModel::Transverse:
      return flagsOf(kEdgePoint, kEdgePoint, false);
    case PoleModel::ConformalConic: {
      // The cone's apex is on the side of its standard parallels.
      double lean = lat.hasParallels ? lat.parallel1 + lat.parallel2 : lat.origin;
      return lean >= 0 ? flagsOf(kEdgePoint, kOutside, false) : flagsOf(kOutside, kEdgePoint, false);
    }
    case PoleModel::WorldAzimuthal: {
      // The antipode of the centre is the map's outer circle.
      Pole rim{CARTOMATH_POLE_EDGE, CARTOMATH_POLE_CURVE};
      if (polar) return lat.origin > 0 ? flagsOf(kInsidePoint, rim, true) : flagsOf(rim, kInsidePoint, true);
      return flagsOf(kInsidePoint, kInsidePoint, true);
    }
    case PoleModel::Stereographic:
      if (polar) return viewFlags(lat.origin, kOutside, kEdgePoint);
      return viewFlags(lat.origin, Pole{CARTOMATH_POLE_OUTSIDE, CARTOMATH_POLE_POINT}, kEdgePoint);
    case PoleModel::PolarStereographic: {
      // Variant A names the pole by its latitude of origin, variants B and C by the standard parallel.
      double side = lat.origin != 0 ? lat.origin : lat.parallel1;
      return viewFlags(side, kOutside, kOutside);
    }
    case PoleModel::Orthographic:
      return viewFlags(lat.origin, kOutside, kEdgePoint);
    case PoleModel::Perspective:
      return viewFlags(lat.origin, kOutside, kOutside);
    case PoleModel::Oblique: {
      Pole far{CARTOMATH_POLE_OUTSIDE, CARTOMATH_POLE_POINT};
      return flagsOf(far, far, false);
    }
  }
  return 0;
}

}  // namespace cartomath
