// Rectangles: overlap and containment with and without z, union, scaling and constraining.
#include <gtest/gtest.h>

#include "corekit/ERectangle.h"

namespace {

void expectBox(const ERectangle& r, double left, double bottom, double right, double top) {
  EXPECT_DOUBLE_EQ(r.Left(), left);
  EXPECT_DOUBLE_EQ(r.Bottom(), bottom);
  EXPECT_DOUBLE_EQ(r.Right(), right);
  EXPECT_DOUBLE_EQ(r.Top(), top);
}

}  // namespace

TEST(Rectangle, OverlapAndContainmentCountEdgesAndUseZOnlyWhenBothHaveIt) {
  const ERectangle unit(0, 0, 1, 1);
  const ERectangle unitZ(0, 0, 0, 1, 1, 1);
  struct Case {
    const char* name;
    ERectangle a, b;
    int intersects, contains;
  } cases[] = {
      {"shared corner", unit, ERectangle(1, 1, 2, 2), 1, 0},
      {"gap in x", unit, ERectangle(1.5, 0, 2, 1), 0, 0},
      {"inside", ERectangle(0, 0, 10, 10), ERectangle(2, 2, 3, 3), 1, 1},
      {"equal boxes contain each other", unit, unit, 1, 1},
      {"z apart", unitZ, ERectangle(0, 0, 5, 1, 1, 6), 0, 0},
      {"z apart but one box has no z", unitZ, ERectangle(0.5, 0.5, 2, 2), 1, 0},
      {"z inside", ERectangle(0, 0, 0, 4, 4, 4), ERectangle(1, 1, 1, 2, 2, 2), 1, 1},
      {"z sticks out", ERectangle(0, 0, 0, 4, 4, 4), ERectangle(1, 1, 1, 2, 2, 9), 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a.Intersects(c.b), c.intersects);
    EXPECT_EQ(c.b.Intersects(c.a), c.intersects);
    EXPECT_EQ(c.a.Contains(c.b), c.contains);
  }
}

TEST(Rectangle, UnionWithABoxWithoutZDropsTheZRange) {
  ERectangle withZ(0, 0, 3, 1, 1, 7);
  withZ.Union(ERectangle(-1, 2, 4, 5));
  expectBox(withZ, -1, 0, 4, 5);
  EXPECT_EQ(withZ.HasZ(), 0);
  EXPECT_EQ(withZ.Floor(), 0);
  EXPECT_EQ(withZ.Ceiling(), 0);

  ERectangle both(0, 0, 3, 1, 1, 7);
  both.Union(ERectangle(2, 2, -2, 3, 3, 5));
  expectBox(both, 0, 0, 3, 3);
  EXPECT_EQ(both.HasZ(), 1);
  EXPECT_EQ(both.Floor(), -2);
  EXPECT_EQ(both.Ceiling(), 7);
}

TEST(Rectangle, IntersectOfDisjointBoxesIsInverted) {
  ERectangle a(0, 0, 1, 1);
  a.Intersect(ERectangle(2, 0, 3, 1));
  expectBox(a, 2, 0, 1, 1);
  EXPECT_LT(a.Width(), 0);
}

TEST(Rectangle, ScaleOffsetAndInsetMoveZOnlyWhenInUse) {
  ERectangle r(0, 0, 2, 2);
  r.Scale(2);
  expectBox(r, -1, -1, 3, 3);
  r.Offset(1, 2, 50);
  expectBox(r, 0, 1, 4, 5);
  EXPECT_EQ(r.Floor(), 0);
  r.Inset(1, 1, 50);
  expectBox(r, 1, 2, 3, 4);
  EXPECT_DOUBLE_EQ(r.getArea(), 4);

  ERectangle z(0, 0, 0, 2, 2, 4);
  z.Scale(0.5);
  EXPECT_DOUBLE_EQ(z.Floor(), 1);
  EXPECT_DOUBLE_EQ(z.Ceiling(), 3);
  z.Inset(0, 0, 0.5);
  EXPECT_DOUBLE_EQ(z.Depth(), 1);
}

TEST(Rectangle, ConstrainMovesTheBoxInsideWithoutGrowingIt) {
  const ERectangle limit(0, 0, 10, 10);
  struct Case {
    const char* name;
    ERectangle box;
    double left, bottom, right, top;
    int fills;
  } cases[] = {
      {"sticks out right", ERectangle(8, 0, 12, 2), 6, 0, 10, 2, 0},
      {"larger on every side", ERectangle(-5, -5, 20, 20), 0, 0, 10, 10, 1},
      {"sticks out below", ERectangle(2, -3, 4, 1), 2, 0, 4, 4, 0},
      {"already inside", ERectangle(1, 1, 2, 2), 1, 1, 2, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ERectangle box = c.box;
    EXPECT_EQ(box.Constrain(limit), c.fills);
    expectBox(box, c.left, c.bottom, c.right, c.top);
  }

  ERectangle z(0, 0, 5, 1, 1, 12);
  EXPECT_EQ(z.Constrain(ERectangle(0, 0, 0, 10, 10, 10)), 0);
  EXPECT_DOUBLE_EQ(z.Floor(), 3);
  EXPECT_DOUBLE_EQ(z.Ceiling(), 10);
}

TEST(Rectangle, SettingFromAnotherBoxKeepsZAndGetWritesSixValues) {
  ERectangle r(0, 0, 4, 1, 1, 9);
  r.Set(ERectangle(5, 6, 7, 8));
  double out[6];
  r.Get(out);
  const double expected[6] = {5, 6, 7, 8, 4, 9};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], expected[i]) << i;
  EXPECT_EQ(r.HasZ(), 1);

  ERectangle plain(0, 0, 1, 1);
  plain.SetDepth(3);
  EXPECT_EQ(plain.HasZ(), 1);
  EXPECT_EQ(plain.Ceiling(), 3);
}
