// The records behind the library's handles: the integer grid and a shape on it.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace vexel {

// An allocator that leaves the elements a vector makes room for unset rather than zeroed,
// for buffers that are written whole right after: zeroing them first would be one more
// pass over the memory.
template <class T>
struct LeftUnsetAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = LeftUnsetAllocator<U>;
  };
  LeftUnsetAllocator() = default;
  template <class U>
  LeftUnsetAllocator(const LeftUnsetAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// x, y pairs of grid cells.
using Cells = std::vector<int64_t, LeftUnsetAllocator<int64_t>>;

// Appends the cells [from, to): room made without zeroing, then one copy (an insert would
// copy them one by one through the allocator).
inline void appendCells(Cells& cells, const int64_t* from, const int64_t* to) {
  size_t at = cells.size();
  cells.resize(at + static_cast<size_t>(to - from));
  if (to != from) std::memcpy(cells.data() + at, from, static_cast<size_t>(to - from) * sizeof(int64_t));
}

// Grid cells per axis: coordinates are whole numbers from 0 to this limit.
constexpr int64_t kGridLimit = 2147483647;

struct Grid {
  double falseX = -1073741824.0;
  double falseY = -1073741824.0;
  double units = 1.0;  // grid steps per coordinate unit
  void* coordSys = nullptr;

  bool sameAs(const Grid& o) const { return falseX == o.falseX && falseY == o.falseY && units == o.units; }
  // The point of the cell at cell[0], cell[1] into xy[0], xy[1]: the origin plus the cell
  // over the units, on each axis, in the x and y lanes of one vector (one division serves
  // both).
  void toWorld(const int64_t* cell, double* xy) const {
    typedef double Pair __attribute__((vector_size(16)));
    Pair world = Pair{falseX, falseY} + Pair{static_cast<double>(cell[0]), static_cast<double>(cell[1])} / units;
    std::memcpy(xy, &world, sizeof world);
  }
  // A length in coordinate units expressed in grid steps.
  double toCells(double length) const { return length * units; }
};

// Snaps points onto a grid, both coordinates of a point at once and without a branch, so
// that a loop over many points runs straight through: a coordinate off the grid gives a
// negative cell, which the caller notes as it goes (in a register, an or of the cells) and
// refuses once at the end.
class GridSnapper {
 public:
  explicit GridSnapper(const Grid& grid) : m_origin{grid.falseX, grid.falseY}, m_units{grid.units, grid.units} {}

  // The cell of the point at xy (x, y). Each coordinate goes to its nearest cell, halves
  // away from zero as std::round has it, written out because the library call costs more
  // than the rest of snapping a point: below 2^31 a double keeps 21 bits after the point,
  // so the fraction taken here is exact, and the whole part fits 32 bits. The x and y lanes
  // of one vector take the steps a scalar would. A coordinate that is not finite or lies
  // off the grid gives -1, which no cell is.
  void snap(const double* xy, int64_t& x, int64_t& y) const {
    Pair point;
    std::memcpy(&point, xy, sizeof point);
    Pair scaled = (point - m_origin) * m_units;
    scaled = (scaled > -0.5) & (scaled < static_cast<double>(kGridLimit) + 0.5) ? scaled : -1.0;  // NaN fails too
    WholePair whole = __builtin_convertvector(scaled, WholePair);                                 // toward zero
    CellPair roundsUp = scaled - __builtin_convertvector(whole, Pair) >= 0.5;                     // -1 or 0
    CellPair snapped = __builtin_convertvector(whole, CellPair) - roundsUp;
    x = snapped[0];
    y = snapped[1];
  }

 private:
  typedef double Pair __attribute__((vector_size(16)));
  typedef int32_t WholePair __attribute__((vector_size(8)));
  typedef int64_t CellPair __attribute__((vector_size(16)));

  Pair m_origin, m_units;
};

// Chooses the grid for a rectangle; false when the rectangle is not a real one.
bool gridForRect(const double* rect, Grid& grid);

enum class Kind { Nil, Point, Line, Polygon };

enum class RingsApart { Unknown, Proved, NotProved };

// Where a chain starts (or where a ring's last chain ends): a point of the shape and its
// cells, side by side, so that a pass over the chains reads their ends in a row rather than
// looking each point up.
struct ChainBreak {
  long point;
  int64_t x, y;
};

// A polygon's rings cut into chains: runs of segments all heading into one quadrant (x and y
// each never decreasing or never increasing). The box of any stretch of a chain is the box
// of the stretch's two end points, so the validity proof and the rectangle clip can judge a
// whole stretch by its ends. For ring k, breaks[firstBreak[k]] up to breaks[firstBreak[k + 1]
// - 1] are the points where its chains start, then its closing point: chain c (an index into
// breaks, firstBreak[k] <= c < firstBreak[k + 1] - 1) runs from breaks[c] to breaks[c + 1].
struct RingChains {
  std::vector<ChainBreak> breaks;
  std::vector<long> firstBreak;  // one per ring, then one past the last ring's breaks
  // Some ring turns straight back on itself where two of its chains meet (two segments
  // that follow each other overlap): no chain proof takes such rings.
  bool foldsBack = false;

  long ringCount() const { return firstBreak.empty() ? 0 : static_cast<long>(firstBreak.size()) - 1; }
  void clear() {
    breaks.clear();
    firstBreak.clear();
    foldsBack = false;
  }
};

}  // namespace vexel

struct _VexelCoordRefRecord {
  vexel::Grid grid;
};

// A shape: points on the grid, grouped into parts and subparts. A polygon part is a
// clockwise shell followed by its counter-clockwise holes, one subpart per closed ring.
struct _VexelShapeRecord {
  vexel::Grid grid;
  vexel::Kind kind = vexel::Kind::Nil;
  vexel::Cells xy;                  // x, y cell pairs
  std::vector<long> partStarts;     // index of each part's first subpart
  std::vector<long> subpartStarts;  // index of each subpart's first point
  // Whether the polygon was proved valid with rings that never meet when it was made:
  // clipping trusts its rectangle walk only with such rings, and need not try again.
  vexel::RingsApart ringsApart = vexel::RingsApart::Unknown;
  // The chains of the proof, kept with it (ringsApart Proved) for the clip; else empty.
  vexel::RingChains chains;

  long pointCount() const { return static_cast<long>(xy.size() / 2); }
  long partCount() const { return static_cast<long>(partStarts.size()); }
  long subpartCount() const { return static_cast<long>(subpartStarts.size()); }
  void makeNil() {
    kind = vexel::Kind::Nil;
    xy.clear();
    partStarts.clear();
    subpartStarts.clear();
    ringsApart = vexel::RingsApart::Unknown;
    chains.clear();
  }
};
