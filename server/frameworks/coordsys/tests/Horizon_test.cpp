// Horizons of coordinate systems: polygons from the engine's records, the shapes of polygon
// horizons, sharing between equal live systems, and clipping by them.
#include <cmath>

#include "CoordSysTestSupport.h"
#include "GeometryHelpers.h"
#include "HorizonPolygon.h"
#include "cartomath/cartomath.h"
#include "coordsys/CVemShape.h"

namespace {

const char* const kOrtho = "+proj=ortho +lat_0=40 +lon_0=-100 +datum=WGS84 +type=crs";

class Horizon : public CoordSysTest {};

void expectPoints(const Points& actual, const Points& expected, double tolerance) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(actual[i].x, expected[i].x, tolerance);
    EXPECT_NEAR(actual[i].y, expected[i].y, tolerance);
  }
}

TEST_F(Horizon, WorldRectangleMovesInward) {
  CoordSysRef wgs = systemFromCode(4326);
  VemRef<IVemPolygon> gcs(wgs->getGCSHorizon()), pcs(wgs->getPCSHorizon());
  ASSERT_TRUE(gcs);
  EXPECT_EQ(gcs.get(), pcs.get());  // a geographic system's projected horizon is the same polygon
  ASSERT_EQ(gcs->getPartCount(), 1);
  expectPoints(
      ringPoints(gcs.get(), 0),
      {{-179.9999, -89.9999}, {-179.9999, 89.9999}, {179.9999, 89.9999}, {179.9999, -89.9999}, {-179.9999, -89.9999}},
      1e-12);
  EXPECT_EQ(wgs->getGCSHorizonKind(), 0);
  EXPECT_EQ(wgs->getGCSHorizonType(), 1);
}

TEST_F(Horizon, ProjectedSystemsHaveBothHorizons) {
  struct Case {
    const char* name;
    int code;
    Box gcs;
    int kind;
  };
  const Case cases[] = {
      {"utm 33n: band around 15 E", 32633, {-29.9999, -89.9999, 59.9999, 89.9999}, 0},
      {"web mercator: to 85 degrees", 3857, {-179.9999, -84.9999, 179.9999, 84.9999}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoordSysRef cs = systemFromCode(c.code);
    VemRef<IVemPolygon> gcs(cs->getGCSHorizon()), pcs(cs->getPCSHorizon());
    ASSERT_TRUE(gcs);
    ASSERT_TRUE(pcs);
    Box e = envelopeOf(gcs.get());
    EXPECT_NEAR(e.xmin, c.gcs.xmin, 1e-9);
    EXPECT_NEAR(e.ymin, c.gcs.ymin, 1e-9);
    EXPECT_NEAR(e.xmax, c.gcs.xmax, 1e-9);
    EXPECT_NEAR(e.ymax, c.gcs.ymax, 1e-9);
    EXPECT_EQ(cs->getGCSHorizonKind(), c.kind);
  }
}

// The projected horizon is the engine's outline shrunk by two grid steps.
TEST_F(Horizon, ProjectedHorizonIsShrunk) {
  CoordSysRef mercator = systemFromCode(3857);
  VemRef<IVemPolygon> pcs(mercator->getPCSHorizon());
  ASSERT_TRUE(pcs);
  // cs2cs reads EPSG:4326 latitude first.
  std::vector<double> corner = runCs2cs("EPSG:4326 EPSG:3857", {85, 180 - 1e-6});
  ASSERT_EQ(corner.size(), 2u);
  Box e = envelopeOf(pcs.get());
  EXPECT_LT(e.xmax, corner[0]);
  EXPECT_GT(e.xmax, corner[0] - 10);
  EXPECT_LT(e.ymax, corner[1]);
  EXPECT_GT(e.ymax, corner[1] - 10);
}

// Only the vertical perspective shrinks its geographic horizon, by 0.002 degrees.
TEST_F(Horizon, VerticalPerspectiveShrinksItsGeographicHorizon) {
  CoordSysRef view = systemFromText("+proj=nsper +h=3000000 +lat_0=0 +lon_0=20 +datum=WGS84 +type=crs");
  ASSERT_EQ(view->getProjectionCode(), 43049);
  struct Deleter {
    void operator()(cartomath_horizon_t* records) const { cartomath_horizon_del(records); }
  };
  std::unique_ptr<cartomath_horizon_t, Deleter> records(cartomath_generate_horizon(view->getCoordSys()));
  ASSERT_TRUE(records);
  double maxX = -1e300;
  for (int i = 0; i < records->size; ++i) maxX = std::fmax(maxX, records->coords[2 * i]);
  VemRef<IVemPolygon> gcs(view->getGCSHorizon());
  ASSERT_TRUE(gcs);
  EXPECT_EQ(view->getGCSHorizonKind(), 1);
  EXPECT_NEAR(envelopeOf(gcs.get()).xmax, maxX - 0.002, 1e-4);
}

TEST_F(Horizon, RecordWithBothCopiesGivesThreeParts) {
  double corners[] = {-10, -5, 10, 5};
  cartomath_horizon_t record{1, CARTOMATH_HORIZON_RECTANGLE, 1, CARTOMATH_REPLICATE_BOTH, 2, corners};
  VemRef<IVemPolygon> polygon(horizonRecordToPolygon(record, 1.0, 0.5, 0.25));
  ASSERT_TRUE(polygon);
  ASSERT_EQ(polygon->getPartCount(), 3);
  const double shifts[] = {0, -360, 360};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const double s = shifts[i];
    expectPoints(ringPoints(polygon.get(), i),
                 {{-9.5 + s, -4.75}, {-9.5 + s, 4.75}, {9.5 + s, 4.75}, {9.5 + s, -4.75}, {-9.5 + s, -4.75}}, 1e-12);
  }
  // Lines and points give no polygon.
  record.kind = CARTOMATH_HORIZON_LINE;
  EXPECT_EQ(horizonRecordToPolygon(record, 1.0, 0, 0), nullptr);
}

TEST_F(Horizon, RecordsAreUnitedAndScaled) {
  double a[] = {0, 0, 20, 10};
  double b[] = {10, 0, 30, 10};
  cartomath_horizon_t records[2] = {{2, CARTOMATH_HORIZON_RECTANGLE, 1, CARTOMATH_REPLICATE_NONE, 2, a},
                                    {2, CARTOMATH_HORIZON_RECTANGLE, 1, CARTOMATH_REPLICATE_NONE, 2, b}};
  int kind = -1, type = -1;
  VemRef<IVemPolygon> polygon(buildHorizonPolygon(records, true, 2.0, 0, 0, false, kind, type));
  ASSERT_TRUE(polygon);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(polygon->getPartCount(), 1);
  Box e = envelopeOf(polygon.get());
  EXPECT_NEAR(e.xmin, 0, 1e-9);
  EXPECT_NEAR(e.xmax, 60, 1e-9);
  EXPECT_NEAR(e.ymax, 20, 1e-9);
}

TEST_F(Horizon, ExcludingGeographicHorizonIsTheRestOfTheDoubleWorld) {
  double excluded[] = {-10, -10, 10, 10};
  cartomath_horizon_t record{1, CARTOMATH_HORIZON_RECTANGLE, 0, CARTOMATH_REPLICATE_NONE, 2, excluded};
  int kind = -1, type = -1;
  VemRef<IVemPolygon> polygon(buildHorizonPolygon(&record, true, 1.0, 0, 0, false, kind, type));
  ASSERT_TRUE(polygon);
  EXPECT_EQ(type, 0);
  Box e = envelopeOf(polygon.get());
  EXPECT_NEAR(e.xmin, -360, 1e-9);
  EXPECT_NEAR(e.xmax, 360, 1e-9);
  EXPECT_EQ(polygon->getPartCount(), 2);  // the world and its hole
  double x = 0, y = 0, area = 0;
  polygon->getCentroid(x, y, area);
  EXPECT_NEAR(std::fabs(area), 720 * 180 - 400, 1e-6);
}

TEST_F(Horizon, SecondLiveSystemCopiesTheHorizons) {
  coordsys::csysDebugFlags().cartomathcoordsys = true;
  CoordSysRef first = systemFromText(kOrtho);
  CoordSysRef second = systemFromText(kOrtho);
  EXPECT_EQ(linesStartingWith("==>Coordsys").size() > 0, true);
  bool copied = false;
  for (const std::string& line : debugLines())
    if (line.find("Copied " + std::to_string(first->getID())) != std::string::npos) copied = true;
  EXPECT_TRUE(copied);
  VemRef<IVemPolygon> a(first->getGCSHorizon()), b(second->getGCSHorizon());
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_NE(a.get(), b.get());
  expectPoints(allPoints(b.get()), allPoints(a.get()), 0);
  EXPECT_EQ(second->getGCSHorizonKind(), 1);
  // The copy clips like the original: through the shared shape.
  VemRef<CVemPolygonImpl> square = rectanglePolygon(-105, 35, -95, 45);
  VemRef<IVemGeometry> clipped(second->clipToGCSHorizon(square.get()));
  EXPECT_TRUE(clipped);
}

TEST_F(Horizon, SharingCanBeTurnedOff) {
  coordsys::csysDebugFlags().cartomathcoordsys = true;
  coordsys::csysDebugFlags().sharing = false;
  CoordSysRef first = systemFromCode(32633);
  CoordSysRef second = systemFromCode(32633);
  for (const std::string& line : debugLines()) EXPECT_EQ(line.find("Matched"), std::string::npos) << line;
  VemRef<IVemPolygon> horizon(second->getPCSHorizon());
  EXPECT_TRUE(horizon);
}

TEST_F(Horizon, NullSystemHasNone) {
  CoordSysRef null(new CVemCoordSys);
  EXPECT_EQ(null->getGCSHorizon(), nullptr);
  EXPECT_EQ(null->getPCSHorizon(), nullptr);
  EXPECT_EQ(null->getGCSHorizonKind(), -1);
  EXPECT_EQ(null->getGCSHorizonType(), -1);
  // Setting a system builds them; setting the null system drops them again.
  ASSERT_EQ(null->setCartomath_CoordSys(4326), 1);
  VemRef<IVemPolygon> horizon(null->getGCSHorizon());
  EXPECT_TRUE(horizon);
  ASSERT_EQ(null->setCartomath_CoordSys(0), 1);
  EXPECT_EQ(null->getGCSHorizon(), nullptr);
}

// Clipping by the shape of a polygon horizon: the hemisphere of an orthographic view.
TEST_F(Horizon, ClipToGeographicHorizonShape) {
  CoordSysRef ortho = systemFromText(kOrtho);
  ASSERT_EQ(ortho->getGCSHorizonKind(), 1);
  // Reaches from the visible side (longitude -100) across the edge (near longitude -10 at the equator).
  VemRef<CVemPolygonImpl> across = rectanglePolygon(-60, -10, 40, 10);
  VemRef<IVemGeometry> clipped(ortho->clipToGCSHorizon(across.get()));
  ASSERT_TRUE(clipped);
  EXPECT_NE(clipped.get(), static_cast<IVemGeometry*>(across.get()));
  Box e = envelopeOf(clipped.get());
  EXPECT_NEAR(e.xmin, -60, 1e-6);
  EXPECT_LT(e.xmax, 0);
  EXPECT_GT(e.xmax, -20);

  VemRef<CVemPolygonImpl> outside = rectanglePolygon(60, -30, 90, -10);
  EXPECT_EQ(ortho->clipToGCSHorizon(outside.get()), nullptr);

  // A multipoint comes back itself, whatever the horizon.
  VemRef<CVemMultiPointImpl> points = multipointOf({{80, -20}, {-100, 40}});
  VemRef<IVemGeometry> same(ortho->clipToGCSHorizon(points.get()));
  EXPECT_EQ(same.get(), static_cast<IVemGeometry*>(points.get()));
}

TEST_F(Horizon, ClipToProjectedHorizon) {
  CoordSysRef utm = systemFromCode(32633);
  VemRef<CVemPolylineImpl> line = polylineOf({{{500000, 0}, {500000, 30000000}}});
  VemRef<IVemGeometry> clipped(utm->clipToPCSHorizon(line.get()));
  ASSERT_TRUE(clipped);
  Box e = envelopeOf(clipped.get());
  EXPECT_LT(e.ymax, 10002000);  // the pole lies about 10 000 km north of the equator
  EXPECT_GT(e.ymax, 9990000);
  EXPECT_EQ(utm->clipToPCSHorizon(nullptr), nullptr);
}

TEST_F(Horizon, ShapeFunctions) {
  VemRef<CVemPolygonImpl> square = rectanglePolygon(0, 0, 10, 10);
  void* shape = ShapeCreate(square.get(), static_cast<cartomath_struct_t*>(nullptr));
  ASSERT_NE(shape, nullptr);
  VemRef<CVemPolygonImpl> half = rectanglePolygon(5, -5, 15, 5);
  void* other = ShapeCreate(half.get(), shape);
  ASSERT_NE(other, nullptr);
  VemRef<IVemGeometry> both(ShapeClip(shape, other));
  ASSERT_TRUE(both);
  Box e = envelopeOf(both.get());
  EXPECT_NEAR(e.xmin, 5, 1e-9);
  EXPECT_NEAR(e.ymax, 5, 1e-9);
  void* empty = ShapeClone(shape);
  EXPECT_NE(empty, nullptr);
  EXPECT_EQ(ShapeClip(shape, empty), nullptr);
  // A flat geometry has no grid of its own.
  VemRef<CVemPolylineImpl> flat = polylineOf({{{0, 1}, {10, 1}}});
  EXPECT_EQ(ShapeCreate(flat.get(), static_cast<cartomath_struct_t*>(nullptr)), nullptr);
  ShapeFree(empty);
  ShapeFree(other);
  ShapeFree(nullptr);
  VemRef<CVemShape> holder(new CVemShape(shape));
  EXPECT_EQ(holder->getShape(), shape);
}

}  // namespace

namespace {

TEST_F(Horizon, BuildingIsTracedUnderItsKeys) {
  coordsys::csysDebugFlags().cartomathhorizon = true;
  coordsys::csysDebugFlags().cartomathhorizoninfo = true;
  CoordSysRef wgs = systemFromCode(4326);
  const std::string rule(66, '-');
  const std::vector<std::string> expected = {
      rule,
      "Create GCS horizon polygon for 4326",
      "  Number of horizons = 1  kind = rect  inclusive = yes",
      "  horizon  0: kind = rect  replicate = none   parts = 1  points =     5 (    5)",
      "              min (       -180.0000,         -90.0000) max (        180.0000,          90.0000)",
      "  Total parts =  1  points =     5",
      "              min (       -180.0000,         -90.0000) max (        180.0000,          90.0000)",
      rule};
  EXPECT_EQ(debugLines(), expected);
}

TEST_F(Horizon, ShrinkingIsShownUnderItsKey) {
  coordsys::csysDebugFlags().cartomathhorizonpts = true;
  CoordSysRef utm = systemFromCode(32633);
  EXPECT_EQ(linesStartingWith("--horizon before shrinking--").size(), 2u);  // geographic and projected
  EXPECT_EQ(linesStartingWith("--horizon after shrinking--").size(), 1u);   // only the projected one shrinks
  EXPECT_FALSE(linesStartingWith("    <POINT x=").empty());
}

}  // namespace
