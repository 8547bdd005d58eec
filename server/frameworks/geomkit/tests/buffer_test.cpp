// Buffers of geometry lists through the shape library: outlines judged by geosop, the
// point-limit retries, failures written at level 64, and the buffer builder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeometryTestUtil.h"
#include "VemShapeBuffer.h"
#include "corekit/CVemObjectList.h"
#include "geomkit/CVemFeatureBuffer.h"
#include "geomkit/CVemMultiPointImpl.h"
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

IVemObject* multipoint(std::vector<CVemPt> pts) {
  return static_cast<IVemMultiPoint*>(new CVemMultiPointImpl(pts.data(), pts.size(), 0));
}

IVemObject* polyline(std::vector<CVemPt> pts) {
  unsigned long start = 0;
  return static_cast<IVemPolyline*>(new CVemPolylineImpl(pts.data(), pts.size(), 1, &start, 0.0));
}

IVemObject* polygon(const PolygonParts& parts) { return static_cast<IVemPolygon*>(polygonOfParts(parts).detach()); }

// A list holding the objects (the list takes its own references).
VemRef<CVemObjectList> listOf(std::vector<IVemObject*> objects) {
  VemRef<CVemObjectList> list(new CVemObjectList);
  for (IVemObject* o : objects) {
    list->add(o);
    o->release();
  }
  return list;
}

// Stands in for the library's buffer call: answers TOO_MANY_POINTS below a limit and
// asks the library itself from there on, noting every limit it was given.
struct LimitedBuffer {
  static long minimum;  // points needed per input point; 0: never enough
  static std::vector<long> limits;
  static long call(VexelShape shape, double distance, long maxPoints, VexelShape result) {
    limits.push_back(maxPoints);
    long n = 0;
    VexelShapeGetNumPoints(shape, 0, 0, &n);
    if (minimum == 0 || maxPoints < n * minimum) return VEXEL_TOO_MANY_POINTS;
    return VexelShapeGenerateBuffer(shape, distance, maxPoints, result);
  }
};
long LimitedBuffer::minimum = 0;
std::vector<long> LimitedBuffer::limits;

}  // namespace

TEST(ShapeBuffer, OutlinesMatchTheBuffersGeosComputes) {
  struct Case {
    const char* name;
    std::vector<IVemObject*> (*members)();
    const char* wkt;  // the same geometries for geosop
    double distance;
    const char* geosopDistance;
  } cases[] = {
      {"one point",
       [] {
         return std::vector<IVemObject*>{multipoint({{5, 5}})};
       },
       "POINT(5 5)", 1.0, "1"},
      {"overlapping circles",
       [] {
         return std::vector<IVemObject*>{multipoint({{0, 0}, {1.5, 0}})};
       },
       "MULTIPOINT((0 0),(1.5 0))", 1.0, "1"},
      {"bent line",
       [] {
         return std::vector<IVemObject*>{polyline({{0, 0}, {10, 0}, {10, 7.5}})};
       },
       "LINESTRING(0 0,10 0,10 7.5)", 0.5, "0.5"},
      {"polygon with a hole grows into it",
       [] {
         return std::vector<IVemObject*>{polygon({{square(0, 0, 10, 10), square(2, 2, 8, 8, false)}})};
       },
       "POLYGON((0 0,0 10,10 10,10 0,0 0),(2 2,8 2,8 8,2 8,2 2))", 1.0, "1"},
      {"polygon with a hole shrinks",
       [] {
         return std::vector<IVemObject*>{polygon({{square(0, 0, 10, 10), square(2, 2, 8, 8, false)}})};
       },
       "POLYGON((0 0,0 10,10 10,10 0,0 0),(2 2,8 2,8 8,2 8,2 2))", -0.5, "N-0.5"},
      {"polygon and line united",
       [] {
         return std::vector<IVemObject*>{polygon({{square(0, 0, 4, 4)}}), polyline({{3, 2}, {12, 2}})};
       },
       "GEOMETRYCOLLECTION(POLYGON((0 0,0 4,4 4,4 0,0 0)),LINESTRING(3 2,12 2))", 0.75, "0.75"},
      {"five members in a chain and one apart",
       [] {
         std::vector<IVemObject*> members;
         for (double x : {0.0, 1.5, 3.0, 4.5, 6.0, 20.0}) members.push_back(multipoint({{x, 0}}));
         return members;
       },
       "MULTIPOINT((0 0),(1.5 0),(3 0),(4.5 0),(6 0),(20 0))", 1.0, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CVemObjectList> list = listOf(c.members());
    VemRef<IVemGeometry> outline(bufferGeometry(list.get(), c.distance));
    ASSERT_TRUE(outline);
    VemRef<IVemPolygon> p = VemRef<IVemPolygon>::query(outline.get(), IID_IVemPolygon);
    ASSERT_TRUE(p);
    double expected = geosopResultArea(c.wkt, "", std::string("buffer ") + c.geosopDistance);
    EXPECT_NEAR(polygonArea(p.get()), expected, 5e-6 * expected + 1e-5);
    expectRingOrientation(p.get());
  }
}

TEST(ShapeBuffer, NothingToBufferGivesNullQuietly) {
  WithRecordingSink sink;
  EXPECT_FALSE(VemRef<IVemGeometry>(bufferGeometry(nullptr, 1.0)));
  VemRef<CVemObjectList> empty(new CVemObjectList);
  EXPECT_FALSE(VemRef<IVemGeometry>(bufferGeometry(empty.get(), 1.0)));
  // An empty multipoint has an empty outline, even with no point to spare.
  VemRef<CVemObjectList> noPoints = listOf({multipoint({})});
  EXPECT_FALSE(VemRef<IVemGeometry>(bufferGeometry(noPoints.get(), 1.0)));
  EXPECT_TRUE(sink.sink->messages.empty());
  // Next to a point it takes nothing away.
  VemRef<CVemObjectList> withPoint = listOf({multipoint({}), multipoint({{3, 3}})});
  VemRef<IVemGeometry> outline(bufferGeometry(withPoint.get(), 1.0));
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->isA(), IVemGeometry::TypePolygon);
  EXPECT_TRUE(sink.sink->messages.empty());
}

TEST(ShapeBuffer, AMemberThatIsNoFeatureGeometryStopsTheBuffer) {
  WithRecordingSink sink;
  CVemPt pts[] = {{0, 0}, {1, 1}};
  VemRef<CVemObjectList> list = listOf({multipoint({{5, 5}}), static_cast<IVemPath*>(new CVemPathImpl(pts, 2, 0))});
  EXPECT_FALSE(VemRef<IVemGeometry>(bufferGeometry(list.get(), 1.0)));
  ASSERT_EQ(sink.sink->messages.size(), 1u);
  EXPECT_EQ(sink.sink->messages[0].level, VEM_MSG_INFO3);
  EXPECT_EQ(sink.sink->messages[0].text, "Error UNKNOWN in bufferGeometry()");
}

TEST(ShapeBuffer, OutlinesOverThePointLimitAreRetriedWithLargerLimits) {
  struct Case {
    const char* name;
    long minimum;
    bool twoMembers;  // a 2-point multipoint after the square
    std::vector<long> limits;
    bool built;
  } cases[] = {
      {"fits the first limit", 100, false, {500}, true},
      {"needs the first retry", 1000, false, {500, 5000}, true},
      {"needs the second retry", 10000, false, {500, 5000, 50000}, true},
      {"limits follow each member's own point count", 1000, true, {500, 5000, 200, 2000}, true},
      {"exceeds every limit", 0, false, {500, 5000, 50000}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WithRecordingSink sink;
    LimitedBuffer::minimum = c.minimum;
    LimitedBuffer::limits.clear();
    std::vector<IVemObject*> members{polygon({{square(0, 0, 4, 4)}})};  // 5 points with the closing one
    if (c.twoMembers) members.push_back(multipoint({{10, 10}, {12, 10}}));
    VemRef<CVemObjectList> list = listOf(members);
    VemRef<IVemGeometry> outline(geomkit::bufferGeometryWith(list.get(), 1.0, LimitedBuffer::call));
    EXPECT_EQ(LimitedBuffer::limits, c.limits);
    EXPECT_EQ(static_cast<bool>(outline), c.built);
    if (c.built) {
      EXPECT_TRUE(sink.sink->messages.empty());
    } else {
      ASSERT_EQ(sink.sink->messages.size(), 1u);
      EXPECT_EQ(sink.sink->messages[0].level, VEM_MSG_INFO3);
      EXPECT_EQ(sink.sink->messages[0].text, "Error TOO_MANY_POINTS in bufferGeometry()");
    }
  }
}

TEST(FeatureBuffer, BuildsOnePolygonAroundEveryGeometryAdded) {
  VemRef<CVemFeatureBuffer> builder(new CVemFeatureBuffer(VemFeatureTypePolygon, 0.5, 0.0));
  EXPECT_FALSE(VemRef<IVemPolygon>(builder->buildBuffer()));  // nothing added yet
  EXPECT_EQ(builder->addFeature(nullptr), 0);

  VemRef<CVemPolygonImpl> left = polygonOfParts({{square(0, 0, 2, 2)}});
  VemRef<CVemPolygonImpl> right = polygonOfParts({{square(2, 0, 4, 2)}});
  EXPECT_EQ(builder->addFeature(left.get()), 1);
  EXPECT_EQ(builder->addFeature(right.get()), 1);
  EXPECT_EQ(left->refCount(), 2);  // the builder keeps its own reference

  VemRef<IVemPolygon> outline(builder->buildBuffer());
  ASSERT_TRUE(outline);
  EXPECT_NEAR(polygonArea(outline.get()), geosopResultArea("POLYGON((0 0,0 2,4 2,4 0,0 0))", "", "buffer 0.5"), 1e-4);
  EXPECT_EQ(outline->getPartCount(), 1);
  EXPECT_EQ(builder->clone(), nullptr);

  builder = VemRef<CVemFeatureBuffer>();
  EXPECT_EQ(left->refCount(), 1);
}
