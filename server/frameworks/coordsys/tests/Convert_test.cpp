// Point conversion: against PROJ's cs2cs, the seam repair, datum shifts in the chain, and the
// systems that leave points alone.
#include <chrono>
#include <cmath>
#include <future>

#include "CoordSysLock.h"
#include "CoordSysTestSupport.h"
#include "coordsys/VemCoordSysConvert.h"
#include "corekit/VemThreads.h"

namespace {

const double kEquatorialRadius = 6378137.0;
const double kDegree = M_PI / 180.0;

class Convert : public CoordSysTest {};

std::vector<CVemPt> toPoints(const std::vector<double>& xy) {
  std::vector<CVemPt> points;
  for (size_t i = 0; i + 1 < xy.size(); i += 2) points.emplace_back(xy[i], xy[i + 1]);
  return points;
}

std::vector<double> swapped(const std::vector<double>& xy) {
  std::vector<double> out(xy);
  for (size_t i = 0; i + 1 < out.size(); i += 2) std::swap(out[i], out[i + 1]);
  return out;
}

void expectPointsNear(const std::vector<CVemPt>& points, const std::vector<double>& expected, double tolerance) {
  ASSERT_EQ(points.size() * 2, expected.size());
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(points[i].x, expected[2 * i], tolerance);
    EXPECT_NEAR(points[i].y, expected[2 * i + 1], tolerance);
  }
}

// Longitude, latitude pairs spread over the domain of each target.
struct Case {
  const char* name;
  int from;
  int to;
  std::vector<double> input;  // in `from` units, x then y
  const char* cs2cs;          // cs2cs arguments; EPSG geographic systems take latitude first
  bool geographicInput;       // swap the input for cs2cs
  bool geographicOutput;      // swap cs2cs's output back
  double tolerance;
};

TEST_F(Convert, MatchesCs2cs) {
  const Case cases[] = {
      {"WGS 84 to web mercator",
       4326,
       3857,
       {-179.5, -84.9, 0, 0, 12.5, 41.9, 139.7, 35.7, -74.0, 40.7, 179.999, 85.0},
       "EPSG:4326 EPSG:3857",
       true,
       false,
       1e-6},
      {"WGS 84 to UTM 33N",
       4326,
       32633,
       {15, 0, 12.5, 41.9, 18.0, 60.0, 9.1, -33.3, 21.0, 84.0},
       "EPSG:4326 EPSG:32633",
       true,
       false,
       1e-6},
      {"WGS 84 to UTM 18S",
       4326,
       32718,
       {-75, -10, -77.03, -12.05, -72.5, -45.0},
       "EPSG:4326 EPSG:32718",
       true,
       false,
       1e-6},
      {"UTM 33N to WGS 84",
       32633,
       4326,
       {500000, 0, 389000.25, 4640000.5, 611000, 6653000},
       "EPSG:32633 EPSG:4326",
       false,
       true,
       1e-10},
      {"UTM 33N to web mercator",
       32633,
       3857,
       {500000, 0, 389000.25, 4640000.5},
       "EPSG:32633 EPSG:3857",
       false,
       false,
       1e-6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoordSysRef from = systemFromCode(c.from), to = systemFromCode(c.to);
    std::vector<CVemPt> points = toPoints(c.input);
    ASSERT_EQ(from->convert(points.data(), static_cast<int>(points.size()), *to), static_cast<int>(points.size()));
    std::vector<double> expected = runCs2cs(c.cs2cs, c.geographicInput ? swapped(c.input) : c.input);
    expectPointsNear(points, c.geographicOutput ? swapped(expected) : expected, c.tolerance);
  }
}

TEST_F(Convert, DatumShiftInTheChainMatchesCs2cs) {
  CoordSysRef nad27 = systemFromCode(4267);
  ASSERT_EQ(nad27->setCartomath_DatumTransToWGS84(1173), 1);  // NAD27 to WGS 84 (4)
  CoordSysRef mercator = systemFromCode(3857);
  const std::vector<double> input = {-100, 40, -75.5, 39.25, -122.4, 37.8};
  std::vector<CVemPt> points = toPoints(input);
  ASSERT_EQ(convertCS(points.data(), 3, nad27.get(), mercator.get()), 3);
  expectPointsNear(points,
                   runCs2cs("+proj=longlat +ellps=clrk66 +towgs84=-8,160,176 +to +proj=merc +a=6378137 +b=6378137 "
                            "+nadgrids=@null +units=m",
                            input),
                   1e-6);

  // Back again, and WGS 84 to WGS 84 whose target carries a transformation: the reverse shift.
  ASSERT_EQ(convertCS(points.data(), 3, mercator.get(), nad27.get()), 3);
  expectPointsNear(points, input, 1e-8);
  CoordSysRef wgs84 = systemFromCode(4326);
  CoordSysRef shifted = systemFromCode(4326);
  ASSERT_EQ(shifted->setCartomath_DatumTransToWGS84(1173), 1);
  points = toPoints(input);
  ASSERT_EQ(wgs84->convert(points.data(), 3, *shifted), 3);
  expectPointsNear(
      points, runCs2cs("+proj=longlat +datum=WGS84 +to +proj=longlat +ellps=clrk66 +towgs84=-8,160,176", input), 1e-9);
}

TEST_F(Convert, SystemsThatLeavePointsAlone) {
  CoordSysRef nullSystem(new CVemCoordSys);
  CoordSysRef utm = systemFromCode(32633);
  CoordSysRef utmAgain = systemFromCode(32633);
  struct Case {
    const char* name;
    const IVemCoordSys* from;
    const IVemCoordSys* to;
  };
  const Case cases[] = {
      {"from the null system", nullSystem.get(), utm.get()},
      {"to the null system", utm.get(), nullSystem.get()},
      {"no source", nullptr, utm.get()},
      {"no target", utm.get(), nullptr},
      {"equal systems", utm.get(), utmAgain.get()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVemPt points[] = {{500000, 0}, {1e12, -1e12}};
    EXPECT_EQ(convertCS(points, 2, c.from, c.to), 2);
    EXPECT_EQ(points[0].x, 500000);
    EXPECT_EQ(points[1].y, -1e12);
  }
}

TEST_F(Convert, SinglePointForms) {
  CoordSysRef wgs84 = systemFromCode(4326), mercator = systemFromCode(3857);
  CVemPt point(90, 0);
  EXPECT_EQ(wgs84->convert(point, *mercator), 1);
  EXPECT_NEAR(point.x, kEquatorialRadius * M_PI / 2, 1e-6);
  EXPECT_EQ(mercator->convertToGeographic(point), 1);
  EXPECT_NEAR(point.x, 90, 1e-12);
  EXPECT_EQ(mercator->convertFromGeographic(point), 1);
  EXPECT_EQ(convertCS(point, mercator.get(), wgs84.get()), 1);
  EXPECT_NEAR(point.x, 90, 1e-12);
}

// The library lock guards the list of live systems and the setting of a system. Conversion never
// takes it: requests go on converting while another thread sets, finds or releases a system.
TEST_F(Convert, ConversionDoesNotWaitForTheLibraryLock) {
  CoordSysRef utm = systemFromCode(32633), wgs84 = systemFromCode(4326), mercator = systemFromCode(3857);
  CoordSysRef nad27Utm = systemFromCode(26715);
  ASSERT_EQ(nad27Utm->setCartomath_DatumTransToWGS84(1173), 1);  // NAD27 to WGS 84 (4)
  // Geographic to UTM, UTM to web mercator, web mercator to NAD27 UTM with its datum shift.
  auto convertChain = [&](CVemPt& point) {
    return wgs84->convert(point, *utm) + utm->convert(point, *mercator) + mercator->convert(point, *nad27Utm);
  };
  CVemPt expected(-93.5, 45.25);
  ASSERT_EQ(convertChain(expected), 3);

  bool finished = false;
  std::future<int> converted;
  {
    VemLock lock(coordsys::coordSysLock());
    converted = std::async(std::launch::async, [&] {
      int same = 0;
      for (int i = 0; i < 100; ++i) {
        CVemPt point(-93.5, 45.25);
        same += convertChain(point) == 3 && point.x == expected.x && point.y == expected.y;
      }
      return same;
    });
    // A conversion that took the lock would wait for as long as this test holds it.
    finished = converted.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  }
  EXPECT_TRUE(finished) << "the conversion waits for the library lock";
  EXPECT_EQ(converted.get(), 100);
}

// Unprojected longitudes end up within 180 degrees of the central meridian, and a point at the
// seam is mirrored onto the side of the central meridian where its projected point lay.
TEST_F(Convert, SeamRepair) {
  struct Case {
    const char* name;
    const char* system;
    double x;
    double engineLongitude;  // what the engine alone gives
    double repairedLongitude;
  };
  const double halfWorld = kEquatorialRadius * M_PI;
  const double tenMetres = 10 / kEquatorialRadius / kDegree;
  const Case cases[] = {
      {"just past the seam in the west stays west", "+proj=merc +datum=WGS84 +type=crs", -(halfWorld + 10),
       180 - tenMetres, -(180 - tenMetres)},
      {"just past the seam in the east stays east", "+proj=merc +datum=WGS84 +type=crs", halfWorld + 10,
       -(180 - tenMetres), 180 - tenMetres},
      {"inside the seam nothing moves", "+proj=merc +datum=WGS84 +type=crs", -(halfWorld - 10), -(180 - tenMetres),
       -(180 - tenMetres)},
      {"meridian 150: 40 degrees east is 190", "+proj=merc +lon_0=150 +datum=WGS84 +type=crs",
       kEquatorialRadius * 40 * kDegree, -170, 190},
      {"meridian -150: 40 degrees west is -190", "+proj=merc +lon_0=-150 +datum=WGS84 +type=crs",
       -kEquatorialRadius * 40 * kDegree, 170, -190},
      {"meridian 150: 10 degrees west stays 140", "+proj=merc +lon_0=150 +datum=WGS84 +type=crs",
       -kEquatorialRadius * 10 * kDegree, 140, 140},
      // The side of a point is taken against the false easting, not against x = 0.
      {"false easting: a point west of the meridian stays west", "+proj=merc +x_0=30000000 +datum=WGS84 +type=crs",
       30000000 - kEquatorialRadius * 179.999 * kDegree, -179.999, -179.999},
      {"false easting: a point east of the meridian stays east", "+proj=merc +x_0=-30000000 +datum=WGS84 +type=crs",
       -30000000 + kEquatorialRadius * 179.999 * kDegree, 179.999, 179.999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoordSysRef cs = systemFromText(c.system);
    CVemPt raw(c.x, 1000);
    EXPECT_EQ(cs->Cartomath_convertToGeographic(raw), 1);
    EXPECT_NEAR(raw.x, c.engineLongitude, 1e-7);
    CVemPt points[] = {{c.x, 1000}};
    EXPECT_EQ(cs->convertToGeographic(points, 1), 1);
    EXPECT_NEAR(points[0].x, c.repairedLongitude, 1e-7);
    EXPECT_EQ(points[0].y, raw.y);
  }
}

TEST_F(Convert, UnconvertiblePointsAreCountedOut) {
  CoordSysRef ortho = systemFromText("+proj=ortho +lat_0=40 +lon_0=-100 +datum=WGS84 +type=crs");
  CVemPt points[] = {{0, 0}, {7000000, 0}, {1000000, -500000}};
  EXPECT_EQ(ortho->convertToGeographic(points, 3), 2);
  EXPECT_TRUE(std::isnan(points[1].x));
  EXPECT_NEAR(points[0].x, -100, 1e-9);
  EXPECT_EQ(ortho->convertToGeographic(points, 0), 0);
  EXPECT_EQ(ortho->Cartomath_convertFromGeographic(points, 0), 0);
}

}  // namespace
