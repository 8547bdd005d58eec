// Cutting polygon rings into chains (RingChains, VexelRecords.h): while their points are
// read onto the grid, or afterwards from a shape's points.
#pragma once
#include <cstdint>

#include "VexelRecords.h"
#include "VexelScratch.h"

namespace vexel {

// Room for chain breaks, kept from call to call and never zeroed: the cutter writes each
// before it reads it.
using BreakRoom = UnsetRoom<ChainBreak>;

// Cuts rings into chains one segment at a time, as the points of each ring come. A new
// chain starts where a segment heads into another quadrant than the one before it. The
// breaks go into a buffer of their greatest possible count, so that the loop over the
// points calls nothing, and are copied into the chains at the end.
class ChainCutter {
 public:
  // `points`: how many points the rings will have in all, `rings` how many rings;
  // `room` where the breaks are gathered (a caller's, kept from call to call).
  ChainCutter(RingChains& chains, BreakRoom& room, long points, long rings)
      : m_chains(chains), m_breaks(room.room(static_cast<size_t>(points + rings))) {
    m_chains.clear();
    m_chains.firstBreak.reserve(static_cast<size_t>(rings) + 1);
  }

  // A ring starts at point `first`, whose cells are at[0], at[1].
  void beginRing(long first, const int64_t* at) {
    m_foldsBackBefore = m_chains.foldsBack;
    m_chains.firstBreak.push_back(m_count);
    m_breaks[m_count++] = {first, at[0], at[1]};
    m_heading = -1;
  }
  // The segment from point `from`, whose cells are at[0], at[1] (the point before it at
  // at[-2], at[-1] when it is not the ring's first), to the next one, dx, dy away (not
  // both zero). The quadrants are told apart by the signs alone, a zero step counting
  // with the positive ones. Where a new chain starts, the ring may turn straight back.
  void segment(long from, const int64_t* at, int64_t dx, int64_t dy) {
    int heading = static_cast<int>(dx < 0) | static_cast<int>(dy < 0) << 1;
    if (heading == m_heading) return;
    if (m_heading >= 0) {
      m_breaks[m_count++] = {from, at[0], at[1]};
      noteFoldBack(at[0] - at[-2], at[1] - at[-1], dx, dy);
    }
    m_heading = heading;
  }
  // The ring ends at point `closing`, whose cells are at[0], at[1] and repeat those of its
  // first point, at first[0], first[1]. Its first point starts a chain, where the ring may
  // turn straight back too.
  void endRing(long closing, const int64_t* at, const int64_t* first) {
    m_breaks[m_count++] = {closing, at[0], at[1]};
    noteFoldBack(at[0] - at[-2], at[1] - at[-1], first[2] - first[0], first[3] - first[1]);
  }
  // Forgets the ring begun last, left out after all, with its breaks.
  void dropRing() {
    m_count = m_chains.firstBreak.back();
    m_chains.firstBreak.pop_back();
    m_chains.foldsBack = m_foldsBackBefore;
  }
  // After the last ring.
  void finish() {
    m_chains.firstBreak.push_back(m_count);
    m_chains.breaks.assign(m_breaks, m_breaks + m_count);
  }

 private:
  // Segments (dx1, dy1) then (dx2, dy2) lie on one line, the second heading back. Steps
  // are below 2^31, so the products are exact.
  void noteFoldBack(int64_t dx1, int64_t dy1, int64_t dx2, int64_t dy2) {
    if (dx1 * dy2 - dy1 * dx2 == 0 && dx1 * dx2 + dy1 * dy2 < 0) m_chains.foldsBack = true;
  }

  RingChains& m_chains;
  ChainBreak* m_breaks;  // a ring of n points has at most n + 1 breaks
  long m_count = 0;
  int m_heading = -1;
  bool m_foldsBackBefore = false;  // the chains' foldsBack before the ring begun last
};

// The chains of a polygon shape's rings. False when a ring has fewer than four points, is
// not closed, or repeats a point straight after itself: no chain proof takes such rings.
bool cutIntoChains(const _VexelShapeRecord& shape, RingChains& chains);

}  // namespace vexel
