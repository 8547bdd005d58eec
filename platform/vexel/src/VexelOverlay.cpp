// Overlays, buffers and the relation test, computed by GEOS in grid coordinates with
// snap-rounding to whole grid cells, so results stay on the grid of their operands;
// polygons whose rings never meet are clipped to rectangles by the library's own walk.
#include <cmath>
#include <cstdlib>

#include "VexelGeos.h"
#include "VexelGuard.h"
#include "VexelRecords.h"
#include "VexelRectangleClip.h"
#include "VexelShapeClip.h"
#include "VexelValidity.h"

using vexel::GeosPtr;
using vexel::Kind;

namespace {

// GEOS snap-rounds overlay results to this grid size: one cell.
constexpr double kCell = 1.0;

int dimensionOf(Kind kind) {
  switch (kind) {
    case Kind::Point:
      return 0;
    case Kind::Line:
      return 1;
    case Kind::Polygon:
      return 2;
    case Kind::Nil:
      break;
  }
  return -1;
}

long checkPair(VexelShape a, VexelShape b) {
  if (!a || !b) return VEXEL_INVALID_SHAPE_OBJECT;
  if (!a->grid.sameAs(b->grid)) return VEXEL_INCOMPATIBLE_COORDREFS;
  return VEXEL_SUCCESS;
}

// A rectangle corner coordinate in grid cells. Corners off the grid are pulled in to
// one cell beyond its edge: every shape lies on the grid, so the clip keeps the same
// points, and a far corner cannot overflow to infinity in cell units.
int64_t cornerCell(double v, double origin, double units) {
  double cell = std::round((v - origin) * units);
  return static_cast<int64_t>(std::fmin(std::fmax(cell, -1.0), static_cast<double>(vexel::kGridLimit) + 1.0));
}

vexel::CellRect cellRect(const vexel::Grid& grid, const double* rect) {
  return {cornerCell(rect[0], grid.falseX, grid.units), cornerCell(rect[1], grid.falseY, grid.units),
          cornerCell(rect[2], grid.falseX, grid.units), cornerCell(rect[3], grid.falseY, grid.units)};
}

// The rectangle walk needs a valid polygon whose rings never meet, cut into chains: a
// shape built from point arrays carries that proof and its chains; others (results of
// overlays) are tried here, their chains cut into `cut`. Null when the rings are not known
// to be apart.
const vexel::RingChains* chainsOfRingsApart(const _VexelShapeRecord& shape, vexel::RingChains& cut) {
  if (shape.ringsApart == vexel::RingsApart::Proved) return &shape.chains;
  if (shape.ringsApart == vexel::RingsApart::Unknown && vexel::provedValidWithRingsApart(shape, false, cut))
    return &cut;
  return nullptr;
}

// Writes the parts of `g` of one dimension into `result`, on the operands' grid.
long store(const GEOSGeometry* g, int dimension, const vexel::Grid& grid, VexelShape result, long offGridCode) {
  _VexelShapeRecord out;
  out.grid = grid;
  long code = vexel::fromGeos(g, dimension, out, offGridCode);
  if (code == VEXEL_SUCCESS) *result = std::move(out);
  return code;
}

}  // namespace

long VexelShapeIntersect(VexelShape a, VexelShape b, long* count, VexelShape** results) {
  if (!count || !results) return VEXEL_INVALID_POINTER;
  *count = 0;
  *results = nullptr;
  long code = checkPair(a, b);
  if (code != VEXEL_SUCCESS) return code;
  return vexel::guarded([&] {
    GEOSContextHandle_t h = vexel::geosContext();
    GeosPtr ga = vexel::toGeos(*a), gb = vexel::toGeos(*b);
    if (!ga || !gb) return VEXEL_FAILURE;
    GeosPtr section(GEOSIntersectionPrec_r(h, ga.get(), gb.get(), kCell));
    if (!section) return VEXEL_FAILURE;
    VexelShape found[3] = {nullptr, nullptr, nullptr};
    long n = 0;
    for (int dimension = 2; dimension >= 0; --dimension) {
      _VexelShapeRecord part;
      part.grid = a->grid;
      long c = vexel::fromGeos(section.get(), dimension, part, VEXEL_FAILURE);
      if (c == VEXEL_SUCCESS && part.kind != Kind::Nil) {
        found[n] = new (std::nothrow) _VexelShapeRecord(std::move(part));
        if (!found[n])
          c = VEXEL_OUT_OF_MEMORY;
        else
          ++n;
      }
      if (c != VEXEL_SUCCESS) {
        for (long i = 0; i < n; ++i) delete found[i];
        return c;
      }
    }
    if (n == 0) return VEXEL_SUCCESS;
    VexelShape* array = static_cast<VexelShape*>(std::malloc(sizeof(VexelShape) * n));
    if (!array) {
      for (long i = 0; i < n; ++i) delete found[i];
      return VEXEL_OUT_OF_MEMORY;
    }
    for (long i = 0; i < n; ++i) array[i] = found[i];
    *count = n;
    *results = array;
    return VEXEL_SUCCESS;
  });
}

long VexelShapeFreeArray(long count, VexelShape* shapes) {
  if (!shapes) return VEXEL_SUCCESS;
  for (long i = 0; i < count; ++i) delete shapes[i];
  std::free(shapes);
  return VEXEL_SUCCESS;
}

namespace vexel {

long clipShapeRecord(const _VexelShapeRecord& shape, const double* rect, _VexelShapeRecord& result) {
  result.grid = shape.grid;
  int dimension = dimensionOf(shape.kind);
  if (dimension < 0) return VEXEL_SUCCESS;
  CellRect cells = cellRect(shape.grid, rect);
  RingChains cut;
  const RingChains* chains = dimension == 2 ? chainsOfRingsApart(shape, cut) : nullptr;
  if (chains && clipPolygonsToRectangle(shape, *chains, cells, result)) return VEXEL_SUCCESS;
  // Lines, points, polygons whose rings meet and crossings that rounding would bring
  // together: GEOS's overlay, snap-rounded to the grid.
  GeosPtr g = toGeos(shape);
  if (!g) return VEXEL_FAILURE;
  GeosPtr box(GEOSGeom_createRectangle_r(geosContext(), static_cast<double>(cells.x0), static_cast<double>(cells.y0),
                                         static_cast<double>(cells.x1), static_cast<double>(cells.y1)));
  if (!box) return VEXEL_FAILURE;
  GeosPtr clipped(GEOSIntersectionPrec_r(geosContext(), g.get(), box.get(), kCell));
  if (!clipped) return VEXEL_FAILURE;
  result.makeNil();
  return fromGeos(clipped.get(), dimension, result, VEXEL_FAILURE);
}

}  // namespace vexel

long VexelShapeClip(VexelShape shape, const double* rect, VexelShape result) {
  if (!shape || !result) return VEXEL_INVALID_SHAPE_OBJECT;
  if (!rect) return VEXEL_INVALID_POINTER;
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(rect[i])) return VEXEL_INVALID_ENVELOPE;
  if (rect[0] > rect[2] || rect[1] > rect[3]) return VEXEL_INVALID_ENVELOPE;
  return vexel::guarded([&] {
    _VexelShapeRecord clipped;
    long code = vexel::clipShapeRecord(*shape, rect, clipped);
    if (code == VEXEL_SUCCESS) *result = std::move(clipped);
    return code;
  });
}

long VexelShapeUnion(VexelShape a, VexelShape b, VexelShape result) {
  if (!result) return VEXEL_INVALID_SHAPE_OBJECT;
  long code = checkPair(a, b);
  if (code != VEXEL_SUCCESS) return code;
  int da = dimensionOf(a->kind), db = dimensionOf(b->kind);
  if (da >= 0 && db >= 0 && da != db) return VEXEL_INCOMPATIBLE_SHAPES;
  return vexel::guarded([&] {
    vexel::Grid grid = a->grid;
    int dimension = da >= 0 ? da : db;
    if (dimension < 0) {
      result->makeNil();
      result->grid = grid;
      return VEXEL_SUCCESS;
    }
    GeosPtr ga = vexel::toGeos(*a), gb = vexel::toGeos(*b);
    if (!ga || !gb) return VEXEL_FAILURE;
    GeosPtr joined(GEOSUnionPrec_r(vexel::geosContext(), ga.get(), gb.get(), kCell));
    if (!joined) return VEXEL_FAILURE;
    return store(joined.get(), dimension, grid, result, VEXEL_FAILURE);
  });
}

long VexelShapeDifference(VexelShape a, VexelShape b, VexelShape result) {
  if (!result) return VEXEL_INVALID_SHAPE_OBJECT;
  long code = checkPair(a, b);
  if (code != VEXEL_SUCCESS) return code;
  return vexel::guarded([&] {
    vexel::Grid grid = a->grid;
    int dimension = dimensionOf(a->kind);
    if (dimension < 0) {
      result->makeNil();
      result->grid = grid;
      return VEXEL_SUCCESS;
    }
    GeosPtr ga = vexel::toGeos(*a), gb = vexel::toGeos(*b);
    if (!ga || !gb) return VEXEL_FAILURE;
    GeosPtr rest(GEOSDifferencePrec_r(vexel::geosContext(), ga.get(), gb.get(), kCell));
    if (!rest) return VEXEL_FAILURE;
    return store(rest.get(), dimension, grid, result, VEXEL_FAILURE);
  });
}

long VexelShapeGenerateBuffer(VexelShape shape, double distance, long maxPoints, VexelShape result) {
  if (!shape || !result) return VEXEL_INVALID_SHAPE_OBJECT;
  if (!std::isfinite(distance)) return VEXEL_INVALID_RADIUS;
  // A limit of 0 is a real one: the nil shape's outline needs no point at all.
  if (maxPoints < 0) return VEXEL_INVALID_PARAM_VALUE;
  return vexel::guarded([&] {
    GEOSContextHandle_t h = vexel::geosContext();
    vexel::Grid grid = shape->grid;
    GeosPtr g = vexel::toGeos(*shape);
    if (!g) return VEXEL_FAILURE;
    // Eight segments per quarter circle: arcs stay within a thousandth of the radius.
    GeosPtr outline(GEOSBuffer_r(h, g.get(), grid.toCells(distance), 8));
    if (!outline) return VEXEL_FAILURE;
    GeosPtr snapped(GEOSGeom_setPrecision_r(h, outline.get(), kCell, 0));
    if (!snapped) return VEXEL_FAILURE;
    if (vexel::geosPointCount(snapped.get()) > maxPoints) return VEXEL_TOO_MANY_POINTS;
    return store(snapped.get(), 2, grid, result, VEXEL_BUFFER_OUT_OF_BOUNDS);
  });
}

long VexelShapeFindRelation(VexelShape a, VexelShape b, int* info, long* mask) {
  if (!mask) return VEXEL_INVALID_POINTER;
  long code = checkPair(a, b);
  if (code != VEXEL_SUCCESS) return code;
  return vexel::guarded([&] {
    *mask = 0;
    if (a->kind == Kind::Nil || b->kind == Kind::Nil) return VEXEL_SUCCESS;
    GeosPtr ga = vexel::toGeos(*a), gb = vexel::toGeos(*b);
    if (!ga || !gb) return VEXEL_FAILURE;
    char meet = GEOSIntersects_r(vexel::geosContext(), ga.get(), gb.get());
    if (meet == 2) return VEXEL_FAILURE;
    if (meet == 1) *mask = VEXEL_RELATION_AREAS_INTERSECT;
    return VEXEL_SUCCESS;
  });
}
