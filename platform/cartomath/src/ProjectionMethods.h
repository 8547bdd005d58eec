// The engine's catalogue of projection methods: projection codes and where each puts the poles.
#pragma once

#include <cstdint>
#include <string>

namespace cartomath {

// How a method shows the poles and whether it can show the whole globe.
enum class PoleModel {
  Unknown,             // not in the catalogue
  WorldLines,          // world map, poles on its edge as straight lines (cylindrical, most pseudocylindrical)
  WorldPoints,         // world map, poles on its edge as points (sinusoidal, Mollweide, Bonne, ...)
  WorldCurves,         // world map, poles on its edge as arcs (Albers, equidistant conic, Wagner VII)
  Mercator,            // poles at infinity
  Transverse,          // transverse cylindrical: poles are points on the edge of a zone
  ConformalConic,      // the pole at the apex is a point on the edge, the other at infinity
  WorldAzimuthal,      // azimuthal of the whole globe: poles inside, the antipode of the centre a circle
  Stereographic,       // conformal azimuthal of about a hemisphere
  PolarStereographic,  // stereographic centred on a pole
  Orthographic,        // the visible hemisphere
  Perspective,         // gnomonic and perspective views: less than a hemisphere
  Oblique,             // oblique cylindrical and conic: poles are points outside the zone
  Local                // local grids: the poles are far outside and not shown
};

struct ProjectionMethod {
  int code;  // EPSG method code, or the engine's own code from 70001
  PoleModel model;
};

// The catalogue entry of a method by its EPSG code (when `authority` is "EPSG") or by its name;
// {0, Unknown} for a method the catalogue does not hold.
ProjectionMethod findProjectionMethod(const char* name, const char* authority, const char* code);

// Latitudes (degrees) that decide which pole a method centres on or leans towards.
struct MethodLatitudes {
  double origin = 0;     // latitude of origin
  double parallel1 = 0;  // standard parallels, when the method has them
  double parallel2 = 0;
  bool hasParallels = false;
};

// The flag word of the facts record: pole states and kinds and the whole-world bit.
int32_t poleFlags(PoleModel model, const MethodLatitudes& latitudes);

}  // namespace cartomath
