// GEOS as the judge of polygon results in the geometry tests: an owning geometry
// pointer, and the parts, rings and area of the polygonal pieces of a GEOS result (an
// intersection can also hold the lines and points where the operands only touch).
#pragma once
#include <geos_c.h>

#include <memory>
#include <string>

namespace vemtest {

struct GeosFree {
  GEOSContextHandle_t geos;
  void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(geos, g); }
};
using GeosGeometry = std::unique_ptr<GEOSGeometry, GeosFree>;

inline GeosGeometry geosFromWkt(GEOSContextHandle_t geos, const std::string& wkt) {
  return GeosGeometry(GEOSGeomFromWKT_r(geos, wkt.c_str()), GeosFree{geos});
}

struct PolygonalCounts {
  int polygons = 0;
  int rings = 0;
  bool operator==(const PolygonalCounts& o) const { return polygons == o.polygons && rings == o.rings; }
};

inline void addPolygonal(GEOSContextHandle_t geos, const GEOSGeometry* g, PolygonalCounts& counts) {
  if (GEOSisEmpty_r(geos, g) == 1) return;
  int type = GEOSGeomTypeId_r(geos, g);
  if (type == GEOS_POLYGON) {
    ++counts.polygons;
    counts.rings += 1 + GEOSGetNumInteriorRings_r(geos, g);
  } else if (type == GEOS_MULTIPOLYGON || type == GEOS_GEOMETRYCOLLECTION) {
    for (int i = 0; i < GEOSGetNumGeometries_r(geos, g); ++i)
      addPolygonal(geos, GEOSGetGeometryN_r(geos, g, i), counts);
  }
}

inline PolygonalCounts polygonalCounts(GEOSContextHandle_t geos, const GEOSGeometry* g) {
  PolygonalCounts counts;
  addPolygonal(geos, g, counts);
  return counts;
}

inline double geosAreaOf(GEOSContextHandle_t geos, const GEOSGeometry* g) {
  double area = -1;
  GEOSArea_r(geos, g, &area);
  return area;
}

}  // namespace vemtest
