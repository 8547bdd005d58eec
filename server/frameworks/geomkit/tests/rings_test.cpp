// Rings (closing, orientation, centroid) and polygons built from part and subpart offsets.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GeometryTestUtil.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemPolygonImpl.h"
#include "geomkit/IVemPointApplicator.h"

namespace {

VemRef<CVemRingImpl> ring(std::vector<CVemPt> pts) {
  return VemRef<CVemRingImpl>(new CVemRingImpl(pts.data(), pts.size(), 0));
}

const std::vector<CVemPt> kClockwiseSquare = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
const std::vector<CVemPt> kCounterClockwiseSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// Doubles every coordinate in place, as a projection rewrites them.
class DoubleApplicator : public IVemPointApplicator {
  VEM_REFCOUNT_IMPL
 public:
  int apply(CVemPt* points, int count) override {
    for (int i = 0; i < count; ++i) apply(points[i]);
    return count;
  }
  int apply(CVemPt& p) override {
    p.x *= 2;
    p.y *= 2;
    return 1;
  }
  IVemCoordSys* getToCoordSys() override { return nullptr; }
  IVemCoordSys* getFromCoordSys() override { return nullptr; }
  void* queryInterface(long) override { return nullptr; }
  IVemObject* clone() const override { return nullptr; }
};

}  // namespace

TEST(Ring, OpenRingsCloseAndTakeTheirOrientation) {
  VemRef<CVemRingImpl> cw = ring(kClockwiseSquare);
  std::vector<CVemPt> pts = pointsOfGeometry(cw.get());
  ASSERT_EQ(pts.size(), 5u);
  EXPECT_DOUBLE_EQ(pts[4].x, 0);
  EXPECT_DOUBLE_EQ(pts[4].y, 0);
  EXPECT_FALSE(cw->isInterior());
  EXPECT_EQ(geosIsCCW(pts), 0);

  VemRef<CVemRingImpl> ccw = ring(kCounterClockwiseSquare);
  EXPECT_TRUE(ccw->isInterior());
  EXPECT_EQ(geosIsCCW(pointsOfGeometry(ccw.get())), 1);

  // Ends that differ by 1e-14 near 1e6 are the same point: no point is added.
  VemRef<CVemRingImpl> nearlyClosed = ring({{1e6, 1e6}, {1e6, 1e6 + 10}, {1e6 + 10, 1e6 + 10}, {1e6 + 1e-14, 1e6}});
  EXPECT_EQ(pointsOfGeometry(nearlyClosed.get()).size(), 4u);

  CVemPt* owned = new CVemPt[3]{{0, 0}, {0, 1}, {1, 1}};
  VemRef<CVemRingImpl> adopted(new CVemRingImpl(owned, 3, 1));  // the open array is freed
  EXPECT_EQ(pointsOfGeometry(adopted.get()).size(), 4u);
  VemRef<CVemRingImpl> empty(new CVemRingImpl(static_cast<CVemPt*>(nullptr), 0, 0));
  EXPECT_TRUE(empty->isEmpty());
}

TEST(Ring, CentroidAreaAndResultCodes) {
  struct Case {
    const char* name;
    std::vector<CVemPt> pts;
    int code;
    double x, y, area;
  } cases[] = {
      {"unit square clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 0, 0.5, 0.5, 1.0},
      {"unit square counter-clockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0, 0.5, 0.5, -1.0},
      {"far from the origin",
       {{1e6, 1e6}, {1e6, 1e6 + 2}, {1e6 + 4, 1e6 + 2}, {1e6 + 4, 1e6}},
       0,
       1e6 + 2,
       1e6 + 1,
       8.0},
      {"collinear", {{0, 0}, {1, 1}, {2, 2}}, 2, -7, -7, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CVemRingImpl> r = ring(c.pts);
    double x = -7, y = -7, area = -7;
    EXPECT_EQ(r->getCentroid(x, y, area), c.code);
    EXPECT_DOUBLE_EQ(x, c.x);
    EXPECT_DOUBLE_EQ(y, c.y);
    EXPECT_DOUBLE_EQ(area, c.area);
    if (c.code == 0) {
      std::vector<CVemPt> closed = pointsOfGeometry(r.get());
      EXPECT_DOUBLE_EQ(geosArea("POLYGON(" + ringWkt(closed) + ")"), std::fabs(c.area));
    }
  }
  CVemPt two[] = {{0, 0}, {1, 1}};
  VemRef<CVemPathImpl> path(new CVemPathImpl(two, 2, 0));
  VemRef<CVemRingImpl> shortRing(new CVemRingImpl(path.get()));
  double x = 0, y = 0, area = 0;
  EXPECT_EQ(shortRing->getCentroid(x, y, area), 1);
}

TEST(Ring, SetCopiesClosesAndNeverClearsTheHoleMark) {
  VemRef<CVemRingImpl> r = ring(kClockwiseSquare);
  VemRef<IVemEnvelope> e(r->getEnvelope());
  std::vector<CVemPt> ccw = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
  r->set(ccw.data(), ccw.size());
  EXPECT_TRUE(r->isInterior());
  EXPECT_DOUBLE_EQ(e->getWidth(), 20);
  double x, y, area;
  r->getCentroid(x, y, area);
  EXPECT_DOUBLE_EQ(area, -400);
  std::vector<CVemPt> cw = kClockwiseSquare;
  r->set(cw.data(), cw.size());
  EXPECT_TRUE(r->isInterior());
}

TEST(Ring, ExteriorLinksCopiesAndClones) {
  VemRef<CVemRingImpl> outer = ring(kClockwiseSquare);
  VemRef<CVemRingImpl> hole = ring({{2, 2}, {2, 4}, {4, 4}, {4, 2}});  // clockwise, yet a hole
  EXPECT_FALSE(hole->isInterior());
  hole->setExteriorRing(outer.get());
  EXPECT_TRUE(hole->isInterior());
  VemRef<IVemRing> linked(hole->getExterior());
  EXPECT_EQ(linked.get(), static_cast<IVemRing*>(outer.get()));

  VemRef<CVemRingImpl> copy(new CVemRingImpl(*hole));
  VemRef<IVemRing> copiedExterior(copy->getExterior());
  EXPECT_NE(copiedExterior.get(), linked.get());
  EXPECT_TRUE(copy->isInterior());
  VemRef<IVemObject> cloned(hole->clone());
  IVemRing* clone = static_cast<IVemRing*>(static_cast<IVemObject*>(cloned.get()));
  EXPECT_TRUE(clone->isInterior());
  VemRef<IVemRing> cloneExterior(clone->getExterior());
  ASSERT_TRUE(cloneExterior);
  EXPECT_NE(cloneExterior.get(), linked.get());
  VemRef<CVemRingImpl> fromInterface(new CVemRingImpl(static_cast<IVemRing*>(hole.get())));
  EXPECT_TRUE(fromInterface->isInterior());
  VemRef<IVemRing> viaInterface(fromInterface->getExterior());
  EXPECT_TRUE(viaInterface);
}

TEST(Polygon, HolesSubtractAndTheLargestShellGivesTheCentroid) {
  // Exterior square of area 100 and a counter-clockwise hole of area 25, one part each.
  std::vector<CVemPt> pts = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}, {2, 2}, {7, 2}, {7, 7}, {2, 7}, {2, 2}};
  unsigned long parts[] = {0, 5};
  VemRef<CVemPolygonImpl> polygon(new CVemPolygonImpl(pts.data(), pts.size(), 2, parts, 0, nullptr, 0.0));
  ASSERT_EQ(polygon->getPartCount(), 2);
  double x, y, area;
  polygon->getCentroid(x, y, area);
  EXPECT_DOUBLE_EQ(area, 75);
  EXPECT_DOUBLE_EQ(x, 5);
  EXPECT_DOUBLE_EQ(y, 5);
  VemRef<IVemRing> hole(polygon->getRing(1));
  EXPECT_TRUE(hole->isInterior());
  EXPECT_EQ(polygon->getExteriorRings(), nullptr);
  EXPECT_EQ(polygon->getInteriorRings(*hole), nullptr);
  EXPECT_EQ(polygon->getRing(2), nullptr);
  // GEOS agrees on the area of shell minus hole.
  EXPECT_DOUBLE_EQ(geosArea("POLYGON(" + ringWkt(std::vector<CVemPt>(pts.begin(), pts.begin() + 5)) + "," +
                            ringWkt(std::vector<CVemPt>(pts.begin() + 5, pts.end())) + ")"),
                   area);

  std::vector<CVemPt> onlyHoles = kCounterClockwiseSquare;
  unsigned long start = 0;
  VemRef<CVemPolygonImpl> holes(new CVemPolygonImpl(onlyHoles.data(), 4, 1, &start, 0, nullptr, 0.0));
  holes->getCentroid(x, y, area);
  EXPECT_DOUBLE_EQ(x, 0);
  EXPECT_DOUBLE_EQ(y, 0);
  EXPECT_DOUBLE_EQ(area, -100);

  // The same with a hole of less than one square unit, as in degrees.
  std::vector<CVemPt> smallHole = {{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}, {0, 0}};
  VemRef<CVemPolygonImpl> small(new CVemPolygonImpl(smallHole.data(), 5, 1, &start, 0, nullptr, 0.0));
  small->getCentroid(x, y, area);
  EXPECT_DOUBLE_EQ(x, 0);
  EXPECT_DOUBLE_EQ(y, 0);
  EXPECT_DOUBLE_EQ(area, -0.25);
}

TEST(Polygon, SubpartOffsetsMakeOneRingPerSubpart) {
  // Two parts: a square with a hole, then an island square; rings left open.
  std::vector<CVemPt> pts = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {2, 2},  {8, 2},
                             {8, 8}, {2, 8},  {20, 0},  {20, 5}, {25, 5}, {25, 0}};
  unsigned long parts[] = {0, 2};
  unsigned long subparts[] = {0, 4, 8};
  PointCollection flat(static_cast<int>(pts.size()), 1);
  for (size_t i = 0; i < pts.size(); ++i) flat[static_cast<int>(i)] = pts[i];
  VemRef<CVemPolygonImpl> polygon(new CVemPolygonImpl(flat, 2, parts, 3, subparts, 0.0));
  ASSERT_EQ(polygon->getPartCount(), 3);
  double x, y, area;
  polygon->getCentroid(x, y, area);
  EXPECT_DOUBLE_EQ(area, 100 - 36 + 25);
  VemRef<IVemRing> island(polygon->getRing(2));
  expectPoints(pointsOfGeometry(island.get()), {{20, 0}, {20, 5}, {25, 5}, {25, 0}, {20, 0}});
  VemRef<IVemEnvelope> e(polygon->getEnvelope());
  EXPECT_DOUBLE_EQ(e->getWidth(), 25);
}

TEST(Polygon, BadLayoutsGiveNoRings) {
  std::vector<CVemPt> pts(12);
  struct Case {
    const char* name;
    unsigned long nPoints, nParts;
    std::vector<unsigned long> parts;
    unsigned long nSubparts;
    std::vector<unsigned long> subparts;
  } cases[] = {
      {"part offset past the points", 12, 2, {0, 13}, 0, {}},
      {"decreasing part offsets", 12, 2, {5, 1}, 0, {}},
      {"part offset past the subparts", 12, 1, {3}, 2, {0, 4}},
      {"subpart offset past the points", 12, 1, {0}, 2, {0, 40}},
      {"decreasing subpart offsets", 12, 1, {0}, 3, {0, 8, 4}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CVemPolygonImpl> polygon(new CVemPolygonImpl(pts.data(), c.nPoints, c.nParts, c.parts.data(), c.nSubparts,
                                                        c.subparts.empty() ? nullptr : c.subparts.data(), 0.0));
    EXPECT_TRUE(polygon->isEmpty());
  }
}

TEST(Polygon, CopiesShareRingsClonesDoNot) {
  std::vector<CVemPt> pts = kClockwiseSquare;
  unsigned long start = 0;
  VemRef<CVemPolygonImpl> polygon(new CVemPolygonImpl(pts.data(), 4, 1, &start, 0, nullptr, 0.0));
  VemRef<CVemPolygonImpl> copy(new CVemPolygonImpl(*polygon));
  VemRef<IVemObject> cloned(polygon->clone());
  IVemPolygon* clone = static_cast<IVemPolygon*>(static_cast<IVemObject*>(cloned.get()));
  VemRef<IVemRing> original(polygon->getRing(0)), shared(copy->getRing(0)), separate(clone->getRing(0));
  EXPECT_EQ(original.get(), shared.get());
  EXPECT_NE(original.get(), separate.get());

  VemRef<CVemPolygonImpl> sum(new CVemPolygonImpl);
  EXPECT_EQ(sum->addPolygon(nullptr), 0);
  EXPECT_EQ(sum->addPolygon(polygon.get()), 1);
  EXPECT_EQ(sum->addPolygon(clone), 1);
  double x, y, area;
  sum->getCentroid(x, y, area);
  EXPECT_DOUBLE_EQ(area, 200);
  sum->densify(2.5);
  VemRef<IVemRing> dense(sum->getRing(0));
  EXPECT_EQ(pointsOfGeometry(dense.get()).size(), 17u);
  sum->getCentroid(x, y, area);
  EXPECT_DOUBLE_EQ(area, 200);
}

TEST(Polygon, PointsRewrittenInPlaceGiveANewCentroidAfterInvalidation) {
  // Shell (0,0)-(10,10) with a hole (2,2)-(4,4); the points are doubled in place, then
  // the polygon is told, as a projection does.
  std::vector<CVemPt> pts = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}, {2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}};
  unsigned long parts[] = {0, 5};
  VemRef<CVemPolygonImpl> polygon(new CVemPolygonImpl(pts.data(), pts.size(), 2, parts, 0, nullptr, 0.0));
  double x, y, area;
  polygon->getCentroid(x, y, area);
  ASSERT_DOUBLE_EQ(area, 96);
  VemRef<DoubleApplicator> twice(new DoubleApplicator);
  for (int i = 0; i < polygon->getPartCount(); ++i) {
    VemRef<IVemRing> r(polygon->getRing(i));
    VemRef<IVemPointCollection> points(r->getPoints());
    points->apply(twice.get());
  }
  polygon->invalidateEnvelope();
  polygon->getCentroid(x, y, area);
  EXPECT_DOUBLE_EQ(area, 4 * 96);
  EXPECT_DOUBLE_EQ(x, 10);
  EXPECT_DOUBLE_EQ(y, 10);
  VemRef<IVemRing> hole(polygon->getRing(1));
  ASSERT_EQ(hole->getCentroid(x, y, area), 0);
  EXPECT_DOUBLE_EQ(area, -16);
  EXPECT_DOUBLE_EQ(x, 6);
  // GEOS agrees on the doubled polygon's area.
  EXPECT_DOUBLE_EQ(geosArea("POLYGON((0 0,0 20,20 20,20 0,0 0),(4 4,8 4,8 8,4 8,4 4))"), 4 * 96);
}
