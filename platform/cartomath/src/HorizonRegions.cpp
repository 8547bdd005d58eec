// The engine's catalogue of valid regions: for each projection method, the part of the globe
// in which it projects usefully, as the horizon records describe it.
#include "HorizonRegions.h"

#include <cmath>

namespace cartomath {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
// The radius of the sphere a perspective view is computed on; the ellipsoid's semi-major axis
// of WGS84 is close enough for where the view's horizon lies.
constexpr double kEarthRadius = 6378137.0;

// The region of each pole model. Values are degrees; where the method's centre matters it is
// taken from the system when the region is made.
struct ModelRegion {
  PoleModel model;
  RegionRule rule;
  double value;  // LatitudeBand: the latitude limit; LongitudeBand, Box: half width; Cap: radius
};

const ModelRegion kModelRegions[] = {
    // World maps show the whole globe.
    {PoleModel::WorldLines, RegionRule::World, 0},
    {PoleModel::WorldPoints, RegionRule::World, 0},
    {PoleModel::WorldCurves, RegionRule::World, 0},
    // Mercator: the poles are at infinity; the usual limit of web maps.
    {PoleModel::Mercator, RegionRule::LatitudeBand, 85},
    // Transverse cylindrical: the band in which the series stay accurate.
    {PoleModel::Transverse, RegionRule::LongitudeBand, 45},
    // Conformal conic: the far pole is at infinity; up to 30 degrees past the equator.
    {PoleModel::ConformalConic, RegionRule::LatitudeBand, 30},
    // Azimuthal whole-globe maps: the antipode of the centre is the rim.
    {PoleModel::WorldAzimuthal, RegionRule::WorldAzimuthal, 179.5},
    // Stereographic views: the hemisphere around the centre.
    {PoleModel::Stereographic, RegionRule::Cap, 90},
    {PoleModel::PolarStereographic, RegionRule::Cap, 90},
    // Orthographic: the visible hemisphere.
    {PoleModel::Orthographic, RegionRule::Cap, 90},
    // Gnomonic and perspective views: less than a hemisphere (the height decides, below).
    {PoleModel::Perspective, RegionRule::Cap, 60},
    // Oblique cylindrical and conic: the zone around the centre.
    {PoleModel::Oblique, RegionRule::Cap, 40},
    // Local grids: a box around the origin.
    {PoleModel::Local, RegionRule::Box, 20},
    // A method the catalogue does not know: the whole globe, the engine drops what fails.
    {PoleModel::Unknown, RegionRule::World, 0},
};

// Methods whose region is set by their parameters rather than by their model.
const int kVerticalPerspective = 9838;
const int kGeostationarySweepY = 70029;
const int kGeostationarySweepX = 70030;

bool isViewFromHeight(int code) {
  return code == kVerticalPerspective || code == kGeostationarySweepY || code == kGeostationarySweepX;
}

}  // namespace

HorizonRegion regionOfMethod(const MethodCentre& centre) {
  HorizonRegion region;
  region.centerLongitude = centre.centralMeridian;
  region.centerLatitude = centre.latitudes.origin;
  const ModelRegion* entry = nullptr;
  for (const ModelRegion& candidate : kModelRegions)
    if (candidate.model == centre.model) entry = &candidate;
  if (!entry) return region;
  region.rule = entry->rule;
  switch (entry->rule) {
    case RegionRule::World:
      break;
    case RegionRule::LatitudeBand:
      if (centre.model == PoleModel::ConformalConic) {
        // The cone leans towards the pole on the side of its standard parallels.
        const MethodLatitudes& lat = centre.latitudes;
        double lean = lat.hasParallels ? lat.parallel1 + lat.parallel2 : lat.origin;
        region.minLatitude = lean >= 0 ? -entry->value : -90;
        region.maxLatitude = lean >= 0 ? 90 : entry->value;
      } else {
        region.minLatitude = -entry->value;
        region.maxLatitude = entry->value;
      }
      break;
    case RegionRule::LongitudeBand:
    case RegionRule::Box:
      region.halfWidth = entry->value;
      break;
    case RegionRule::Cap:
    case RegionRule::WorldAzimuthal:
      region.radius = entry->value;
      if (centre.model == PoleModel::PolarStereographic) {
        // Variant A names the pole by its latitude of origin, variants B and C by the standard parallel.
        double side = centre.latitudes.origin != 0 ? centre.latitudes.origin : centre.latitudes.parallel1;
        region.centerLatitude = side >= 0 ? 90 : -90;
      }
      if (isViewFromHeight(centre.methodCode) && centre.heightMetres > 0) {
        // The visible cap of a view from this height, less half a degree where the view grazes
        // the globe and the projection fails.
        double visible = std::acos(kEarthRadius / (kEarthRadius + centre.heightMetres)) / kRadiansPerDegree;
        region.radius = visible > 1 ? visible - 0.5 : visible / 2;
      }
      break;
  }
  return region;
}

}  // namespace cartomath
