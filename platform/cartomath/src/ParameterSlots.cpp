// Which of the 16 parameter slots a projection parameter fills.
#include "ParameterSlots.h"

#include "cartomath/cartomath.h"

#include <strings.h>
#include <cstdlib>

namespace cartomath {

namespace {

struct CodeSlot {
  int epsgCode;
  int slot;
};

const CodeSlot kByCode[] = {
    {8806, CARTOMATH_PARAM_FALSE_EASTING},         // False easting
    {8816, CARTOMATH_PARAM_FALSE_EASTING},         // Easting at projection centre
    {8826, CARTOMATH_PARAM_FALSE_EASTING},         // Easting at false origin
    {8807, CARTOMATH_PARAM_FALSE_NORTHING},        // False northing
    {8817, CARTOMATH_PARAM_FALSE_NORTHING},        // Northing at projection centre
    {8827, CARTOMATH_PARAM_FALSE_NORTHING},        // Northing at false origin
    {8802, CARTOMATH_PARAM_CENTRAL_MERIDIAN},      // Longitude of natural origin
    {8812, CARTOMATH_PARAM_CENTRAL_MERIDIAN},      // Longitude of projection centre
    {8822, CARTOMATH_PARAM_CENTRAL_MERIDIAN},      // Longitude of false origin
    {8833, CARTOMATH_PARAM_CENTRAL_MERIDIAN},      // Longitude of origin
    {8835, CARTOMATH_PARAM_CENTRAL_MERIDIAN},      // Longitude of topocentric origin
    {8823, CARTOMATH_PARAM_STANDARD_PARALLEL_1},   // Latitude of 1st standard parallel
    {8832, CARTOMATH_PARAM_STANDARD_PARALLEL_1},   // Latitude of standard parallel
    {8818, CARTOMATH_PARAM_STANDARD_PARALLEL_1},   // Latitude of pseudo standard parallel
    {8824, CARTOMATH_PARAM_STANDARD_PARALLEL_2},   // Latitude of 2nd standard parallel
    {8805, CARTOMATH_PARAM_SCALE_FACTOR},          // Scale factor at natural origin
    {8815, CARTOMATH_PARAM_SCALE_FACTOR},          // Scale factor on initial line
    {8819, CARTOMATH_PARAM_SCALE_FACTOR},          // Scale factor on pseudo standard parallel
    {8801, CARTOMATH_PARAM_LATITUDE_OF_ORIGIN},    // Latitude of natural origin
    {8811, CARTOMATH_PARAM_LATITUDE_OF_ORIGIN},    // Latitude of projection centre
    {8821, CARTOMATH_PARAM_LATITUDE_OF_ORIGIN},    // Latitude of false origin
    {8834, CARTOMATH_PARAM_LATITUDE_OF_ORIGIN},    // Latitude of topocentric origin
    {8813, CARTOMATH_PARAM_AZIMUTH},               // Azimuth of initial line
    {1036, CARTOMATH_PARAM_AZIMUTH},               // Co-latitude of cone axis
    {8814, CARTOMATH_PARAM_RECTIFIED_GRID_ANGLE},  // Angle from Rectified to Skew Grid
    {8840, CARTOMATH_PARAM_HEIGHT},                // Viewpoint height
};

struct NameSlot {
  const char* name;
  int slot;
};

// Parameters that PROJ names without an EPSG code.
const NameSlot kByName[] = {
    {"Longitude of 1st point", CARTOMATH_PARAM_LONGITUDE_OF_POINT_1},
    {"Latitude of 1st point", CARTOMATH_PARAM_LATITUDE_OF_POINT_1},
    {"Longitude of 2nd point", CARTOMATH_PARAM_LONGITUDE_OF_POINT_2},
    {"Latitude of 2nd point", CARTOMATH_PARAM_LATITUDE_OF_POINT_2},
    {"Satellite Height", CARTOMATH_PARAM_HEIGHT},
    {"Latitude of true scale", CARTOMATH_PARAM_STANDARD_PARALLEL_1},
};

}  // namespace

int parameterSlot(const char* name, const char* authority, const char* code) {
  if (authority && code && strcasecmp(authority, "EPSG") == 0) {
    int epsg = std::atoi(code);
    for (const CodeSlot& entry : kByCode)
      if (entry.epsgCode == epsg) return entry.slot;
  }
  if (name) {
    for (const NameSlot& entry : kByName)
      if (strcasecmp(entry.name, name) == 0) return entry.slot;
  }
  return -1;
}

}  // namespace cartomath
