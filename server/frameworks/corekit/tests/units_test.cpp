// Unit keywords, names and abbreviations, and conversions between units of length.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "corekit/ScaleHandler.h"
#include "corekit/VemUnits.h"
#include "vemtest/Utf8.h"

using vemtest::utf8;

namespace {
const double kPi = 3.14159265358979323846;
}

TEST(Units, KeywordsGiveTheirCodes) {
  struct Case {
    const char* keyword;
    int code;
  } cases[] = {
      {"METERS", 11},         {"meters", 11},
      {"Meters", 11},         {"DEGREES", 1},
      {"decimal_degrees", 1}, {"Feet", 4},
      {"US_SURVEY_FEET", 15}, {"uk_nautical_miles", 19},
      {"POINTS", 3},          {"KILOMETERS", 12},
      {"metres", 0},          {" METERS", 0},
      {"METERS ", 0},         {"", 0},
      {"meter", 0},           {"decimal degrees", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.keyword + "'");
    EXPECT_EQ(vemora_getUnitFromName(CVemUString(c.keyword)), c.code);
  }
}

TEST(Units, EveryNameReadsBackAsItsCode) {
  for (int code = 1; code <= 19; ++code) {
    if (code == 14) continue;
    SCOPED_TRACE(code);
    CVemUString name("unset");
    vemora_getNameFromUnit(code, name);
    EXPECT_NE(utf8(name), "unset");
    EXPECT_EQ(vemora_getUnitFromName(name), code) << utf8(name);
  }
}

TEST(Units, NamesAndAbbreviations) {
  struct Case {
    int code;
    const char* name;
    const char* abbreviation;
  } cases[] = {
      {1, "decimal_degrees", "dd"},
      {3, "points", "pt"},
      {11, "meters", "m"},
      {13, "us_survey_inches", "us in"},
      {18, "us_nautical_miles", "us nm"},
      {19, "uk_nautical_miles", "uk nm"},
      // Codes without a unit leave the output as it was.
      {0, "before", "before"},
      {14, "before", "before"},
      {20, "before", "before"},
      {-1, "before", "before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    CVemUString name("before"), abbreviation("before");
    vemora_getNameFromUnit(c.code, name);
    vemora_getAbbrFromUnit(c.code, abbreviation);
    EXPECT_EQ(utf8(name), c.name);
    EXPECT_EQ(utf8(abbreviation), c.abbreviation);
  }
}

TEST(Units, ConvertsBetweenUnits) {
  struct Case {
    const char* name;
    double x;
    int from, to;
    double expected;
  } cases[] = {
      {"feet to meters", 1, 4, 11, 0.3048},
      {"meters to feet", 1, 11, 4, 3.280839895013123},
      {"same unit", 1, 4, 4, 1},
      {"no unit given", 1, 0, 4, 1},
      {"to no unit", 7, 4, 0, 7},
      {"unused code 14", 7, 14, 11, 7},
      {"code out of range", 7, 11, 42, 7},
      {"miles to kilometers", 1, 6, 12, 1.609344},
      {"kilometers to miles", 1.609344, 12, 6, 1},
      {"point is 1/72 survey inch", 72, 3, 13, 1},
      {"survey inch from meters", 1, 11, 13, 39.37},
      {"nautical miles to meters", 2, 7, 11, 3704},
      {"millimeters to centimeters", 25, 8, 9, 2.5},
      {"meters to degrees", 1, 11, 1, 8.993220293e-6},
      {"90 degrees to meters", 90, 1, 11, kPi / 4 * 12741994},
      {"180 degrees to meters", 180, 1, 11, 20015077},
      {"270 degrees to meters", 270, 1, 11, 20015077 + kPi / 4 * 12741994},
      {"0 degrees to meters", 0, 1, 11, 0},
      {"90 degrees to kilometers", 90, 1, 12, kPi / 4 * 12741.994},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double got = ScaleHandler::convert(c.x, c.from, c.to);
    EXPECT_NEAR(got, c.expected, std::fabs(c.expected) * 1e-12 + 1e-15);
  }
}

TEST(Units, LinearUnitsRoundTripThroughMeters) {
  // A wrong factor in either direction of the table shows up as a round trip that drifts.
  for (int code = 2; code <= 19; ++code) {
    if (code == 14) continue;
    SCOPED_TRACE(code);
    double meters = ScaleHandler::convert(123.456, code, 11);
    EXPECT_NEAR(ScaleHandler::convert(meters, 11, code), 123.456, 123.456 * 1e-9);
  }
}

TEST(Units, DegreesAlongAParallel) {
  const double oneDegreeAtEquator = 6378137 * kPi / 180;
  EXPECT_NEAR(ScaleHandler::convertFromDDegree(1, 0, 11), 111319.49079327357, 1e-6);
  EXPECT_NEAR(ScaleHandler::convertFromDDegree(1, 60, 11), oneDegreeAtEquator * 0.5, 1e-6);
  EXPECT_NEAR(ScaleHandler::convertFromDDegree(1, 0, 0), oneDegreeAtEquator, 1e-6);
  EXPECT_NEAR(ScaleHandler::convertFromDDegree(1, 0, 12), oneDegreeAtEquator / 1000, 1e-9);
  EXPECT_NEAR(ScaleHandler::convertFromDDegree(1, 0, 4), oneDegreeAtEquator * 3.280839895013123, 1e-6);
  // The length is never negative, whatever the sign of the degrees.
  EXPECT_NEAR(ScaleHandler::convertFromDDegree(-2, 0, 11), 2 * oneDegreeAtEquator, 1e-6);
  EXPECT_EQ(ScaleHandler::convertFromDDegree(2.5, 45, 1), 2.5);

  EXPECT_NEAR(ScaleHandler::convertToDDegree(oneDegreeAtEquator, 0, 11), 1, 1e-12);
  EXPECT_NEAR(ScaleHandler::convertToDDegree(oneDegreeAtEquator / 2, 60, 11), 1, 1e-12);
  EXPECT_NEAR(ScaleHandler::convertToDDegree(oneDegreeAtEquator / 1000, 0, 12), 1, 1e-12);
  EXPECT_NEAR(ScaleHandler::convertToDDegree(-oneDegreeAtEquator, 0, 0), -1, 1e-12);
  EXPECT_EQ(ScaleHandler::convertToDDegree(2.5, 45, 1), 2.5);
}
