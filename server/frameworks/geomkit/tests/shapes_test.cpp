// Geometries handed to the shape library and back: conversion of polygons with holes,
// the ring-by-ring fallback, and intersect and clip through library shapes.
#include <gtest/gtest.h>

#include <vector>

#include "GeometryTestUtil.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemMultiPointImpl.h"
#include "geomkit/CVemPolylineImpl.h"
#include "vexel/Vexel.h"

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
  VemRef<CVemPolygonImpl> sliverLast =
      polygonOf({{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}, {{12, 12}, {12, 12 + 1e-12}, {12 + 1e-12, 12}, {12, 12}}});
  ASSERT_EQ(sliverLast->ConvertToVexelShape(&shape), 0);
  EXPECT_DOUBLE_EQ(shapeArea(), 100);
  VemRef<CVemPolygonImpl> sliverFirst =
      polygonOf({{{12, 12}, {12, 12 + 1e-12}, {12 + 1e-12, 12}, {12, 12}}, {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}});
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
