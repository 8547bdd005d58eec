// Projecting geometries in place: points the engine cannot convert are dropped, the rest reach
// the target system, and the applicator holds its two systems.
#include <cmath>

#include "CoordSysTestSupport.h"
#include "coordsys/CVemPointCoordSysApplicator.h"
#include "coordsys/VemCoordSysConvert.h"
#include "geomkit/CVemMultiPointImpl.h"
#include "geomkit/CVemPathImpl.h"
#include "geomkit/CVemPointCollectionImpl.h"
#include "geomkit/CVemPolygonImpl.h"
#include "geomkit/CVemPolylineImpl.h"

namespace {

const char* const kOrtho = "+proj=ortho +lat_0=40 +lon_0=-100 +datum=WGS84 +type=crs";
const char* const kOrthoToWebMercator =
    "+proj=ortho +lat_0=40 +lon_0=-100 +datum=WGS84 +to +proj=merc +a=6378137 +b=6378137 +nadgrids=@null +units=m";

class ProjectGeometry : public CoordSysTest {};

std::vector<CVemPt> pointsOf(IVemPointCollection* collection) {
  std::vector<CVemPt> points(static_cast<size_t>(collection->getCount()));
  for (int i = 0; i < collection->getCount(); ++i) collection->getXY(i, points[i].x, points[i].y);
  return points;
}

TEST_F(ProjectGeometry, DropsPointsThatCannotBeUnprojected) {
  CoordSysRef ortho = systemFromText(kOrtho), wgs84 = systemFromCode(4326);
  // The second point lies outside the visible hemisphere.
  CVemPt input[] = {{0, 0}, {7000000, 0}, {1000000, -500000}, {-2000000, 1500000}, {300000, 300000}};
  VemRef<CVemMultiPointImpl> multipoint(new CVemMultiPointImpl(input, 5, 0));
  EXPECT_EQ(projectGeometry(*ortho, *multipoint, *wgs84), 0);
  VemRef<IVemPointCollection> points(multipoint->getPoints());
  std::vector<CVemPt> kept = pointsOf(points.get());
  ASSERT_EQ(kept.size(), 4u);
  std::vector<double> survivors = {0, 0, 1000000, -500000, -2000000, 1500000, 300000, 300000};
  std::vector<double> expected = runCs2cs(
      std::string(kOrtho).substr(0, std::string(kOrtho).find(" +type")) + " +to +proj=longlat +datum=WGS84", survivors);
  for (size_t i = 0; i < kept.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(kept[i].x, expected[2 * i], 1e-9);
    EXPECT_NEAR(kept[i].y, expected[2 * i + 1], 1e-9);
  }
  // The envelope follows the new coordinates.
  VemRef<IVemEnvelope> envelope(multipoint->getEnvelope());
  EXPECT_LT(envelope->getX(), -100);
  EXPECT_GT(envelope->getX(), -130);
}

// The points that went through reach the target system even when others failed on the way.
TEST_F(ProjectGeometry, SurvivorsReachTheTargetSystem) {
  CoordSysRef ortho = systemFromText(kOrtho), mercator = systemFromCode(3857);
  CVemPt ring[] = {{0, 0}, {1000000, 0}, {9000000, 9000000}, {1000000, 1000000}, {0, 1000000}, {0, 0}};
  unsigned long offsets[] = {0};
  VemRef<CVemPolygonImpl> polygon(new CVemPolygonImpl(ring, 6, 1, offsets, 0, nullptr, 0));
  ASSERT_EQ(polygon->getPartCount(), 1);
  EXPECT_EQ(projectGeometry(*ortho, *polygon, *mercator), 0);
  VemRef<IVemRing> projected(polygon->getRing(0));
  VemRef<IVemPointCollection> points(projected->getPoints());
  std::vector<CVemPt> kept = pointsOf(points.get());
  std::vector<double> expected = runCs2cs(kOrthoToWebMercator, {0, 0, 1000000, 0, 1000000, 1000000, 0, 1000000, 0, 0});
  ASSERT_EQ(kept.size(), 5u);
  for (size_t i = 0; i < kept.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(kept[i].x, expected[2 * i], 1e-6);
    EXPECT_NEAR(kept[i].y, expected[2 * i + 1], 1e-6);
  }
}

TEST_F(ProjectGeometry, EveryPartOfPolylinesAndPolygons) {
  CoordSysRef wgs84 = systemFromCode(4326), utm = systemFromCode(32633);
  CVemPt line[] = {{14, 40}, {15, 41}, {16, 42}, {12, 50}, {13, 51}};
  unsigned long lineOffsets[] = {0, 3};
  VemRef<CVemPolylineImpl> polyline(new CVemPolylineImpl(line, 5, 2, lineOffsets, 0));
  EXPECT_EQ(projectGeometry(*wgs84, *polyline, *utm), 1);
  std::vector<double> expected = runCs2cs("EPSG:4326 EPSG:32633", {40, 14, 41, 15, 42, 16, 50, 12, 51, 13});
  size_t k = 0;
  for (int part = 0; part < polyline->getPartCount(); ++part) {
    VemRef<IVemPath> path(polyline->getPath(part));
    VemRef<IVemPointCollection> points(path->getPoints());
    for (const CVemPt& p : pointsOf(points.get())) {
      SCOPED_TRACE(k);
      EXPECT_NEAR(p.x, expected[2 * k], 1e-6);
      EXPECT_NEAR(p.y, expected[2 * k + 1], 1e-6);
      ++k;
    }
  }
  EXPECT_EQ(k, 5u);

  CVemPt rings[] = {{10, 40}, {10, 50}, {20, 50}, {20, 40}, {10, 40}, {14, 44}, {16, 44}, {16, 46}, {14, 44}};
  unsigned long ringOffsets[] = {0, 5};
  VemRef<CVemPolygonImpl> polygon(new CVemPolygonImpl(rings, 9, 2, ringOffsets, 0, nullptr, 0));
  ASSERT_EQ(polygon->getPartCount(), 2);
  EXPECT_EQ(projectGeometry(*wgs84, *polygon, *utm), 1);
  VemRef<IVemEnvelope> envelope(polygon->getEnvelope());
  EXPECT_GT(envelope->getWidth(), 700000);
  EXPECT_GT(envelope->getY(), 4000000);
}

TEST_F(ProjectGeometry, OtherGeometriesAreNotTouched) {
  CoordSysRef wgs84 = systemFromCode(4326), utm = systemFromCode(32633);
  CVemPt input[] = {{15, 45}, {16, 46}};
  VemRef<CVemPathImpl> path(new CVemPathImpl(input, 2, 0));
  EXPECT_EQ(projectGeometry(*wgs84, *path, *utm), 0);
  VemRef<IVemPointCollection> points(path->getPoints());
  EXPECT_EQ(pointsOf(points.get())[0].x, 15);
}

TEST_F(ProjectGeometry, AllPointsLost) {
  CoordSysRef ortho = systemFromText(kOrtho), wgs84 = systemFromCode(4326);
  CVemPt input[] = {{7000000, 0}, {0, -8000000}};
  VemRef<CVemPointCollectionImpl> collection(new CVemPointCollectionImpl(input, 2, 0));
  VemRef<CVemPointCoordSysApplicator> applicator(new CVemPointCoordSysApplicator(*ortho, *wgs84));
  EXPECT_FALSE(applyToPoints(collection.get(), applicator.get()));
  EXPECT_EQ(collection->getCount(), 0);
  // An empty collection is done at once.
  EXPECT_TRUE(applyToPoints(collection.get(), applicator.get()));
}

TEST_F(ProjectGeometry, ApplicatorHoldsBothSystems) {
  CoordSysRef wgs84 = systemFromCode(4326), mercator = systemFromCode(3857);
  VemRef<CVemPointCoordSysApplicator> applicator(new CVemPointCoordSysApplicator(*wgs84, *mercator));
  EXPECT_EQ(wgs84->getRef(), 2);
  EXPECT_EQ(mercator->getRef(), 2);

  VemRef<IVemCoordSys> to(applicator->getToCoordSys());
  VemRef<IVemCoordSys> from(applicator->getFromCoordSys());
  EXPECT_EQ(to.get(), static_cast<IVemCoordSys*>(mercator.get()));
  EXPECT_EQ(from.get(), static_cast<IVemCoordSys*>(wgs84.get()));
  EXPECT_EQ(mercator->getRef(), 3);

  VemRef<IVemPointApplicator> asApplicator(
      static_cast<IVemPointApplicator*>(applicator->queryInterface(IID_IVemPointApplicator)));
  EXPECT_EQ(asApplicator.get(), static_cast<IVemPointApplicator*>(applicator.get()));
  VemRef<IVemObject> asObject(static_cast<IVemObject*>(applicator->queryInterface(IID_IVemObject)));
  EXPECT_NE(asObject.get(), nullptr);
  EXPECT_EQ(applicator->queryInterface(IID_IVemCoordSys), nullptr);
  EXPECT_EQ(applicator->clone(), nullptr);

  CVemPt point(-90, 0);
  EXPECT_EQ(applicator->apply(point), 1);
  EXPECT_NEAR(point.x, -6378137.0 * M_PI / 2, 1e-6);

  asApplicator = VemRef<IVemPointApplicator>();
  asObject = VemRef<IVemObject>();
  applicator = VemRef<CVemPointCoordSysApplicator>();
  EXPECT_EQ(wgs84->getRef(), 2);  // `from` above still holds one
  from = VemRef<IVemCoordSys>();
  to = VemRef<IVemCoordSys>();
  EXPECT_EQ(wgs84->getRef(), 1);
  EXPECT_EQ(mercator->getRef(), 1);
}

}  // namespace
