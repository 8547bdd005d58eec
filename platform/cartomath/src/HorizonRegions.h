// The engine's catalogue of valid regions: for each projection method, the part of the globe
// in which it projects usefully, as the horizon records describe it.
#pragma once

#include "ProjectionMethods.h"

namespace cartomath {

// The shape of a valid region, in degrees around the system's centre.
enum class RegionRule {
  World,          // every longitude and latitude
  LatitudeBand,   // every longitude, latitudes from minLatitude to maxLatitude
  LongitudeBand,  // every latitude, longitudes within halfWidth of the central meridian
  Box,            // longitudes within halfWidth of the central meridian, latitudes within halfWidth of the centre
  Cap,            // the points within `radius` (great-circle degrees) of the centre
  WorldAzimuthal  // every point; the projected outline is the cap of `radius` around the centre
};

struct HorizonRegion {
  RegionRule rule = RegionRule::World;
  double minLatitude = -90;
  double maxLatitude = 90;
  double halfWidth = 180;
  double radius = 180;
  double centerLongitude = 0;  // degrees, relative to the prime meridian
  double centerLatitude = 0;
};

// What decides a method's region besides its pole model.
struct MethodCentre {
  int methodCode = 0;  // projection code of the catalogue (ProjectionMethods)
  PoleModel model = PoleModel::Unknown;
  double centralMeridian = 0;  // degrees
  MethodLatitudes latitudes;   // degrees
  double heightMetres = 0;     // viewpoint or satellite height, 0 when the method has none
};

// The valid region of a projected system's method.
HorizonRegion regionOfMethod(const MethodCentre& centre);

}  // namespace cartomath
