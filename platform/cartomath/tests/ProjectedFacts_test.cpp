// The 16 parameter slots of projected systems and the facts record (central meridian, poles, world).
#include "CartomathTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <map>

namespace {

// Slot -> expected value; every other slot must be empty.
using Slots = std::map<int, double>;

TEST(ProjectedParameters, SlotsByMethod) {
  struct Case {
    const char* name;
    int code;
    Slots slots;
  };
  const Case cases[] = {
      {"utm 33n", 32633, {{0, 500000}, {1, 0}, {2, 15}, {5, 0.9996}, {6, 0}}},
      {"web mercator", 3857, {{0, 0}, {1, 0}, {2, 0}, {6, 0}}},
      // Linear values in the system's own unit (US survey feet).
      {"lcc 2sp in ftUS",
       2227,
       {{0, 6561666.667}, {1, 1640416.667}, {2, -120.5}, {3, 38.4333333333333}, {4, 37.0666666666667}, {6, 36.5}}},
      // Angular values in the geographic system's unit (grads).
      {"lcc 1sp in grads", 27572, {{0, 600000}, {1, 2200000}, {2, 0}, {5, 0.99987742}, {6, 52}}},
      {"polar stereographic B", 3413, {{0, 0}, {1, 0}, {2, -45}, {3, 70}}},
      {"hotine B",
       3079,
       {{0, 2546731.496},
        {1, -4354009.816},
        {2, -86},
        {5, 0.9996},
        {6, 45.3091666666667},
        {7, 337.25556},
        {8, 337.25556}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoordSysPtr cs(cartomath_factory_projcs(c.code));
    ASSERT_TRUE(cs);
    cartomath_struct_t* slots[CARTOMATH_PARAMETER_SLOTS];
    EXPECT_EQ(cartomath_projcs_parameters(cs.get(), slots), static_cast<int>(c.slots.size()));
    for (int slot = 0; slot < CARTOMATH_PARAMETER_SLOTS; ++slot) {
      SCOPED_TRACE(slot);
      auto expected = c.slots.find(slot);
      if (expected == c.slots.end()) {
        EXPECT_EQ(slots[slot], nullptr);
      } else {
        ASSERT_NE(slots[slot], nullptr);
        EXPECT_NEAR(cartomath_parameter_value(slots[slot]), expected->second, 1e-6);
      }
    }
  }
}

TEST(ProjectedParameters, GeographicSystemHasNone) {
  CoordSysPtr cs(cartomath_factory_geogcs(4326));
  cartomath_struct_t* slots[CARTOMATH_PARAMETER_SLOTS];
  for (auto& slot : slots) slot = cs.get();
  EXPECT_EQ(cartomath_projcs_parameters(cs.get(), slots), 0);
  for (auto* slot : slots) EXPECT_EQ(slot, nullptr);
}

TEST(ProjectedFacts, RecordLayout) {
  EXPECT_EQ(offsetof(cartomath_pcsinfo_t, central_meridian), 0u);
  EXPECT_EQ(offsetof(cartomath_pcsinfo_t, flags), 40u);
  EXPECT_EQ(sizeof(int32_t), 4u);
}

TEST(ProjectedFacts, PolesAndWholeWorldByMethod) {
  struct Case {
    const char* name;
    const char* text;
    double centralMeridian;
    int northState, northKind, southState, southKind;
    bool wholeWorld;
  };
  const std::string robinson = otherAuthorityReference(54030);
  ASSERT_FALSE(robinson.empty());
  const Case cases[] = {
      {"web mercator", "EPSG:3857", 0, CARTOMATH_POLE_OUTSIDE, CARTOMATH_POLE_NONE, CARTOMATH_POLE_OUTSIDE,
       CARTOMATH_POLE_NONE, false},
      {"utm 33n", "EPSG:32633", 15, CARTOMATH_POLE_EDGE, CARTOMATH_POLE_POINT, CARTOMATH_POLE_EDGE,
       CARTOMATH_POLE_POINT, false},
      {"robinson", robinson.c_str(), 0, CARTOMATH_POLE_EDGE, CARTOMATH_POLE_LINE, CARTOMATH_POLE_EDGE,
       CARTOMATH_POLE_LINE, true},
      {"mollweide at 150", "+proj=moll +lon_0=150 +datum=WGS84 +type=crs", 150, CARTOMATH_POLE_EDGE,
       CARTOMATH_POLE_POINT, CARTOMATH_POLE_EDGE, CARTOMATH_POLE_POINT, true},
      {"arctic polar stereographic", "EPSG:3413", -45, CARTOMATH_POLE_INSIDE, CARTOMATH_POLE_POINT,
       CARTOMATH_POLE_OUTSIDE, CARTOMATH_POLE_NONE, false},
      {"antarctic polar stereographic", "EPSG:3031", 0, CARTOMATH_POLE_OUTSIDE, CARTOMATH_POLE_NONE,
       CARTOMATH_POLE_INSIDE, CARTOMATH_POLE_POINT, false},
      {"north polar laea", "EPSG:3571", 180, CARTOMATH_POLE_INSIDE, CARTOMATH_POLE_POINT, CARTOMATH_POLE_EDGE,
       CARTOMATH_POLE_CURVE, true},
      {"oblique laea", "EPSG:3035", 10, CARTOMATH_POLE_INSIDE, CARTOMATH_POLE_POINT, CARTOMATH_POLE_INSIDE,
       CARTOMATH_POLE_POINT, true},
      {"northern lcc", "EPSG:2154", 3, CARTOMATH_POLE_EDGE, CARTOMATH_POLE_POINT, CARTOMATH_POLE_OUTSIDE,
       CARTOMATH_POLE_NONE, false},
      {"southern lcc", "+proj=lcc +lat_1=-30 +lat_2=-40 +lon_0=135 +datum=WGS84 +type=crs", 135, CARTOMATH_POLE_OUTSIDE,
       CARTOMATH_POLE_NONE, CARTOMATH_POLE_EDGE, CARTOMATH_POLE_POINT, false},
      {"albers", "EPSG:5070", -96, CARTOMATH_POLE_EDGE, CARTOMATH_POLE_CURVE, CARTOMATH_POLE_EDGE, CARTOMATH_POLE_CURVE,
       true},
      {"north orthographic", "+proj=ortho +lat_0=40 +lon_0=-100 +datum=WGS84 +type=crs", -100, CARTOMATH_POLE_INSIDE,
       CARTOMATH_POLE_POINT, CARTOMATH_POLE_OUTSIDE, CARTOMATH_POLE_NONE, false},
      {"unknown method", "+proj=fahey +datum=WGS84 +type=crs", 0, CARTOMATH_POLE_UNKNOWN, CARTOMATH_POLE_NONE,
       CARTOMATH_POLE_UNKNOWN, CARTOMATH_POLE_NONE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoordSysPtr cs(cartomath_coordsys_from_string(c.text));
    ASSERT_TRUE(cs);
    PcsInfoPtr info(cartomath_pcsinfo_generate(cs.get()));
    ASSERT_TRUE(info);
    EXPECT_NEAR(info->central_meridian, c.centralMeridian, 1e-9);
    EXPECT_EQ(CARTOMATH_PCSINFO_NORTH_STATE(info->flags), c.northState);
    EXPECT_EQ(CARTOMATH_PCSINFO_NORTH_KIND(info->flags), c.northKind);
    EXPECT_EQ(CARTOMATH_PCSINFO_SOUTH_STATE(info->flags), c.southState);
    EXPECT_EQ(CARTOMATH_PCSINFO_SOUTH_KIND(info->flags), c.southKind);
    EXPECT_EQ((info->flags & CARTOMATH_PCSINFO_WHOLE_WORLD) != 0, c.wholeWorld);
    for (unsigned char byte : info->reserved) EXPECT_EQ(byte, 0);
  }
}

TEST(ProjectedFacts, ProjectionCodes) {
  struct Case {
    const char* name;
    const char* text;
    int projectionCode;
  };
  const Case cases[] = {
      {"transverse mercator", "EPSG:32633", 9807},
      {"pseudo mercator", "EPSG:3857", 1024},
      {"lcc 2sp", "EPSG:2154", 9802},
      {"mollweide", "+proj=moll +datum=WGS84 +type=crs", 70002},
      {"sinusoidal", "+proj=sinu +datum=WGS84 +type=crs", 70003},
      {"method without code", "+proj=fahey +datum=WGS84 +type=crs", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoordSysPtr cs(cartomath_coordsys_from_string(c.text));
    ASSERT_TRUE(cs);
    EXPECT_EQ(cartomath_factory_code(cartomath_projcs_projection(cs.get())), c.projectionCode);
  }
}

}  // namespace
