// Vector and intersection primitives.
#include <gtest/gtest.h>

#include <cmath>

#include "geomkit/VemPlaneGeometry.h"

TEST(Vectors, UnitVectorsAnglesAndProducts) {
  UnitVector2D zero(CVemPt(1, 1), CVemPt(1, 1));
  EXPECT_EQ(zero.x, 0.0);
  EXPECT_EQ(zero.y, 0.0);
  EXPECT_EQ(zero.angle(), 0.0);
  UnitVector2D u(Vector2D(3, 4));
  EXPECT_DOUBLE_EQ(u.x, 0.6);
  EXPECT_DOUBLE_EQ(Vector2D(3, 4).magnitude(), 5.0);
  EXPECT_DOUBLE_EQ(Vector2D(0, -1).angle(), 1.5 * M_PI);
  EXPECT_DOUBLE_EQ(Vector2D(1, 0).cross(Vector2D(0, 1)), 1.0);
  EXPECT_DOUBLE_EQ(Vector2D(CVemPt(1, 1), CVemPt(4, 5)).dot(Vector2D(1, 1)), 7.0);
}

TEST(Intersections, LinesSegmentsAndCircles) {
  CVemPt out;
  EXPECT_EQ(lineLine(CVemPt(0, 0), Vector2D(1, 1), CVemPt(5, 0), Vector2D(2, 2), out), 0);
  ASSERT_EQ(lineLine(CVemPt(0, 0), Vector2D(1, 0), CVemPt(3, -2), Vector2D(0, 5), out), 1);
  EXPECT_DOUBLE_EQ(out.x, 3);
  EXPECT_DOUBLE_EQ(out.y, 0);
  // Both lines moved one unit to their right: y = -1 and x = 4.
  ASSERT_EQ(lineLine(CVemPt(0, 0), CVemPt(1, 0), 1.0, CVemPt(3, -2), CVemPt(3, 5), 1.0, out), 1);
  EXPECT_DOUBLE_EQ(out.x, 4);
  EXPECT_DOUBLE_EQ(out.y, -1);

  double t = 0;
  EXPECT_EQ(lineSegLineSegment(CVemPt(0, 0), Vector2D(1, 0), CVemPt(2, -1), Vector2D(0, 1), out, t), 0);
  EXPECT_DOUBLE_EQ(t, 2.0);
  ASSERT_EQ(lineSegLineSegment(CVemPt(0, 0), Vector2D(4, 0), CVemPt(2, -1), Vector2D(0, 1), out), 1);
  EXPECT_DOUBLE_EQ(out.x, 2);

  CVemPt two[2];
  struct Case {
    const char* name;
    CVemPt c2;
    int expected;
  } circles[] = {{"touching", {2, 0}, 1}, {"crossing", {1, 0}, 2}, {"concentric", {0, 0}, 0}, {"apart", {3, 0}, 0}};
  for (const Case& c : circles) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(arcArc(CVemPt(0, 0), 1.0, c.c2, 1.0, two), c.expected);
  }
  arcArc(CVemPt(0, 0), 1.0, CVemPt(2, 0), 1.0, two);
  EXPECT_NEAR(two[0].x, 1.0, 1e-12);
  EXPECT_NEAR(two[0].y, 0.0, 1e-12);

  // The unit circle against the x axis moved 0, 1 and 2 to the right (downwards).
  EXPECT_EQ(arcLine(CVemPt(0, 0), 1.0, CVemPt(-5, 0), CVemPt(5, 0), 0.0, two), 2);
  EXPECT_DOUBLE_EQ(two[0].x, 1.0);
  EXPECT_DOUBLE_EQ(two[1].x, -1.0);
  EXPECT_EQ(arcLine(CVemPt(0, 0), 1.0, CVemPt(-5, 0), CVemPt(5, 0), 1.0, two), 1);
  EXPECT_DOUBLE_EQ(two[0].y, -1.0);
  EXPECT_EQ(arcLine(CVemPt(0, 0), 1.0, CVemPt(-5, 0), CVemPt(5, 0), 2.0, two), 0);

  double s = 0;
  squareIntersect(CVemPt(0, 0), UnitVector2D(CVemPt(0, 0), CVemPt(1, 0)), CVemPt(3, -2), out, t, s);
  EXPECT_DOUBLE_EQ(t, 3);
  EXPECT_DOUBLE_EQ(s, 2);  // below the x axis is right of it
  EXPECT_EQ(crossingOfLines(CVemPt(0, 0), CVemPt(2, 2), CVemPt(0, 2), CVemPt(2, 0), out), 1);
  EXPECT_DOUBLE_EQ(out.x, 1);
}

TEST(Measures, NearEqualitySidesDistancesAndAngles) {
  EXPECT_TRUE(nearlyEqual(1e6, 1e6 + 1e-7, 1e-12));
  EXPECT_FALSE(nearlyEqual(0, 1e-11, 1e-12));
  EXPECT_TRUE(pointsNearlyEqual(CVemPt(1, 2), CVemPt(1, 2), 0));
  EXPECT_GT(sideOf(CVemPt(0, 0), CVemPt(1, 0), CVemPt(0, -1)), 0);
  EXPECT_LT(sideOf(CVemPt(0, 0), CVemPt(1, 0), CVemPt(0, 1)), 0);
  EXPECT_EQ(sideOf(CVemPt(0, 0), CVemPt(1, 0), CVemPt(5, 0)), 0);
  EXPECT_DOUBLE_EQ(alongDistance(CVemPt(0, 0), CVemPt(2, 0), CVemPt(-3, 7)), -3);
  EXPECT_EQ(alongDistance(CVemPt(1, 1), CVemPt(1, 1), CVemPt(3, 3)), 0);
  EXPECT_EQ(withinSegment(CVemPt(0, 0), CVemPt(2, 0), CVemPt(1, 5)), 1);
  EXPECT_EQ(withinSegment(CVemPt(0, 0), CVemPt(2, 0), CVemPt(3, 1)), 0);
  EXPECT_DOUBLE_EQ(distance(CVemPt(0, 0), CVemPt(3, 4)), 5);
  EXPECT_DOUBLE_EQ(pointAngle(CVemPt(1, 1), CVemPt(1, 0)), 1.5 * M_PI);
  EXPECT_DOUBLE_EQ(clockwiseSweep(CVemPt(0, 1), CVemPt(0, 0), CVemPt(1, 0)), M_PI / 2);
  EXPECT_DOUBLE_EQ(clockwiseSweep(CVemPt(1, 0), CVemPt(0, 0), CVemPt(0, 1)), 1.5 * M_PI);
}
