// Clipping geometries to horizons: the point filter, the envelope filter with its snapping, and
// the clip by the envelopes of the horizon's rings.
#include <cmath>
#include <limits>

#include "CoordSysTestSupport.h"
#include "GeometryHelpers.h"
#include "HorizonClip.h"

namespace {

class HorizonClip : public CoordSysTest {};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST_F(HorizonClip, KeepPointsInRectangle) {
  VemRef<CVemMultiPointImpl> multipoint = multipointOf({{0, 0}, {5, 5}, {kNaN, 1}, {10, 10}, {11, 3}, {3, -1}});
  VemRef<IVemPointCollection> points(multipoint->getPoints());
  EXPECT_EQ(keepPointsInRectangle(points.get(), 0, 0, 10, 10), 3);  // bounds included, NaN out
  Points kept = pointsOf(points.get());
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[1].x, 5);
  EXPECT_EQ(kept[2].y, 10);
  EXPECT_EQ(keepPointsInRectangle(nullptr, 0, 0, 1, 1), 0);
  EXPECT_EQ(keepPointsInRectangle(points.get(), 20, 20, 30, 30), 0);
  EXPECT_EQ(points->getCount(), 0);
}

// A horizon of two rings: 0 to 100 and 200 to 300 in x.
VemRef<CVemPolygonImpl> twoRingHorizon() {
  return polygonOf(
      {{{0, 0}, {0, 50}, {100, 50}, {100, 0}, {0, 0}}, {{200, 0}, {200, 50}, {300, 50}, {300, 0}, {200, 0}}});
}

TEST_F(HorizonClip, FilterDropsPointsBeyondTheHorizonsEnvelope) {
  struct Case {
    const char* name;
    Points line;
    bool snap;
    size_t kept;
  };
  const Case cases[] = {
      // Inside one ring's envelope: nothing to do.
      {"inside a ring", {{10, 10}, {90, 40}}, false, 2},
      // Overlaps the horizon's envelope only partly: points above 50 go.
      {"partly above", {{10, 10}, {20, 60}, {30, 20}}, false, 2},
      // The window's bounds belong to it.
      {"on the edge", {{10, 10}, {20, 50}, {30, 70}}, false, 2},
      // No overlap at all: emptied.
      {"outside", {{400, 10}, {500, 20}}, false, 0},
  };
  VemRef<CVemPolygonImpl> horizon = twoRingHorizon();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CVemPolylineImpl> line = polylineOf({c.line});
    filterToHorizon(horizon.get(), line.get(), c.snap);
    EXPECT_EQ(pathPoints(line.get(), 0).size(), c.kept);
  }
}

TEST_F(HorizonClip, SnappedWindowWidensToWholeDegrees) {
  // The horizon's envelope (10.0004 to 19.9996) cuts the line; snapping keeps its points on 10 and 20.
  VemRef<CVemPolygonImpl> horizon = rectanglePolygon(10.0004, -10, 19.9996, 10);
  VemRef<CVemPolylineImpl> snapped = polylineOf({{{10, 0}, {15, 1}, {20, 0}, {25, 0}}});
  filterToHorizon(horizon.get(), snapped.get(), true);
  EXPECT_EQ(pathPoints(snapped.get(), 0).size(), 3u);
  VemRef<CVemPolygonImpl> narrow = rectanglePolygon(10.3, -10, 19.6, 10);
  VemRef<CVemPolylineImpl> kept = polylineOf({{{10, 0}, {15, 1}, {20, 0}, {25, 0}}});
  filterToHorizon(narrow.get(), kept.get(), true);
  EXPECT_EQ(pathPoints(kept.get(), 0).size(), 1u);
}

TEST_F(HorizonClip, RingClipReturnsTheGeometryItselfWhenOneRingHoldsIt) {
  VemRef<CVemPolygonImpl> horizon =
      polygonOf({{{0, 0}, {0, 50}, {100, 50}, {100, 0}, {0, 0}}, {{50, 0}, {50, 50}, {150, 50}, {150, 0}, {50, 0}}});
  VemRef<CVemPolygonImpl> polygon = rectanglePolygon(60, 10, 90, 20);
  VemRef<IVemGeometry> result(clipToHorizonRings(horizon.get(), polygon.get()));
  EXPECT_EQ(result.get(), static_cast<IVemGeometry*>(polygon.get()));
}

TEST_F(HorizonClip, RingClipOfPolygonOutsideIsNull) {
  VemRef<CVemPolygonImpl> horizon = twoRingHorizon();
  VemRef<CVemPolygonImpl> polygon = rectanglePolygon(400, 10, 450, 20);
  EXPECT_EQ(clipToHorizonRings(horizon.get(), polygon.get()), nullptr);
  EXPECT_EQ(clipToHorizonRings(nullptr, polygon.get()), nullptr);
  filterToHorizon(horizon.get(), polygon.get(), false);
  EXPECT_EQ(ringPoints(polygon.get(), 0).size(), 0u);
}

TEST_F(HorizonClip, PolylineAcrossTwoRingsBecomesTheirPieces) {
  VemRef<CVemPolygonImpl> horizon = twoRingHorizon();
  VemRef<CVemPolylineImpl> line = polylineOf({{{50, 10}, {250, 10}}});
  VemRef<IVemGeometry> result(clipToHorizonRings(horizon.get(), line.get()));
  ASSERT_TRUE(result);
  ASSERT_EQ(result->isA(), IVemGeometry::TypePolyline);
  auto* pieces = static_cast<IVemPolyline*>(result.get());
  ASSERT_EQ(pieces->getPartCount(), 2);
  // The last ring first.
  Box first = envelopeOf(VemRef<IVemPath>(pieces->getPath(0)).get());
  Box second = envelopeOf(VemRef<IVemPath>(pieces->getPath(1)).get());
  EXPECT_NEAR(first.xmin, 200, 1e-9);
  EXPECT_NEAR(first.xmax, 250, 1e-9);
  EXPECT_NEAR(second.xmin, 50, 1e-9);
  EXPECT_NEAR(second.xmax, 100, 1e-9);
}

TEST_F(HorizonClip, PolygonAcrossTwoRingsBecomesTheirPieces) {
  VemRef<CVemPolygonImpl> horizon = twoRingHorizon();
  VemRef<CVemPolygonImpl> polygon = rectanglePolygon(50, 10, 250, 20);
  VemRef<IVemGeometry> result(clipToHorizonRings(horizon.get(), polygon.get()));
  ASSERT_TRUE(result);
  ASSERT_EQ(result->isA(), IVemGeometry::TypePolygon);
  EXPECT_EQ(static_cast<IVemPolygon*>(result.get())->getPartCount(), 2);
  Box e = envelopeOf(result.get());
  EXPECT_NEAR(e.xmin, 50, 1e-9);
  EXPECT_NEAR(e.xmax, 250, 1e-9);
}

TEST_F(HorizonClip, MultipointIsFilteredRingAfterRing) {
  VemRef<CVemPolygonImpl> horizon =
      polygonOf({{{0, 0}, {0, 50}, {100, 50}, {100, 0}, {0, 0}}, {{50, 0}, {50, 50}, {150, 50}, {150, 0}, {50, 0}}});
  VemRef<CVemMultiPointImpl> points = multipointOf({{10, 10}, {70, 10}, {120, 10}});
  VemRef<IVemGeometry> result(clipToHorizonRings(horizon.get(), points.get()));
  ASSERT_EQ(result.get(), static_cast<IVemGeometry*>(points.get()));
  Points kept = allPoints(points.get());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].x, 70);
}

TEST_F(HorizonClip, SystemForms) {
  CoordSysRef utm = systemFromCode(32633);
  // Geographic: a line from inside the band to beyond it is cut at the band's edge and densified.
  VemRef<CVemPolylineImpl> line = polylineOf({{{10, 40}, {100, 40}}});
  VemRef<IVemGeometry> cut(clipToGCSHorizonRings(utm.get(), line.get()));
  ASSERT_TRUE(cut);
  Box e = envelopeOf(cut.get());
  EXPECT_NEAR(e.xmax, 59.9999, 1e-9);
  for (size_t i = 1; i < allPoints(cut.get()).size(); ++i) {
    Points p = allPoints(cut.get());
    EXPECT_LE(std::fabs(p[i].x - p[i - 1].x), 10 + 1e-9);
  }
  // Projected: a multipoint is filtered in place and comes back itself.
  VemRef<CVemMultiPointImpl> points = multipointOf({{500000, 4000000}, {500000, 30000000}});
  VemRef<IVemGeometry> same(clipToPCSHorizonRings(utm.get(), points.get()));
  EXPECT_EQ(same.get(), static_cast<IVemGeometry*>(points.get()));
  EXPECT_EQ(allPoints(points.get()).size(), 1u);
  // Quick clip of a polygon: filtered, then densified at 10 degrees.
  VemRef<CVemPolygonImpl> polygon = rectanglePolygon(0, 0, 40, 20);
  quickClipToGCSHorizon(utm.get(), polygon.get());
  EXPECT_GE(ringPoints(polygon.get(), 0).size(), 13u);
  // A system without horizons: the ring clip gives nothing, the projected clip the geometry.
  CoordSysRef null(new CVemCoordSys);
  EXPECT_EQ(clipToGCSHorizonRings(null.get(), polygon.get()), nullptr);
  VemRef<IVemGeometry> unclipped(clipToPCSHorizonRings(null.get(), polygon.get()));
  EXPECT_EQ(unclipped.get(), static_cast<IVemGeometry*>(polygon.get()));
}

}  // namespace
