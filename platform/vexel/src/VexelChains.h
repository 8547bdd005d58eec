// Cutting polygon rings into chains (RingChains, VexelRecords.h): while their points are
// read onto the grid, or afterwards from a shape's points.
#pragma once
#include <cstdint>
#include <memory>

#include "VexelRecords.h"

namespace vexel {

// Cuts rings into chains one segment at a time, as the points of each ring come. A new
// chain starts where a segment heads into another quadrant than the one before it. The
// breaks go into a buffer of their greatest possible count, so that the loop over the
// points calls nothing, and are copied into the chains at the end.
class ChainCutter {
 public:
  // `points`: how many points the rings will have in all, `rings` how many rings.
  ChainCutter(RingChains& chains, long points, long rings)
      : m_chains(chains), m_breaks(new long[static_cast<size_t>(points + rings)]) {
    m_chains.clear();
    m_chains.firstBreak.reserve(static_cast<size_t>(rings) + 1);
  }

  // A ring starts at point `first`.
  void beginRing(long first) {
    m_chains.firstBreak.push_back(m_count);
    m_breaks[m_count++] = first;
    m_heading = -1;
  }
  // The segment from point `from` to the next one, dx, dy away (not both zero). The quadrants
  // are told apart by the signs alone, a zero step counting with the positive ones.
  void segment(long from, int64_t dx, int64_t dy) {
    int heading = static_cast<int>(dx < 0) | static_cast<int>(dy < 0) << 1;
    if (heading == m_heading) return;
    if (m_heading >= 0) m_breaks[m_count++] = from;
    m_heading = heading;
  }
  // The ring ends at point `closing`, which repeats its first.
  void endRing(long closing) { m_breaks[m_count++] = closing; }
  // After the last ring.
  void finish() {
    m_chains.firstBreak.push_back(m_count);
    m_chains.breaks.assign(m_breaks.get(), m_breaks.get() + m_count);
  }

 private:
  RingChains& m_chains;
  std::unique_ptr<long[]> m_breaks;  // a ring of n points has at most n + 1 breaks
  long m_count = 0;
  int m_heading = -1;
};

// The chains of a polygon shape's rings. False when a ring has fewer than four points, is
// not closed, or repeats a point straight after itself: no chain proof takes such rings.
bool cutIntoChains(const _VexelShapeRecord& shape, RingChains& chains);

}  // namespace vexel
