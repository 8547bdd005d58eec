// The shape library stand-in: grids, shapes from flat arrays, checked offsets, overlays,
// buffers and relations, with areas and validity judged by geosop.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "vemtest/Geosop.h"
#include "vexel/Vexel.h"

using vemtest::geosop;
using vemtest::geosopNumber;

namespace {

struct ShapeData {
  std::vector<long> parts, subparts;
  std::vector<double> xy;
};

class VexelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(VexelCoordRefCreate(&ref), 0);
    const double rect[4] = {0, 0, 10, 10};
    ASSERT_EQ(VexelCoordRefSetXYByEnvelope(ref, rect), 0);
    a = make();
    b = make();
    out = make();
  }
  void TearDown() override {
    for (VexelShape s : made) VexelShapeFree(s);
    VexelCoordRefFree(ref);
  }
  VexelShape make() {
    VexelShape s = nullptr;
    EXPECT_EQ(VexelShapeCreate(ref, &s), 0);
    made.push_back(s);
    return s;
  }
  static long polygon(VexelShape s, std::vector<double> xy, std::vector<long> offsets) {
    return VexelShapeGeneratePolygon(static_cast<long>(xy.size() / 2), static_cast<long>(offsets.size()),
                                     offsets.data(), xy.data(), nullptr, nullptr, s);
  }
  static long square(VexelShape s, double x0, double y0, double x1, double y1) {
    return polygon(s, {x0, y0, x0, y1, x1, y1, x1, y0, x0, y0}, {0});
  }
  static ShapeData read(VexelShape s) {
    ShapeData d;
    long parts = 0, subparts = 0, n = 0;
    EXPECT_EQ(VexelShapeGetNumParts(s, &parts, &subparts), 0);
    EXPECT_EQ(VexelShapeGetNumPoints(s, 0, 0, &n), 0);
    d.parts.resize(parts);
    d.subparts.resize(subparts);
    d.xy.resize(n * 2);
    EXPECT_EQ(VexelShapeGetAllPoints(s, 2, d.parts.data(), d.subparts.data(), d.xy.data(), nullptr, nullptr), 0);
    return d;
  }
  // The polygon shape as WKT, one POLYGON per part, for geosop.
  static std::string wkt(VexelShape s) {
    ShapeData d = read(s);
    std::ostringstream w;
    w.precision(17);
    w << "MULTIPOLYGON(";
    for (size_t p = 0; p < d.parts.size(); ++p) {
      long endSub = p + 1 < d.parts.size() ? d.parts[p + 1] : static_cast<long>(d.subparts.size());
      w << (p ? "," : "") << "(";
      for (long k = d.parts[p]; k < endSub; ++k) {
        long endPt =
            k + 1 < static_cast<long>(d.subparts.size()) ? d.subparts[k + 1] : static_cast<long>(d.xy.size() / 2);
        w << (k > d.parts[p] ? "," : "") << "(";
        for (long i = d.subparts[k]; i < endPt; ++i)
          w << (i > d.subparts[k] ? "," : "") << d.xy[2 * i] << " " << d.xy[2 * i + 1];
        w << ")";
      }
      w << ")";
    }
    w << ")";
    return w.str();
  }

  VexelCoordRef ref = nullptr;
  VexelShape a = nullptr, b = nullptr, out = nullptr;
  std::vector<VexelShape> made;
};

}  // namespace

TEST_F(VexelTest, GridIsSetByEnvelopeInPowersOfTen) {
  double falseX = 0, falseY = 0, units = 0;
  ASSERT_EQ(VexelCoordRefGetXY(ref, &falseX, &falseY, &units), 0);
  EXPECT_EQ(units, 1e8);  // twice the span of 10 fits 2^31 cells at 1e8 per unit
  EXPECT_LE(falseX, 0.0);
  EXPECT_LE(falseY, 0.0);

  struct Case {
    const char* name;
    double rect[4];
    long code;
  } cases[] = {
      {"inverted", {5, 0, 0, 5}, VEXEL_INVALID_ENVELOPE},
      {"empty envelope", {1e40, 1e40, -1e40, -1e40}, VEXEL_INVALID_ENVELOPE},
      {"not a number", {NAN, 0, 1, 1}, VEXEL_INVALID_ENVELOPE},
      {"single point", {7, 7, 7, 7}, 0},
      {"whole earth", {-180, -90, 180, 90}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VexelCoordRef r = nullptr;
    VexelCoordRefCreate(&r);
    EXPECT_EQ(VexelCoordRefSetXYByEnvelope(r, c.rect), c.code);
    if (c.code == 0) {
      VexelShape s = nullptr;
      VexelShapeCreate(r, &s);
      // Both corners of the rectangle must lie on the grid.
      EXPECT_EQ(VexelShapeGeneratePoint(2, c.rect, nullptr, nullptr, s), 0);
      VexelShapeFree(s);
    }
    VexelCoordRefFree(r);
  }
}

// Coordinates go to the nearest cell, halves away from zero as std::round has it, on both
// axes alike; a coordinate off the grid (from half a cell below its first cell, or half a
// cell above its last) or not finite is refused, in points, lines and polygons, whichever
// point of which ring it is.
TEST_F(VexelTest, CoordinatesSnapToTheNearestCellHalvesAwayFromZero) {
  // One cell per unit, cell 0 at -2e8: a coordinate of -2e8 + v lies v cells into the grid,
  // exactly for the fractions below.
  VexelCoordRef grid = nullptr;
  ASSERT_EQ(VexelCoordRefCreate(&grid), 0);
  const double world[4] = {0, 0, 4e8, 4e8};
  ASSERT_EQ(VexelCoordRefSetXYByEnvelope(grid, world), 0);
  double falseX = 0, falseY = 0, units = 0;
  ASSERT_EQ(VexelCoordRefGetXY(grid, &falseX, &falseY, &units), 0);
  ASSERT_EQ(units, 1.0);
  ASSERT_EQ(falseX, -2e8);
  ASSERT_EQ(falseY, -2e8);
  VexelShape s = nullptr;
  ASSERT_EQ(VexelShapeCreate(grid, &s), 0);
  const double lastCell = 2147483647;
  const double onGrid[] = {
      0,     0.25,           0.5,      0.5 - 0x1p-25,   0.5 + 0x1p-25,           1.5, 2.5, 1e6 + 0.5,
      -0.25, -0.5 + 0x1p-25, lastCell, lastCell + 0.25, lastCell + 0.5 - 0x1p-22};
  const double offGrid[] = {-0.5, -1, lastCell + 0.5, lastCell + 1, NAN, INFINITY, -INFINITY};
  for (int axis = 0; axis < 2; ++axis) {
    SCOPED_TRACE(axis == 0 ? "x" : "y");
    for (double v : onGrid) {
      SCOPED_TRACE(v);
      double point[2] = {-2e8 + 7, -2e8 + 7};
      point[axis] = -2e8 + v;
      ASSERT_EQ(VexelShapeGeneratePoint(1, point, nullptr, nullptr, s), 0);
      double back[2] = {0, 0};
      ASSERT_EQ(VexelShapeGetAllPoints(s, VEXEL_OFFSETS_PARTS_AND_SUBPARTS, nullptr, nullptr, back, nullptr, nullptr),
                0);
      EXPECT_EQ(back[axis] + 2e8, std::round(v));
      EXPECT_EQ(back[1 - axis] + 2e8, 7);
    }
    for (double v : offGrid) {
      SCOPED_TRACE(v);
      double point[2] = {-2e8 + 7, -2e8 + 7};
      point[axis] = -2e8 + v;
      EXPECT_EQ(VexelShapeGeneratePoint(1, point, nullptr, nullptr, s), VEXEL_COORD_OUT_OF_BOUNDS);
      // The same coordinate as the first or a later point of a line, and of the second ring
      // of a polygon.
      for (int at = 0; at < 4; ++at) {
        SCOPED_TRACE(at);
        std::vector<double> ring = {0, 0, 0, 10, 10, 10, 10, 0, 0, 0};
        std::vector<double> twoRings = ring;
        twoRings.insert(twoRings.end(), {20, 20, 20, 30, 30, 30, 30, 20, 20, 20});
        ring[2 * at + axis] = -2e8 + v;
        twoRings[10 + 2 * at + axis] = -2e8 + v;
        const long offsets[] = {0, 5};
        EXPECT_EQ(VexelShapeGenerateLine(5, 1, offsets, ring.data(), nullptr, nullptr, s), VEXEL_COORD_OUT_OF_BOUNDS);
        EXPECT_EQ(VexelShapeGeneratePolygon(10, 2, offsets, twoRings.data(), nullptr, nullptr, s),
                  VEXEL_COORD_OUT_OF_BOUNDS);
      }
    }
  }
  VexelShapeFree(s);
  VexelCoordRefFree(grid);
}

TEST_F(VexelTest, ShapeKeepsItsOwnGridAndCopiesIt) {
  VexelCoordRef copy = nullptr;
  VexelCoordRefCreate(&copy);
  ASSERT_EQ(VexelShapeGetCoordRef(a, copy), 0);
  double x = 0, y = 0, units = 0;
  VexelCoordRefGetXY(copy, &x, &y, &units);
  EXPECT_EQ(units, 1e8);
  VexelCoordRefFree(copy);
}

TEST_F(VexelTest, ShapesComeBackWithTheirPointsPartsAndHolesOnTheGrid) {
  // Points, a two-part line, and a polygon with a hole, with digits beyond the grid.
  const double pts[] = {1.234567891234, 2.5, 3.000000004, 4.999999996};
  ASSERT_EQ(VexelShapeGeneratePoint(2, pts, nullptr, nullptr, a), 0);
  ShapeData d = read(a);
  EXPECT_TRUE(VexelShapeIsPoint(a));
  EXPECT_TRUE(VexelShapeIsMultipart(a));
  ASSERT_EQ(d.xy.size(), 4u);
  EXPECT_DOUBLE_EQ(d.xy[0], 1.23456789);
  EXPECT_DOUBLE_EQ(d.xy[1], 2.5);
  EXPECT_DOUBLE_EQ(d.xy[2], 3.0);
  EXPECT_DOUBLE_EQ(d.xy[3], 5.0);

  const double line[] = {0, 0, 1, 1, 2, 0, 5, 5, 6, 6, 7, 5};
  const long lineParts[] = {0, 3};
  ASSERT_EQ(VexelShapeGenerateLine(6, 2, lineParts, line, nullptr, nullptr, b), 0);
  d = read(b);
  EXPECT_TRUE(VexelShapeIsLine(b));
  EXPECT_EQ(d.parts, (std::vector<long>{0, 1}));
  EXPECT_EQ(d.subparts, (std::vector<long>{0, 3}));
  EXPECT_EQ(d.xy, std::vector<double>(line, line + 12));

  // Clockwise shell, counter-clockwise hole: given back unchanged.
  std::vector<double> poly = {0, 0, 0, 8, 8, 8, 8, 0, 0, 0, 2, 2, 4, 2, 4, 4, 2, 4, 2, 2};
  ASSERT_EQ(polygon(out, poly, {0, 5}), 0);
  d = read(out);
  EXPECT_TRUE(VexelShapeIsPolygon(out));
  EXPECT_FALSE(VexelShapeIsMultipart(out));
  EXPECT_EQ(d.parts, (std::vector<long>{0}));
  EXPECT_EQ(d.subparts, (std::vector<long>{0, 5}));
  EXPECT_EQ(d.xy, poly);
  EXPECT_EQ(geosop(wkt(out), "isValid"), "true");
  EXPECT_DOUBLE_EQ(geosopNumber(wkt(out), "area"), 60.0);
  long n = 0;
  EXPECT_EQ(VexelShapeGetNumPoints(out, 1, 2, &n), 0);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(VexelShapeGetNumPoints(out, 2, 0, &n), VEXEL_INVALID_PARTNUM);
}

TEST_F(VexelTest, RingsAreSortedIntoShellsAndHolesWhateverTheirOrder) {
  // The hole comes first and both rings turn the "wrong" way; an island lies in the hole.
  std::vector<double> xy = {2, 2, 2, 6, 6, 6, 6, 2, 2, 2,  // hole, clockwise
                            0, 0, 9, 0, 9, 9, 0, 9, 0, 0,  // shell, counter-clockwise
                            3, 3, 4, 3, 4, 4, 3, 4};       // island, open
  ASSERT_EQ(polygon(a, xy, {0, 5, 10}), 0);
  ShapeData d = read(a);
  EXPECT_EQ(d.parts, (std::vector<long>{0, 2}));
  EXPECT_EQ(d.subparts, (std::vector<long>{0, 5, 10}));
  std::string text = wkt(a);
  EXPECT_EQ(geosop(text, "isValid"), "true");
  EXPECT_DOUBLE_EQ(geosopNumber(text, "area"), 81.0 - 16.0 + 1.0);
  // Shells clockwise (negative shoelace), holes counter-clockwise.
  auto signedArea = [&](long k) {
    long end = k + 1 < static_cast<long>(d.subparts.size()) ? d.subparts[k + 1] : static_cast<long>(d.xy.size() / 2);
    double s = 0;
    for (long i = d.subparts[k]; i + 1 < end; ++i)
      s += d.xy[2 * i] * d.xy[2 * i + 3] - d.xy[2 * i + 2] * d.xy[2 * i + 1];
    return s / 2;
  };
  EXPECT_LT(signedArea(0), 0);
  EXPECT_GT(signedArea(1), 0);
  EXPECT_LT(signedArea(2), 0);
}

TEST_F(VexelTest, BadArraysGiveCodesAndLeaveTheShapeAlone) {
  ASSERT_EQ(square(out, 1, 1, 2, 2), 0);
  const double sq[] = {0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 5, 5, 5, 6, 6, 6, 6, 5, 5, 5};
  const double bowtie[] = {0, 0, 2, 2, 2, 0, 0, 1, 0, 0};
  const double overlap[] = {0, 0, 0, 2, 2, 2, 2, 0, 0, 0, 1, 1, 1, 3, 3, 3, 3, 1, 1, 1};
  const double flat[] = {0, 0, 1, 1, 2, 2, 0, 0};
  const double offGrid[] = {0, 0, 0, 1e12, 1, 1, 0, 0};
  const double nan[] = {0, 0, 0, NAN, 1, 1, 0, 0};
  const double z[] = {0, 0, 0, 0, 0};
  struct Case {
    const char* name;
    long n, parts;
    std::vector<long> offsets;
    const double* points;
    const double* z;
    long code;
  } cases[] = {
      {"negative point count", -1, 1, {0}, sq, nullptr, VEXEL_INVALID_PARAM_VALUE},
      {"negative part count", 5, -1, {0}, sq, nullptr, VEXEL_INVALID_NUM_PARTS},
      {"more parts than points", 5, 6, {0, 1, 2, 3, 4, 5}, sq, nullptr, VEXEL_INVALID_NUM_PARTS},
      {"points without parts", 5, 0, {0}, sq, nullptr, VEXEL_INVALID_NUM_PARTS},
      {"first offset not zero", 10, 2, {1, 5}, sq, nullptr, VEXEL_INVALID_PART_OFFSET},
      {"offset beyond the points", 10, 2, {0, 10}, sq, nullptr, VEXEL_INVALID_PART_OFFSET},
      {"decreasing offsets", 10, 3, {0, 5, 4}, sq, nullptr, VEXEL_INVALID_PART_OFFSET},
      {"repeated offset", 10, 2, {0, 0}, sq, nullptr, VEXEL_INVALID_PART_OFFSET},
      {"negative offset", 10, 2, {0, -3}, sq, nullptr, VEXEL_INVALID_PART_OFFSET},
      {"null points", 5, 1, {0}, nullptr, nullptr, VEXEL_INVALID_POINTER},
      {"too few points", 2, 1, {0}, sq, nullptr, VEXEL_TOO_FEW_POINTS},
      {"zero area", 4, 1, {0}, flat, nullptr, VEXEL_ZERO_AREA_POLYGON},
      {"self-intersecting", 5, 1, {0}, bowtie, nullptr, VEXEL_SELF_INTERSECTING},
      {"overlapping shells", 10, 2, {0, 5}, overlap, nullptr, VEXEL_OUTER_SHELLS_OVERLAP},
      {"off the grid", 4, 1, {0}, offGrid, nullptr, VEXEL_COORD_OUT_OF_BOUNDS},
      {"not a number", 4, 1, {0}, nan, nullptr, VEXEL_COORD_OUT_OF_BOUNDS},
      {"with z values", 5, 1, {0}, sq, z, VEXEL_NOT_IMPLEMENTED_YET},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VexelShapeGeneratePolygon(c.n, c.parts, c.offsets.data(), c.points, c.z, nullptr, out), c.code);
    EXPECT_DOUBLE_EQ(geosopNumber(wkt(out), "area"), 1.0);  // the earlier square is still there
  }
  const long zero[] = {0, 1};
  EXPECT_EQ(VexelShapeGenerateLine(2, 1, zero, flat, nullptr, nullptr, nullptr), VEXEL_INVALID_SHAPE_OBJECT);
  EXPECT_EQ(VexelShapeGenerateLine(3, 2, zero, flat, nullptr, nullptr, out), VEXEL_TOO_FEW_POINTS);
  EXPECT_EQ(VexelShapeGeneratePoint(-2, sq, nullptr, nullptr, out), VEXEL_INVALID_PARAM_VALUE);
  EXPECT_EQ(VexelShapeGeneratePoint(1, offGrid + 2, nullptr, nullptr, out), VEXEL_COORD_OUT_OF_BOUNDS);
  EXPECT_TRUE(VexelShapeIsPolygon(out));
}

TEST_F(VexelTest, UnknownShapesAndGridsAreRefused) {
  long parts = 0, n = 0, count = 0, mask = 0;
  VexelShape* pieces = nullptr;
  EXPECT_EQ(VexelShapeGetNumParts(nullptr, &parts, &parts), VEXEL_INVALID_SHAPE_OBJECT);
  EXPECT_EQ(VexelShapeGetNumPoints(nullptr, 0, 0, &n), VEXEL_INVALID_SHAPE_OBJECT);
  EXPECT_EQ(VexelShapeIntersect(nullptr, a, &count, &pieces), VEXEL_INVALID_SHAPE_OBJECT);
  EXPECT_EQ(VexelShapeCreate(nullptr, &out), VEXEL_INVALID_COORDREF_OBJECT);
  EXPECT_EQ(VexelShapeGetAllPoints(a, 1, nullptr, nullptr, nullptr, nullptr, nullptr), VEXEL_INVALID_PARAM_VALUE);
  EXPECT_FALSE(VexelShapeIsPoint(nullptr));

  const double pt[] = {1, 1};
  ASSERT_EQ(VexelShapeGeneratePoint(1, pt, nullptr, nullptr, a), 0);
  ASSERT_EQ(square(b, 0, 0, 2, 2), 0);
  EXPECT_EQ(VexelShapeUnion(a, b, out), VEXEL_INCOMPATIBLE_SHAPES);

  VexelCoordRef other = nullptr;
  VexelCoordRefCreate(&other);
  VexelShape far = nullptr;
  VexelShapeCreate(other, &far);
  EXPECT_EQ(VexelShapeFindRelation(far, b, nullptr, &mask), VEXEL_INCOMPATIBLE_COORDREFS);
  VexelShapeFree(far);
  VexelCoordRefFree(other);
}

TEST_F(VexelTest, OverlaysGiveTheAreasGeosComputes) {
  ASSERT_EQ(square(a, 0, 0, 4, 4), 0);
  ASSERT_EQ(square(b, 2, 2, 6, 6), 0);
  long count = 0;
  VexelShape* pieces = nullptr;
  ASSERT_EQ(VexelShapeIntersect(a, b, &count, &pieces), 0);
  ASSERT_EQ(count, 1);
  EXPECT_DOUBLE_EQ(geosopNumber(wkt(pieces[0]), "area"), 4.0);
  VexelShapeFreeArray(count, pieces);

  ASSERT_EQ(VexelShapeUnion(a, b, out), 0);
  EXPECT_DOUBLE_EQ(geosopNumber(wkt(out), "area"), 28.0);
  EXPECT_EQ(geosop(wkt(out), "isValid"), "true");
  ASSERT_EQ(VexelShapeDifference(a, b, out), 0);
  EXPECT_DOUBLE_EQ(geosopNumber(wkt(out), "area"), 12.0);
  const double rect[4] = {1, 1, 3, 9};
  ASSERT_EQ(VexelShapeClip(a, rect, out), 0);
  EXPECT_DOUBLE_EQ(geosopNumber(wkt(out), "area"), 6.0);

  long mask = -1;
  int info[9] = {};
  ASSERT_EQ(VexelShapeFindRelation(a, b, info, &mask), 0);
  EXPECT_EQ(mask, VEXEL_RELATION_AREAS_INTERSECT);
  ASSERT_EQ(square(b, 7, 7, 9, 9), 0);
  ASSERT_EQ(VexelShapeFindRelation(a, b, info, &mask), 0);
  EXPECT_EQ(mask, 0);
  ASSERT_EQ(VexelShapeIntersect(a, b, &count, &pieces), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(pieces, nullptr);
  ASSERT_EQ(VexelShapeClip(a, rect + 0, out), 0);
  const double outside[4] = {8, 8, 9, 9};
  ASSERT_EQ(VexelShapeClip(a, outside, out), 0);
  long parts = -1;
  VexelShapeGetNumParts(out, &parts, nullptr);
  EXPECT_EQ(parts, 0);
}

TEST_F(VexelTest, IntersectGivesOneShapePerDimensionHighestFirst) {
  // A line crossing the square and running on past it, with a point inside.
  ASSERT_EQ(square(a, 0, 0, 4, 4), 0);
  const double line[] = {1, 1, 8, 1};
  const long zero = 0;
  ASSERT_EQ(VexelShapeGenerateLine(2, 1, &zero, line, nullptr, nullptr, b), 0);
  long count = 0;
  VexelShape* pieces = nullptr;
  ASSERT_EQ(VexelShapeIntersect(a, b, &count, &pieces), 0);
  ASSERT_EQ(count, 1);
  EXPECT_TRUE(VexelShapeIsLine(pieces[0]));
  EXPECT_EQ(read(pieces[0]).xy, (std::vector<double>{1, 1, 4, 1}));
  VexelShapeFreeArray(count, pieces);
}

TEST_F(VexelTest, BufferRespectsItsPointLimit) {
  const double pt[] = {5, 5};
  ASSERT_EQ(VexelShapeGeneratePoint(1, pt, nullptr, nullptr, a), 0);
  EXPECT_EQ(VexelShapeGenerateBuffer(a, 1.0, 10, out), VEXEL_TOO_MANY_POINTS);
  ASSERT_EQ(VexelShapeGenerateBuffer(a, 1.0, 100, out), 0);
  EXPECT_TRUE(VexelShapeIsPolygon(out));
  double area = geosopNumber(wkt(out), "area");
  EXPECT_NEAR(area, M_PI, 0.03);  // 32 chords of the unit circle
  EXPECT_EQ(VexelShapeGenerateBuffer(a, NAN, 100, out), VEXEL_INVALID_RADIUS);
  EXPECT_EQ(VexelShapeGenerateBuffer(a, 1.0, -1, out), VEXEL_INVALID_PARAM_VALUE);
  // The nil shape's outline is nil and fits a limit of no points.
  ASSERT_EQ(VexelShapeMakeNil(b), 0);
  ASSERT_EQ(VexelShapeGenerateBuffer(b, 1.0, 0, out), 0);
  long parts = -1;
  VexelShapeGetNumParts(out, &parts, nullptr);
  EXPECT_EQ(parts, 0);
  // A negative distance shrinks a polygon.
  ASSERT_EQ(square(b, 2, 2, 8, 8), 0);
  ASSERT_EQ(VexelShapeGenerateBuffer(b, -1.0, 1000, out), 0);
  EXPECT_DOUBLE_EQ(geosopNumber(wkt(out), "area"), 16.0);
}

TEST_F(VexelTest, NilShapesAndDuplicates) {
  ASSERT_EQ(square(a, 1, 1, 3, 3), 0);
  ASSERT_EQ(VexelShapeDuplicate(a, out), 0);
  EXPECT_DOUBLE_EQ(geosopNumber(wkt(out), "area"), 4.0);
  ASSERT_EQ(VexelShapeMakeNil(a), 0);
  long parts = -1, n = -1;
  VexelShapeGetNumParts(a, &parts, nullptr);
  VexelShapeGetNumPoints(a, 0, 0, &n);
  EXPECT_EQ(parts, 0);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(VexelShapeIsPolygon(out));  // the copy is its own
  // An empty point list is the nil shape; union with nil keeps the other operand.
  ASSERT_EQ(VexelShapeGeneratePoint(0, nullptr, nullptr, nullptr, b), 0);
  ASSERT_EQ(VexelShapeUnion(a, out, b), 0);
  EXPECT_DOUBLE_EQ(geosopNumber(wkt(b), "area"), 4.0);
}

TEST_F(VexelTest, ClipRectanglesReachingFarOffTheGridKeepWhatTheyCover) {
  // Rectangles far beyond the grid (the square's grid spans about 20 units), where GEOS
  // itself cannot intersect them: the areas kept are given, geosop measures ours.
  ASSERT_EQ(square(a, 0, 0, 4, 4), 0);
  struct Case {
    const char* name;
    double rect[4];
    double area;
  } cases[] = {
      {"the whole range of numbers", {-1e308, -1e308, 1e308, 1e308}, 16},
      {"far corners on two sides", {1, -1e300, 1e300, 3}, 9},
      {"wholly off to the left", {-1e300, 0, -1e200, 4}, 0},
      {"wholly beyond the top", {0, 1e250, 4, 1e300}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(VexelShapeClip(a, c.rect, out), 0);
    long parts = -1;
    VexelShapeGetNumParts(out, &parts, nullptr);
    if (c.area == 0.0) {
      EXPECT_EQ(parts, 0);
      continue;
    }
    ASSERT_GT(parts, 0);
    EXPECT_DOUBLE_EQ(geosopNumber(wkt(out), "area"), c.area);
  }
}
