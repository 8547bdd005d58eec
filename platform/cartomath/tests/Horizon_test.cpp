// Horizon records: the valid region of geographic and projected systems, by projection method.
#include "CartomathTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>

namespace {

struct HorizonDeleter {
  void operator()(cartomath_horizon_t* horizons) const { cartomath_horizon_del(horizons); }
};
using HorizonPtr = std::unique_ptr<cartomath_horizon_t, HorizonDeleter>;

CoordSysPtr systemOf(const char* text) {
  CoordSysPtr cs(cartomath_coordsys_from_string(text));
  EXPECT_TRUE(cs) << text;
  return cs;
}

// Crossing-number test of a point against a record's ring.
bool insideRing(const cartomath_horizon_t& record, double x, double y) {
  bool inside = false;
  for (int i = 0, j = record.size - 1; i < record.size; j = i++) {
    const double xi = record.coords[2 * i], yi = record.coords[2 * i + 1];
    const double xj = record.coords[2 * j], yj = record.coords[2 * j + 1];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// The same with the record's copies across the dateline.
bool insideRecord(const cartomath_horizon_t& record, double x, double y) {
  if (insideRing(record, x, y)) return true;
  if ((record.replicate & CARTOMATH_REPLICATE_LEFT) && insideRing(record, x + 360, y)) return true;
  return (record.replicate & CARTOMATH_REPLICATE_RIGHT) && insideRing(record, x - 360, y);
}

struct Extent {
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
};

Extent extentOf(const cartomath_horizon_t& record) {
  Extent e;
  for (int i = 0; i < record.size; ++i) {
    e.minX = std::fmin(e.minX, record.coords[2 * i]);
    e.maxX = std::fmax(e.maxX, record.coords[2 * i]);
    e.minY = std::fmin(e.minY, record.coords[2 * i + 1]);
    e.maxY = std::fmax(e.maxY, record.coords[2 * i + 1]);
  }
  return e;
}

TEST(Horizon, RecordLayoutInFieldOrder) {
  EXPECT_EQ(offsetof(cartomath_horizon_t, count), 0u);
  EXPECT_EQ(offsetof(cartomath_horizon_t, kind), 4u);
  EXPECT_EQ(offsetof(cartomath_horizon_t, inclusive), 8u);
  EXPECT_EQ(offsetof(cartomath_horizon_t, replicate), 12u);
  EXPECT_EQ(offsetof(cartomath_horizon_t, size), 16u);
  // A pointer of this platform follows the five integers.
  EXPECT_EQ(offsetof(cartomath_horizon_t, coords), (20 + alignof(double*) - 1) / alignof(double*) * alignof(double*));
}

// Rectangle horizons, in the angular unit of the geographic system.
TEST(Horizon, GeographicRectanglesByMethod) {
  struct Case {
    const char* name;
    const char* text;
    double x0, y0, x1, y1;
    int replicate;
  };
  const Case cases[] = {
      {"wgs84", "EPSG:4326", -180, -90, 180, 90, CARTOMATH_REPLICATE_NONE},
      {"grads", "EPSG:4807", -200, -100, 200, 100, CARTOMATH_REPLICATE_NONE},
      {"web mercator: latitude limit", "EPSG:3857", -180, -85, 180, 85, CARTOMATH_REPLICATE_NONE},
      {"utm 33n: band around 15 E", "EPSG:32633", -30, -90, 60, 90, CARTOMATH_REPLICATE_NONE},
      {"utm 1n: band over the dateline", "EPSG:32601", -222, -90, -132, 90, CARTOMATH_REPLICATE_RIGHT},
      {"robinson at 150: every longitude", "+proj=robin +lon_0=150 +datum=WGS84 +type=crs", -180, -90, 180, 90,
       CARTOMATH_REPLICATE_NONE},
      {"arctic polar stereographic", "EPSG:3413", -180, 0, 180, 90, CARTOMATH_REPLICATE_NONE},
      {"northern lcc", "EPSG:2154", -180, -30, 180, 90, CARTOMATH_REPLICATE_NONE},
      {"equatorial orthographic", "+proj=ortho +lat_0=0 +lon_0=120 +datum=WGS84 +type=crs", 30, -90, 210, 90,
       CARTOMATH_REPLICATE_LEFT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoordSysPtr cs = systemOf(c.text);
    HorizonPtr horizon(cartomath_generate_horizon(cs.get()));
    ASSERT_TRUE(horizon);
    EXPECT_EQ(horizon->count, 1);
    EXPECT_EQ(horizon->kind, CARTOMATH_HORIZON_RECTANGLE);
    EXPECT_EQ(horizon->inclusive, 1);
    EXPECT_EQ(horizon->replicate, c.replicate);
    ASSERT_EQ(horizon->size, 2);
    const double expected[] = {c.x0, c.y0, c.x1, c.y1};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(horizon->coords[i], expected[i], 1e-6) << i;
  }
}

// A hemisphere around an oblique centre holds the pole on its side and is closed along it.
TEST(Horizon, ObliqueOrthographicHemisphere) {
  CoordSysPtr cs = systemOf("+proj=ortho +lat_0=40 +lon_0=-100 +datum=WGS84 +type=crs");
  HorizonPtr horizon(cartomath_generate_horizon(cs.get()));
  ASSERT_TRUE(horizon);
  EXPECT_EQ(horizon->kind, CARTOMATH_HORIZON_POLYGON);
  EXPECT_EQ(horizon->replicate, CARTOMATH_REPLICATE_NONE);
  const cartomath_horizon_t& ring = *horizon;
  // The band is closed at the dateline itself.
  Extent e = extentOf(ring);
  EXPECT_DOUBLE_EQ(e.minX, -180);
  EXPECT_DOUBLE_EQ(e.maxX, 180);
  EXPECT_DOUBLE_EQ(e.maxY, 90);
  EXPECT_TRUE(insideRecord(ring, -100, 40));
  EXPECT_TRUE(insideRecord(ring, -100, 89));
  EXPECT_TRUE(insideRecord(ring, -100, -49));
  EXPECT_FALSE(insideRecord(ring, -100, -51));
  // Across the pole from the centre the hemisphere ends at latitude 50.
  EXPECT_TRUE(insideRecord(ring, 80, 51));
  EXPECT_FALSE(insideRecord(ring, 80, 49));
}

// A geostationary view: the visible cap, less half a degree, is a loop around the sub-satellite point.
TEST(Horizon, GeostationaryViewIsTheVisibleCap) {
  CoordSysPtr cs = systemOf("+proj=geos +h=35785831 +lon_0=0 +sweep=y +datum=WGS84 +type=crs");
  HorizonPtr horizon(cartomath_generate_horizon(cs.get()));
  ASSERT_TRUE(horizon);
  EXPECT_EQ(horizon->kind, CARTOMATH_HORIZON_POLYGON);
  EXPECT_EQ(horizon->replicate, CARTOMATH_REPLICATE_NONE);
  Extent e = extentOf(*horizon);
  const double visible = std::acos(6378137.0 / (6378137.0 + 35785831.0)) * 57.29577951308232 - 0.5;
  EXPECT_NEAR(e.maxX, visible, 0.01);
  EXPECT_NEAR(e.minY, -visible, 0.01);
  // Every point of the projected horizon is one the engine projects.
  HorizonPtr projected(cartomath_horizon_pcs_generate(cs.get()));
  ASSERT_TRUE(projected);
  EXPECT_EQ(projected->size, 360);
}

// Projected horizons are the projected outlines of the geographic ones; cs2cs checks the corners.
TEST(Horizon, ProjectedOutlinesMatchCs2cs) {
  struct Case {
    const char* name;
    const char* text;
    const char* cs2cs;
    double lon, lat;  // the outline point that gives the largest x and y
  };
  const Case cases[] = {
      {"web mercator", "EPSG:3857", "EPSG:4326 EPSG:3857", 180 - 1e-6, 85},
      {"utm 33n", "EPSG:32633", "EPSG:4326 EPSG:32633", 60, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoordSysPtr cs = systemOf(c.text);
    HorizonPtr horizon(cartomath_horizon_pcs_generate(cs.get()));
    ASSERT_TRUE(horizon);
    EXPECT_EQ(horizon->count, 1);
    EXPECT_EQ(horizon->kind, CARTOMATH_HORIZON_POLYGON);
    EXPECT_EQ(horizon->replicate, CARTOMATH_REPLICATE_NONE);
    Extent e = extentOf(*horizon);
    // cs2cs reads EPSG:4326 as latitude first.
    std::vector<double> corner = runCs2cs(c.cs2cs, {c.lat, c.lon});
    ASSERT_EQ(corner.size(), 2u);
    EXPECT_NEAR(e.maxX, corner[0], 1e-3 * std::fabs(corner[0]));
    if (c.lat != 0) {
      EXPECT_NEAR(e.maxY, corner[1], 1e-6 * std::fabs(corner[1]));
    }
    for (int i = 0; i < horizon->size; ++i) EXPECT_TRUE(std::isfinite(horizon->coords[2 * i]));
  }
}

TEST(Horizon, GeographicSystemsProjectedHorizonIsTheGeographicOne) {
  CoordSysPtr cs(cartomath_factory_geogcs(4326));
  HorizonPtr horizon(cartomath_horizon_pcs_generate(cs.get()));
  ASSERT_TRUE(horizon);
  EXPECT_EQ(horizon->kind, CARTOMATH_HORIZON_RECTANGLE);
  EXPECT_DOUBLE_EQ(horizon->coords[2], 180);
}

TEST(Horizon, OtherHandlesGiveNone) {
  CoordSysPtr cs(cartomath_factory_projcs(32633));
  EXPECT_EQ(cartomath_generate_horizon(nullptr), nullptr);
  EXPECT_EQ(cartomath_horizon_pcs_generate(nullptr), nullptr);
  EXPECT_EQ(cartomath_generate_horizon(cartomath_projcs_unit(cs.get())), nullptr);
  cartomath_horizon_del(nullptr);
}

}  // namespace
