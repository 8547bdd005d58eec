// Building point, line and polygon shapes from flat point arrays with part offsets, and
// polygons from rings in arrays of their own: every count and offset is checked before a
// point is read, coordinates are snapped to the grid (polygon rings filtered when asked and
// cut into chains in the same pass), and polygon rings are sorted into shells and holes by
// containment.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "VexelChains.h"
#include "VexelGuard.h"
#include "VexelPolygonBuild.h"
#include "VexelRecords.h"
#include "VexelRingMath.h"
#include "VexelScratch.h"
#include "VexelValidity.h"

using vexel::Kind;

namespace {

// Largest point count accepted in one call (GEOS sequences count with unsigned int).
constexpr long kMaxPoints = 0x7fffffffL;

// A ring read into the shape's buffer: points [begin, end), the last repeating the first.
struct RingSpan {
  long begin = 0, end = 0;
  __int128 area2 = 0;
  long container = -1;
  int depth = 0;
  int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;  // set only where rings are nested vertex by vertex
  long count() const { return end - begin; }
};

// The lists a polygon is built with, kept per thread from one call to the next (the points
// and chains themselves go into the shape).
struct PolygonBuffers {
  std::vector<RingSpan> rings;
  vexel::BreakRoom breaks;
  std::vector<long> subpartStarts;
  std::vector<__int128> absArea2;
  std::vector<long> containerOf;
  std::vector<long> order;
  void empty() {
    vexel::emptyForReuse(rings);
    breaks.empty();
    vexel::emptyForReuse(subpartStarts);
    vexel::emptyForReuse(absArea2);
    vexel::emptyForReuse(containerOf);
    vexel::emptyForReuse(order);
  }
};

// Twice a ring's signed area, summed term by term. Cells are below 2^31, so each term fits
// 64 bits, and so does the sum of any ring that does not wind round and round; should the
// sum overflow, the caller sums the ring again in 128 bits.
class TwiceArea {
 public:
  void add(int64_t term) { m_overflowed |= __builtin_add_overflow(m_sum, term, &m_sum); }
  bool overflowed() const { return m_overflowed; }
  int64_t sum() const { return m_sum; }

 private:
  int64_t m_sum = 0;
  bool m_overflowed = false;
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
long snapRun(const vexel::Grid& grid, const double* points, long begin, long end, vexel::Cells& out) {
  out.resize(static_cast<size_t>(end - begin + 1) * 2);
  int64_t* cell = out.data();
  const vexel::GridSnapper snapper(grid);
  int64_t signs = 0;  // negative once a point was off the grid
  size_t m = 0;
  for (long i = begin; i < end; ++i) {
    int64_t x = 0, y = 0;
    snapper.snap(points + 2 * i, x, y);
    signs |= x | y;
    if (m >= 2 && cell[m - 2] == x && cell[m - 1] == y) continue;
    cell[m++] = x;
    cell[m++] = y;
  }
  if (signs < 0) return VEXEL_COORD_OUT_OF_BOUNDS;
  out.resize(m);
  return VEXEL_SUCCESS;
}

long partEnd(long numPoints, long numParts, const long* offsets, long p) {
  return p + 1 < numParts ? offsets[p + 1] : numPoints;
}

bool contains(const int64_t* xy, const RingSpan& outer, const RingSpan& inner) {
  if (inner.minX < outer.minX || inner.maxX > outer.maxX || inner.minY < outer.minY || inner.maxY > outer.maxY)
    return false;
  for (long i = inner.begin; i + 1 < inner.end; ++i) {
    int where = vexel::locateInRing(xy[2 * i], xy[2 * i + 1], xy + 2 * outer.begin, outer.count());
    if (where >= 0) return where == 1;
  }
  return false;  // every vertex on the other ring: not a hole of it
}

void reverseRing(int64_t* xy, long count) {
  for (long i = 0, j = count - 1; i < j; ++i, --j) {
    std::swap(xy[2 * i], xy[2 * j]);
    std::swap(xy[2 * i + 1], xy[2 * j + 1]);
  }
}

// The parts of one flat array of points, as VexelShapeGeneratePolygon is given them
// (checked by checkArrays): every point is read.
struct FlatParts {
  static constexpr bool kFilters = false;
  long numPoints, numParts;
  const long* offsets;
  const double* points;
  double minStep = 0.0;  // these parts are not filtered
  long ringCount() const { return numParts; }
  long pointCount() const { return numPoints; }
  const double* begin(long p) const { return points + 2 * offsets[p]; }
  const double* end(long p) const { return points + 2 * partEnd(numPoints, numParts, offsets, p); }
};

// Rings in arrays of their own, as VexelShapeClipRingArrays is given them (checked there),
// read with the points within minStep of the one kept before left out.
struct FilteredRings {
  static constexpr bool kFilters = true;
  const vexel::RingArrays& input;
  long numPoints;
  double minStep;
  long ringCount() const { return input.count; }
  long pointCount() const { return numPoints; }
  const double* begin(long k) const { return input.rings[k]; }
  const double* end(long k) const { return input.rings[k] + 2 * input.counts[k]; }
};

// Reads the caller's rings as closed rings into one buffer, in input order, in one pass:
// filtered when the source asks for it, snapped to the grid, repeats of the point before
// dropped, closed when open, with their areas, and cut into chains. A filtered ring left
// with fewer than four points (its closing one counted) is left out, before its points are
// judged: the caller filtering them itself would never have handed it over.
template <class Source>
long readRings(const vexel::Grid& grid, const Source& source, vexel::Cells& xy, std::vector<RingSpan>& rings,
               vexel::BreakRoom& breaks, vexel::RingChains& chains) {
  long numRings = source.ringCount();
  xy.resize(static_cast<size_t>(source.pointCount() + numRings) * 2);
  rings.resize(static_cast<size_t>(numRings));
  vexel::ChainCutter cutter(chains, breaks, source.pointCount() + numRings, numRings);
  const vexel::GridSnapper snapper(grid);
  const double minStep = source.minStep;
  int64_t signs = 0;  // negative once a point was off the grid
  int64_t* const out = xy.data();
  int64_t* to = out;  // the next point's place
  long kept = 0;      // rings read
  for (long p = 0; p < numRings; ++p) {
    const double* from = source.begin(p);
    const double* const end = source.end(p);
    if constexpr (Source::kFilters)
      if (from == end) continue;
    RingSpan& r = rings[kept];
    r.begin = (to - out) / 2;
    int64_t firstX = 0, firstY = 0;
    int64_t signsBefore = signs;
    snapper.snap(from, firstX, firstY);
    signs |= firstX | firstY;
    to[0] = firstX;
    to[1] = firstY;
    cutter.beginRing(r.begin, to);
    to += 2;
    TwiceArea area;
    int64_t lastX = firstX, lastY = firstY;
    const double firstWorldX = from[0], firstWorldY = from[1];
    double keptX = firstWorldX, keptY = firstWorldY;  // the last point the filter kept
    long keptPoints = 1;
    for (from += 2; from != end; from += 2) {
      if constexpr (Source::kFilters) {
        if (!(std::fabs(from[0] - keptX) > minStep || std::fabs(from[1] - keptY) > minStep)) continue;
        keptX = from[0];
        keptY = from[1];
        ++keptPoints;
      }
      int64_t x = 0, y = 0;
      snapper.snap(from, x, y);
      signs |= x | y;
      if (x == lastX && y == lastY) continue;
      cutter.segment((to - out) / 2 - 1, to - 2, x - lastX, y - lastY);
      area.add(lastX * y - x * lastY);
      to[0] = lastX = x;
      to[1] = lastY = y;
      to += 2;
    }
    if (Source::kFilters && keptPoints + (keptX != firstWorldX || keptY != firstWorldY ? 1 : 0) < 4) {
      to = out + 2 * r.begin;
      cutter.dropRing();
      signs = signsBefore;
      continue;
    }
    if (signs < 0) return VEXEL_COORD_OUT_OF_BOUNDS;
    if (lastX != firstX || lastY != firstY) {
      cutter.segment((to - out) / 2 - 1, to - 2, firstX - lastX, firstY - lastY);
      area.add(lastX * firstY - firstX * lastY);
      to[0] = firstX;
      to[1] = firstY;
      to += 2;
    }
    r.end = (to - out) / 2;
    if (r.count() < 4) return VEXEL_TOO_FEW_POINTS;
    cutter.endRing(r.end - 1, to - 2, out + 2 * r.begin);
    r.area2 = area.overflowed() ? vexel::ringArea2(out + 2 * r.begin, r.count()) : area.sum();
    if (r.area2 == 0) return VEXEL_ZERO_AREA_POLYGON;
    ++kept;
  }
  cutter.finish();
  rings.resize(static_cast<size_t>(kept));
  xy.resize(static_cast<size_t>(to - out));
  return VEXEL_SUCCESS;
}

__int128 absolute(__int128 v) { return v < 0 ? -v : v; }

// Gives every ring the smallest larger ring that holds it, tested vertex by vertex, for
// rings that may touch.
void nestRingsByVertices(const int64_t* xy, std::vector<RingSpan>& rings) {
  for (RingSpan& r : rings) {
    r.minX = r.maxX = xy[2 * r.begin];
    r.minY = r.maxY = xy[2 * r.begin + 1];
    for (long i = r.begin + 1; i < r.end; ++i) {
      r.minX = std::min(r.minX, xy[2 * i]), r.maxX = std::max(r.maxX, xy[2 * i]);
      r.minY = std::min(r.minY, xy[2 * i + 1]), r.maxY = std::max(r.maxY, xy[2 * i + 1]);
    }
  }
  std::vector<long> bySize(rings.size());
  std::iota(bySize.begin(), bySize.end(), 0L);
  std::stable_sort(bySize.begin(), bySize.end(),
                   [&](long a, long b) { return absolute(rings[a].area2) > absolute(rings[b].area2); });
  for (size_t k = 0; k < bySize.size(); ++k) {
    RingSpan& r = rings[bySize[k]];
    for (size_t j = k; j-- > 0;) {
      if (contains(xy, rings[bySize[j]], r)) {
        r.container = bySize[j];
        break;
      }
    }
  }
}

// Depths from the containers: even depths are shells, odd ones holes.
void setDepths(std::vector<RingSpan>& rings) {
  for (RingSpan& r : rings) {
    r.depth = 0;
    for (long c = r.container; c >= 0; c = rings[c].container) ++r.depth;
  }
}

// Turns ring k's chains round with the ring (points [begin, end) reversed in place).
void reverseChains(vexel::RingChains& chains, long k, const RingSpan& r) {
  vexel::ChainBreak* first = chains.breaks.data() + chains.firstBreak[k];
  vexel::ChainBreak* last = chains.breaks.data() + chains.firstBreak[k + 1];
  for (vexel::ChainBreak* b = first; b != last; ++b) b->point = r.begin + r.end - 1 - b->point;
  std::reverse(first, last);
}

// Fills `built` with the rings as parts, shells clockwise each followed by its
// counter-clockwise holes, from the rings read in input order into `xy`, and with their
// chains when there are any.
// `order` is room for the order of the rings.
void formParts(vexel::Cells& xy, std::vector<RingSpan>& rings, vexel::RingChains& chains, std::vector<long>& order,
               _VexelShapeRecord& built) {
  order.clear();
  order.reserve(rings.size());
  for (long s = 0; s < static_cast<long>(rings.size()); ++s) {
    if (rings[s].depth % 2 != 0) continue;
    built.partStarts.push_back(static_cast<long>(order.size()));
    order.push_back(s);
    for (long h = 0; h < static_cast<long>(rings.size()); ++h)
      if (rings[h].container == s && rings[h].depth % 2 != 0) order.push_back(h);
  }
  bool withChains = chains.ringCount() > 0;
  bool inInputOrder = true;
  for (size_t k = 0; k < order.size(); ++k) {
    RingSpan& r = rings[order[k]];
    bool hole = r.depth % 2 != 0;
    if ((r.area2 > 0) != hole) {  // shells clockwise
      reverseRing(xy.data() + 2 * r.begin, r.count());
      if (withChains) reverseChains(chains, order[k], r);
    }
    inInputOrder = inInputOrder && order[k] == static_cast<long>(k);
  }
  built.subpartStarts.reserve(rings.size());
  if (inInputOrder) {
    for (const RingSpan& r : rings) built.subpartStarts.push_back(r.begin);
    built.xy = std::move(xy);
    built.chains = std::move(chains);
    return;
  }
  built.xy.reserve(xy.size());
  if (withChains) {
    built.chains.breaks.reserve(chains.breaks.size());
    built.chains.firstBreak.reserve(rings.size() + 1);
  }
  for (long k : order) {
    long shift = built.pointCount() - rings[k].begin;
    built.subpartStarts.push_back(built.pointCount());
    vexel::appendCells(built.xy, xy.data() + 2 * rings[k].begin, xy.data() + 2 * rings[k].end);
    if (!withChains) continue;
    built.chains.firstBreak.push_back(static_cast<long>(built.chains.breaks.size()));
    for (long c = chains.firstBreak[k]; c < chains.firstBreak[k + 1]; ++c)
      built.chains.breaks.push_back({chains.breaks[c].point + shift, chains.breaks[c].x, chains.breaks[c].y});
  }
  if (withChains) built.chains.firstBreak.push_back(static_cast<long>(built.chains.breaks.size()));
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
    built.xy.resize(static_cast<size_t>(numPoints) * 2);
    const vexel::GridSnapper snapper(built.grid);
    int64_t signs = 0;  // negative once a point was off the grid
    for (long i = 0; i < numPoints; ++i) {
      int64_t& x = built.xy[2 * i];
      int64_t& y = built.xy[2 * i + 1];
      snapper.snap(points + 2 * i, x, y);
      signs |= x | y;
      built.partStarts.push_back(i);
      built.subpartStarts.push_back(i);
    }
    if (signs < 0) return VEXEL_COORD_OUT_OF_BOUNDS;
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
    vexel::Cells run;
    for (long p = 0; p < numParts; ++p) {
      long code = snapRun(built.grid, points, partOffsets[p], partEnd(numPoints, numParts, partOffsets, p), run);
      if (code != VEXEL_SUCCESS) return code;
      if (run.size() < 4) return VEXEL_TOO_FEW_POINTS;
      built.partStarts.push_back(p);
      built.subpartStarts.push_back(built.pointCount());
      vexel::appendCells(built.xy, run.data(), run.data() + run.size());
    }
    built.kind = Kind::Line;
    *shape = std::move(built);
    return VEXEL_SUCCESS;
  });
}

namespace {

// Builds the polygon of the source's rings on the grid into `built` (nil, its lists empty):
// the nil shape when no ring is left. The room of built's lists is read into and handed back
// to it, so that a record kept from call to call is filled without allocating.
template <class Source>
long buildPolygon(const vexel::Grid& grid, const Source& source, _VexelShapeRecord& built) {
  vexel::ScratchLoan<PolygonBuffers> buffers;
  vexel::Cells xy;
  xy.swap(built.xy);
  std::vector<RingSpan>& rings = buffers->rings;
  vexel::RingChains chains;
  chains.breaks.swap(built.chains.breaks);
  chains.firstBreak.swap(built.chains.firstBreak);
  long code = readRings(grid, source, xy, rings, buffers->breaks, chains);
  if (code != VEXEL_SUCCESS) return code;
  built.grid = grid;
  if (rings.empty()) return VEXEL_SUCCESS;

  // The exact test proves most ring sets apart first; containment is then settled by one
  // point of each ring. Rings that touch are nested vertex by vertex and judged by GEOS.
  built.kind = Kind::Polygon;
  {
    _VexelShapeRecord loose;
    loose.xy.swap(xy);
    loose.chains = std::move(chains);
    loose.subpartStarts.swap(buffers->subpartStarts);
    loose.subpartStarts.reserve(rings.size());
    for (const RingSpan& r : rings) loose.subpartStarts.push_back(r.begin);
    std::vector<__int128>& absArea2 = buffers->absArea2;
    absArea2.reserve(rings.size());
    for (const RingSpan& r : rings) absArea2.push_back(absolute(r.area2));
    std::vector<long>& containerOf = buffers->containerOf;
    bool apart = vexel::nestRingsProvedApart(loose, absArea2, containerOf);
    loose.xy.swap(xy);
    loose.subpartStarts.swap(buffers->subpartStarts);
    if (apart) {
      for (size_t k = 0; k < rings.size(); ++k) rings[k].container = containerOf[k];
      built.ringsApart = vexel::RingsApart::Proved;
      chains = std::move(loose.chains);  // kept with the proof, for the clip
    } else {
      nestRingsByVertices(xy.data(), rings);
      built.ringsApart = vexel::RingsApart::NotProved;
      chains.clear();
    }
  }
  setDepths(rings);
  formParts(xy, rings, chains, buffers->order, built);
  if (built.ringsApart == vexel::RingsApart::NotProved) return vexel::geosValidity(built);
  return VEXEL_SUCCESS;
}

}  // namespace

namespace vexel {

long buildPolygonFromRingArrays(const Grid& grid, const RingArrays& input, _VexelShapeRecord& built) {
  long numPoints = 0;
  for (long k = 0; k < input.count; ++k) numPoints += input.counts[k];
  return buildPolygon(grid, FilteredRings{input, numPoints, input.minStep}, built);
}

}  // namespace vexel

long VexelShapeGeneratePolygon(long numPoints, long numParts, const long* partOffsets, const double* points,
                               const double* z, const double* measures, VexelShape shape) {
  long check = checkArrays(numPoints, numParts, partOffsets, points, z, measures, shape);
  if (check < 0) return check;
  if (check == 1) return VexelShapeMakeNil(shape);
  return vexel::guarded([&] {
    _VexelShapeRecord built;
    long code = buildPolygon(shape->grid, FlatParts{numPoints, numParts, partOffsets, points}, built);
    if (code == VEXEL_SUCCESS) *shape = std::move(built);
    return code;
  });
}
