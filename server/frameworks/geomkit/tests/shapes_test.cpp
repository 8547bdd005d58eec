// Geometries handed to the shape library and back: round trips of every kind,
// conversion of polygons with holes, the ring-by-ring fallback, and intersect and clip
// through library shapes.
#include <gtest/gtest.h>

#include <vector>

#include "GeometryTestUtil.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemMultiPointImpl.h"
#include "geomkit/CVemPolylineImpl.h"
#include "geomkit/VemShapeBridge.h"
#include "vemtest/Geosop.h"
#include "vexel/Vexel.h"

using vemtest::geosopNumber;
using vemtest::runGeosop;

namespace {

class ShapeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VexelCoordRefCreate(&ref);
    const double rect[4] = {0, 0, 20, 20};
    VexelCoordRefSetXYByEnvelope(ref, rect);
    VexelShapeCreate(ref, &shape);
  }
  void TearDown() override {
    VexelShapeFree(shape);
    VexelCoordRefFree(ref);
  }
  static VemRef<CVemPolygonImpl> polygonOf(std::vector<std::vector<CVemPt>> rings) {
    std::vector<CVemPt> pts;
    std::vector<unsigned long> parts;
    for (auto& r : rings) {
      parts.push_back(pts.size());
      pts.insert(pts.end(), r.begin(), r.end());
    }
    return VemRef<CVemPolygonImpl>(
        new CVemPolygonImpl(pts.data(), pts.size(), parts.size(), parts.data(), 0, nullptr, 0.0));
  }
  // The shape's area, computed by GEOS from the points the library gives back.
  double shapeArea() {
    long parts = 0, subparts = 0, n = 0;
    VexelShapeGetNumParts(shape, &parts, &subparts);
    VexelShapeGetNumPoints(shape, 0, 0, &n);
    std::vector<long> p(parts), s(subparts);
    std::vector<CVemPt> xy(n);
    VexelShapeGetAllPoints(shape, 2, p.data(), s.data(), reinterpret_cast<double*>(xy.data()), nullptr, nullptr);
    std::vector<unsigned long> pu(p.begin(), p.end()), su(s.begin(), s.end());
    VemRef<CVemPolygonImpl> back(new CVemPolygonImpl(xy.data(), n, parts, pu.data(), subparts, su.data(), 0.0));
    double x, y, area;
    back->getCentroid(x, y, area);
    return area;
  }

  VexelCoordRef ref = nullptr;
  VexelShape shape = nullptr;
};

}  // namespace

TEST_F(ShapeTest, PolygonWithHoleKeepsItsRings) {
  VemRef<CVemPolygonImpl> polygon =
      polygonOf({{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}, {{2, 2}, {6, 2}, {6, 6}, {2, 6}, {2, 2}}});
  ASSERT_EQ(polygon->ConvertToVexelShape(&shape), 0);
  long parts = 0, subparts = 0;
  VexelShapeGetNumParts(shape, &parts, &subparts);
  EXPECT_EQ(parts, 1);
  EXPECT_EQ(subparts, 2);
  EXPECT_DOUBLE_EQ(shapeArea(), 84);
}

TEST_F(ShapeTest, CollapsedRingsAreLeftOutAndOverlapsAreUnited) {
  // A sliver ring thinner than the grid collapses and is dropped, first or last.
  VemRef<CVemPolygonImpl> sliverLast = polygonOf(
      {{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}, {{12, 12}, {12, 12 + 1e-12}, {12 + 1e-12, 12}, {12, 12}}});
  ASSERT_EQ(sliverLast->ConvertToVexelShape(&shape), 0);
  EXPECT_DOUBLE_EQ(shapeArea(), 100);
  VemRef<CVemPolygonImpl> sliverFirst = polygonOf(
      {{{12, 12}, {12, 12 + 1e-12}, {12 + 1e-12, 12}, {12, 12}}, {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}});
  ASSERT_EQ(sliverFirst->ConvertToVexelShape(&shape), 0);
  EXPECT_DOUBLE_EQ(shapeArea(), 100);

  // Two overlapping shells are no valid polygon together: they are united ring by ring.
  VemRef<CVemPolygonImpl> overlap =
      polygonOf({{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}, {{5, 5}, {5, 15}, {15, 15}, {15, 5}, {5, 5}}});
  ASSERT_EQ(overlap->ConvertToVexelShape(&shape), 0);
  EXPECT_DOUBLE_EQ(shapeArea(), 175);
  long parts = 0;
  VexelShapeGetNumParts(shape, &parts, nullptr);
  EXPECT_EQ(parts, 1);

  // Holes of overlapping shells are taken out of the union, not united with it.
  VemRef<CVemPolygonImpl> overlapWithHoles = polygonOf({{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}},
                                                        {{1, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 1}},
                                                        {{5, 5}, {5, 15}, {15, 15}, {15, 5}, {5, 5}},
                                                        {{12, 12}, {14, 12}, {14, 14}, {12, 14}, {12, 12}}});
  ASSERT_EQ(overlapWithHoles->ConvertToVexelShape(&shape), 0);
  const std::string overlapWkt =
      "MULTIPOLYGON(((0 0,0 10,10 10,10 0,0 0),(1 1,3 1,3 3,1 3,1 1)),"
      "((5 5,5 15,15 15,15 5,5 5),(12 12,14 12,14 14,12 14,12 12)))";
  EXPECT_DOUBLE_EQ(shapeArea(), geosopNumber(runGeosop("-f wkt -a '" + overlapWkt + "' unaryUnion"), "area"));

  // The union ring by ring leaves out the rings the first attempt dropped.
  VemRef<CVemPolygonImpl> sliverAndOverlap = polygonOf({{{12, 12}, {12, 12 + 1e-12}, {12 + 1e-12, 12}, {12, 12}},
                                                        {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}},
                                                        {{5, 5}, {5, 15}, {15, 15}, {15, 5}, {5, 5}}});
  ASSERT_EQ(sliverAndOverlap->ConvertToVexelShape(&shape), 0);
  EXPECT_DOUBLE_EQ(shapeArea(), 175);
}

TEST_F(ShapeTest, IntersectAndClipGoThroughTheLibrary) {
  VemRef<CVemPolygonImpl> a = polygonOf({{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}});
  VemRef<CVemPolygonImpl> b = polygonOf({{{5, 5}, {5, 15}, {15, 15}, {15, 5}, {5, 5}}});
  VemRef<IVemGeometry> section(a->intersect(b.get()));
  ASSERT_TRUE(section);
  ASSERT_EQ(section->isA(), IVemGeometry::TypePolygon);
  VemRef<IVemPolygon> asPolygon = VemRef<IVemPolygon>::query(section.get(), IID_IVemPolygon);
  double x, y, area;
  asPolygon->getCentroid(x, y, area);
  EXPECT_DOUBLE_EQ(area, 25);
  EXPECT_DOUBLE_EQ(x, 7.5);

  CVemPt line[] = {{-5, 5}, {20, 5}};
  unsigned long start = 0;
  VemRef<CVemPolylineImpl> polyline(new CVemPolylineImpl(line, 2, 1, &start, 0.0));
  VemRef<IVemGeometry> inside(polyline->intersect(a.get()));
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->isA(), IVemGeometry::TypePolyline);
  VemRef<IVemEnvelope> e(inside->getEnvelope());
  EXPECT_DOUBLE_EQ(e->getX(), 0);
  EXPECT_DOUBLE_EQ(e->getWidth(), 10);

  VemRef<CVemEnvelopeImpl> window(new CVemEnvelopeImpl);
  window->set(2, 2, 4, 30);
  VemRef<IVemGeometry> clipped(a->clip(window.get()));
  ASSERT_TRUE(clipped);
  VemRef<IVemPolygon> clippedPolygon = VemRef<IVemPolygon>::query(clipped.get(), IID_IVemPolygon);
  clippedPolygon->getCentroid(x, y, area);
  EXPECT_DOUBLE_EQ(area, 16);

  CVemPt pts[] = {{1, 1}, {50, 50}};
  VemRef<CVemMultiPointImpl> points(new CVemMultiPointImpl(pts, 2, 0));
  VemRef<IVemGeometry> kept(points->clip(window.get()));
  EXPECT_FALSE(kept);  // (1, 1) lies outside the window too
  window->set(0, 0, 5, 5);
  VemRef<IVemGeometry> one(points->clip(window.get()));
  ASSERT_TRUE(one);
  EXPECT_EQ(one->isA(), IVemGeometry::TypeMultiPoint);

  VemRef<CVemPolygonImpl> far = polygonOf({{{100, 100}, {100, 110}, {110, 110}, {110, 100}}});
  EXPECT_FALSE(VemRef<IVemGeometry>(a->intersect(far.get())));
  EXPECT_FALSE(VemRef<IVemGeometry>(a->intersect(nullptr)));
  EXPECT_FALSE(VemRef<IVemGeometry>(a->clip(nullptr)));
}

namespace {

// The points of every part: the points of a multipoint, the paths of a polyline or the
// rings of a polygon.
std::vector<std::vector<CVemPt>> partsOf(IVemGeometry* g) {
  std::vector<std::vector<CVemPt>> parts;
  if (VemRef<IVemMultiPoint> m = VemRef<IVemMultiPoint>::query(g, IID_IVemMultiPoint))
    parts.push_back(pointsOfGeometry(m.get()));
  if (VemRef<IVemPolyline> l = VemRef<IVemPolyline>::query(g, IID_IVemPolyline))
    for (int i = 0; i < l->getPartCount(); ++i)
      parts.push_back(pointsOfGeometry(VemRef<IVemPath>(l->getPath(i)).get()));
  if (VemRef<IVemPolygon> p = VemRef<IVemPolygon>::query(g, IID_IVemPolygon))
    for (int i = 0; i < p->getPartCount(); ++i)
      parts.push_back(pointsOfGeometry(VemRef<IVemRing>(p->getRing(i)).get()));
  return parts;
}

using Parts = std::vector<std::vector<CVemPt>>;

IVemFeatureGeometry* multipointOf(std::vector<CVemPt> pts) { return new CVemMultiPointImpl(pts.data(), pts.size(), 0); }

IVemFeatureGeometry* polylineOf(const Parts& paths) {
  std::vector<CVemPt> pts;
  std::vector<unsigned long> offsets;
  for (const auto& p : paths) {
    offsets.push_back(pts.size());
    pts.insert(pts.end(), p.begin(), p.end());
  }
  return new CVemPolylineImpl(pts.data(), pts.size(), offsets.size(), offsets.data(), 0.0);
}

IVemFeatureGeometry* polygonFrom(const Parts& rings) {
  PolygonParts parts;
  for (const auto& r : rings) parts.push_back({r});
  return static_cast<IVemPolygon*>(polygonOfParts(parts).detach());
}

Ring box(double x0, double y0, double x1, double y1, bool clockwise) {
  if (clockwise) return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

}  // namespace

TEST_F(ShapeTest, RoundTripsKeepEveryPointPartAndHole) {
  // The grid of the fixture has 1e7 steps per unit.
  const Ring shell = box(0, 0, 10, 10, true), holeA = box(1, 1, 3, 3, false), holeB = box(5.5, 6.25, 8.125, 9, false);
  const Ring island = box(12, 12, 18, 18, true), islandHole = box(13, 13, 14.5, 17, false);
  struct Case {
    const char* name;
    IVemFeatureGeometry* (*make)();
    IVemGeometry::Type type;
    Parts expected;
  } cases[] = {
      {"multipoint, a repeated point included",
       [] {
         return multipointOf({{1.25, 2.5}, {3, 4}, {19.9999999, 0.0000001}, {1.25, 2.5}});
       },
       IVemGeometry::TypeMultiPoint,
       {{{1.25, 2.5}, {3, 4}, {19.9999999, 0.0000001}, {1.25, 2.5}}}},
      {"polyline of two paths",
       [] {
         return polylineOf({{{0, 0}, {5, 5}, {10, 0}}, {{1, 9}, {2, 9.5}}});
       },
       IVemGeometry::TypePolyline,
       {{{0, 0}, {5, 5}, {10, 0}}, {{1, 9}, {2, 9.5}}}},
      {"two parts, three holes",
       [] {
         return polygonFrom({box(0, 0, 10, 10, true), box(1, 1, 3, 3, false), box(5.5, 6.25, 8.125, 9, false),
                             box(12, 12, 18, 18, true), box(13, 13, 14.5, 17, false)});
       },
       IVemGeometry::TypePolygon,
       {shell, holeA, holeB, island, islandHole}},
      {"a point within one grid step of the one before is dropped",
       [] {
         return polygonFrom(
             {{{0, 0}, {0, 10}, {0.00000005, 10.00000005}, {10, 10}, {10, 0}, {0, 0}}, box(1, 1, 3, 3, false)});
       },
       IVemGeometry::TypePolygon,
       {shell, holeA}},
      {"a ring left with fewer than 4 points is dropped",
       [] {
         return polygonFrom(
             {box(0, 0, 10, 10, true), {{4, 4}, {4 + 1e-8, 4}, {4, 4 + 1e-8}, {4, 4}}, box(1, 1, 3, 3, false)});
       },
       IVemGeometry::TypePolygon,
       {shell, holeA}},
      {"a collapsed last ring is dropped too",
       [] {
         return polygonFrom({box(0, 0, 10, 10, true), box(1, 1, 3, 3, false), {{7, 7}, {9, 9}, {7, 7}}});
       },
       IVemGeometry::TypePolygon,
       {shell, holeA}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<IVemFeatureGeometry> g(c.make());
    ASSERT_EQ(ConvertToVexelShape(g.get(), shape), 0);
    VemRef<IVemGeometry> back(ConvertFromVexelShape(shape));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->isA(), c.type);
    Parts got = partsOf(back.get());
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t p = 0; p < got.size(); ++p) {
      ASSERT_EQ(got[p].size(), c.expected[p].size()) << "part " << p;
      for (size_t i = 0; i < got[p].size(); ++i) {
        EXPECT_NEAR(got[p][i].x, c.expected[p][i].x, 0.5e-7) << "part " << p << " point " << i;
        EXPECT_NEAR(got[p][i].y, c.expected[p][i].y, 0.5e-7) << "part " << p << " point " << i;
      }
    }
    if (c.type == IVemGeometry::TypePolygon) {
      VemRef<IVemPolygon> polygon = VemRef<IVemPolygon>::query(back.get(), IID_IVemPolygon);
      expectRingOrientation(polygon.get());
    }
  }
}

TEST_F(ShapeTest, NullGeometriesAndNilShapes) {
  VemRef<CVemPolygonImpl> square = polygonOf({{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}});
  ASSERT_EQ(square->ConvertToVexelShape(&shape), 0);
  VexelShape before = shape;
  EXPECT_EQ(ConvertToVexelShape(nullptr, shape), 0);
  EXPECT_EQ(shape, before);
  EXPECT_DOUBLE_EQ(shapeArea(), 100);  // untouched

  VexelShapeMakeNil(shape);
  EXPECT_FALSE(VemRef<IVemGeometry>(ConvertFromVexelShape(shape)));
  VexelShape none = nullptr;
  EXPECT_FALSE(VemRef<IVemGeometry>(ConvertFromVexelShape(none)));

  // Empty geometries of every kind give the nil shape.
  VemRef<IVemFeatureGeometry> empties[] = {VemRef<IVemFeatureGeometry>(new CVemMultiPointImpl),
                                           VemRef<IVemFeatureGeometry>(new CVemPolylineImpl),
                                           VemRef<IVemFeatureGeometry>(new CVemPolygonImpl)};
  for (auto& g : empties) {
    ASSERT_EQ(square->ConvertToVexelShape(&shape), 0);
    EXPECT_EQ(ConvertToVexelShape(g.get(), shape), 0);
    long parts = -1;
    VexelShapeGetNumParts(shape, &parts, nullptr);
    EXPECT_EQ(parts, 0);
  }
}
