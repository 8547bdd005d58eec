// Building point, line and polygon shapes from flat point arrays with part offsets:
// every count and offset is checked before a point is read, coordinates are snapped
// to the grid, and polygon rings are sorted into shells and holes by containment.
#include <algorithm>
#include <numeric>

#include "VexelGuard.h"
#include "VexelRecords.h"
#include "VexelRingMath.h"
#include "VexelValidity.h"

using vexel::Kind;

namespace {

// Largest point count accepted in one call (GEOS sequences count with unsigned int).
constexpr long kMaxPoints = 0x7fffffffL;

struct Ring {
  std::vector<int64_t> xy;
  __int128 area2 = 0;
  long input = 0;  // part number in the caller's array
  long container = -1;
  int depth = 0;
  int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  long count() const { return static_cast<long>(xy.size() / 2); }
};

// Checks the counts, pointers and offsets of a generate call. Returns 1 when the call
// asks for the nil shape, 0 when the arrays may be read, or a negative result code.
long checkArrays(long numPoints, long numParts, const long* offsets, const double* points, const double* z,
                 const double* measures, VexelShape shape) {
  if (!shape) return VEXEL_INVALID_SHAPE_OBJECT;
  if (z || measures) return VEXEL_NOT_IMPLEMENTED_YET;
  if (numPoints < 0 || numPoints > kMaxPoints) return VEXEL_INVALID_PARAM_VALUE;
  if (numParts < 0 || numParts > numPoints) return VEXEL_INVALID_NUM_PARTS;
  if (numPoints == 0) return 1;
  if (numParts == 0) return VEXEL_INVALID_NUM_PARTS;
  if (!points || !offsets) return VEXEL_INVALID_POINTER;
  if (offsets[0] != 0) return VEXEL_INVALID_PART_OFFSET;
  for (long p = 1; p < numParts; ++p)
    if (offsets[p] <= offsets[p - 1] || offsets[p] >= numPoints) return VEXEL_INVALID_PART_OFFSET;
  return 0;
}

// Snaps points [begin, end) to the grid, dropping repeats of the point before. Room for
// the closing point is kept.
long snapRun(const vexel::Grid& grid, const double* points, long begin, long end, std::vector<int64_t>& out) {
  out.resize(static_cast<size_t>(end - begin + 1) * 2);
  int64_t* cell = out.data();
  size_t m = 0;
  for (long i = begin; i < end; ++i) {
    int64_t x = 0, y = 0;
    if (!grid.toCellX(points[2 * i], x) || !grid.toCellY(points[2 * i + 1], y)) return VEXEL_COORD_OUT_OF_BOUNDS;
    if (m >= 2 && cell[m - 2] == x && cell[m - 1] == y) continue;
    cell[m++] = x;
    cell[m++] = y;
  }
  out.resize(m);
  return VEXEL_SUCCESS;
}

long partEnd(long numPoints, long numParts, const long* offsets, long p) {
  return p + 1 < numParts ? offsets[p + 1] : numPoints;
}

bool contains(const Ring& outer, const Ring& inner) {
  if (inner.minX < outer.minX || inner.maxX > outer.maxX || inner.minY < outer.minY || inner.maxY > outer.maxY)
    return false;
  for (long i = 0; i + 1 < inner.count(); ++i) {
    int where = vexel::locateInRing(inner.xy[2 * i], inner.xy[2 * i + 1], outer.xy.data(), outer.count());
    if (where >= 0) return where == 1;
  }
  return false;  // every vertex on the other ring: not a hole of it
}

void reverseRing(std::vector<int64_t>& xy) {
  long n = static_cast<long>(xy.size() / 2);
  for (long i = 0, j = n - 1; i < j; ++i, --j) {
    std::swap(xy[2 * i], xy[2 * j]);
    std::swap(xy[2 * i + 1], xy[2 * j + 1]);
  }
}

// Reads the caller's parts as closed rings, in input order.
long readRings(const vexel::Grid& grid, long numPoints, long numParts, const long* offsets, const double* points,
               std::vector<Ring>& rings) {
  rings.resize(static_cast<size_t>(numParts));
  for (long p = 0; p < numParts; ++p) {
    Ring& r = rings[p];
    r.input = p;
    long code = snapRun(grid, points, offsets[p], partEnd(numPoints, numParts, offsets, p), r.xy);
    if (code != VEXEL_SUCCESS) return code;
    if (r.xy.size() >= 2 && (r.xy[0] != r.xy[r.xy.size() - 2] || r.xy[1] != r.xy.back())) {
      r.xy.push_back(r.xy[0]);
      r.xy.push_back(r.xy[1]);
    }
    if (r.count() < 4) return VEXEL_TOO_FEW_POINTS;
    r.area2 = vexel::ringArea2(r.xy.data(), r.count());
    if (r.area2 == 0) return VEXEL_ZERO_AREA_POLYGON;
    r.minX = r.maxX = r.xy[0];
    r.minY = r.maxY = r.xy[1];
    for (long i = 1; i < r.count(); ++i) {
      r.minX = std::min(r.minX, r.xy[2 * i]);
      r.maxX = std::max(r.maxX, r.xy[2 * i]);
      r.minY = std::min(r.minY, r.xy[2 * i + 1]);
      r.maxY = std::max(r.maxY, r.xy[2 * i + 1]);
    }
  }
  return VEXEL_SUCCESS;
}

// Gives every ring the smallest larger ring that holds it; even depths are shells.
void nestRings(std::vector<Ring>& rings) {
  std::vector<long> bySize(rings.size());
  std::iota(bySize.begin(), bySize.end(), 0L);
  auto absArea = [&](long i) { return rings[i].area2 < 0 ? -rings[i].area2 : rings[i].area2; };
  std::stable_sort(bySize.begin(), bySize.end(), [&](long a, long b) { return absArea(a) > absArea(b); });
  for (size_t k = 0; k < bySize.size(); ++k) {
    Ring& r = rings[bySize[k]];
    for (size_t j = k; j-- > 0;) {
      const Ring& other = rings[bySize[j]];
      if (contains(other, r)) {
        r.container = bySize[j];
        r.depth = other.depth + 1;
        break;
      }
    }
  }
}

}  // namespace

long VexelShapeGeneratePoint(long numPoints, const double* points, const double* z, const double* measures,
                             VexelShape shape) {
  if (!shape) return VEXEL_INVALID_SHAPE_OBJECT;
  if (z || measures) return VEXEL_NOT_IMPLEMENTED_YET;
  if (numPoints < 0 || numPoints > kMaxPoints) return VEXEL_INVALID_PARAM_VALUE;
  if (numPoints > 0 && !points) return VEXEL_INVALID_POINTER;
  return vexel::guarded([&] {
    _VexelShapeRecord built;
    built.grid = shape->grid;
    for (long i = 0; i < numPoints; ++i) {
      int64_t x = 0, y = 0;
      if (!built.grid.toCellX(points[2 * i], x) || !built.grid.toCellY(points[2 * i + 1], y))
        return VEXEL_COORD_OUT_OF_BOUNDS;
      built.partStarts.push_back(i);
      built.subpartStarts.push_back(i);
      built.xy.push_back(x);
      built.xy.push_back(y);
    }
    built.kind = numPoints > 0 ? Kind::Point : Kind::Nil;
    *shape = std::move(built);
    return VEXEL_SUCCESS;
  });
}

long VexelShapeGenerateLine(long numPoints, long numParts, const long* partOffsets, const double* points,
                            const double* z, const double* measures, VexelShape shape) {
  long check = checkArrays(numPoints, numParts, partOffsets, points, z, measures, shape);
  if (check < 0) return check;
  if (check == 1) return VexelShapeMakeNil(shape);
  return vexel::guarded([&] {
    _VexelShapeRecord built;
    built.grid = shape->grid;
    std::vector<int64_t> run;
    for (long p = 0; p < numParts; ++p) {
      long code = snapRun(built.grid, points, partOffsets[p], partEnd(numPoints, numParts, partOffsets, p), run);
      if (code != VEXEL_SUCCESS) return code;
      if (run.size() < 4) return VEXEL_TOO_FEW_POINTS;
      built.partStarts.push_back(p);
      built.subpartStarts.push_back(built.pointCount());
      built.xy.insert(built.xy.end(), run.begin(), run.end());
    }
    built.kind = Kind::Line;
    *shape = std::move(built);
    return VEXEL_SUCCESS;
  });
}

long VexelShapeGeneratePolygon(long numPoints, long numParts, const long* partOffsets, const double* points,
                               const double* z, const double* measures, VexelShape shape) {
  long check = checkArrays(numPoints, numParts, partOffsets, points, z, measures, shape);
  if (check < 0) return check;
  if (check == 1) return VexelShapeMakeNil(shape);
  return vexel::guarded([&] {
    std::vector<Ring> rings;
    long code = readRings(shape->grid, numPoints, numParts, partOffsets, points, rings);
    if (code != VEXEL_SUCCESS) return code;
    nestRings(rings);

    _VexelShapeRecord built;
    built.grid = shape->grid;
    built.kind = Kind::Polygon;
    for (Ring& shell : rings) {
      if (shell.depth % 2 != 0) continue;
      if (shell.area2 > 0) reverseRing(shell.xy);  // shells clockwise
      built.partStarts.push_back(built.subpartCount());
      built.subpartStarts.push_back(built.pointCount());
      built.xy.insert(built.xy.end(), shell.xy.begin(), shell.xy.end());
      for (Ring& hole : rings) {
        if (hole.container != shell.input || hole.depth % 2 == 0) continue;
        if (hole.area2 < 0) reverseRing(hole.xy);  // holes counter-clockwise
        built.subpartStarts.push_back(built.pointCount());
        built.xy.insert(built.xy.end(), hole.xy.begin(), hole.xy.end());
      }
    }
    bool apart = vexel::provedValidWithRingsApart(built, true);
    built.ringsApart = apart ? vexel::RingsApart::Proved : vexel::RingsApart::NotProved;
    if (!apart) {
      code = vexel::geosValidity(built);
      if (code != VEXEL_SUCCESS) return code;
    }
    *shape = std::move(built);
    return VEXEL_SUCCESS;
  });
}
