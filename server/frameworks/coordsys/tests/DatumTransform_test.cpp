// The datum transformation to WGS84: chosen by code, by text and from the table, its errors,
// and the table against the engine's catalogue.
#include "CoordSysTestSupport.h"
#include "DatumTransformTable.h"
#include "cartomath/cartomath.h"

namespace {

class DatumTransform : public CoordSysTest {};

int tranId(const CVemCoordSys& cs) {
  int code = -7;
  cs.getCartomath_GeogTranID(code);
  return code;
}

std::string tranName(const CVemCoordSys& cs) {
  CVemString name;
  cs.getCartomath_GeogTranName(name);
  return std::string(name);
}

std::string tranText(const CVemCoordSys& cs) {
  CVemString text;
  cs.getCartomath_GeogTranStr(text);
  return std::string(text);
}

TEST_F(DatumTransform, ByCodeTowardsWgs84NeedsNoOnwardStep) {
  CoordSysRef cs = systemFromCode(4326);
  EXPECT_TRUE(cs->isWgs84());
  ASSERT_EQ(cs->setCartomath_DatumTransToWGS84(1173), 1);
  EXPECT_EQ(cs->getGeogTranErrno(), 0);
  EXPECT_FALSE(cs->isWgs84());
  EXPECT_NE(cs->getGeogTran(), nullptr);
  EXPECT_EQ(tranId(*cs), 1173);
  EXPECT_EQ(tranName(*cs), "NAD27 to WGS 84 (4)");
  EXPECT_NE(tranText(*cs).find("COORDINATEOPERATION["), std::string::npos);
  cs->dumpName("x");
  EXPECT_EQ(debugLines().back(), " x 4326:1173 (GCS_WGS_1984:NAD27 to WGS 84 (4))");
}

TEST_F(DatumTransform, ByText) {
  CoordSysRef byCode = systemFromCode(26715);
  ASSERT_EQ(byCode->setCartomath_DatumTransToWGS84(1173), 1);
  CoordSysRef byText = systemFromCode(26715);
  ASSERT_EQ(byText->setCartomath_DatumTransToWGS84(CVemString(tranText(*byCode).c_str())), 1);
  EXPECT_EQ(tranId(*byText), 1173);  // the text names its code
  EXPECT_EQ(tranName(*byText), "NAD27 to WGS 84 (4)");
  EXPECT_TRUE(byText->isEqual(byCode.get()));

  CoordSysRef byReference = systemFromCode(26715);
  ASSERT_EQ(byReference->setCartomath_DatumTransToWGS84(CVemString("urn:ogc:def:coordinateOperation:EPSG::1173")), 1);
  EXPECT_EQ(tranId(*byReference), 1173);
}

// Amersfoort to ETRS89 ends in ETRS89, which is WGS84-like but has a row on to WGS 84: the first
// one is taken.
TEST_F(DatumTransform, OnwardStepFromTheTable) {
  CoordSysRef cs = systemFromCode(28992);  // Amersfoort / RD New
  ASSERT_EQ(cs->setCartomath_DatumTransToWGS84(1066), 1);
  cs->dumpName("rd");
  EXPECT_EQ(debugLines().back(), " rd 28992:1066:1149 (RD_New:Amersfoort to ETRS89 (2):ETRS89 to WGS 84 (1))");
  EXPECT_EQ(cs->getPrimem1(), 0.0);
  EXPECT_EQ(cs->getPrimem2(), 0.0);

  // The chain applies both steps: a helmert shift and the null ETRS89 to WGS 84 one.
  CoordSysRef wgs84 = systemFromCode(4326);
  CVemPt point(155000, 463000);  // Amersfoort's tower
  ASSERT_EQ(cs->convert(point, *wgs84), 1);
  std::vector<double> expected = runCs2cs("EPSG:28992 EPSG:4326", {155000, 463000});
  // cs2cs picks its own Amersfoort transformation: the two agree to a metre.
  EXPECT_NEAR(point.y, expected[0], 1e-5);
  EXPECT_NEAR(point.x, expected[1], 1e-5);
}

TEST_F(DatumTransform, TargetWithoutARowGivesErrorFive) {
  CoordSysRef cs = systemFromCode(4248);  // PSAD56
  ASSERT_EQ(cs->setCartomath_DatumTransToWGS84(1173), 1);
  // PSAD56 to SIRGAS-Chile 2002: nothing in the table leads on from SIRGAS-Chile.
  EXPECT_EQ(cs->setCartomath_DatumTransToWGS84(6949), 0);
  EXPECT_EQ(cs->getGeogTranErrno(), 5);
  EXPECT_EQ(cs->getGeogTran(), nullptr);
  EXPECT_EQ(tranId(*cs), 0);
  EXPECT_EQ(tranName(*cs), "");
  EXPECT_EQ(tranText(*cs), "");
  CVemPt point(-70, -33);
  EXPECT_EQ(cs->datumShiftToWGS84(point), 1);
  EXPECT_EQ(point.x, -70);
}

TEST_F(DatumTransform, ErrorsThatChangeNothing) {
  struct Case {
    const char* name;
    bool byText;
    int code;
    const char* text;
    int errorNumber;
  };
  const Case cases[] = {
      {"negative code", false, -3, nullptr, 1},
      {"unknown code", false, 999999, nullptr, 2},
      {"code of a coordinate system", false, 4326, nullptr, 2},
      {"unreadable text", true, 0, "COORDINATEOPERATION[\"x\",", 4},
      {"text of a coordinate system", true, 0, "EPSG:4267", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoordSysRef cs = systemFromCode(4267);
    ASSERT_EQ(cs->setCartomath_DatumTransToWGS84(1173), 1);
    int result =
        c.byText ? cs->setCartomath_DatumTransToWGS84(CVemString(c.text)) : cs->setCartomath_DatumTransToWGS84(c.code);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(cs->getGeogTranErrno(), c.errorNumber);
    EXPECT_EQ(tranId(*cs), 1173);
    EXPECT_NE(cs->getGeogTran(), nullptr);
  }
}

TEST_F(DatumTransform, ClearingKeepsTheWgs84FlagOff) {
  for (bool byText : {false, true}) {
    SCOPED_TRACE(byText ? "by empty text" : "by code 0");
    CoordSysRef cs = systemFromCode(4326);
    ASSERT_EQ(cs->setCartomath_DatumTransToWGS84(1173), 1);
    EXPECT_EQ(byText ? cs->setCartomath_DatumTransToWGS84(CVemString("")) : cs->setCartomath_DatumTransToWGS84(0), 1);
    EXPECT_EQ(cs->getGeogTran(), nullptr);
    EXPECT_EQ(tranName(*cs), "");
    EXPECT_EQ(tranId(*cs), 0);
    EXPECT_FALSE(cs->isWgs84());
  }
}

TEST_F(DatumTransform, TransformationChangesEquality) {
  CoordSysRef plain = systemFromCode(26715);
  CoordSysRef shifted = systemFromCode(26715);
  ASSERT_EQ(shifted->setCartomath_DatumTransToWGS84(1173), 1);
  EXPECT_FALSE(shifted->isEqual(plain.get()));
  EXPECT_TRUE(shifted->isCoordSysEqual(plain.get()));
  CoordSysRef otherShift = systemFromCode(26715);
  ASSERT_EQ(otherShift->setCartomath_DatumTransToWGS84(1172), 1);  // NAD27 to WGS 84 (3)
  EXPECT_FALSE(shifted->isEqual(otherShift.get()));
  EXPECT_TRUE(shifted->isCoordSysEqual(otherShift.get()));

  // WGS 84 with a transformation is no longer WGS 84: both comparisons say not equal.
  CoordSysRef wgs84 = systemFromCode(4326);
  CoordSysRef wgs84Shifted = systemFromCode(4326);
  ASSERT_EQ(wgs84Shifted->setCartomath_DatumTransToWGS84(1173), 1);
  EXPECT_FALSE(wgs84Shifted->isEqual(wgs84.get()));
  EXPECT_FALSE(wgs84Shifted->isCoordSysEqual(wgs84.get()));
}

TEST_F(DatumTransform, DatumShiftTrace) {
  coordsys::csysDebugFlags().cartomathgeogtranpts = true;
  CoordSysRef cs = systemFromCode(4267);
  ASSERT_EQ(cs->setCartomath_DatumTransToWGS84(1173), 1);
  CVemPt single(-100, 40);
  EXPECT_EQ(cs->datumShiftToWGS84(single), 1);
  EXPECT_TRUE(debugLines().empty());  // one point is never traced

  CVemPt points[] = {{-100, 40}, {-75.5, 39.25}};
  EXPECT_EQ(cs->datumShiftToWGS84(points, 2), 2);
  std::vector<std::string> lines = debugLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "--datum to wgs84 (2 points) (rc = 2)--");
  char expected[200];
  std::snprintf(expected, sizeof expected, "  (%12.6lf, %12.6lf) -> (%12.6lf, %12.6lf) [%12.6lf, %12.6lf]", -100.0,
                40.0, points[0].x, points[0].y, points[0].x + 100, points[0].y - 40);
  EXPECT_EQ(lines[1], expected);

  EXPECT_EQ(cs->datumShiftFromWGS84(points, 2), 2);
  EXPECT_EQ(debugLines()[3], "--datum from wgs84 (2 points) (rc = 2)--");
  EXPECT_NEAR(points[0].x, -100, 1e-8);
}

// The choice of the onward step over a table of one's own: what the rows say decides.
TEST(OnwardTransformation, ChoiceOverATable) {
  const DatumTransformRow rows[] = {
      {1241, 4267, 4326},  // NAD27 to NAD83 (1): its grid is not installed here, so it is passed over
      {1173, 4267, 4326},  // NAD27 to WGS 84 (4)
      {1066, 4289, 4258},  // Amersfoort to ETRS89 (2)
      {1149, 4258, 4326},  // ETRS89 to WGS 84 (1)
  };
  struct Case {
    const char* name;
    int target;
    OnwardStep step;
    int code;
  };
  const Case cases[] = {
      {"WGS 84 itself", 4326, OnwardStep::NotNeeded, 0},
      {"NAD83 is WGS84-like and has no row here", 4269, OnwardStep::NotNeeded, 0},
      {"ETRS89 is WGS84-like but has a row to WGS 84", 4258, OnwardStep::Found, 1149},
      {"the first row the engine can make", 4267, OnwardStep::Found, 1173},
      {"a row to a WGS84-like system when none goes to WGS 84", 4289, OnwardStep::Found, 1066},
      {"no row at all", 4248, OnwardStep::Missing, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cartomath_struct_t* made = nullptr;
    EXPECT_EQ(coordsys::chooseOnwardTransformation(c.target, rows, 4, &made), c.step);
    EXPECT_EQ(cartomath_factory_code(made), c.code);
    cartomath_geogtran_del(made);
  }
}

TEST(OnwardTransformation, Wgs84LikeSystems) {
  for (int code : {4133, 4269, 4258, 4742, 104114, 104258}) EXPECT_TRUE(coordsys::isWgs84LikeGeogcs(code)) << code;
  for (int code : {4326, 4267, 0, -1, 104000}) EXPECT_FALSE(coordsys::isWgs84LikeGeogcs(code)) << code;
}

// The table is ordered by transformation code and, for every row the engine can make here,
// names the systems the engine's catalogue gives that transformation.
TEST(OnwardTransformation, TableAgreesWithTheEngine) {
  ASSERT_GT(kDatumTransformRowCount, 1000);
  int made = 0;
  for (int i = 0; i < kDatumTransformRowCount; ++i) {
    const DatumTransformRow& row = kDatumTransformRows[i];
    if (i > 0) {
      EXPECT_LE(kDatumTransformRows[i - 1].transformation, row.transformation) << i;
    }
    EXPECT_TRUE(row.destination == 4326 || coordsys::isWgs84LikeGeogcs(row.destination)) << row.transformation;
    if (i % 7 != 0) continue;  // a sample keeps the test short
    cartomath_struct_t* transformation = cartomath_factory_geogtran(row.transformation);
    if (!transformation) continue;
    ++made;
    EXPECT_EQ(cartomath_factory_code(cartomath_geogtran_geogcs1(transformation)), row.source) << row.transformation;
    EXPECT_EQ(cartomath_factory_code(cartomath_geogtran_geogcs2(transformation)), row.destination)
        << row.transformation;
    cartomath_geogtran_del(transformation);
  }
  EXPECT_GT(made, 100);
}

}  // namespace
