// Debug keys, the dumps, and the engine's data and object-edit directories.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "CoordSysTestSupport.h"
#include "DebugDumps.h"
#include "coordsys/VemCsysDebug.h"
#include "corekit/CVemUString.h"
#include "geomkit/CVemMultiPointImpl.h"
#include "geomkit/CVemPolygonImpl.h"
#include "vemtest/InitFileDirectory.h"

using vemtest::InitFileDirectory;

namespace {

class Debug : public CoordSysTest {};

// The switches as a list of the names that are on.
std::vector<std::string> switchesOn() {
  const CsysDebugFlags& f = coordsys::csysDebugFlags();
  const std::pair<const char*, bool> all[] = {
      {"applicator", f.applicator},
      {"projection", f.projection},
      {"coordsysinfo", f.coordsysinfo},
      {"horizon", f.horizon},
      {"horizonrings", f.horizonrings},
      {"horizonpts", f.horizonpts},
      {"polygonrings", f.polygonrings},
      {"polygonpts", f.polygonpts},
      {"geonormalize", f.geonormalize},
      {"feature", f.feature},
      {"featureall", f.featureall},
      {"featurepts", f.featurepts},
      {"cartomathcoordsys", f.cartomathcoordsys},
      {"cartomathhorizon", f.cartomathhorizon},
      {"cartomathhorizoninfo", f.cartomathhorizoninfo},
      {"cartomathhorizonpts", f.cartomathhorizonpts},
      {"cartomathgeogtranpts", f.cartomathgeogtranpts},
      {"cartomathnopolyrefs", !f.sharing},
  };
  std::vector<std::string> on;
  for (const auto& entry : all)
    if (entry.second) on.push_back(entry.first);
  return on;
}

TEST_F(Debug, KeysTurnSwitchesOn) {
  struct Case {
    const char* name;
    const char* keys;
    bool engineOnly;
    std::vector<std::string> on;
  };
  const Case cases[] = {
      {"one list serves both functions", "projection,cartomathcoordsys", false, {"projection", "cartomathcoordsys"}},
      {"case is ignored", "Projection,HorizonPts", false, {"projection", "horizonpts"}},
      {"empty text", "", false, {}},
      {"empty elements and spaces", ",,feature, featurepts ,", false, {"feature", "featurepts"}},
      {"unknown keys are ignored", "nothing,horizons,cartomath", false, {}},
      {"every engine key",
       "cartomathhorizon,cartomathhorizoninfo,cartomathhorizonpts,cartomathgeogtranpts,"
       "cartomathnopolyrefs",
       false,
       {"cartomathhorizon", "cartomathhorizoninfo", "cartomathhorizonpts", "cartomathgeogtranpts",
        "cartomathnopolyrefs"}},
      {"the engine function reads only its own keys", "applicator,cartomathcoordsys", true, {"cartomathcoordsys"}},
      {"every pipeline key",
       "applicator,coordsysinfo,horizon,horizonrings,polygonrings,polygonpts,geonormalize,"
       "featureall",
       false,
       {"applicator", "coordsysinfo", "horizon", "horizonrings", "polygonrings", "polygonpts", "geonormalize",
        "featureall"}},
  };
  const CsysDebugFlags off;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    coordsys::csysDebugFlags() = off;
    if (c.engineOnly)
      csysCartomathDebug(CVemUString(c.keys));
    else
      csysDebug(CVemUString(c.keys));
    EXPECT_EQ(switchesOn(), c.on);
  }
  // Switches are only ever turned on.
  coordsys::csysDebugFlags() = off;
  csysDebug(CVemUString("feature"));
  csysDebug(CVemUString("polygonpts"));
  EXPECT_EQ(switchesOn(), (std::vector<std::string>{"polygonpts", "feature"}));
}

double meridianOfInitFile(const char* file) {
  CoordSysRef cs(new CVemCoordSys);
  if (!cs->setCartomath_CoordSys(CVemString((std::string("+init=") + file + ":key +type=crs").c_str()))) return -999;
  return cs->getCentralMeridian();
}

// The engine keeps an init file once read, so every check reads a file not read before.
TEST_F(Debug, DataAndObjectEditHomes) {
  InitFileDirectory data, edits;
  data.add("csysdata1", 11);
  data.add("csysdata2", 12);
  data.add("csysdata3", 13);
  edits.add("csysedit1", 21);
  edits.add("csysedit2", 22);
  EXPECT_EQ(meridianOfInitFile("csysdata1"), -999);

  setCARTOMATH_DataHome(data.path().c_str());
  EXPECT_EQ(meridianOfInitFile("csysdata1"), 11);
  EXPECT_EQ(meridianOfInitFile("csysedit1"), -999);
  setCARTOMATH_ObjEditHome(edits.path().c_str());
  EXPECT_EQ(meridianOfInitFile("csysedit1"), 21);

  // Paths that change nothing: none, empty, too long for the library's buffer.
  const std::string tooLong(1024, 'x');
  for (const char* path : {static_cast<const char*>(nullptr), "", tooLong.c_str()}) {
    setCARTOMATH_DataHome(path);
    setCARTOMATH_ObjEditHome(path);
  }
  EXPECT_EQ(meridianOfInitFile("csysdata2"), 12);
  EXPECT_EQ(meridianOfInitFile("csysedit2"), 22);

  // A new path replaces the old one.
  InitFileDirectory other;
  other.add("csysother", 33);
  setCARTOMATH_DataHome(other.path().c_str());
  EXPECT_EQ(meridianOfInitFile("csysother"), 33);
  EXPECT_EQ(meridianOfInitFile("csysdata3"), -999);
}

TEST_F(Debug, FormattedTextForm) {
  const char* text =
      "PROJCS[\"X\",GEOGCS[\"G\",DATUM[\"D\",SPHEROID[\"S\",1,2]],PRIMEM[\"P\",0]],PROJECTION[\"T\"],"
      "PARAMETER[\"a\",1],UNIT[\"M\",1]]";
  const std::vector<std::string> expected = {
      "PROJCS[\"X\",",        " GEOGCS[\"G\",",      "  DATUM[\"D\", SPHEROID[\"S\", 1, 2]],",
      "  PRIMEM[\"P\", 0]],", " PROJECTION[\"T\"],", "  PARAMETER[\"a\", 1],",
      " UNIT[\"M\", 1]]",
  };
  EXPECT_EQ(coordsys::formatCoordSysText(text), expected);
  EXPECT_TRUE(coordsys::formatCoordSysText("").empty());
  EXPECT_TRUE(coordsys::formatCoordSysText(nullptr).empty());
  // A long text is cut at 2048 bytes.
  std::string longText = "A[";
  for (int i = 0; i < 1000; ++i) longText += "B[\"x\",1],";
  size_t total = 0;
  for (const std::string& line : coordsys::formatCoordSysText(longText.c_str())) total += line.size() + 1;
  EXPECT_LE(total, 2048u);
  EXPECT_GT(total, 2000u);
}

TEST_F(Debug, NameForLogLines) {
  struct Case {
    const char* text;
    std::string name;
  };
  const std::string sixtyFour(64, 'n');
  const std::string quoted = "X[\"" + sixtyFour + "\"]";
  const Case cases[] = {
      {nullptr, "NULL"},
      {"", "NULL"},
      {"EPSG:4326", "?"},
      {"GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\"]]", "GCS_WGS_1984"},
      {"X[\"unclosed", "unclosed"},
      {quoted.c_str(), sixtyFour.substr(0, 63)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    EXPECT_EQ(coordsys::coordSysNameForLog(c.text), c.name);
  }
}

TEST_F(Debug, DumpNameAndInfo) {
  CoordSysRef wgs84 = systemFromCode(4326);
  wgs84->dumpName("from");
  EXPECT_EQ(debugLines(), std::vector<std::string>{" from 4326 (GCS_WGS_1984)"});

  CoordSysRef utm = systemFromCode(32633);
  utm->dumpInfo("to");
  std::vector<std::string> lines = debugLines();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[1], "--to coordsys (32633)--");
  EXPECT_EQ(lines[2], "PROJCS[\"WGS_1984_UTM_Zone_33N\",");
  EXPECT_EQ(lines[3], " GEOGCS[\"GCS_WGS_1984\",");
  EXPECT_EQ(lines[4], "  DATUM[\"D_WGS_1984\", SPHEROID[\"WGS_1984\", 6378137.0, 298.257223563]],");
  EXPECT_EQ(lines.back(), "PCSINFO:  32633 (43006) N (e p) S (e p) W (n) CM (   15.0000)");

  // A system with a transformation shows it too; a geographic one has no facts line.
  CoordSysRef nad27 = systemFromCode(4267);
  ASSERT_EQ(nad27->setCartomath_DatumTransToWGS84(1173), 1);
  const size_t before = debugLines().size();
  nad27->dumpInfo("from");
  lines = debugLines();
  EXPECT_EQ(lines[before], "--from coordsys (4267)--");
  EXPECT_NE(std::find(lines.begin() + before, lines.end(), "--from geogtran 1 (1173)--"), lines.end());
  EXPECT_EQ(lines.back().rfind("PCSINFO", 0), std::string::npos);
}

TEST_F(Debug, ApplicatorHeader) {
  CoordSysRef wgs84 = systemFromCode(4326), utm = systemFromCode(32633);
  const std::string rule(66, '-');
  dumpApplicatorHeader(wgs84.get(), utm.get(), "FilterEnvelopeApplicator");
  EXPECT_EQ(debugLines(), (std::vector<std::string>{rule, "FilterEnvelopeApplicator:", " from 4326 (GCS_WGS_1984)",
                                                    " to   32633 (WGS_1984_UTM_Zone_33N)", rule}));
  coordsys::csysDebugFlags().coordsysinfo = true;
  dumpApplicatorHeader(wgs84.get(), utm.get(), "again");
  EXPECT_EQ(linesStartingWith("--from coordsys (4326)--").size(), 1u);
  EXPECT_EQ(linesStartingWith("--to coordsys (32633)--").size(), 1u);
}

TEST_F(Debug, PolygonAndPointDumps) {
  CVemPt rings[] = {{0, 0}, {0, 10}, {20, 10}, {20, 0}, {0, 0}, {5, 5}, {6, 5}, {6, 6}, {5, 5}};
  unsigned long offsets[] = {0, 5};
  VemRef<CVemPolygonImpl> polygon(new CVemPolygonImpl(rings, 9, 2, offsets, 0, nullptr, 0));
  ASSERT_EQ(polygon->getPartCount(), 2);

  dumpPolygon(polygon.get(), false, false);
  EXPECT_EQ(debugLines(), (std::vector<std::string>{
                              "<POLYGON rings=\"2\" points=\"9\"/>",
                              "  <ENVELOPE minx=\"0.000000\" maxx=\"20.000000\" width=\"20.000000\"",
                              "            miny=\"0.000000\" maxy=\"10.000000\" height=\"10.000000\"/>",
                              "</POLYGON>",
                          }));

  recorder->sink->messages.clear();
  dumpPolygon(polygon.get(), true, true);
  std::vector<std::string> lines = debugLines();
  ASSERT_EQ(lines.size(), 3u + 2 * 4 + 9 + 1);
  EXPECT_EQ(lines[3], "  <RING index=\"0\" count=\"5\">");
  EXPECT_EQ(lines[4], "    <ENVELOPE minx=\"0.000000\" maxx=\"20.000000\" width=\"20.000000\"");
  EXPECT_EQ(lines[6], "    <POINT x=\"0.000000\" y=\"0.000000\"/>");
  EXPECT_EQ(lines[11], "  </RING>");
  EXPECT_EQ(lines[12], "  <RING index=\"1\" count=\"4\">");
  EXPECT_EQ(lines.back(), "</POLYGON>");

  // The geometry dump prints only polygons, with ring lines under their key.
  recorder->sink->messages.clear();
  CVemPt points[] = {{1.5, 2.25}, {-3, 4}};
  VemRef<CVemMultiPointImpl> multipoint(new CVemMultiPointImpl(points, 2, 0));
  dumpGeometry(multipoint.get(), "--title--");
  EXPECT_TRUE(debugLines().empty());
  coordsys::csysDebugFlags().polygonrings = true;
  dumpGeometry(polygon.get(), "--title--");
  lines = debugLines();
  ASSERT_EQ(lines.size(), 1u + 3 + 2 * 4 + 1);
  EXPECT_EQ(lines[0], "--title--");

  recorder->sink->messages.clear();
  dumpPoints(multipoint.get());
  EXPECT_EQ(debugLines(), (std::vector<std::string>{"   0     1.5000     2.2500", "   1    -3.0000     4.0000"}));
  recorder->sink->messages.clear();
  dumpPoints(polygon.get());
  lines = debugLines();
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[5], "   0     5.0000     5.0000");
}

}  // namespace
