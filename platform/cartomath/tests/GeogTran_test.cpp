// Geographic transformations: by code and text, their systems, names, and points against cs2cs.
#include "CartomathTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::string tranText(const cartomath_struct_t* tran) {
  char text[CARTOMATH_TEXT_SIZE];
  return cartomath_geogtran_to_string(tran, text) ? std::string(text) : std::string();
}

std::string tranName(const cartomath_struct_t* tran) {
  char name[CARTOMATH_NAME_SIZE];
  return cartomath_geogtran_name(tran, name) ? std::string(name) : std::string("<none>");
}

TEST(GeogTran, Nad27ToWgs84ByCode) {
  GeogTranPtr tran(cartomath_factory_geogtran(1173));  // NAD27 to WGS 84 (4), a geocentric translation
  ASSERT_TRUE(tran);
  EXPECT_EQ(cartomath_factory_code(tran.get()), 1173);
  EXPECT_EQ(tranName(tran.get()), "NAD27 to WGS 84 (4)");
  cartomath_struct_t* from = cartomath_geogtran_geogcs1(tran.get());
  cartomath_struct_t* to = cartomath_geogtran_geogcs2(tran.get());
  ASSERT_TRUE(cartomath_geogcs_p(from));
  ASSERT_TRUE(cartomath_geogcs_p(to));
  EXPECT_EQ(cartomath_factory_code(from), 4267);
  EXPECT_EQ(cartomath_factory_code(to), 4326);
  EXPECT_EQ(cartomath_primem_longitude(cartomath_geogcs_primem(from)), 0.0);

  const std::vector<double> input = {-100, 40, -75.5, 39.25, -122.4, 37.8};
  std::vector<double> points = input;
  ASSERT_EQ(cartomath_geog1_to_geog2(tran.get(), 3, points.data(), nullptr), 3);
  // The same three-parameter shift, as cs2cs runs it.
  const std::vector<double> expected =
      runCs2cs("+proj=longlat +ellps=clrk66 +towgs84=-8,160,176 +to +proj=longlat +datum=WGS84", input);
  ASSERT_EQ(expected.size(), points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(points[i], expected[i], 1e-9);
    EXPECT_GT(std::fabs(points[i] - input[i]), 1e-7);  // the datums do differ
  }

  std::vector<double> heights = {0, 100, -50};
  ASSERT_EQ(cartomath_geog2_to_geog1(tran.get(), 3, points.data(), heights.data()), 3);
  for (size_t i = 0; i < points.size(); ++i) EXPECT_NEAR(points[i], input[i], 1e-8);
}

TEST(GeogTran, OtherAuthorityCodeWhenEpsgHasNone) {
  GeogTranPtr tran(cartomath_factory_geogtran(108307));
  ASSERT_TRUE(tran);
  EXPECT_EQ(cartomath_factory_code(tran.get()), 108307);
  EXPECT_EQ(cartomath_factory_code(cartomath_geogtran_geogcs2(tran.get())), 4326);
}

TEST(GeogTran, CodesThatGiveNoTransformation) {
  struct Case {
    const char* name;
    int code;
  };
  const Case cases[] = {
      {"zero", 0},
      {"negative", -5},
      {"unknown", 999999},
      {"a coordinate system", 4326},
      {"a map projection conversion", 16033},
      {"grid file not installed", 1241},  // NAD27 to NAD83 (1): needs the conus grid
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(GeogTranPtr(cartomath_factory_geogtran(c.code)));
  }
}

TEST(GeogTran, TextRoundTrip) {
  for (int code : {1173, 1055, 108307, 1066}) {
    SCOPED_TRACE(code);
    GeogTranPtr tran(cartomath_factory_geogtran(code));
    ASSERT_TRUE(tran);
    const std::string text = tranText(tran.get());
    ASSERT_FALSE(text.empty());
    EXPECT_LT(text.size(), static_cast<size_t>(CARTOMATH_TEXT_SIZE));
    GeogTranPtr reread(cartomath_geogtran_from_string(text.c_str()));
    ASSERT_TRUE(reread);
    EXPECT_TRUE(cartomath_geogtran_eq(tran.get(), reread.get()));
    EXPECT_EQ(cartomath_factory_code(reread.get()), code);
    GeogTranPtr copy(cartomath_geogtran_clone(reread.get()));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(cartomath_geogtran_eq(copy.get(), tran.get()));
    EXPECT_EQ(tranText(copy.get()), text);
  }
  // WKT where it fits: the WKT2 of a Helmert shift.
  GeogTranPtr nad27(cartomath_factory_geogtran(1173));
  EXPECT_EQ(tranText(nad27.get()).rfind("COORDINATEOPERATION[\"NAD27 to WGS 84 (4)\"", 0), 0u);
}

TEST(GeogTran, DifferentTransformationsAreNotEqual) {
  GeogTranPtr a(cartomath_factory_geogtran(1173));
  GeogTranPtr b(cartomath_factory_geogtran(1172));  // NAD27 to WGS 84 (3), other values
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(cartomath_geogtran_eq(a.get(), b.get()));
  EXPECT_FALSE(cartomath_geogtran_eq(a.get(), nullptr));
}

TEST(GeogTran, BadTextsGiveNull) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"null", nullptr},
      {"empty", ""},
      {"garbage", "GEOGTRAN[oops"},
      {"a coordinate system", "EPSG:4326"},
      {"pipeline without systems", "+proj=helmert +x=1 +y=2 +z=3"},
      {"conversion", "EPSG:16033"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(GeogTranPtr(cartomath_geogtran_from_string(c.text)));
  }
}

TEST(GeogTran, NullHandles) {
  double point[2] = {1, 2};
  EXPECT_EQ(cartomath_geog1_to_geog2(nullptr, 1, point, nullptr), 0);
  EXPECT_EQ(cartomath_geogtran_geogcs1(nullptr), nullptr);
  EXPECT_EQ(cartomath_geogtran_clone(nullptr), nullptr);
  cartomath_geogtran_del(nullptr);
  GeogTranPtr tran(cartomath_factory_geogtran(1173));
  EXPECT_EQ(cartomath_geog1_to_geog2(tran.get(), 0, point, nullptr), 0);
  cartomath_coordsys_del(cartomath_geogtran_geogcs1(tran.get()));  // a part: left alone
  EXPECT_TRUE(cartomath_geogcs_p(cartomath_geogtran_geogcs1(tran.get())));
}

}  // namespace
