// Cutting polygon rings into chains (RingChains, VexelRecords.h): while their points are
// read onto the grid, or afterwards from a shape's points.
#pragma once
#include <cstdint>

#include "VexelRecords.h"

namespace vexel {

// Cuts rings into chains one segment at a time, as the points of each ring come. A new
// chain starts where a segment heads into another quadrant than the one before it.
class ChainCutter {
 public:
  explicit ChainCutter(RingChains& chains) : m_chains(chains) {}

  // A ring starts at point `first`.
  void beginRing(long first) {
    m_chains.firstBreak.push_back(static_cast<long>(m_chains.breaks.size()));
    m_chains.breaks.push_back(first);
    m_heading = -1;
  }
  // The segment from point `from` to the next one, dx, dy away (not both zero). The quadrants
  // are told apart by the signs alone, a zero step counting with the positive ones.
  void segment(long from, int64_t dx, int64_t dy) {
    int heading = static_cast<int>(dx < 0) | static_cast<int>(dy < 0) << 1;
    if (heading == m_heading) return;
    if (m_heading >= 0) m_chains.breaks.push_back(from);
    m_heading = heading;
  }
  // The ring ends at point `closing`, which repeats its first.
  void endRing(long closing) { m_chains.breaks.push_back(closing); }
  // After the last ring.
  void finish() { m_chains.firstBreak.push_back(static_cast<long>(m_chains.breaks.size())); }

 private:
  RingChains& m_chains;
  int m_heading = -1;
};

// The chains of a polygon shape's rings. False when a ring has fewer than four points, is
// not closed, or repeats a point straight after itself: no chain proof takes such rings.
bool cutIntoChains(const _VexelShapeRecord& shape, RingChains& chains);

}  // namespace vexel
