// Generalize (snap to a grid, drop redundant vertices) and densify.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GeometryTestUtil.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemPointCollectionImpl.h"
#include "geomkit/VemGeneralize.h"

TEST(Generalize, SnapsAndDropsRedundantVertices) {
  struct Case {
    const char* name;
    std::vector<CVemPt> in;
    double tolerance;
    std::vector<CVemPt> out;
  } cases[] = {
      {"below the threshold leaves all",
       {{0.123, 4.56}, {7.89, 1.01}, {2, 3}},
       1e-21,
       {{0.123, 4.56}, {7.89, 1.01}, {2, 3}}},
      {"snapping halves away from zero", {{14, -16}, {15, -15}, {-10, 0}}, 10, {{10, -20}, {20, -20}, {-10, 0}}},
      {"collinear middle dropped", {{0, 0}, {5, 0}, {10, 0}, {10, 10}}, 1, {{0, 0}, {10, 0}, {10, 10}}},
      {"two points only snapped", {{0.4, 0.6}, {0.4, 0.6}}, 1, {{0, 1}, {0, 1}}},
      {"near vertices merge on the grid", {{0, 0}, {10.2, 0.1}, {9.9, -0.2}, {10, 10}}, 1, {{0, 0}, {10, 0}, {10, 10}}},
      {"corner kept", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
      {"tolerance not a number leaves all", {{1.5, 2.5}, {3, 4}, {5, 7}}, NAN, {{1.5, 2.5}, {3, 4}, {5, 7}}},
      {"infinite tolerance leaves all", {{1.5, 2.5}, {3, 4}, {5, 7}}, INFINITY, {{1.5, 2.5}, {3, 4}, {5, 7}}},
      {"coordinates beyond the tolerance's reach stay", {{1e300, -1e300}, {2, 3}}, 1e-10, {{1e300, -1e300}, {2, 3}}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CVemPt> pts = c.in;
    int n = generalize(pts.data(), static_cast<int>(pts.size()), c.tolerance);
    pts.resize(static_cast<size_t>(n));
    expectPoints(pts, c.out);
  }
}

TEST(Densify, InsertsPointsAtTheToleranceFromEachSegmentStart) {
  struct Case {
    const char* name;
    std::vector<CVemPt> in;
    double tolerance;
    int result;
    std::vector<CVemPt> out;
  } cases[] = {
      {"one long segment", {{0, 0}, {10, 0}}, 3, 1, {{0, 0}, {3, 0}, {6, 0}, {9, 0}, {10, 0}}},
      {"exactly the tolerance", {{0, 0}, {3, 0}}, 3, 1, {{0, 0}, {3, 0}}},
      {"all segments short", {{0, 0}, {1, 1}, {2, 0}}, 5, 0, {}},
      {"tolerance too small to use", {{0, 0}, {1, 0}}, 1e-21, 0, {}},
      {"one point", {{4, 4}}, 1, 0, {}},
      {"two segments", {{0, 0}, {0, 5}, {2, 5}}, 2, 1, {{0, 0}, {0, 2}, {0, 4}, {0, 5}, {2, 5}}},
      // The steps add up to just under 1 after the twelfth point; no thirteenth is made.
      {"just under a whole number of tolerances",
       {{0, 0}, {12.999999999999998, 0}},
       1,
       1,
       {{0, 0},
        {1, 0},
        {2, 0},
        {3, 0},
        {4, 0},
        {5, 0},
        {6, 0},
        {7, 0},
        {8, 0},
        {9, 0},
        {10, 0},
        {11, 0},
        {12, 0},
        {12.999999999999998, 0}}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVemPt* out = nullptr;
    unsigned long count = c.in.size();
    EXPECT_EQ(densify(c.in.data(), out, count, c.tolerance), c.result);
    if (c.result == 1) {
      expectPoints(std::vector<CVemPt>(out, out + count), c.out);
      delete[] out;
    } else {
      EXPECT_EQ(out, nullptr);
      EXPECT_EQ(count, c.in.size());
    }
  }
}

// A request's tolerance decides how many points are made: asking for more than
// kMaxDensifiedPoints is refused before any array is sized by it.
TEST(Densify, RefusesToAskForMorePointsThanTheLimit) {
  struct Case {
    const char* name;
    double length;
    double tolerance;
  };
  const Case cases[] = {
      {"more than a collection counts", 1e9, 1e-3},
      {"gigabytes of points", 1e8, 1},
      {"just over the limit", static_cast<double>(kMaxDensifiedPoints), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVemPt pts[] = {{0, 0}, {c.length, 0}};
    CVemPt* out = nullptr;
    unsigned long count = 2;
    EXPECT_EQ(densify(pts, out, count, c.tolerance), 0);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(count, 2u);
  }
}

TEST(Densify, CollectionKeepsItsArrayWhenNothingChanges) {
  CVemPt pts[] = {{0, 0}, {1, 0}};
  VemRef<CVemPointCollectionImpl> c(new CVemPointCollectionImpl(pts, 2, 0));
  CVemPt* before = c->getref();
  c->densify(5);
  EXPECT_EQ(c->getref(), before);
  c->densify(0.25);
  EXPECT_EQ(c->getCount(), 5);
  c->generalize(0.5);  // 0.25 steps snap to 0, 0.5, 0.5, 1 ... and the middles go
  expectPoints(pointsOf(c.get()), {{0, 0}, {1, 0}});
}
