// The rectangle test on coordinate arrays: boundaries, holes, rings, parts and degenerate
// segments by table, the ".shp" record form with its checks, the recognition of rectangle filters,
// and thousands of seeded shapes compared with the shape library's own relation test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "corekit/VemRef.h"
#include "geomkit/CVemMultiPointImpl.h"
#include "geomkit/CVemPolygonImpl.h"
#include "geomkit/CVemPolylineImpl.h"
#include "geomkit/VemShapeBridge.h"
#include "shapeaccess/ShapeRectangleRelation.h"

namespace {

using shapeaccess::ShapeRectangle;

enum class Kind { Points, Line, Polygon };

struct Shape {
  Kind kind;
  std::vector<std::vector<CVemPt>> parts;
};

struct Flat {
  std::vector<CVemPt> points;
  std::vector<int> starts;
};

Flat flatten(const Shape& shape) {
  Flat flat;
  for (const auto& part : shape.parts) {
    flat.starts.push_back(static_cast<int>(flat.points.size()));
    flat.points.insert(flat.points.end(), part.begin(), part.end());
  }
  return flat;
}

bool meets(const Shape& shape, const ShapeRectangle& r) {
  Flat flat = flatten(shape);
  if (shape.kind == Kind::Points) return shapeaccess::pointsMeetRectangle(flat.points.data(), flat.points.size(), r);
  return shapeaccess::partsMeetRectangle(flat.points.data(), flat.points.size(), flat.starts.data(), flat.starts.size(),
                                         shape.kind == Kind::Polygon, r);
}

// A ring from corner lists, closed as a shapefile stores it.
std::vector<CVemPt> ring(std::vector<CVemPt> points) {
  points.push_back(points.front());
  return points;
}
// Clockwise (an outer ring in a shapefile) and anticlockwise (a hole) boxes.
std::vector<CVemPt> outer(double x0, double y0, double x1, double y1) {
  return ring({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}});
}
std::vector<CVemPt> hole(double x0, double y0, double x1, double y1) {
  return ring({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

struct Case {
  const char* name;
  Shape shape;
  ShapeRectangle rectangle;
  bool expected;
};

TEST(RectangleRelationTest, TableOfShapesAgainstRectangles) {
  const ShapeRectangle unit{10, 10, 20, 20};
  const std::vector<Case> cases = {
      {"polygon sharing the left edge", {Kind::Polygon, {outer(0, 10, 10, 20)}}, unit, true},
      {"polygon touching one corner", {Kind::Polygon, {outer(0, 0, 10, 10)}}, unit, true},
      {"polygon just apart", {Kind::Polygon, {outer(0, 0, 9.999, 30)}}, unit, false},
      {"polygon around the rectangle", {Kind::Polygon, {outer(0, 0, 30, 30)}}, unit, true},
      {"rectangle in a hole", {Kind::Polygon, {outer(0, 0, 30, 30), hole(5, 5, 25, 25)}}, unit, false},
      {"hole touching the rectangle's edge", {Kind::Polygon, {outer(0, 0, 30, 30), hole(5, 5, 20, 25)}}, unit, true},
      {"hole inside the rectangle", {Kind::Polygon, {outer(0, 0, 30, 30), hole(12, 12, 18, 18)}}, unit, true},
      {"island in a hole around the rectangle",
       {Kind::Polygon, {outer(0, 0, 30, 30), hole(5, 5, 25, 25), outer(8, 8, 22, 22)}},
       unit,
       true},
      {"diamond whose corners point past the rectangle",
       {Kind::Polygon, {ring({{15, 0}, {0, 15}, {15, 30}, {30, 15}})}},
       unit,
       true},
      {"triangle whose long side passes the corner", {Kind::Polygon, {ring({{0, 0}, {0, 19}, {9, 0}})}}, unit, false},
      {"ring stored without its closing point", {Kind::Polygon, {{{0, 0}, {0, 30}, {30, 30}, {30, 0}}}}, unit, true},
      {"second part of a multipart polygon",
       {Kind::Polygon, {outer(40, 40, 50, 50), outer(19, 19, 25, 25)}},
       unit,
       true},
      {"both parts apart", {Kind::Polygon, {outer(40, 40, 50, 50), outer(21, 0, 25, 25)}}, unit, false},
      {"line crossing without a vertex inside", {Kind::Line, {{{0, 15}, {30, 15}}}}, unit, true},
      {"line through the corner", {Kind::Line, {{{0, 0}, {30, 30}}}}, unit, true},
      {"line passing the corner", {Kind::Line, {{{0, 21}, {9, 30}}}}, unit, false},
      {"line along the top edge", {Kind::Line, {{{0, 20}, {30, 20}}}}, unit, true},
      {"line ending on the edge", {Kind::Line, {{{0, 12}, {10, 12}}}}, unit, true},
      {"line around the rectangle", {Kind::Line, {outer(0, 0, 30, 30)}}, unit, false},
      {"degenerate segment inside", {Kind::Line, {{{15, 15}, {15, 15}}}}, unit, true},
      {"degenerate segment apart", {Kind::Line, {{{25, 15}, {25, 15}}}}, unit, false},
      {"second part of a multipart line", {Kind::Line, {{{0, 0}, {5, 0}}, {{15, 0}, {15, 10}}}}, unit, true},
      {"point on the corner", {Kind::Points, {{{20, 20}}}}, unit, true},
      {"points around the rectangle", {Kind::Points, {{{0, 0}, {30, 30}, {15, 25}}}}, unit, false},
      {"one point of many inside", {Kind::Points, {{{0, 0}, {30, 30}, {15, 15}}}}, unit, true},
  };
  for (const Case& c : cases) EXPECT_EQ(meets(c.shape, c.rectangle), c.expected) << c.name;
}

VemRef<IVemFeatureGeometry> geometryOf(const Shape& shape) {
  Flat flat = flatten(shape);
  std::vector<unsigned long> starts(flat.starts.begin(), flat.starts.end());
  const auto n = static_cast<unsigned long>(flat.points.size());
  switch (shape.kind) {
    case Kind::Points:
      return VemRef<IVemFeatureGeometry>(new CVemMultiPointImpl(flat.points.data(), n, 0));
    case Kind::Line:
      return VemRef<IVemFeatureGeometry>(new CVemPolylineImpl(flat.points.data(), n, starts.size(), starts.data(), 0));
    case Kind::Polygon:
      break;
  }
  return VemRef<IVemFeatureGeometry>(
      new CVemPolygonImpl(flat.points.data(), n, starts.size(), starts.data(), 0, nullptr, 0.0));
}

VemRef<IVemFeatureGeometry> rectanglePolygon(const ShapeRectangle& r) {
  return geometryOf({Kind::Polygon, {outer(r.xMin, r.yMin, r.xMax, r.yMax)}});
}

// A star-shaped ring around a centre: eight vertices at jittered, evenly spread angles, so the
// ring is simple and holds the disc of radius 0.85 * minRadius; on a 1/8 grid, so that shapes
// often touch the rectangles exactly. Clockwise unless `anticlockwise`.
std::vector<CVemPt> star(std::mt19937& random, double cx, double cy, double minRadius, double maxRadius,
                         bool anticlockwise) {
  std::uniform_real_distribution<double> radius(minRadius, maxRadius), jitter(-0.12, 0.12);
  std::vector<CVemPt> points;
  for (int k = 0; k < 8; ++k) {
    const double angle = (k + jitter(random)) * (M_PI / 4) * (anticlockwise ? 1 : -1);
    const double r = radius(random);
    points.emplace_back(std::round((cx + r * std::cos(angle)) * 8) / 8, std::round((cy + r * std::sin(angle)) * 8) / 8);
  }
  return ring(points);
}

Shape randomShape(std::mt19937& random) {
  std::uniform_int_distribution<int> kind(0, 2), count(1, 3), cell(0, 3);
  std::uniform_real_distribution<double> at(0, 40);
  auto grid = [&random, &at] { return std::round(at(random) * 8) / 8; };
  Shape shape{static_cast<Kind>(kind(random)), {}};
  const int parts = count(random);
  for (int p = 0; p < parts; ++p) {
    if (shape.kind == Kind::Polygon) {
      // Parts in separate cells of a 4 x 4 grid of 10-unit cells never overlap.
      const double cx = 5 + 10 * cell(random), cy = 5 + 10 * cell(random);
      bool taken = false;
      for (const auto& part : shape.parts)
        taken = taken || (std::abs(part.front().x - cx) < 5.5 && std::abs(part.front().y - cy) < 5.5);
      if (taken) continue;
      shape.parts.push_back(star(random, cx, cy, 2.5, 4.5, false));
      if (random() % 2) shape.parts.push_back(star(random, cx, cy, 0.8, 1.7, true));
    } else {
      std::vector<CVemPt> points;
      const int n = shape.kind == Kind::Points ? count(random) : 1 + count(random);
      for (int i = 0; i < n; ++i) points.emplace_back(grid(), grid());
      shape.parts.push_back(points);
    }
  }
  return shape;
}

TEST(RectangleRelationTest, AgreesWithTheShapeLibraryOnSeededShapes) {
  std::mt19937 random(20261218);
  std::uniform_int_distribution<int> corner(0, 40), extent(1, 15);
  int met = 0, total = 0;
  for (int i = 0; i < 4000; ++i) {
    const Shape shape = randomShape(random);
    const double x = corner(random), y = corner(random);
    const ShapeRectangle r{x, y, x + extent(random), y + extent(random)};
    VemRef<IVemFeatureGeometry> geometry = geometryOf(shape);
    VemRef<IVemFeatureGeometry> filter = rectanglePolygon(r);
    long code = 0;
    const bool library =
        checkSpatialRelation(VemSpatialRelationAreaIntersection, filter.get(), geometry.get(), 0, code) != 0;
    ASSERT_EQ(code, 0) << "case " << i;
    EXPECT_EQ(meets(shape, r), library) << "case " << i << " kind " << static_cast<int>(shape.kind) << " rectangle "
                                        << r.xMin << " " << r.yMin << " " << r.xMax << " " << r.yMax;
    met += library;
    ++total;
  }
  // Both answers occur often enough for the comparison to mean something.
  EXPECT_GT(met, total / 10);
  EXPECT_LT(met, total * 9 / 10);
}

TEST(RectangleRelationTest, RecognisesRectangleFilters) {
  struct FilterCase {
    const char* name;
    Shape shape;
    bool rectangle;
  };
  const std::vector<FilterCase> cases = {
      {"closed box", {Kind::Polygon, {outer(1, 2, 3, 5)}}, true},
      {"box without its closing point", {Kind::Polygon, {{{1, 2}, {3, 2}, {3, 5}, {1, 5}}}}, true},
      {"diamond", {Kind::Polygon, {ring({{2, 0}, {0, 2}, {2, 4}, {4, 2}})}}, false},
      {"corners crossed over", {Kind::Polygon, {ring({{1, 2}, {3, 5}, {1, 5}, {3, 2}})}}, false},
      {"box with an extra vertex", {Kind::Polygon, {ring({{1, 2}, {1, 5}, {3, 5}, {3, 3}, {3, 2}})}}, false},
      {"flat box", {Kind::Polygon, {outer(1, 2, 3, 2)}}, false},
      {"two boxes", {Kind::Polygon, {outer(1, 2, 3, 5), outer(7, 7, 8, 8)}}, false},
      {"box with a hole", {Kind::Polygon, {outer(0, 0, 9, 9), hole(1, 1, 2, 2)}}, false},
      {"box as a line", {Kind::Line, {outer(1, 2, 3, 5)}}, false},
  };
  for (const FilterCase& c : cases) {
    VemRef<IVemFeatureGeometry> geometry = geometryOf(c.shape);
    ShapeRectangle r{};
    EXPECT_EQ(shapeaccess::filterRectangle(geometry.get(), r), c.rectangle) << c.name;
    if (c.rectangle) {
      EXPECT_EQ(r.xMin, 1);
      EXPECT_EQ(r.yMin, 2);
      EXPECT_EQ(r.xMax, 3);
      EXPECT_EQ(r.yMax, 5);
    }
  }
}

// ".shp" record content in little-endian order, as the file stores it.
class Record {
 public:
  Record& i32(int32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Record& f64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
    return *this;
  }
  Record& box(double x0, double y0, double x1, double y1) { return f64(x0).f64(y0).f64(x1).f64(y1); }
  std::vector<unsigned char> bytes;
};

int recordMeets(const Record& record, const ShapeRectangle& r) {
  std::vector<CVemPt> scratch;
  return shapeaccess::recordMeetsRectangle(record.bytes.data(), record.bytes.size(), r, scratch);
}

// A polygon record of one ring with the given declared box, which may disagree with the ring.
Record polygonRecord(const std::vector<CVemPt>& points, double x0, double y0, double x1, double y1) {
  Record record;
  record.i32(5).box(x0, y0, x1, y1).i32(1).i32(static_cast<int32_t>(points.size())).i32(0);
  for (const CVemPt& p : points) record.f64(p.x).f64(p.y);
  return record;
}

TEST(RectangleRelationTest, RecordsAreDecidedByTheirPointsNotTheirDeclaredBox) {
  const ShapeRectangle unit{10, 10, 20, 20};
  const std::vector<CVemPt> triangle = ring({{0, 0}, {0, 19}, {9, 0}});
  EXPECT_EQ(recordMeets(polygonRecord(triangle, 0, 0, 9, 19), unit), 0);
  const std::vector<CVemPt> around = outer(0, 0, 30, 30);
  EXPECT_EQ(recordMeets(polygonRecord(around, 0, 0, 30, 30), unit), 1);
  // A declared box that disagrees with the points decides nothing.
  EXPECT_EQ(recordMeets(polygonRecord(around, 40, 40, 50, 50), unit), 1);
  EXPECT_EQ(recordMeets(polygonRecord(triangle, 12, 12, 18, 18), unit), 0);
  const std::vector<CVemPt> inside = outer(12, 12, 18, 18);
  EXPECT_EQ(recordMeets(polygonRecord(inside, 40, 40, 50, 50), unit), 1);

  Record point;
  point.i32(11).f64(20).f64(15);
  EXPECT_EQ(recordMeets(point, unit), 1);
  Record multiPoint;
  multiPoint.i32(8).box(0, 0, 30, 30).i32(2).f64(0).f64(0).f64(30).f64(30);
  EXPECT_EQ(recordMeets(multiPoint, unit), 0);
  Record line;
  line.i32(3).box(0, 15, 30, 15).i32(1).i32(2).i32(0).f64(0).f64(15).f64(30).f64(15);
  EXPECT_EQ(recordMeets(line, unit), 1);
}

TEST(RectangleRelationTest, RecordsWithoutAReadableShapeAreNeitherMetNorMissed) {
  const ShapeRectangle unit{10, 10, 20, 20};
  Record nullShape;
  nullShape.i32(0);
  Record shortPoint;
  shortPoint.i32(1).f64(15);
  Record tooManyPoints;
  tooManyPoints.i32(5).box(0, 0, 30, 30).i32(1).i32(1000).i32(0).f64(0).f64(0);
  Record negativeParts;
  negativeParts.i32(5).box(0, 0, 30, 30).i32(-1).i32(1).f64(0).f64(0);
  Record startPastPoints;
  startPastPoints.i32(3).box(0, 0, 30, 30).i32(1).i32(1).i32(1).f64(0).f64(0);
  Record decreasingStarts;
  decreasingStarts.i32(3).box(0, 0, 30, 30).i32(2).i32(2).i32(1).i32(0).f64(0).f64(0).f64(30).f64(30);
  Record otherType;
  otherType.i32(31).box(0, 0, 30, 30);
  const std::vector<const Record*> records = {&nullShape,       &shortPoint,       &tooManyPoints, &negativeParts,
                                              &startPastPoints, &decreasingStarts, &otherType};
  for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(recordMeets(*records[i], unit), -1) << "record " << i;
  std::vector<CVemPt> scratch;
  EXPECT_EQ(shapeaccess::recordMeetsRectangle(nullShape.bytes.data(), 3, unit, scratch), -1);
}

}  // namespace
