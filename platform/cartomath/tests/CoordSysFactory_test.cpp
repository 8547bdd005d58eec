// Coordinate systems by code and from text: kinds, codes, names, units, prime meridians, text forms.
#include "CartomathTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

constexpr double kDegree = 0.0174532925199433;

std::string geogcsName(const cartomath_struct_t* cs) {
  char name[CARTOMATH_NAME_SIZE];
  return cartomath_geogcs_name(cs, name) ? std::string(name) : std::string("<none>");
}

std::string projcsName(const cartomath_struct_t* cs) {
  char name[CARTOMATH_NAME_SIZE];
  return cartomath_projcs_name(cs, name) ? std::string(name) : std::string("<none>");
}

std::string unitName(const cartomath_struct_t* unit) {
  char name[CARTOMATH_NAME_SIZE];
  return cartomath_unit_name(unit, name) ? std::string(name) : std::string("<none>");
}

TEST(CoordSysFactory, Wgs84IsGeographic) {
  CoordSysPtr cs(cartomath_factory_geogcs(4326));
  ASSERT_TRUE(cs);
  EXPECT_TRUE(cartomath_coordsys_p(cs.get()));
  EXPECT_TRUE(cartomath_geogcs_p(cs.get()));
  EXPECT_FALSE(cartomath_projcs_p(cs.get()));
  EXPECT_EQ(cartomath_factory_code(cs.get()), 4326);
  EXPECT_EQ(geogcsName(cs.get()), "GCS_WGS_1984");
  EXPECT_EQ(projcsName(cs.get()), "<none>");
  EXPECT_EQ(unitName(cartomath_geogcs_unit(cs.get())), "Degree");
  EXPECT_NEAR(cartomath_unit_factor(cartomath_geogcs_unit(cs.get())), kDegree, 1e-15);
  EXPECT_EQ(cartomath_primem_longitude(cartomath_geogcs_primem(cs.get())), 0.0);
  // A geographic system is its own geographic system and has no projected parts.
  EXPECT_EQ(cartomath_projcs_geogcs(cs.get()), cs.get());
  EXPECT_EQ(cartomath_projcs_unit(cs.get()), nullptr);
  EXPECT_EQ(cartomath_projcs_projection(cs.get()), nullptr);
  EXPECT_EQ(cartomath_pcsinfo_generate(cs.get()), nullptr);
  EXPECT_EQ(textOf(cs.get()),
            "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
            "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]");
}

TEST(CoordSysFactory, ProjectedSystemsByCode) {
  struct Case {
    const char* name;
    int code;
    const char* projcsName;
    int baseCode;
    const char* unitName;
    double unitFactor;
    int projectionCode;
  };
  const Case cases[] = {
      {"web mercator", 3857, "WGS_1984_Web_Mercator_Auxiliary_Sphere", 4326, "Meter", 1.0, 1024},
      {"utm 33 north", 32633, "WGS_1984_UTM_Zone_33N", 4326, "Meter", 1.0, 9807},
      {"california ftUS", 2227, "NAD_1983_StatePlane_California_III_FIPS_0403_Feet", 4269, nullptr, 0.3048006096012192,
       9802},
      // Codes that EPSG does not define: the database's next authority does.
      {"robinson outside EPSG", 54030, "World_Robinson", 4326, "Meter", 1.0, 70001},
      {"web mercator outside EPSG", 102100, "WGS_1984_Web_Mercator_Auxiliary_Sphere", 4326, "Meter", 1.0, 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoordSysPtr cs(cartomath_factory_projcs(c.code));
    ASSERT_TRUE(cs);
    EXPECT_TRUE(cartomath_projcs_p(cs.get()));
    EXPECT_FALSE(cartomath_geogcs_p(cs.get()));
    EXPECT_EQ(cartomath_factory_code(cs.get()), c.code);
    EXPECT_EQ(projcsName(cs.get()), c.projcsName);
    cartomath_struct_t* base = cartomath_projcs_geogcs(cs.get());
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(cartomath_geogcs_p(base));
    EXPECT_EQ(cartomath_factory_code(base), c.baseCode);
    // The geographic system's name is also what geogcs_name gives for the projected system.
    EXPECT_EQ(geogcsName(cs.get()), geogcsName(base));
    cartomath_struct_t* unit = cartomath_projcs_unit(cs.get());
    if (c.unitName) {
      EXPECT_EQ(unitName(unit), c.unitName);
    }
    EXPECT_NEAR(cartomath_unit_factor(unit), c.unitFactor, 1e-12);
    EXPECT_EQ(cartomath_factory_code(cartomath_projcs_projection(cs.get())), c.projectionCode);
    // Parts belong to the system: deleting one does nothing.
    cartomath_coordsys_del(base);
    EXPECT_TRUE(cartomath_geogcs_p(cartomath_projcs_geogcs(cs.get())));
  }
}

TEST(CoordSysFactory, GradSystemWithParisMeridian) {
  CoordSysPtr cs(cartomath_factory_geogcs(4807));  // NTF (Paris)
  ASSERT_TRUE(cs);
  EXPECT_NEAR(cartomath_unit_factor(cartomath_geogcs_unit(cs.get())), M_PI / 200, 1e-15);
  EXPECT_NEAR(cartomath_primem_longitude(cartomath_geogcs_primem(cs.get())), 2.33722917, 1e-8);
}

TEST(CoordSysFactory, CodesThatGiveNoSystem) {
  struct Case {
    const char* name;
    int code;
    bool geographic;
  };
  const Case cases[] = {
      {"zero", 0, true},
      {"negative", -1, true},
      {"unknown", 999999, true},
      {"unknown projected", 999999, false},
      {"projected code as geographic", 3857, true},
      {"geographic code as projected", 4326, false},
      {"geocentric", 4978, true},
      {"transformation code", 1173, true},
      {"vertical", 5703, false},
      // Only the database's catalogue of other celestial bodies numbers these: not a code here.
      {"moon system", 30100, true},
      {"mars projected system", 49910, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoordSysPtr cs(c.geographic ? cartomath_factory_geogcs(c.code) : cartomath_factory_projcs(c.code));
    EXPECT_FALSE(cs);
  }
}

TEST(CoordSysFactory, TextRoundTripGivesEqualSystem) {
  struct Case {
    const char* name;
    int code;
    bool geographic;
  };
  const Case cases[] = {
      {"wgs84", 4326, true},        {"ntf paris", 4807, true},         {"web mercator", 3857, false},
      {"utm 33n", 32633, false},    {"lambert zone II", 27572, false}, {"california ftUS", 2227, false},
      {"polar north", 3413, false}, {"robinson", 54030, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoordSysPtr byCode(c.geographic ? cartomath_factory_geogcs(c.code) : cartomath_factory_projcs(c.code));
    ASSERT_TRUE(byCode);
    const std::string text = textOf(byCode.get());
    ASSERT_FALSE(text.empty());
    EXPECT_LT(text.size(), static_cast<size_t>(CARTOMATH_TEXT_SIZE));
    EXPECT_EQ(text.find('\n'), std::string::npos);
    CoordSysPtr byText(cartomath_coordsys_from_string(text.c_str()));
    ASSERT_TRUE(byText);
    EXPECT_TRUE(cartomath_coordsys_eq(byCode.get(), byText.get()));
    EXPECT_TRUE(cartomath_coordsys_eq(byText.get(), byCode.get()));
    // The text names no code; the engine identifies it, and writes the same text again.
    EXPECT_EQ(cartomath_factory_code(byText.get()), c.code);
    EXPECT_EQ(textOf(byText.get()), text);
    CoordSysPtr copy(cartomath_coordsys_clone(byText.get()));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(cartomath_coordsys_eq(copy.get(), byCode.get()));
    EXPECT_EQ(cartomath_factory_code(copy.get()), c.code);
  }
}

TEST(CoordSysFactory, OtherTextsPROJUnderstands) {
  struct Case {
    const char* name;
    const char* text;
    int code;  // expected factory code
    bool geographic;
  };
  const std::string robinson = otherAuthorityReference(54030);
  ASSERT_FALSE(robinson.empty());
  const Case cases[] = {
      {"authority reference", "EPSG:32633", 32633, false},
      {"reference of the database's next authority", robinson.c_str(), 54030, false},
      {"unnamed proj string: no full match", "+proj=longlat +datum=WGS84 +no_defs +type=crs", 0, true},
      {"custom proj string", "+proj=merc +lon_0=7 +ellps=GRS80 +units=m +type=crs", 0, false},
      {"wkt2 with lat/lon axes",
       "GEOGCRS[\"WGS 84\",DATUM[\"World Geodetic System 1984\",ELLIPSOID[\"WGS 84\",6378137,298.257223563]],"
       "CS[ellipsoidal,2],AXIS[\"latitude\",north],AXIS[\"longitude\",east],UNIT[\"degree\",0.0174532925199433],"
       "ID[\"EPSG\",4326]]",
       4326, true},
      {"3d geographic reads as its 2d system", "EPSG:4979", 4326, true},
      {"compound reads as its horizontal part", "EPSG:5972", 25832, false},
      // The catalogue of other celestial bodies is not asked: its systems read without a code.
      {"the moon's system", "IAU_2015:30100", 0, true},
      {"a mars projected system", "IAU_2015:49910", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoordSysPtr cs(cartomath_coordsys_from_string(c.text));
    ASSERT_TRUE(cs);
    EXPECT_EQ(cartomath_geogcs_p(cs.get()) != 0, c.geographic);
    EXPECT_EQ(cartomath_factory_code(cs.get()), c.code);
  }
  // A system read from WKT2 with latitude first still compares equal to the one by code.
  CoordSysPtr wgs84(cartomath_factory_geogcs(4326));
  CoordSysPtr wkt2(cartomath_coordsys_from_string(cases[4].text));
  EXPECT_TRUE(cartomath_coordsys_eq(wgs84.get(), wkt2.get()));
}

TEST(CoordSysFactory, BadTextsGiveNull) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"null", nullptr},
      {"empty", ""},
      {"blank", "  \t\n"},
      {"garbage", "this is no coordinate system"},
      {"cut wkt", "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID["},
      {"unknown reference", "EPSG:999999"},
      {"operation, not a system", "+proj=merc +ellps=WGS84"},
      {"geocentric", "EPSG:4978"},
      {"vertical", "EPSG:5703"},
      {"transformation", "EPSG:1173"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(CoordSysPtr(cartomath_coordsys_from_string(c.text)));
  }
}

TEST(CoordSysFactory, DifferentSystemsAreNotEqual) {
  CoordSysPtr wgs84(cartomath_factory_geogcs(4326));
  CoordSysPtr nad83(cartomath_factory_geogcs(4269));
  CoordSysPtr mercator(cartomath_factory_projcs(3857));
  CoordSysPtr utm(cartomath_factory_projcs(32633));
  CoordSysPtr utm34(cartomath_factory_projcs(32634));
  EXPECT_FALSE(cartomath_coordsys_eq(wgs84.get(), nad83.get()));
  EXPECT_FALSE(cartomath_coordsys_eq(wgs84.get(), mercator.get()));
  EXPECT_FALSE(cartomath_coordsys_eq(utm.get(), utm34.get()));
  EXPECT_TRUE(cartomath_coordsys_eq(utm.get(), utm.get()));
  // The geographic system of a projected one equals the system of the same code.
  EXPECT_TRUE(cartomath_coordsys_eq(cartomath_projcs_geogcs(utm.get()), wgs84.get()));
  EXPECT_FALSE(cartomath_coordsys_eq(wgs84.get(), nullptr));
}

TEST(CoordSysFactory, NullAndWrongKindHandlesAreHarmless) {
  char text[CARTOMATH_TEXT_SIZE] = "x";
  EXPECT_EQ(cartomath_coordsys_to_string(nullptr, text), 0);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(cartomath_factory_code(nullptr), 0);
  EXPECT_FALSE(cartomath_coordsys_p(nullptr));
  EXPECT_EQ(cartomath_coordsys_clone(nullptr), nullptr);
  EXPECT_EQ(cartomath_unit_factor(nullptr), 0.0);
  EXPECT_EQ(cartomath_primem_longitude(nullptr), 0.0);
  EXPECT_EQ(cartomath_parameter_value(nullptr), 0.0);
  cartomath_coordsys_del(nullptr);
  cartomath_pcsinfo_del(nullptr);

  CoordSysPtr cs(cartomath_factory_geogcs(4326));
  cartomath_struct_t* unit = cartomath_geogcs_unit(cs.get());
  EXPECT_FALSE(cartomath_coordsys_p(unit));
  EXPECT_EQ(cartomath_coordsys_to_string(unit, text), 0);
  EXPECT_EQ(cartomath_primem_longitude(unit), 0.0);
  cartomath_geogtran_del(cs.get());  // not a transformation: left alone
  EXPECT_TRUE(cartomath_geogcs_p(cs.get()));
}

}  // namespace
