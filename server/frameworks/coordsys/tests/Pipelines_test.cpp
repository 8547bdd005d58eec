// The projection pipelines: the short cut, envelopes checked against cs2cs, clipping before
// projecting, features outside the target's valid area, filters rebuilt from their parts, and
// the step dumps.
#include <cmath>

#include "CoordSysTestSupport.h"
#include "GeometryHelpers.h"
#include "coordsys/CVemPointCoordSysApplicator.h"
#include "coordsys/VemCoordSysConvert.h"
#include "coordsys/VemProjectionPipelines.h"

namespace {

const char* const kOrtho = "+proj=ortho +lat_0=40 +lon_0=-100 +datum=WGS84 +type=crs";

class Pipelines : public CoordSysTest {};

VemRef<CVemPointCoordSysApplicator> applicatorOf(CVemCoordSys* from, CVemCoordSys* to) {
  return VemRef<CVemPointCoordSysApplicator>(new CVemPointCoordSysApplicator(*from, *to));
}

using Pipeline = IVemGeometry* (*)(IVemGeometry*, IVemPointApplicator&);

bool allFinite(const Points& points) {
  for (const CVemPt& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

TEST_F(Pipelines, EqualOrNullSystemsReturnTheSameObject) {
  CoordSysRef wgs = systemFromCode(4326), otherWgs = systemFromCode(4326), null(new CVemCoordSys);
  struct Case {
    const char* name;
    Pipeline pipeline;
    CVemCoordSys* from;
    CVemCoordSys* to;
  };
  const Case cases[] = {
      {"envelope, equal", FilterEnvelopeApplicator, wgs.get(), otherWgs.get()},
      {"filter, equal", FilterGeometryApplicator, wgs.get(), otherWgs.get()},
      {"feature, equal", FeatureGeometryApplicator, wgs.get(), otherWgs.get()},
      {"envelope, null target", FilterEnvelopeApplicator, wgs.get(), null.get()},
      {"feature, null source", FeatureGeometryApplicator, null.get(), wgs.get()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CVemPolygonImpl> polygon = rectanglePolygon(10, 20, 30, 40);
    VemRef<CVemPointCoordSysApplicator> applicator = applicatorOf(c.from, c.to);
    VemRef<IVemGeometry> result(c.pipeline(polygon.get(), *applicator));
    EXPECT_EQ(result.get(), static_cast<IVemGeometry*>(polygon.get()));
    EXPECT_EQ(polygon->refCount(), 2);
    EXPECT_EQ(ringPoints(polygon.get(), 0).size(), 5u);
  }
}

TEST_F(Pipelines, NullOrWrongInputGivesNull) {
  CoordSysRef wgs = systemFromCode(4326), utm = systemFromCode(32633);
  VemRef<CVemPointCoordSysApplicator> applicator = applicatorOf(wgs.get(), utm.get());
  EXPECT_EQ(FilterEnvelopeApplicator(nullptr, *applicator), nullptr);
  EXPECT_EQ(FilterGeometryApplicator(nullptr, *applicator), nullptr);
  EXPECT_EQ(FeatureGeometryApplicator(nullptr, *applicator), nullptr);
  VemRef<CVemPolylineImpl> line = polylineOf({{{10, 10}, {20, 20}}});
  EXPECT_EQ(FilterEnvelopeApplicator(line.get(), *applicator), nullptr);
}

// The envelope's densified outline projected by cs2cs gives the same bounding rectangle.
TEST_F(Pipelines, EnvelopeMatchesCs2csOfItsDensifiedOutline) {
  struct Case {
    const char* name;
    int target;
    const char* cs2cs;
  };
  const Case cases[] = {
      {"web mercator", 3857, "EPSG:4326 EPSG:3857"},
      {"utm 33n", 32633, "EPSG:4326 EPSG:32633"},
  };
  CoordSysRef wgs = systemFromCode(4326);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoordSysRef target = systemFromCode(c.target);
    VemRef<CVemPolygonImpl> outline = rectanglePolygon(-10, 40, 20, 60);
    outline->densify(0.01 * 30);
    std::vector<double> latLon;
    for (const CVemPt& p : ringPoints(outline.get(), 0)) {
      latLon.push_back(p.y);  // cs2cs reads EPSG:4326 latitude first
      latLon.push_back(p.x);
    }
    std::vector<double> projected = runCs2cs(c.cs2cs, latLon);
    ASSERT_EQ(projected.size(), latLon.size());
    Box expected{1e300, 1e300, -1e300, -1e300};
    for (size_t i = 0; i < projected.size(); i += 2) {
      expected.xmin = std::fmin(expected.xmin, projected[i]);
      expected.xmax = std::fmax(expected.xmax, projected[i]);
      expected.ymin = std::fmin(expected.ymin, projected[i + 1]);
      expected.ymax = std::fmax(expected.ymax, projected[i + 1]);
    }

    VemRef<CVemPolygonImpl> envelope = rectanglePolygon(-10, 40, 20, 60);
    VemRef<CVemPointCoordSysApplicator> applicator = applicatorOf(wgs.get(), target.get());
    VemRef<IVemGeometry> result(FilterEnvelopeApplicator(envelope.get(), *applicator));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->isA(), IVemGeometry::TypePolygon);
    auto* polygon = static_cast<IVemPolygon*>(result.get());
    ASSERT_EQ(polygon->getPartCount(), 1);
    Points ring = ringPoints(polygon, 0);
    ASSERT_EQ(ring.size(), 5u);
    const Points corners = {{expected.xmin, expected.ymin},
                            {expected.xmin, expected.ymax},
                            {expected.xmax, expected.ymax},
                            {expected.xmax, expected.ymin},
                            {expected.xmin, expected.ymin}};
    for (size_t i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(ring[i].x, corners[i].x, 1e-6);
      EXPECT_NEAR(ring[i].y, corners[i].y, 1e-6);
    }
  }
}

// Unprojected, an envelope of the zone at 177 W runs past the dateline: its longitudes are
// wrapped and its rectangle spans the dateline's two sides.
TEST_F(Pipelines, EnvelopeAcrossTheDatelineToWgs84) {
  CoordSysRef utm = systemFromCode(32601), wgs = systemFromCode(4326);
  VemRef<CVemPolygonImpl> envelope = rectanglePolygon(150000, 4500000, 700000, 5500000);
  VemRef<CVemPointCoordSysApplicator> applicator = applicatorOf(utm.get(), wgs.get());
  VemRef<IVemGeometry> result(FilterEnvelopeApplicator(envelope.get(), *applicator));
  ASSERT_TRUE(result);
  auto* polygon = static_cast<IVemPolygon*>(result.get());
  ASSERT_EQ(polygon->getPartCount(), 1);
  Box e = envelopeOf(polygon);
  EXPECT_EQ(e.xmin, -180);
  EXPECT_EQ(e.xmax, 180);
  // The corners' latitudes from cs2cs (northing, easting in; latitude, longitude out).
  std::vector<double> corners = runCs2cs("EPSG:32601 EPSG:4326", {150000, 4500000, 700000, 5500000});
  ASSERT_EQ(corners.size(), 4u);
  EXPECT_LE(e.ymin, corners[0] + 1e-9);
  EXPECT_GE(e.ymax, corners[2] - 1e-9);
  EXPECT_TRUE(allFinite(allPoints(polygon)));
}

// A feature reaching past the visible hemisphere is clipped before projecting: nothing is lost
// to the engine, and every point projects.
TEST_F(Pipelines, FeaturePartlyOutsideIsClippedBeforeProjecting) {
  CoordSysRef wgs = systemFromCode(4326), ortho = systemFromText(kOrtho), utm = systemFromCode(32633);
  struct Case {
    const char* name;
    CVemCoordSys* target;
    Box polygon;
    double maxAbsX;  // the projected horizon's reach
  };
  const Case cases[] = {
      {"orthographic hemisphere", ortho.get(), {-60, -10, 40, 10}, 6378137},
      {"utm band", utm.get(), {40, 10, 80, 20}, 500000 + 6378137},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Unclipped, the engine fails on the points outside.
    VemRef<CVemPolygonImpl> raw = rectanglePolygon(c.polygon.xmin, c.polygon.ymin, c.polygon.xmax, c.polygon.ymax);
    raw->densify(1);
    if (c.target == ortho.get()) {
      EXPECT_EQ(projectGeometry(*wgs, *raw, *c.target), 0);
    }

    VemRef<CVemPolygonImpl> feature = rectanglePolygon(c.polygon.xmin, c.polygon.ymin, c.polygon.xmax, c.polygon.ymax);
    VemRef<CVemPointCoordSysApplicator> applicator = applicatorOf(wgs.get(), c.target);
    VemRef<IVemGeometry> result(FeatureGeometryApplicator(feature.get(), *applicator));
    ASSERT_TRUE(result);
    Points points = allPoints(result.get());
    ASSERT_GE(points.size(), 4u);
    EXPECT_TRUE(allFinite(points));
    for (const CVemPt& p : points) EXPECT_LE(std::fabs(p.x), c.maxAbsX);
  }
}

TEST_F(Pipelines, FeatureWhollyOutsideVanishes) {
  coordsys::csysDebugFlags().feature = true;
  coordsys::csysDebugFlags().featureall = true;
  CoordSysRef wgs = systemFromCode(4326), utm = systemFromCode(32633);
  VemRef<CVemPolygonImpl> feature = rectanglePolygon(120, 10, 130, 20);
  VemRef<CVemPointCoordSysApplicator> applicator = applicatorOf(wgs.get(), utm.get());
  EXPECT_EQ(FeatureGeometryApplicator(feature.get(), *applicator), nullptr);
  std::vector<std::string> summary = linesStartingWith("polygon feature:");
  ASSERT_EQ(summary.size(), 1u);
  EXPECT_EQ(summary[0], "polygon feature: 4326 to 32633 (    5 ->     0) *");
}

// A UTM zone at the dateline holds features on both of its sides; unprojected, the far side comes
// back past +-180. Carried to WGS84, or through it to a world map, the feature keeps both sides:
// the part past the dateline comes back on its other side instead of being cut away.
TEST_F(Pipelines, FeatureAcrossTheDatelineKeepsBothSides) {
  CoordSysRef zone60 = systemFromCode(32660), zone1 = systemFromCode(32601);
  CoordSysRef wgs = systemFromCode(4326), mercator = systemFromCode(3857);
  const double halfWorld = 20037508.342789244;  // web mercator x of 180 degrees
  enum Kind { Polygon, Line, Multipoint };
  struct Case {
    const char* name;
    CVemCoordSys* from;
    CVemCoordSys* to;
    Kind kind;
  };
  const Case cases[] = {
      {"zone 60 polygon to wgs84", zone60.get(), wgs.get(), Polygon},
      {"zone 60 line to wgs84", zone60.get(), wgs.get(), Line},
      {"zone 60 multipoint to wgs84", zone60.get(), wgs.get(), Multipoint},
      {"zone 1 polygon to wgs84", zone1.get(), wgs.get(), Polygon},
      {"zone 1 line to wgs84", zone1.get(), wgs.get(), Line},
      {"zone 60 polygon to web mercator", zone60.get(), mercator.get(), Polygon},
      {"zone 1 line to web mercator", zone1.get(), mercator.get(), Line},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 179 E to 179 W, 50 N to 51 N, in the zone's own coordinates.
    Points corners = {{179, 50}, {179, 51}, {-179, 51}, {-179, 50}, {179, 50}};
    ASSERT_EQ(c.from->convertFromGeographic(corners.data(), 5), 5);
    VemRef<IVemGeometry> feature;
    if (c.kind == Polygon) feature = VemRef<IVemGeometry>(polygonOf({corners}).detach());
    if (c.kind == Line) feature = VemRef<IVemGeometry>(polylineOf({{corners[1], corners[2]}}).detach());
    if (c.kind == Multipoint)
      feature = VemRef<IVemGeometry>(multipointOf({corners.begin(), corners.end() - 1}).detach());

    VemRef<CVemPointCoordSysApplicator> applicator = applicatorOf(c.from, c.to);
    VemRef<IVemGeometry> result(FeatureGeometryApplicator(feature.get(), *applicator));
    ASSERT_TRUE(result);
    const Points points = allPoints(result.get());
    EXPECT_TRUE(allFinite(points));
    // The dateline in the target's own x: 180 degrees, or the world map's edge.
    const double edge = c.to == wgs.get() ? 180 : halfWorld;
    const double oneDegree = edge / 180;
    int east = 0, west = 0;
    for (const CVemPt& p : points) {
      EXPECT_LE(std::fabs(p.x), edge + 1e-6);
      if (p.x > 0) ++east;
      if (p.x < 0) ++west;
      // Every point lies within a degree of the dateline, on either side.
      EXPECT_GE(std::fabs(p.x), edge - oneDegree - 1e-6);
    }
    EXPECT_GT(east, 0);
    EXPECT_GT(west, 0);
    if (c.kind == Multipoint) {
      EXPECT_EQ(points.size(), 4u);
    }
    if (c.kind == Polygon && c.to == wgs.get()) {
      // Two square degrees (less the hair the horizon keeps off the dateline).
      auto* polygon = static_cast<IVemPolygon*>(result.get());
      double area = 0;
      for (int r = 0; r < polygon->getPartCount(); ++r) {
        const Points ring = ringPoints(polygon, r);
        double twice = 0;
        for (size_t i = 0; i + 1 < ring.size(); ++i) twice += ring[i].x * ring[i + 1].y - ring[i + 1].x * ring[i].y;
        area += std::fabs(twice) / 2;
      }
      EXPECT_NEAR(area, 2, 0.02);
    }
  }
}

// Features through both legs (projected to projected) and to WGS84 keep finite points inside the
// target's geographic horizon.
TEST_F(Pipelines, FeatureRoutesThroughWgs84) {
  CoordSysRef mercator = systemFromCode(3857), utm = systemFromCode(32633), wgs = systemFromCode(4326);
  const double x0 = 1000000, y0 = 5000000;  // about 9 E, 41 N
  struct Case {
    const char* name;
    CVemCoordSys* from;
    CVemCoordSys* to;
  };
  const Case cases[] = {{"mercator to utm", mercator.get(), utm.get()},
                        {"mercator to wgs84", mercator.get(), wgs.get()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CVemPolylineImpl> line = polylineOf({{{x0, y0}, {x0 + 200000, y0 + 100000}}});
    VemRef<CVemPointCoordSysApplicator> applicator = applicatorOf(c.from, c.to);
    VemRef<IVemGeometry> result(FeatureGeometryApplicator(line.get(), *applicator));
    ASSERT_TRUE(result);
    Points points = allPoints(result.get());
    ASSERT_GE(points.size(), 2u);
    EXPECT_TRUE(allFinite(points));
    // The first point agrees with a direct conversion.
    CVemPt expected(x0, y0);
    convertCS(expected, c.from, c.to);
    EXPECT_NEAR(points.front().x, expected.x, 1e-6 * std::fmax(1, std::fabs(expected.x)));
    EXPECT_NEAR(points.front().y, expected.y, 1e-6 * std::fmax(1, std::fabs(expected.y)));
  }
}

TEST_F(Pipelines, FilterPolygonIsRebuiltFromItsParts) {
  coordsys::csysDebugFlags().projection = true;
  CoordSysRef wgs = systemFromCode(4326), utm = systemFromCode(32633);
  VemRef<CVemPolygonImpl> filter = rectanglePolygon(10, 40, 20, 50);
  VemRef<CVemPointCoordSysApplicator> applicator = applicatorOf(wgs.get(), utm.get());
  VemRef<IVemGeometry> result(FilterGeometryApplicator(filter.get(), *applicator));
  ASSERT_TRUE(result);
  ASSERT_EQ(result->isA(), IVemGeometry::TypePolygon);
  EXPECT_NE(result.get(), static_cast<IVemGeometry*>(filter.get()));
  EXPECT_TRUE(allFinite(allPoints(result.get())));
  std::vector<std::string> titles;
  for (const std::string& line : debugLines())
    if (line.compare(0, 2, "--") == 0 && line.find_first_not_of('-') != std::string::npos) titles.push_back(line);
  const std::vector<std::string> expected = {"--wgs84 source--", "--clipped to GCS horizon--", "--projected to 32633--",
                                             "--polygon from parts--"};
  EXPECT_EQ(titles, expected);
}

// A world-wide filter from a projected system: the quick clip keeps what the ring clip would narrow.
TEST_F(Pipelines, FilterToWgs84AndBetweenProjectedSystems) {
  CoordSysRef mercator = systemFromCode(3857), utm = systemFromCode(32633), wgs = systemFromCode(4326);
  struct Case {
    const char* name;
    CVemCoordSys* to;
    bool cornerIsLowest;  // in UTM the parallel through the corner dips towards the central meridian
  };
  const Case cases[] = {{"to wgs84", wgs.get(), true}, {"to utm", utm.get(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CVemPolygonImpl> filter = rectanglePolygon(1000000, 5000000, 2000000, 6000000);
    VemRef<CVemPointCoordSysApplicator> applicator = applicatorOf(mercator.get(), c.to);
    VemRef<IVemGeometry> result(FilterGeometryApplicator(filter.get(), *applicator));
    ASSERT_TRUE(result);
    EXPECT_TRUE(allFinite(allPoints(result.get())));
    CVemPt corner(1000000, 5000000);
    convertCS(corner, mercator.get(), c.to);
    Box e = envelopeOf(result.get());
    EXPECT_NEAR(e.xmin, corner.x, 1e-6 * std::fmax(1, std::fabs(corner.x)));
    if (c.cornerIsLowest) {
      EXPECT_NEAR(e.ymin, corner.y, 1e-6 * std::fmax(1, std::fabs(corner.y)));
    } else {
      EXPECT_LT(e.ymin, corner.y);
    }
  }
}

TEST_F(Pipelines, ApplicatorHeaderShowsHorizons) {
  coordsys::csysDebugFlags().applicator = true;
  coordsys::csysDebugFlags().horizon = true;
  CoordSysRef wgs = systemFromCode(4326), utm = systemFromCode(32633);
  VemRef<CVemPolygonImpl> envelope = rectanglePolygon(10, 40, 20, 50);
  VemRef<CVemPointCoordSysApplicator> applicator = applicatorOf(wgs.get(), utm.get());
  VemRef<IVemGeometry> result(FilterEnvelopeApplicator(envelope.get(), *applicator));
  std::vector<std::string> lines = debugLines();
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[1], "FilterEnvelopeApplicator:");
  auto indexOf = [&](const std::string& text) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == text) return static_cast<int>(i);
    return -1;
  };
  // A geographic source shows its geographic horizon only; the projected target both, PCS first.
  EXPECT_EQ(indexOf("--from PCS horizon--"), -1);
  const int fromGcs = indexOf("--from GCS horizon--");
  ASSERT_GE(fromGcs, 0);
  EXPECT_EQ(lines[fromGcs + 1], "<POLYGON rings=\"1\" points=\"5\"/>");
  EXPECT_GE(indexOf("horizon type (  4326) = rectangle:inclusive"), 0);
  const int toPcs = indexOf("--to PCS horizon--");
  const int toGcs = indexOf("--to GCS horizon--");
  EXPECT_GT(toPcs, fromGcs);
  EXPECT_GT(toGcs, toPcs);
  EXPECT_GE(indexOf("horizon type ( 32633) = rectangle:inclusive"), 0);
}

}  // namespace
