// Scale ranges: limits read as relative scales, units per pixel or extents, and the in-scale test.
#include <gtest/gtest.h>

#include <cfloat>

#include "corekit/CFormatter.h"
#include "corekit/ScaleHandler.h"
#include "corekit/VemRef.h"
#include "vemtest/Utf8.h"

using vemtest::utf8;

namespace {

const int kMeters = 11;

// A handler over the two texts, in meters, 96 dpi.
VemRef<ScaleHandler> handlerFor(const char* minText, const char* maxText, int pixels = 400) {
  VemRef<ScaleHandler> handler(new ScaleHandler);
  handler->setScales(CVemUString(minText), CVemUString(maxText), pixels, kMeters, 96);
  return handler;
}

}  // namespace

TEST(ScaleHandler, ANewHandlerHasNoLimits) {
  ScaleHandler handler;
  double min = -1, max = -1;
  handler.getAsEPP(min, max);
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, DBL_MAX);
  handler.getAsRelative(min, max);
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, DBL_MAX);
  for (double value : {0.0, 1e-300, 1.0, 1e300}) EXPECT_EQ(handler.isInScale(value, 400), 1) << value;
  EXPECT_EQ(handler.queryInterface(24), &handler);
  EXPECT_EQ(handler.queryInterface(9000), nullptr);
  EXPECT_EQ(handler.refCount(), 2);
}

TEST(ScaleHandler, RelativeScaleGivesMetersPerPixel) {
  auto handler = handlerFor("1:1000", "");
  double min = 0, max = 0;
  handler->getAsEPP(min, max);
  EXPECT_NEAR(min, 1000 * 0.0254 / 96, 1e-12);
  EXPECT_NEAR(min, 0.2645833, 1e-7);
  EXPECT_EQ(max, DBL_MAX);
  handler->getAsRelative(min, max);
  EXPECT_NEAR(min, 1000, 1e-9);
  EXPECT_EQ(max, DBL_MAX);
  // Twice the resolution halves the map units per pixel of the same scale.
  handler->getAsEPP(min, max, 192.0);
  EXPECT_NEAR(min, 1000 * 0.0254 / 192, 1e-12);
  // The same limit in feet per pixel.
  handler->getAsEPP(min, max, 4);
  EXPECT_NEAR(min, 1000 * 0.0254 / 96 / 0.3048, 1e-12);
}

TEST(ScaleHandler, UnitsPerPixelGiveARelativeScale) {
  auto handler = handlerFor("", "0.5");
  double min = 0, max = 0;
  handler->getAsEPP(min, max);
  EXPECT_EQ(min, 0);
  EXPECT_NEAR(max, 0.5, 1e-15);
  handler->getAsRelative(min, max);
  EXPECT_NEAR(max, 0.5 / 0.0254 * 96, 1e-9);
  EXPECT_NEAR(max, 1889.7637795, 1e-6);
  handler->getAsEPP(min, max, 192.0);
  EXPECT_NEAR(max, 0.25, 1e-12);
}

TEST(ScaleHandler, ExtentAcrossTheImage) {
  auto handler = handlerFor("*1000", "", 400);
  double min = 0, max = 0;
  handler->getAsEPP(min, max);
  EXPECT_DOUBLE_EQ(min, 2.5);
  EXPECT_EQ(max, DBL_MAX);
  EXPECT_EQ(handler->isInScale(2.4, 400), 0);
  EXPECT_EQ(handler->isInScale(2.6, 400), 1);
  EXPECT_EQ(handler->isInScale(2.5, 400), 1);
}

TEST(ScaleHandler, InScaleAtTheLimits) {
  struct Case {
    const char* name;
    const char* minText;
    const char* maxText;
    double value;
    int units;
    int expected;
  } cases[] = {
      {"below the minimum", "0.5", "2", 0.49, 0, 0},
      {"at the minimum", "0.5", "2", 0.5, 0, 1},
      {"inside", "0.5", "2", 1, 0, 1},
      {"at the maximum", "0.5", "2", 2, 0, 1},
      {"above the maximum", "0.5", "2", 2.01, 0, 0},
      {"minimum within 1e-15", "0.5", "2", 0.5 - 5e-16, 0, 1},
      {"minimum outside 1e-15", "0.5", "2", 0.5 - 1e-14, 0, 0},
      {"value in feet", "0.5", "2", 5, 4, 1},          // 1.524 m
      {"value in feet too big", "0.5", "2", 7, 4, 0},  // 2.1336 m
      {"only a maximum", "", "1:1000", 1e-9, 0, 1},
      {"only a minimum", "1:1000", "", 1e9, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto handler = handlerFor(c.minText, c.maxText);
    EXPECT_EQ(handler->isInScale(c.value, 400, c.units), c.expected);
  }
}

TEST(ScaleHandler, InScaleAtAnotherResolution) {
  // 1:1000 is 0.2645 m per pixel at 96 dpi but 0.1323 at 192 dpi.
  auto handler = handlerFor("1:1000", "");
  EXPECT_EQ(handler->isInScale(0.2, 400), 0);
  EXPECT_EQ(handler->isInScale(0.2, 400, 192.0), 1);
}

TEST(ScaleHandler, MapUnitsZeroAreDecimalDegrees) {
  ScaleHandler degrees, explicitDegrees;
  degrees.setScales(CVemUString("1:1000000"), CVemUString(""), 400, 0, 96);
  explicitDegrees.setScales(CVemUString("1:1000000"), CVemUString(""), 400, 1, 96);
  double a = 0, b = 0, c = 0, d = 0;
  degrees.getAsEPP(a, b);
  explicitDegrees.getAsEPP(c, d);
  EXPECT_GT(a, 0);
  EXPECT_DOUBLE_EQ(a, c);
  // 264.58 m per pixel is about 0.0024 degrees.
  EXPECT_NEAR(a, 1000000 * 0.0254 / 96 * 8.993220293e-6, 1e-12);
}

TEST(ScaleHandler, NumbersAreReadInTheTextsLocale) {
  VemRef<CFormatter> german(new CFormatter(CVemUString("de"), CVemUString("DE"), CVemUString("")));
  CVemUString minText("0,5"), maxText("1:2000,5");
  minText.setFormatter(german.get());
  maxText.setFormatter(german.get());
  ScaleHandler handler;
  handler.setScales(minText, maxText, 400, kMeters, 96);
  double min = 0, max = 0;
  handler.getAsEPP(min, max);
  EXPECT_DOUBLE_EQ(min, 0.5);
  EXPECT_NEAR(max, 2000.5 * 0.0254 / 96, 1e-12);
  // The caller's texts are not changed.
  EXPECT_EQ(utf8(minText), "0,5");
}

TEST(ScaleHandler, AnEmptyTextKeepsTheEarlierLimit) {
  auto handler = handlerFor("0.5", "2");
  handler->setScales(CVemUString(""), CVemUString("3"), 400, kMeters, 96);
  double min = 0, max = 0;
  handler->getAsEPP(min, max);
  EXPECT_DOUBLE_EQ(min, 0.5);
  EXPECT_DOUBLE_EQ(max, 3);
}

TEST(ScaleHandler, CopiesGiveTheSameLimitsAtAnyResolution) {
  auto original = handlerFor("1:1000", "1:50000");
  ScaleHandler copy(*original);
  EXPECT_EQ(copy.refCount(), 1);
  ScaleHandler assigned;
  assigned = *original;
  for (double dpi : {72.0, 96.0, 150.0, 300.0}) {
    SCOPED_TRACE(dpi);
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    original->getAsEPP(a, b, dpi);
    copy.getAsEPP(c, d, dpi);
    assigned.getAsEPP(e, f, dpi);
    EXPECT_EQ(a, c);
    EXPECT_EQ(b, d);
    EXPECT_EQ(a, e);
    EXPECT_EQ(b, f);
  }
}
