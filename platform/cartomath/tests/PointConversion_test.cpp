// Point conversion between geographic and projected systems, checked against PROJ's cs2cs.
#include "CartomathTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

namespace {

// Whether both arrays hold the same doubles bit for bit (NaN and -0 included).
bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// (longitude, latitude) pairs spread over the zone of UTM 33N and well beyond it.
const std::vector<double> kGeographic = {15, 0,     12, 45, 17.5, 60.25, 9.123456789, 52.5,
                                         20, -33.9, 0,  0,  -5.5, 10,    15,          84};

// cs2cs reads and writes EPSG:4326 as latitude, longitude.
std::vector<double> swapped(const std::vector<double>& points) {
  std::vector<double> out(points);
  for (size_t i = 0; i + 1 < out.size(); i += 2) std::swap(out[i], out[i + 1]);
  return out;
}

class PointConversion : public ::testing::TestWithParam<int> {};

TEST_P(PointConversion, ProjectsAndUnprojectsLikeCs2cs) {
  const int code = GetParam();
  CoordSysPtr cs(cartomath_factory_projcs(code));
  ASSERT_TRUE(cs);
  const std::string target = "EPSG:" + std::to_string(code);

  std::vector<double> points = kGeographic;
  const int n = static_cast<int>(points.size() / 2);
  ASSERT_EQ(cartomath_geog_to_proj(cs.get(), n, points.data()), n);
  const std::vector<double> expected = runCs2cs("EPSG:4326 " + target, swapped(kGeographic));
  ASSERT_EQ(expected.size(), points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(points[i], expected[i], 1e-6);
  }

  const std::vector<double> projected = points;
  ASSERT_EQ(cartomath_proj_to_geog(cs.get(), n, points.data()), n);
  const std::vector<double> back = swapped(runCs2cs(target + " EPSG:4326", projected));
  ASSERT_EQ(back.size(), points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(points[i], back[i], 1e-9);  // degrees: well below a millimetre
    EXPECT_NEAR(points[i], kGeographic[i], 1e-7);
  }
}

INSTANTIATE_TEST_SUITE_P(Systems, PointConversion, ::testing::Values(3857, 32633));

TEST(PointConversionFailures, UnconvertiblePointsBecomeNaNAndAreNotCounted) {
  CoordSysPtr mercator(cartomath_factory_projcs(3857));
  std::vector<double> points = {10, 50, 10, 91, kNaN, kNaN, -10, -50, 0, -95};
  EXPECT_EQ(cartomath_geog_to_proj(mercator.get(), 5, points.data()), 2);
  EXPECT_TRUE(std::isfinite(points[0]) && std::isfinite(points[1]));
  for (int i : {1, 2, 4}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(std::isnan(points[2 * i]));
    EXPECT_TRUE(std::isnan(points[2 * i + 1]));
  }
  EXPECT_TRUE(std::isfinite(points[6]) && std::isfinite(points[7]));
  // cs2cs cannot convert them either.
  const std::vector<double> expected = runCs2cs("EPSG:4326 EPSG:3857", {50, 10, 91, 10, -95, 0});
  ASSERT_EQ(expected.size(), 6u);
  EXPECT_NEAR(points[0], expected[0], 1e-6);
  EXPECT_TRUE(std::isnan(expected[2]));
  EXPECT_TRUE(std::isnan(expected[4]));

  // Unprojecting: a projected point beyond the reach of the inverse.
  CoordSysPtr utm(cartomath_factory_projcs(32633));
  std::vector<double> far = {500000, 5000000, kNaN, 0, 1e30, 1e30};
  EXPECT_EQ(cartomath_proj_to_geog(utm.get(), 3, far.data()), 1);
  EXPECT_TRUE(std::isnan(far[2]) && std::isnan(far[3]));
  EXPECT_TRUE(std::isnan(far[4]) && std::isnan(far[5]));
}

TEST(PointConversionFailures, NothingToConvert) {
  CoordSysPtr cs(cartomath_factory_projcs(3857));
  double point[2] = {10, 50};
  EXPECT_EQ(cartomath_geog_to_proj(cs.get(), 0, point), 0);
  EXPECT_EQ(cartomath_geog_to_proj(cs.get(), -1, point), 0);
  EXPECT_EQ(cartomath_geog_to_proj(cs.get(), 1, nullptr), 0);
  EXPECT_EQ(cartomath_geog_to_proj(nullptr, 1, point), 0);
  EXPECT_EQ(point[0], 10);
  EXPECT_EQ(point[1], 50);
}

TEST(PointConversionGeographic, GeographicSystemKeepsPoints) {
  CoordSysPtr cs(cartomath_factory_geogcs(4326));
  std::vector<double> points = {10, 50, kNaN, 1, -179.5, -89.5};
  EXPECT_EQ(cartomath_geog_to_proj(cs.get(), 3, points.data()), 2);
  EXPECT_EQ(points[0], 10);
  EXPECT_EQ(points[5], -89.5);
  EXPECT_TRUE(std::isnan(points[3]));
  EXPECT_EQ(cartomath_proj_to_geog(cs.get(), 1, points.data()), 1);
}

TEST(PointConversionUnits, GeographicSideUsesTheSystemsUnitAndMeridian) {
  // NTF (Paris) / Lambert zone II: geographic points in grads east of Paris.
  CoordSysPtr cs(cartomath_factory_projcs(27572));
  ASSERT_TRUE(cs);
  std::vector<double> points = {0, 52};  // the projection's origin
  ASSERT_EQ(cartomath_geog_to_proj(cs.get(), 1, points.data()), 1);
  EXPECT_NEAR(points[0], 600000, 1e-6);
  EXPECT_NEAR(points[1], 2200000, 1e-6);

  // US survey feet come out in feet.
  CoordSysPtr feet(cartomath_factory_projcs(2227));
  std::vector<double> origin = {-120.5, 36.5};
  ASSERT_EQ(cartomath_geog_to_proj(feet.get(), 1, origin.data()), 1);
  EXPECT_NEAR(origin[0], 6561666.667, 1e-3);
  EXPECT_NEAR(origin[1], 1640416.667, 1e-3);
}

// One point goes to PROJ by a shorter road than an array; the results are the same bit for bit,
// also for points that fail and for heights carried along.
TEST(PointConversionSinglePoints, GiveTheArrayResults) {
  struct Case {
    const char* name;
    bool transformation;  // a geographic transformation, else a projected system
    int code;
    bool forward;
    std::vector<double> points;
    std::vector<double> heights;  // empty for none
  };
  const Case cases[] = {
      {"UTM 33N, projecting", false, 32633, true, {15, 0, 12, 45, 9.123456789, -33.3, kNaN, 1, 200, 95}, {}},
      {"UTM 33N, unprojecting", false, 32633, false, {500000, 0, 389000.25, 4640000.5, 1e30, 1e30}, {}},
      {"web mercator beyond the poles", false, 3857, true, {10, 50, 10, 91, 0, -95}, {}},
      {"Lambert zone II in grads", false, 27572, true, {0, 52, 1.5, 50.25}, {}},
      {"NAD27 to WGS 84 (4) with heights", true, 1173, true, {-100, 40, -75.5, 39.25, -122.4, 37.8}, {0, 100, -50}},
      {"WGS 84 to NAD27 without heights", true, 1173, false, {-100, 40, -75.5, 39.25}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cartomath_struct_t* object =
        c.transformation ? cartomath_factory_geogtran(c.code) : cartomath_factory_projcs(c.code);
    ASSERT_TRUE(object);
    auto convert = [&](int n, double* points, double* heights) {
      if (c.transformation)
        return c.forward ? cartomath_geog1_to_geog2(object, n, points, heights)
                         : cartomath_geog2_to_geog1(object, n, points, heights);
      return c.forward ? cartomath_geog_to_proj(object, n, points) : cartomath_proj_to_geog(object, n, points);
    };
    const int n = static_cast<int>(c.points.size() / 2);
    const bool withHeights = !c.heights.empty();
    std::vector<double> array = c.points;
    std::vector<double> arrayHeights = c.heights;
    const int arrayCount = convert(n, array.data(), withHeights ? arrayHeights.data() : nullptr);

    std::vector<double> single = c.points;
    std::vector<double> singleHeights = c.heights;
    int singleCount = 0;
    for (int i = 0; i < n; ++i) singleCount += convert(1, &single[2 * i], withHeights ? &singleHeights[i] : nullptr);

    EXPECT_EQ(singleCount, arrayCount);
    EXPECT_TRUE(sameBits(single, array));
    EXPECT_TRUE(sameBits(singleHeights, arrayHeights));
    if (c.transformation) {
      cartomath_geogtran_del(object);
    } else {
      cartomath_coordsys_del(object);
    }
  }
}

TEST(PointConversionThreads, OneSystemConvertsInManyThreadsAtOnce) {
  CoordSysPtr cs(cartomath_factory_projcs(32633));
  std::vector<double> reference = kGeographic;
  const int n = static_cast<int>(reference.size() / 2);
  ASSERT_EQ(cartomath_geog_to_proj(cs.get(), n, reference.data()), n);

  constexpr int kThreads = 8;
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 200; ++round) {
        std::vector<double> points = kGeographic;
        if (cartomath_geog_to_proj(cs.get(), n, points.data()) != n || points != reference) ++mismatches[t];
        if (cartomath_proj_to_geog(cs.get(), n, points.data()) != n) ++mismatches[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

}  // namespace
