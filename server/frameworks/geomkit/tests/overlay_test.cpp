// Intersection, union and difference of polygon pairs with holes through the shape
// library, judged by geosop and by GEOS itself; results keep geomkit's ring orientation.
// Also polygons rebuilt from their rings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GeometryTestUtil.h"
#include "geomkit/CVemEnvelopeImpl.h"
#include "geomkit/CVemPolylineImpl.h"
#include "geomkit/VemShapeBridge.h"
#include "vemtest/Geosop.h"
#include "vemtest/RecordingSink.h"

using vemtest::geosopResultArea;
using vemtest::WithRecordingSink;

namespace {

Ring square(double x0, double y0, double x1, double y1, bool clockwise = true) {
  if (clockwise) return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

enum class Op { Intersection, Union, Difference };

const char* opName(Op op) {
  switch (op) {
    case Op::Intersection:
      return "intersection";
    case Op::Union:
      return "union";
    case Op::Difference:
      return "difference";
  }
  return "";
}

IVemGeometry* overlay(Op op, IVemPolygon* a, IVemPolygon* b) {
  switch (op) {
    case Op::Intersection:
      return a->intersect(b);
    case Op::Union:
      return PolygonUnion(a, b);
    case Op::Difference:
      return PolygonDifference(a, b);
  }
  return nullptr;
}

// The area GEOS computes for the overlay of two WKT polygons, in full precision.
double geosOverlayArea(Op op, const std::string& a, const std::string& b) {
  GEOSGeometry* ga = GEOSGeomFromWKT_r(testGeos(), a.c_str());
  GEOSGeometry* gb = GEOSGeomFromWKT_r(testGeos(), b.c_str());
  GEOSGeometry* r = nullptr;
  if (ga && gb) {
    if (op == Op::Intersection) r = GEOSIntersection_r(testGeos(), ga, gb);
    if (op == Op::Union) r = GEOSUnion_r(testGeos(), ga, gb);
    if (op == Op::Difference) r = GEOSDifference_r(testGeos(), ga, gb);
  }
  double area = -1.0;
  if (r) GEOSArea_r(testGeos(), r, &area);
  for (GEOSGeometry* g : {ga, gb, r})
    if (g) GEOSGeom_destroy_r(testGeos(), g);
  return area;
}

double geosLength(const std::string& wkt) {
  GEOSGeometry* g = GEOSGeomFromWKT_r(testGeos(), wkt.c_str());
  double length = 0.0;
  if (g) {
    GEOSLength_r(testGeos(), g, &length);
    GEOSGeom_destroy_r(testGeos(), g);
  }
  return length;
}

struct PairCase {
  const char* name;
  PolygonParts a, b;
};

const PairCase kPairs[] = {
    {"overlapping squares with holes",
     {{square(0, 0, 10, 10), square(2, 2, 5, 5, false)}},
     {{square(4, 4, 14, 14), square(8, 8, 12, 12, false)}}},
    {"island inside the hole", {{square(0, 0, 10, 10), square(2, 2, 8, 8, false)}}, {{square(3, 3, 7, 7)}}},
    {"diagonal band across a diamond with a hole, rings turned the other way",
     {{{{5, 0}, {0, 5}, {5, 10}, {10, 5}, {5, 0}}, {{5, 3}, {3, 5}, {5, 7}, {7, 5}, {5, 3}}}},
     {{{{-1, 4.25}, {11, 4.25}, {11, 8.5}, {-1, 8.5}, {-1, 4.25}}, {{1, 5}, {2, 7.5}, {3, 5}, {1, 5}}}}},
    {"two parts against a band with a hole",
     {{square(0, 0, 4, 4), square(1, 1, 3, 3, false)}, {square(6, 0, 10, 4)}},
     {{square(2, -1, 8, 2), square(4.5, -0.5, 5.5, 1.5, false)}}},
    {"identical polygons",
     {{square(0, 0, 10, 10), square(2, 2, 5, 5, false)}},
     {{square(0, 0, 10, 10), square(2, 2, 5, 5, false)}}},
    {"coordinates with more digits than the grid keeps",
     {{{{0.1234567891, 0.7654321},
        {0.3, 9.87654321},
        {9.1111111, 9.2222222},
        {9.7, 0.3333333},
        {0.1234567891, 0.7654321}},
       {{2.22222, 2.5}, {6.54321, 2.1}, {6.0, 6.6666666}, {2.5, 6.123}, {2.22222, 2.5}}}},
     {{{{4.4444444, -1.1}, {4.4, 12.345678}, {14.0000001, 12.0}, {13.5, -1.5}, {4.4444444, -1.1}}}}},
};

}  // namespace

TEST(ShapeOverlay, AreasOfPolygonPairsWithHolesMatchGeos) {
  for (const PairCase& c : kPairs) {
    VemRef<CVemPolygonImpl> a = polygonOfParts(c.a), b = polygonOfParts(c.b);
    std::string wa = partsWkt(c.a), wb = partsWkt(c.b);
    // Snapping each vertex by up to one grid step moves an area by at most the steps
    // times the boundary length.
    VemRef<IVemEnvelope> ea(a->getEnvelope()), eb(b->getEnvelope());
    CVemEnvelopeImpl* both = new CVemEnvelopeImpl;
    std::array<double, 4> rect = envelopeUnion(ea.get(), eb.get());
    both->set(rect[0], rect[1], rect[2], rect[3]);
    double step = 1.0 / getVexelPrecisionByEnvelope(both);
    both->release();
    double tolerance = 2.0 * step * (geosLength(wa) + geosLength(wb));
    for (Op op : {Op::Intersection, Op::Union, Op::Difference}) {
      SCOPED_TRACE(std::string(c.name) + ": " + opName(op));
      double geos = geosOverlayArea(op, wa, wb);
      double tool = geosopResultArea(wa, wb, opName(op));
      VemRef<IVemGeometry> result(overlay(op, a.get(), b.get()));
      if (geos < tolerance) {
        EXPECT_FALSE(result) << "GEOS finds nothing left";
        EXPECT_EQ(tool, 0.0);
        continue;
      }
      ASSERT_TRUE(result);
      VemRef<IVemPolygon> polygon = VemRef<IVemPolygon>::query(result.get(), IID_IVemPolygon);
      ASSERT_TRUE(polygon);
      double area = polygonArea(polygon.get());
      EXPECT_NEAR(area, geos, tolerance);
      EXPECT_NEAR(area, tool, 5e-6 * tool + tolerance);  // geosop prints six digits
      expectRingOrientation(polygon.get());
    }
  }
}

TEST(ShapeOverlay, MissingOperandsGiveNull) {
  VemRef<CVemPolygonImpl> a = polygonOfParts({{square(0, 0, 1, 1)}});
  EXPECT_FALSE(VemRef<IVemGeometry>(PolygonUnion(a.get(), nullptr)));
  EXPECT_FALSE(VemRef<IVemGeometry>(PolygonDifference(nullptr, a.get())));
  EXPECT_FALSE(VemRef<IVemGeometry>(buildPolygonFromParts(nullptr)));
  // a minus itself leaves nothing.
  EXPECT_FALSE(VemRef<IVemGeometry>(PolygonDifference(a.get(), a.get())));
}

TEST(ShapeOverlay, PolygonOverlayFailuresAreWrittenAtLevel64) {
  WithRecordingSink sink;
  // A bow-tie ring is no polygon for the library, alone or united ring by ring.
  VemRef<CVemPolygonImpl> bowtie = polygonOfParts({{{{0, 0}, {4, 4}, {4, 0}, {0, 2}, {0, 0}}}});
  VemRef<CVemPolygonImpl> square4 = polygonOfParts({{square(1, 1, 3, 3)}});
  VemRef<CVemEnvelopeImpl> window(new CVemEnvelopeImpl);
  window->set(0, 0, 2, 2);
  EXPECT_FALSE(VemRef<IVemGeometry>(bowtie->intersect(square4.get())));
  EXPECT_FALSE(VemRef<IVemGeometry>(square4->intersect(bowtie.get())));
  EXPECT_FALSE(VemRef<IVemGeometry>(bowtie->clip(window.get())));
  ASSERT_EQ(sink.sink->messages.size(), 3u);
  const char* expected[] = {
      "Error SELF_INTERSECTING from ConvertToVexelShape() in CVemPolygonImpl::intersect()",
      "Error SELF_INTERSECTING from ConvertToVexelShape() in CVemPolygonImpl::intersect()",
      "Error SELF_INTERSECTING from ConvertToVexelShape() in CVemPolygonImpl::clip()",
  };
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(sink.sink->messages[i].level, VEM_MSG_INFO3);
    EXPECT_EQ(sink.sink->messages[i].text, expected[i]);
  }

  // The polyline and multipoint versions fail silently.
  CVemPt line[] = {{-1, 2}, {5, 2}};
  unsigned long start = 0;
  VemRef<CVemPolylineImpl> polyline(new CVemPolylineImpl(line, 2, 1, &start, 0.0));
  EXPECT_FALSE(VemRef<IVemGeometry>(polyline->intersect(bowtie.get())));
  EXPECT_EQ(sink.sink->messages.size(), 3u);
}

TEST(ShapeOverlay, PolygonsAreRebuiltFromTheirRings) {
  struct Case {
    const char* name;
    PolygonParts rings;  // one ring per part, in the order they are handed over
    double area;
    int rebuiltRings;
  } cases[] = {
      {"shell and hole", {{square(0, 0, 10, 10)}, {square(2, 2, 4, 4, false)}}, 96, 2},
      // Overlapping shells are united, the hole cut out of the union.
      {"overlapping shells and a hole across both",
       {{square(0, 0, 10, 10)}, {square(5, 5, 15, 15)}, {square(8, 8, 12, 12, false)}},
       175 - 16,
       2},
      // A hole sticking out of its shell only takes away what lies inside.
      {"hole reaching out of the shell", {{square(0, 0, 10, 10)}, {square(8, 2, 12, 4, false)}}, 96, 1},
      {"separate shells", {{square(0, 0, 1, 1)}, {square(5, 5, 7, 7)}}, 5, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CVemPolygonImpl> polygon = polygonOfParts(c.rings);
    VemRef<IVemGeometry> rebuilt(buildPolygonFromParts(polygon.get()));
    ASSERT_TRUE(rebuilt);
    VemRef<IVemPolygon> p = VemRef<IVemPolygon>::query(rebuilt.get(), IID_IVemPolygon);
    ASSERT_TRUE(p);
    EXPECT_NEAR(polygonArea(p.get()), c.area, 1e-6);
    EXPECT_EQ(p->getPartCount(), c.rebuiltRings);
    expectRingOrientation(p.get());
  }
}

TEST(ShapeOverlay, RingsThatCannotBeRebuiltAreNamedAndGiveNull) {
  WithRecordingSink sink;
  // The second ring crosses itself, the third has too few points: each is named, and
  // the result is null.
  VemRef<CVemPolygonImpl> polygon =
      polygonOfParts({{square(0, 0, 10, 10)}, {{{1, 1}, {3, 3}, {3, 1}, {1, 2}, {1, 1}}}, {{{5, 5}, {6, 6}, {5, 5}}}});
  EXPECT_FALSE(VemRef<IVemGeometry>(buildPolygonFromParts(polygon.get())));
  ASSERT_EQ(sink.sink->messages.size(), 2u);
  EXPECT_EQ(sink.sink->messages[0].level, VEM_MSG_INFO3);
  EXPECT_EQ(sink.sink->messages[0].text,
            "Error SELF_INTERSECTING from ConvertRingToShape() in buildPolygonFromParts()");
  EXPECT_EQ(sink.sink->messages[1].text, "Error TOO_FEW_POINTS from ConvertRingToShape() in buildPolygonFromParts()");
}
