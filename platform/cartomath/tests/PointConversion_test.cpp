// Point conversion between geographic and projected systems, checked against PROJ's cs2cs.
#include "CartomathTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// (longitude, latitude) pairs spread over the zone of UTM 33N and well beyond it.
const std::vector<double> kGeographic = {15, 0,    12, 45,   17.5, 60.25, 9.123456789, 52.5,
                                         20, -33.9, 0, 0,     -5.5, 10,   15, 84};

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
    EXPECT_NEAR(points[i], back[i], 1e-9); // degrees: well below a millimetre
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
  std::vector<double> points = {0, 52}; // the projection's origin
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

} // namespace
