// Names and texts go into the caller's fixed buffers and never past them.
#include "CartomathTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr unsigned char kGuard = 0x5A;
constexpr size_t kGuardSize = 32;

// A buffer of `size` bytes followed by guard bytes that must stay untouched.
struct GuardedBuffer {
  explicit GuardedBuffer(size_t size) : size(size), bytes(size + kGuardSize, kGuard) {}
  char* data() { return reinterpret_cast<char*>(bytes.data()); }
  bool guardIntact() const {
    for (size_t i = size; i < bytes.size(); ++i)
      if (bytes[i] != kGuard) return false;
    return true;
  }
  size_t size;
  std::vector<unsigned char> bytes;
};

std::string geographicWkt(const std::string& name) {
  return "GEOGCS[\"" + name +
         "\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
         "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
}

TEST(Buffers, NamesAreCutToSixtyFourBytes) {
  struct Case {
    const char* name;
    std::string text;
    bool projected;
    std::string expected;  // empty: the first 63 bytes of the name the text form writes
  };
  // The engine's dialect writes geographic names with a "GCS_" prefix.
  const Case cases[] = {
      {"short", "EPSG:4326", false, "GCS_WGS_1984"},
      {"exactly 63", geographicWkt("GCS_" + std::string(59, 'a')), false, "GCS_" + std::string(59, 'a')},
      {"64 is cut", geographicWkt("GCS_" + std::string(60, 'b')), false, "GCS_" + std::string(59, 'b')},
      {"very long", geographicWkt("GCS_" + std::string(500, 'c')), false, "GCS_" + std::string(59, 'c')},
      {"long catalogue name", "EPSG:7594", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoordSysPtr cs(cartomath_coordsys_from_string(c.text.c_str()));
    ASSERT_TRUE(cs);
    GuardedBuffer name(CARTOMATH_NAME_SIZE);
    int written =
        c.projected ? cartomath_projcs_name(cs.get(), name.data()) : cartomath_geogcs_name(cs.get(), name.data());
    EXPECT_EQ(written, 1);
    EXPECT_TRUE(name.guardIntact());
    std::string expected = c.expected;
    if (expected.empty()) {
      std::string text = textOf(cs.get());
      size_t open = text.find('"');
      expected = text.substr(open + 1, text.find('"', open + 1) - open - 1);
      ASSERT_GT(expected.size(), 63u);
      expected.resize(63);
    }
    EXPECT_EQ(std::string(name.data()), expected);
  }
}

TEST(Buffers, TextThatDoesNotFitIsNotWritten) {
  // A name of 1100 characters makes every WKT form too long, and the system has no code.
  CoordSysPtr cs(cartomath_coordsys_from_string(geographicWkt(std::string(1100, 'w')).c_str()));
  ASSERT_TRUE(cs);
  GuardedBuffer text(CARTOMATH_TEXT_SIZE);
  EXPECT_EQ(cartomath_coordsys_to_string(cs.get(), text.data()), 0);
  EXPECT_STREQ(text.data(), "");
  EXPECT_TRUE(text.guardIntact());
}

TEST(Buffers, TransformationAndUnitNamesCutAtACharacter) {
  // A two-byte character across the limit is left out whole.
  const std::string longName = std::string(62, 't') + "\xc3\xa9" + std::string(136, 't');
  const std::string wkt =
      "COORDINATEOPERATION[\"" + longName +
      "\",SOURCECRS[GEOGCRS[\"NAD27\",DATUM[\"North American Datum 1927\",ELLIPSOID[\"Clarke 1866\",6378206.4,"
      "294.978698213898]],CS[ellipsoidal,2],AXIS[\"lat\",north],AXIS[\"lon\",east],UNIT[\"degree\","
      "0.0174532925199433]]],TARGETCRS[GEOGCRS[\"WGS 84\",DATUM[\"World Geodetic System 1984\",ELLIPSOID["
      "\"WGS 84\",6378137,298.257223563]],CS[ellipsoidal,2],AXIS[\"lat\",north],AXIS[\"lon\",east],UNIT["
      "\"degree\",0.0174532925199433]]],METHOD[\"Geocentric translations (geog2D domain)\",ID[\"EPSG\",9603]],"
      "PARAMETER[\"X-axis translation\",-8,ID[\"EPSG\",8605]],PARAMETER[\"Y-axis translation\",160,ID[\"EPSG\","
      "8606]],PARAMETER[\"Z-axis translation\",176,ID[\"EPSG\",8607]]]";
  GeogTranPtr tran(cartomath_geogtran_from_string(wkt.c_str()));
  ASSERT_TRUE(tran);
  EXPECT_EQ(cartomath_factory_code(tran.get()), 0);
  GuardedBuffer name(CARTOMATH_NAME_SIZE);
  EXPECT_EQ(cartomath_geogtran_name(tran.get(), name.data()), 1);
  EXPECT_EQ(std::string(name.data()), std::string(62, 't'));
  EXPECT_TRUE(name.guardIntact());
  // Its text (with the long name) still fits and reads back.
  GuardedBuffer text(CARTOMATH_TEXT_SIZE);
  ASSERT_EQ(cartomath_geogtran_to_string(tran.get(), text.data()), 1);
  EXPECT_TRUE(text.guardIntact());
  GeogTranPtr reread(cartomath_geogtran_from_string(text.data()));
  EXPECT_TRUE(cartomath_geogtran_eq(tran.get(), reread.get()));
  // It is the same operation as the catalogue's.
  GeogTranPtr byCode(cartomath_factory_geogtran(1173));
  EXPECT_TRUE(cartomath_geogtran_eq(tran.get(), byCode.get()));

  CoordSysPtr cs(cartomath_factory_geogcs(4326));
  GuardedBuffer unit(CARTOMATH_NAME_SIZE);
  EXPECT_EQ(cartomath_unit_name(cartomath_geogcs_unit(cs.get()), unit.data()), 1);
  EXPECT_STREQ(unit.data(), "Degree");
  EXPECT_TRUE(unit.guardIntact());
}

}  // namespace
