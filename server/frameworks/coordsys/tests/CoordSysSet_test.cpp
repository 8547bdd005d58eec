// Setting a system by code, by text and by engine object: facts, error numbers, copies, units.
#include <cmath>

#include "CoordSysTestSupport.h"
#include "cartomath/cartomath.h"

namespace {

class CoordSysSet : public CoordSysTest {};

TEST_F(CoordSysSet, Wgs84ByCode) {
  CoordSysRef cs = systemFromCode(4326);
  EXPECT_TRUE(cs->isWgs84());
  EXPECT_EQ(cs->isGCS(), 1);
  EXPECT_EQ(cs->getProjectionCode(), 0);
  EXPECT_TRUE(cs->getIsWholeWorld());
  EXPECT_FALSE(cs->isNull());
  EXPECT_EQ(cs->getCartomath_CoordSysID(), 4326);
  EXPECT_EQ(cs->getFactoryCode(), 4326);
  EXPECT_STREQ(cs->getCartomath_CoordSysName(), "GCS_WGS_1984");
  EXPECT_NE(std::string(cs->getCartomath_CoordSysStr()).find("GEOGCS["), std::string::npos);
  EXPECT_EQ(cs->getPCSInfo(), nullptr);
  EXPECT_EQ(cs->getCoordSysErrno(), 0);
}

TEST_F(CoordSysSet, CodeZeroGivesTheNullSystem) {
  CoordSysRef cs = systemFromCode(4326);
  EXPECT_EQ(cs->setCartomath_CoordSys(0), 1);
  EXPECT_TRUE(cs->isNull());
  EXPECT_EQ(cs->getCoordSys(), nullptr);
  EXPECT_EQ(cs->getCartomath_CoordSysID(), -1);
  EXPECT_FALSE(cs->isWgs84());
  EXPECT_EQ(cs->getProjectionCode(), -1);
  EXPECT_STREQ(cs->getCartomath_CoordSysStr(), "");
  CVemPt points[] = {{1.5, 2.5}, {-300, 1e9}};
  EXPECT_EQ(cs->convertToGeographic(points, 2), 2);
  EXPECT_EQ(cs->convertFromGeographic(points, 2), 2);
  EXPECT_EQ(cs->datumShiftToWGS84(points, 2), 2);
  EXPECT_EQ(points[0].x, 1.5);
  EXPECT_EQ(points[1].y, 1e9);
  CVemString name;
  double factor = 0;
  int unit = 0;
  EXPECT_EQ(cs->getUnits(name, factor, unit), 0);
  EXPECT_EQ(cs->getClosestKnownUnits(), 0);
}

// Failed sets give their error number and keep the system that was set before.
TEST_F(CoordSysSet, FailedSetsKeepThePreviousSystem) {
  struct Case {
    const char* name;
    bool byText;
    int code;
    const char* text;
    int errorNumber;
  };
  const Case cases[] = {
      {"negative code", false, -1, nullptr, 1},
      {"unknown code", false, 999999, nullptr, 2},
      {"code of a transformation", false, 1173, nullptr, 2},
      {"empty text", true, 0, "", 3},
      {"unreadable text", true, 0, "PROJCS[\"broken\",GEOGCS[", 4},
      {"text that is no system", true, 0, "hello world", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoordSysRef cs = systemFromCode(32633);
    int result = c.byText ? cs->setCartomath_CoordSys(CVemString(c.text)) : cs->setCartomath_CoordSys(c.code);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(cs->getCoordSysErrno(), c.errorNumber);
    EXPECT_EQ(cs->getCartomath_CoordSysID(), 32633);
    EXPECT_FALSE(cs->isNull());
    EXPECT_EQ(cs->isGCS(), 0);
    // The next successful set clears the number.
    EXPECT_EQ(cs->setCartomath_CoordSys(4326), 1);
    EXPECT_EQ(cs->getCoordSysErrno(), 0);
  }
}

TEST_F(CoordSysSet, EngineObjectOfAnotherKindIsRefused) {
  CoordSysRef cs = systemFromCode(4326);
  cartomath_struct_t* transformation = cartomath_factory_geogtran(1173);
  ASSERT_NE(transformation, nullptr);
  EXPECT_EQ(cs->setCartomath_CoordSys(transformation), 0);
  EXPECT_EQ(cs->getCoordSysErrno(), 5);
  // Refused objects stay the caller's; the system is untouched.
  EXPECT_EQ(cs->getCartomath_CoordSysID(), 4326);
  cartomath_geogtran_del(transformation);
  EXPECT_EQ(cs->setCartomath_CoordSys(static_cast<cartomath_struct_t*>(nullptr)), 0);
  EXPECT_EQ(cs->getCoordSysErrno(), 5);
}

TEST_F(CoordSysSet, EngineObjectBecomesOwned) {
  CoordSysRef cs(new CVemCoordSys);
  cartomath_struct_t* system = cartomath_factory_projcs(3857);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(cs->setCartomath_CoordSys(system), 1);
  EXPECT_EQ(cs->getCoordSys(), system);
  EXPECT_EQ(cs->getCartomath_CoordSysID(), 3857);
  EXPECT_EQ(cs->isGCS(), 0);
}

TEST_F(CoordSysSet, Wgs84FlagByTextFollowsTheEngineCode) {
  CoordSysRef byCode = systemFromCode(4326);
  CoordSysRef byText = systemFromText(std::string(byCode->getCartomath_CoordSysStr()));
  EXPECT_EQ(byText->getCartomath_CoordSysID(), 4326);
  EXPECT_TRUE(byText->isWgs84());
  EXPECT_TRUE(byText->isEqual(byCode.get()));

  // A text the catalogue does not name or fully match has code 0: not WGS84, whatever its datum.
  CoordSysRef unnamed = systemFromText("+proj=longlat +datum=WGS84 +no_defs +type=crs");
  EXPECT_EQ(unnamed->getCartomath_CoordSysID(), 0);
  EXPECT_FALSE(unnamed->isWgs84());
  EXPECT_FALSE(systemFromCode(4269)->isWgs84());
}

TEST_F(CoordSysSet, ProjectedFacts) {
  struct Case {
    const char* name;
    int code;
    int projectionCode;
    double cmX, cmY, neX, neY;
    double centralMeridian;
    bool wholeWorld;
    int polesInside;
  };
  const Case cases[] = {
      {"web mercator", 3857, 1024, 0, 0, 0, 0, 0, false, 0},
      {"UTM 33N: transverse mercator answers the callers' code", 32633, 43006, 15, 0, 500000, 0, 15, false, 0},
      {"UTM 18S", 32718, 43006, -75, 0, 500000, 10000000, -75, false, 0},
      {"north polar stereographic (origin latitude unused: slot 6 empty)", 3413, 9829, -45, 0, 0, 0, -45, false, 1},
      {"antarctic polar stereographic", 3031, 9829, 0, 0, 0, 0, 0, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoordSysRef cs = systemFromCode(c.code);
    EXPECT_EQ(cs->isGCS(), 0);
    EXPECT_FALSE(cs->isWgs84());
    EXPECT_EQ(cs->getProjectionCode(), c.projectionCode);
    CVemPt cm, ne;
    cs->getCenterCM(cm);
    cs->getCenterNE(ne);
    EXPECT_DOUBLE_EQ(cm.x, c.cmX);
    EXPECT_DOUBLE_EQ(cm.y, c.cmY);
    EXPECT_DOUBLE_EQ(ne.x, c.neX);
    EXPECT_DOUBLE_EQ(ne.y, c.neY);
    EXPECT_DOUBLE_EQ(cs->getCentralMeridian(), c.centralMeridian);
    EXPECT_EQ(cs->getIsWholeWorld(), c.wholeWorld);
    EXPECT_EQ(cs->getNumPolesInside(), c.polesInside);
    ASSERT_NE(cs->getPCSInfo(), nullptr);
    EXPECT_EQ(cs->getPrimem(), 0.0);
  }
}

TEST_F(CoordSysSet, WorldProjectionIsWholeWorld) {
  CoordSysRef cs = systemFromText("+proj=robin +lon_0=0 +datum=WGS84 +units=m +type=crs");
  EXPECT_TRUE(cs->getIsWholeWorld());
  EXPECT_EQ(cs->getProjectionCode(), 70001);
}

TEST_F(CoordSysSet, PrimeMeridianOfTheGeographicSystem) {
  CoordSysRef paris = systemFromCode(4807);  // NTF (Paris), longitudes in grads from Paris
  EXPECT_NEAR(paris->getPrimem(), 2.33722917, 1e-8);
  CoordSysRef lambert = systemFromCode(27572);  // NTF (Paris) / Lambert zone II
  EXPECT_NEAR(lambert->getPrimem(), 2.33722917, 1e-8);
}

TEST_F(CoordSysSet, CopyingConstructor) {
  CoordSysRef original = systemFromCode(26715);
  ASSERT_EQ(original->setCartomath_DatumTransToWGS84(1173), 1);
  CoordSysRef copy(new CVemCoordSys(original.get()));
  EXPECT_NE(copy->getID(), original->getID());
  EXPECT_EQ(copy->getRef(), 1);
  EXPECT_NE(copy->getCoordSys(), original->getCoordSys());
  EXPECT_NE(copy->getGeogTran(), original->getGeogTran());
  EXPECT_EQ(copy->getCartomath_CoordSysID(), 26715);
  int tranCode = 0;
  copy->getCartomath_GeogTranID(tranCode);
  EXPECT_EQ(tranCode, 1173);
  EXPECT_TRUE(copy->isEqual(original.get()));

  CoordSysRef ofNull(new CVemCoordSys(static_cast<const CVemCoordSys*>(nullptr)));
  EXPECT_TRUE(ofNull->isNull());
  CoordSysRef nullSystem(new CVemCoordSys);
  CoordSysRef copyOfNull(new CVemCoordSys(nullSystem.get()));
  EXPECT_TRUE(copyOfNull->isNull());
  EXPECT_EQ(copyOfNull->getCartomath_CoordSysID(), -1);
}

TEST_F(CoordSysSet, UnitsAndClosestKnownUnits) {
  struct Case {
    const char* name;
    const char* text;  // or null for the code
    int code;
    int unitCode;
    double factor;
    int closest;
  };
  const Case cases[] = {
      {"degrees", nullptr, 4326, 1, 1.0, 1},
      {"grads", nullptr, 4807, 1, 0.9, 1},
      {"metres", nullptr, 3857, 11, 1.0, 11},
      {"US survey feet", nullptr, 2227, 11, 1200.0 / 3937.0, 4},
      {"international feet", nullptr, 2222, 11, 0.3048, 4},
      {"kilometres", "+proj=merc +datum=WGS84 +units=km +type=crs", 0, 11, 1000.0, 12},
      {"statute miles", "+proj=merc +datum=WGS84 +units=mi +type=crs", 0, 11, 1609.344, 6},
      {"chains: no known unit", "+proj=merc +datum=WGS84 +units=ch +type=crs", 0, 11, 20.1168, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoordSysRef cs = c.text ? systemFromText(c.text) : systemFromCode(c.code);
    CVemString name;
    double factor = 0;
    int unitCode = 0;
    EXPECT_EQ(cs->getUnits(name, factor, unitCode), 1);
    EXPECT_EQ(unitCode, c.unitCode);
    EXPECT_NEAR(factor, c.factor, 1e-9);
    EXPECT_GT(name.length(), 0u);
    EXPECT_EQ(cs->getClosestKnownUnits(), c.closest);
  }
}

TEST_F(CoordSysSet, TextKeepsTheEngineTextForm) {
  CoordSysRef cs = systemFromText("EPSG:32633");
  EXPECT_EQ(cs->getCartomath_CoordSysID(), 32633);
  CoordSysRef byCode = systemFromCode(32633);
  EXPECT_STREQ(cs->getCartomath_CoordSysStr(), byCode->getCartomath_CoordSysStr());
  EXPECT_STREQ(cs->getCartomath_CoordSysName(), "WGS_1984_UTM_Zone_33N");
}

}  // namespace
