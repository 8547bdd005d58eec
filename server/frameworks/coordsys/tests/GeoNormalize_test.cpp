// Dateline normalisation: dateline points in rings that jump across it, poles for rings around a
// pole, and longitudes wrapped back into range with their envelopes repaired.
#include "GeoNormalize.h"
#include "CoordSysTestSupport.h"
#include "GeometryHelpers.h"

namespace {

class GeoNormalizeTest : public CoordSysTest {};

void expectPoints(const Points& actual, const Points& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9);
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9);
  }
}

TEST_F(GeoNormalizeTest, RingCrossingTheDatelineTwiceRunsAlongIt) {
  CoordSysRef utm = systemFromCode(32601);
  VemRef<CVemPolygonImpl> polygon = polygonOf({{{170, 10}, {-170, 10}, {-170, 20}, {170, 20}, {170, 10}}});
  EXPECT_EQ(GeoNormalize(polygon.get(), utm.get()), 1);
  expectPoints(ringPoints(polygon.get(), 0),
               {{170, 10}, {180, 10}, {-180, 10}, {-170, 10}, {-170, 20}, {-180, 20}, {180, 20}, {170, 20}, {170, 10}});
  // The envelope follows the new points.
  Box e = envelopeOf(polygon.get());
  EXPECT_EQ(e.xmin, -180);
  EXPECT_EQ(e.xmax, 180);
}

TEST_F(GeoNormalizeTest, RingAroundAPoleIsClosedAlongIt) {
  VemRef<CVemPolygonImpl> polygon = polygonOf({{{170, 80}, {-170, 80}, {-100, 85}, {100, 85}, {170, 80}}});
  ASSERT_EQ(GeoNormalize(polygon.get(), nullptr), 1);
  Points ring = ringPoints(polygon.get(), 0);
  expectPoints(Points(ring.begin(), ring.begin() + 6),
               {{170, 80}, {180, 80}, {180, -90}, {-180, -90}, {-180, 80}, {-170, 80}});
}

TEST_F(GeoNormalizeTest, BothPolesInsideAddsPolesToEveryRepair) {
  CoordSysRef laea = systemFromCode(3035);  // both poles inside its valid area
  ASSERT_EQ(laea->getNumPolesInside(), 2);
  VemRef<CVemPolygonImpl> polygon = polygonOf({{{170, 10}, {-170, 10}, {-170, 20}, {170, 20}, {170, 10}}});
  ASSERT_EQ(GeoNormalize(polygon.get(), laea.get()), 1);
  EXPECT_EQ(ringPoints(polygon.get(), 0).size(), 13u);
}

TEST_F(GeoNormalizeTest, PointOnTheDatelineAddsNothingOnItsSide) {
  VemRef<CVemPolygonImpl> polygon = polygonOf({{{180, 10}, {-170, 10}, {-170, 20}, {170, 20}, {180, 10}}});
  ASSERT_EQ(GeoNormalize(polygon.get(), nullptr), 1);
  Points ring = ringPoints(polygon.get(), 0);
  expectPoints(Points(ring.begin(), ring.begin() + 3), {{180, 10}, {-180, 10}, {-170, 10}});
}

TEST_F(GeoNormalizeTest, TooManyJumpsLeaveTheRing) {
  coordsys::csysDebugFlags().geonormalize = true;
  VemRef<CVemPolygonImpl> polygon = polygonOf({{{170, 0}, {-170, 0}, {170, 5}, {-170, 5}, {-170, 10}, {170, 0}}});
  Points before = ringPoints(polygon.get(), 0);
  EXPECT_EQ(GeoNormalize(polygon.get(), nullptr), 0);
  expectPoints(ringPoints(polygon.get(), 0), before);
  EXPECT_EQ(linesStartingWith("GeoNormalize: too many jump points (4)").size(), 1u);
  // Other geometries are left alone.
  VemRef<CVemPolylineImpl> line = polylineOf({{{170, 0}, {-170, 0}}});
  EXPECT_EQ(GeoNormalize(line.get(), nullptr), 0);
}

TEST_F(GeoNormalizeTest, RepairIsTraced) {
  coordsys::csysDebugFlags().geonormalize = true;
  VemRef<CVemPolygonImpl> polygon = polygonOf({{{170, 10}, {-170, 10}, {-170, 20}, {170, 20}, {170, 10}}});
  GeoNormalize(polygon.get(), nullptr);
  std::vector<std::string> lines = debugLines();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], std::string(52, '-'));
  EXPECT_EQ(lines[1], "Close ring 0 before point 1");
  EXPECT_EQ(lines[2], "--> (  170.0000000000,    10.0000000000)");
  EXPECT_EQ(lines[3], "add (  180.0000000000,    10.0000000000)");
  EXPECT_EQ(lines[4], "add ( -180.0000000000,    10.0000000000)");
  EXPECT_EQ(lines[5], "<-- ( -170.0000000000,    10.0000000000)");
  EXPECT_EQ(lines.back(), std::string(52, '-'));
}

TEST_F(GeoNormalizeTest, WrapLongitudes) {
  struct Case {
    const char* name;
    Points points;
    bool changed;
    double xmin, xmax;
    Points after;
  };
  const Case cases[] = {
      {"185 becomes -175", {{185, 0}, {100, 10}}, true, -175, 100, {{-175, 0}, {100, 10}}},
      {"a spread over 358 degrees spans the world", {{190, 0}, {-175, 10}}, true, -180, 180, {{-170, 0}, {-175, 10}}},
      {"near the dateline snaps to it", {{179, 0}, {-200, 10}}, true, -180, 180, {{179, 0}, {160, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CVemMultiPointImpl> multipoint = multipointOf(c.points);
    EXPECT_EQ(wrapGeometryLongitudes(multipoint.get()), c.changed);
    expectPoints(allPoints(multipoint.get()), c.after);
    Box e = envelopeOf(multipoint.get());
    EXPECT_EQ(e.xmin, c.xmin);
    EXPECT_EQ(e.xmax, c.xmax);
  }
}

TEST_F(GeoNormalizeTest, WrapLeavesGeometriesInRange) {
  VemRef<CVemPolylineImpl> line = polylineOf({{{-180, 0}, {180, 10}}});
  EXPECT_FALSE(wrapGeometryLongitudes(line.get()));
  expectPoints(pathPoints(line.get(), 0), {{-180, 0}, {180, 10}});
}

TEST_F(GeoNormalizeTest, WrapPolygonRepairsRingAndPolygonEnvelopes) {
  VemRef<CVemPolygonImpl> polygon =
      polygonOf({{{10, 0}, {10, 5}, {20, 5}, {20, 0}, {10, 0}}, {{170, 0}, {170, 5}, {190, 5}, {190, 0}, {170, 0}}});
  EXPECT_TRUE(wrapGeometryLongitudes(polygon.get()));
  expectPoints(ringPoints(polygon.get(), 1), {{170, 0}, {170, 5}, {-170, 5}, {-170, 0}, {170, 0}});
  // The second ring's own envelope and the polygon's take the wrapped extents (no world span,
  // nothing within 2 degrees of the dateline), the y range unchanged.
  Box ring = envelopeOf(VemRef<IVemRing>(polygon->getRing(1)).get());
  EXPECT_EQ(ring.xmin, -170);
  EXPECT_EQ(ring.xmax, 170);
  Box all = envelopeOf(polygon.get());
  EXPECT_EQ(all.xmin, -170);
  EXPECT_EQ(all.xmax, 170);
  EXPECT_EQ(all.ymax, 5);
}

}  // namespace
