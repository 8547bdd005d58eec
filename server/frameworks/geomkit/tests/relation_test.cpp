// The spatial-relation test of the data sources, the names of the library's codes,
// grid precision and envelope unions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeometryTestUtil.h"
#include "geomkit/CVemEnvelopeImpl.h"
#include "geomkit/CVemMultiPointImpl.h"
#include "geomkit/CVemPolylineImpl.h"
#include "geomkit/VemShapeBridge.h"
#include "vemtest/Geosop.h"
#include "vemtest/RecordingSink.h"
#include "vexel/Vexel.h"

using vemtest::runGeosop;
using vemtest::WithRecordingSink;

namespace {

Ring square(double x0, double y0, double x1, double y1, bool clockwise = true) {
  if (clockwise) return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

VemRef<IVemFeatureGeometry> feature(IVemFeatureGeometry* g) { return VemRef<IVemFeatureGeometry>(g); }

VemRef<IVemFeatureGeometry> squareFeature(double x0, double y0, double x1, double y1) {
  return feature(static_cast<IVemPolygon*>(polygonOfParts({{square(x0, y0, x1, y1)}}).detach()));
}

}  // namespace

TEST(SpatialRelation, EnvelopesOrShapesDecide) {
  CVemPt inHole[] = {{5, 5}};
  CVemPt across[] = {{-1, 1}, {11, 1}};
  unsigned long start = 0;
  VemRef<IVemFeatureGeometry> holed =
      feature(static_cast<IVemPolygon*>(polygonOfParts({{square(0, 0, 10, 10), square(2, 2, 8, 8, false)}}).detach()));
  VemRef<IVemFeatureGeometry> pointInHole = feature(new CVemMultiPointImpl(inHole, 1, 0));
  VemRef<IVemFeatureGeometry> line = feature(new CVemPolylineImpl(across, 2, 1, &start, 0.0));
  struct Case {
    const char* name;
    int relation;
    VemRef<IVemFeatureGeometry> a, b;
    const char* wktA;
    const char* wktB;
    int expected;
  } cases[] = {
      {"overlapping squares", 1, squareFeature(0, 0, 4, 4), squareFeature(2, 2, 6, 6), "POLYGON((0 0,0 4,4 4,4 0,0 0))",
       "POLYGON((2 2,2 6,6 6,6 2,2 2))", 128},
      {"disjoint squares", 1, squareFeature(0, 0, 4, 4), squareFeature(5, 5, 6, 6), "POLYGON((0 0,0 4,4 4,4 0,0 0))",
       "POLYGON((5 5,5 6,6 6,6 5,5 5))", 0},
      {"squares sharing an edge", 1, squareFeature(0, 0, 4, 4), squareFeature(4, 0, 8, 4),
       "POLYGON((0 0,0 4,4 4,4 0,0 0))", "POLYGON((4 0,4 4,8 4,8 0,4 0))", 128},
      {"point in the hole: envelopes meet, shapes do not", 1, holed, pointInHole,
       "POLYGON((0 0,0 10,10 10,10 0,0 0),(2 2,8 2,8 8,2 8,2 2))", "POINT(5 5)", 0},
      {"line across the polygon", 1, line, holed, "LINESTRING(-1 1,11 1)",
       "POLYGON((0 0,0 10,10 10,10 0,0 0),(2 2,8 2,8 8,2 8,2 2))", 128},
      {"envelopes touching at a corner", 0, squareFeature(0, 0, 4, 4), squareFeature(4, 4, 6, 6), nullptr, nullptr, 1},
      {"point in the hole by envelope", 0, holed, pointInHole, nullptr, nullptr, 1},
      {"disjoint envelopes", 0, squareFeature(0, 0, 4, 4), squareFeature(5, 5, 6, 6), nullptr, nullptr, 0},
      {"unknown relation", 5, squareFeature(0, 0, 4, 4), squareFeature(2, 2, 6, 6), nullptr, nullptr, 0},
      {"negative relation", -1, squareFeature(0, 0, 4, 4), squareFeature(2, 2, 6, 6), nullptr, nullptr, 0},
  };
  WithRecordingSink sink;
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    long code = 99;
    EXPECT_EQ(checkSpatialRelation(static_cast<VemSpatialRelationType>(c.relation), c.a.get(), c.b.get(), 7, code),
              c.expected);
    EXPECT_EQ(code, 0);
    if (c.wktA) {
      // GEOS agrees on whether the shapes meet.
      std::string answer = runGeosop(std::string("-f txt -a '") + c.wktA + "' -b '" + c.wktB + "' intersects");
      EXPECT_EQ(answer, c.expected ? "true" : "false");
    }
  }
  EXPECT_TRUE(sink.sink->messages.empty());
}

TEST(SpatialRelation, MissingEnvelopesAndFailuresGiveZero) {
  WithRecordingSink sink;
  long code = 99;
  VemRef<IVemFeatureGeometry> a = squareFeature(0, 0, 4, 4);
  EXPECT_EQ(checkSpatialRelation(VemSpatialRelationEnvelopeIntersection, a.get(), nullptr, 0, code), 0);
  EXPECT_EQ(code, 0);
  VemRef<IVemFeatureGeometry> noRings = feature(static_cast<IVemPolygon*>(new CVemPolygonImpl));
  EXPECT_EQ(checkSpatialRelation(VemSpatialRelationAreaIntersection, noRings.get(), a.get(), 0, code), 0);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(sink.sink->messages.empty());

  // A ring crossing itself cannot become a shape: its code comes back and is written.
  VemRef<IVemFeatureGeometry> bowtie =
      feature(static_cast<IVemPolygon*>(polygonOfParts({{{{0, 0}, {4, 4}, {4, 0}, {0, 2}, {0, 0}}}}).detach()));
  EXPECT_EQ(checkSpatialRelation(VemSpatialRelationAreaIntersection, a.get(), bowtie.get(), 0, code), 0);
  EXPECT_EQ(code, VEXEL_SELF_INTERSECTING);
  ASSERT_EQ(sink.sink->messages.size(), 1u);
  EXPECT_EQ(sink.sink->messages[0].level, VEM_MSG_INFO3);
  EXPECT_EQ(sink.sink->messages[0].text,
            "Error SELF_INTERSECTING from ConvertToVexelShape() in checkSpatialRelation()");
  // The envelope test does not need the shapes.
  EXPECT_EQ(checkSpatialRelation(VemSpatialRelationEnvelopeIntersection, a.get(), bowtie.get(), 0, code), 1);
  EXPECT_EQ(code, 0);
}

TEST(ShapeLibraryCodes, EveryCodeHasItsName) {
  struct Case {
    long code;
    const char* name;
  } cases[] = {
      {0, "SUCCESS"},
      {-2000, "FAILURE"},
      {-2001, "INVALID_SHAPE_OBJECT"},
      {-2004, "INVALID_SHAPE"},
      {-2012, "TOO_MANY_POINTS"},
      {-2021, "COORD_OUT_OF_BOUNDS"},
      {-2028, "TOO_FEW_POINTS"},
      {-2033, "POLYGON_HAS_VERTICAL_LINE"},
      {-2035, "SELF_INTERSECTING"},
      {-2050, "INVALID_PRECISION"},
      {-2999, "NOT_IMPLEMENTED_YET"},
      {7, "UNKNOWN"},
      {-1, "UNKNOWN"},
      {-1999, "UNKNOWN"},
      {-2051, "UNKNOWN"},
      {-2998, "UNKNOWN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_STREQ(getVexelErrorString(c.code), c.name);
  }
}

TEST(ShapeGrid, EnvelopeUnionAndPrecision) {
  VemRef<CVemEnvelopeImpl> a(new CVemEnvelopeImpl), b(new CVemEnvelopeImpl);
  a->set(0, 1, 4, 5);
  b->set(-2, 3, 3, 9);
  EXPECT_EQ(envelopeUnion(a.get(), b.get()), (std::array<double, 4>{-2, 1, 4, 9}));
  EXPECT_EQ(envelopeUnion(a.get(), nullptr), (std::array<double, 4>{0, 0, 0, 0}));
  EXPECT_EQ(envelopeUnion(nullptr, b.get()), (std::array<double, 4>{0, 0, 0, 0}));

  // The grid of a 10 by 10 box has 1e8 steps per unit; a larger box gets coarser steps.
  b->set(0, 0, 10, 10);
  EXPECT_EQ(getVexelPrecisionByEnvelope(b.get()), 1e8);
  b->set(-180, -90, 180, 90);
  EXPECT_EQ(getVexelPrecisionByEnvelope(b.get()), 1e6);
  VemRef<CVemEnvelopeImpl> empty(new CVemEnvelopeImpl);
  EXPECT_EQ(getVexelPrecisionByEnvelope(empty.get()), 0.0);
  EXPECT_EQ(getVexelPrecisionByEnvelope(nullptr), 0.0);
}
