// GEOS context per thread and the conversions between shapes and GEOS geometries.
#include "VexelGeos.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "VexelRingMath.h"
#include "vexel/Vexel.h"

namespace vexel {

namespace {

// GEOS reports through these handlers; the library answers with result codes instead.
void quietHandler(const char*, void*) {}

struct ThreadContext {
  GEOSContextHandle_t handle;
  ThreadContext() : handle(GEOS_init_r()) {
    GEOSContext_setNoticeMessageHandler_r(handle, quietHandler, nullptr);
    GEOSContext_setErrorMessageHandler_r(handle, quietHandler, nullptr);
  }
  ~ThreadContext() { GEOS_finish_r(handle); }
};

GEOSCoordSequence* sequence(const int64_t* xy, long count) {
  std::vector<double> coords(static_cast<size_t>(count) * 2);
  for (size_t i = 0; i < coords.size(); ++i) coords[i] = static_cast<double>(xy[i]);
  return GEOSCoordSeq_copyFromBuffer_r(geosContext(), coords.data(), static_cast<unsigned int>(count), 0, 0);
}

// Keeps ownership of the pieces until they are handed to a collection.
struct Pieces {
  std::vector<GEOSGeometry*> list;
  ~Pieces() {
    for (GEOSGeometry* g : list) GEOSGeom_destroy_r(geosContext(), g);
  }
  GEOSGeometry* collect(int type) {
    GEOSGeometry* c =
        GEOSGeom_createCollection_r(geosContext(), type, list.data(), static_cast<unsigned int>(list.size()));
    if (c) list.clear();  // the collection owns them now
    return c;
  }
};

long subpartEnd(const _VexelShapeRecord& s, long k) {
  return k + 1 < s.subpartCount() ? s.subpartStarts[k + 1] : s.pointCount();
}

long partEnd(const _VexelShapeRecord& s, long p) {
  return p + 1 < s.partCount() ? s.partStarts[p + 1] : s.subpartCount();
}

GEOSGeometry* ringOf(const _VexelShapeRecord& s, long k) {
  long start = s.subpartStarts[k];
  GEOSCoordSequence* seq = sequence(&s.xy[start * 2], subpartEnd(s, k) - start);
  return seq ? GEOSGeom_createLinearRing_r(geosContext(), seq) : nullptr;
}

GEOSGeometry* polygonOf(const _VexelShapeRecord& s, long p) {
  long first = s.partStarts[p], last = partEnd(s, p);
  GEOSGeometry* shell = ringOf(s, first);
  if (!shell) return nullptr;
  std::vector<GEOSGeometry*> holes;
  for (long k = first + 1; k < last; ++k) {
    GEOSGeometry* hole = ringOf(s, k);
    if (!hole) {
      GEOSGeom_destroy_r(geosContext(), shell);
      for (GEOSGeometry* h : holes) GEOSGeom_destroy_r(geosContext(), h);
      return nullptr;
    }
    holes.push_back(hole);
  }
  return GEOSGeom_createPolygon_r(geosContext(), shell, holes.data(), static_cast<unsigned int>(holes.size()));
}

// Working room of the conversion from GEOS, reused from ring to ring.
struct Scratch {
  std::vector<double> coords;
  std::vector<int64_t> cells;
};

// Appends one ring (closed, GEOS order) with the orientation asked for.
void addRing(const GEOSGeometry* ring, bool clockwise, _VexelShapeRecord& out, Scratch& scratch, bool& offGrid) {
  const GEOSCoordSequence* seq = GEOSGeom_getCoordSeq_r(geosContext(), ring);
  unsigned int n = 0;
  if (!seq || !GEOSCoordSeq_getSize_r(geosContext(), seq, &n)) throw std::runtime_error("unreadable ring");
  scratch.coords.resize(static_cast<size_t>(n) * 2);
  if (n > 0 && !GEOSCoordSeq_copyToBuffer_r(geosContext(), seq, scratch.coords.data(), 0, 0))
    throw std::runtime_error("unreadable ring");
  std::vector<int64_t>& cells = scratch.cells;
  cells.clear();
  for (unsigned int i = 0; i < n; ++i) {
    double x = scratch.coords[2 * i], y = scratch.coords[2 * i + 1];
    if (!(x >= 0 && x <= kGridLimit && y >= 0 && y <= kGridLimit)) offGrid = true;
    int64_t cx = offGrid ? 0 : std::llround(x), cy = offGrid ? 0 : std::llround(y);
    size_t m = cells.size();
    if (m >= 2 && cells[m - 2] == cx && cells[m - 1] == cy) continue;
    cells.push_back(cx);
    cells.push_back(cy);
  }
  long count = static_cast<long>(cells.size() / 2);
  if (count < 4) return;  // collapsed by the grid
  __int128 area = ringArea2(cells.data(), count);
  if (area == 0) return;
  if ((area < 0) != clockwise) {
    for (long i = 0, j = count - 1; i < j; ++i, --j) {
      std::swap(cells[2 * i], cells[2 * j]);
      std::swap(cells[2 * i + 1], cells[2 * j + 1]);
    }
  }
  out.subpartStarts.push_back(out.pointCount());
  appendCells(out.xy, cells.data(), cells.data() + cells.size());
}

void collect(const GEOSGeometry* g, int dimension, _VexelShapeRecord& out, Scratch& scratch, bool& offGrid) {
  GEOSContextHandle_t h = geosContext();
  if (GEOSisEmpty_r(h, g) == 1) return;
  int type = GEOSGeomTypeId_r(h, g);
  if (type == GEOS_MULTIPOINT || type == GEOS_MULTILINESTRING || type == GEOS_MULTIPOLYGON ||
      type == GEOS_GEOMETRYCOLLECTION) {
    int n = GEOSGetNumGeometries_r(h, g);
    for (int i = 0; i < n; ++i) collect(GEOSGetGeometryN_r(h, g, i), dimension, out, scratch, offGrid);
    return;
  }
  if (dimension == 2 && type == GEOS_POLYGON) {
    long firstSubpart = out.subpartCount();
    addRing(GEOSGetExteriorRing_r(h, g), true, out, scratch, offGrid);
    if (out.subpartCount() == firstSubpart) return;  // the shell collapsed
    int holes = GEOSGetNumInteriorRings_r(h, g);
    for (int i = 0; i < holes; ++i) addRing(GEOSGetInteriorRingN_r(h, g, i), false, out, scratch, offGrid);
    out.partStarts.push_back(firstSubpart);
    return;
  }
  if ((dimension == 1 && (type == GEOS_LINESTRING || type == GEOS_LINEARRING)) ||
      (dimension == 0 && type == GEOS_POINT)) {
    const GEOSCoordSequence* seq = GEOSGeom_getCoordSeq_r(h, g);
    unsigned int n = 0;
    GEOSCoordSeq_getSize_r(h, seq, &n);
    long start = out.pointCount();
    for (unsigned int i = 0; i < n; ++i) {
      double x = 0, y = 0;
      GEOSCoordSeq_getXY_r(h, seq, i, &x, &y);
      if (!(x >= 0 && x <= kGridLimit && y >= 0 && y <= kGridLimit)) {
        offGrid = true;
        return;
      }
      int64_t cx = std::llround(x), cy = std::llround(y);
      size_t m = out.xy.size();
      if (dimension == 1 && out.pointCount() > start && out.xy[m - 2] == cx && out.xy[m - 1] == cy) continue;
      out.xy.push_back(cx);
      out.xy.push_back(cy);
    }
    if (dimension == 1 && out.pointCount() - start < 2) {
      out.xy.resize(static_cast<size_t>(start) * 2);
      return;
    }
    out.partStarts.push_back(out.subpartCount());
    out.subpartStarts.push_back(start);
  }
}

}  // namespace

GEOSContextHandle_t geosContext() {
  thread_local ThreadContext context;
  return context.handle;
}

GeosPtr toGeos(const _VexelShapeRecord& s) {
  GEOSContextHandle_t h = geosContext();
  Pieces pieces;
  int type = GEOS_GEOMETRYCOLLECTION;
  switch (s.kind) {
    case Kind::Nil:
      return GeosPtr(GEOSGeom_createEmptyCollection_r(h, GEOS_GEOMETRYCOLLECTION));
    case Kind::Point:
      type = GEOS_MULTIPOINT;
      for (long i = 0; i < s.pointCount(); ++i) {
        GEOSGeometry* p =
            GEOSGeom_createPointFromXY_r(h, static_cast<double>(s.xy[2 * i]), static_cast<double>(s.xy[2 * i + 1]));
        if (!p) return nullptr;
        pieces.list.push_back(p);
      }
      break;
    case Kind::Line:
      type = GEOS_MULTILINESTRING;
      for (long k = 0; k < s.subpartCount(); ++k) {
        long start = s.subpartStarts[k];
        GEOSCoordSequence* seq = sequence(&s.xy[start * 2], subpartEnd(s, k) - start);
        GEOSGeometry* line = seq ? GEOSGeom_createLineString_r(h, seq) : nullptr;
        if (!line) return nullptr;
        pieces.list.push_back(line);
      }
      break;
    case Kind::Polygon:
      type = GEOS_MULTIPOLYGON;
      for (long p = 0; p < s.partCount(); ++p) {
        GEOSGeometry* poly = polygonOf(s, p);
        if (!poly) return nullptr;
        pieces.list.push_back(poly);
      }
      break;
  }
  return GeosPtr(pieces.collect(type));
}

int topDimension(const GEOSGeometry* g) {
  GEOSContextHandle_t h = geosContext();
  if (GEOSisEmpty_r(h, g) == 1) return -1;
  int type = GEOSGeomTypeId_r(h, g);
  if (type == GEOS_GEOMETRYCOLLECTION) {
    int best = -1, n = GEOSGetNumGeometries_r(h, g);
    for (int i = 0; i < n; ++i) {
      int d = topDimension(GEOSGetGeometryN_r(h, g, i));
      if (d > best) best = d;
    }
    return best;
  }
  return GEOSGeom_getDimensions_r(h, g);
}

long fromGeos(const GEOSGeometry* g, int dimension, _VexelShapeRecord& out, long offGridCode) {
  _VexelShapeRecord result;
  result.grid = out.grid;
  Scratch scratch;
  bool offGrid = false;
  collect(g, dimension, result, scratch, offGrid);
  if (offGrid) return offGridCode;
  if (result.partStarts.empty()) {
    out.makeNil();
    return VEXEL_SUCCESS;
  }
  result.kind = dimension == 2 ? Kind::Polygon : dimension == 1 ? Kind::Line : Kind::Point;
  out = std::move(result);
  return VEXEL_SUCCESS;
}

long geosPointCount(const GEOSGeometry* g) {
  int n = GEOSGetNumCoordinates_r(geosContext(), g);
  return n < 0 ? 0 : n;
}

}  // namespace vexel
