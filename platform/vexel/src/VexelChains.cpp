// Polygon rings cut into chains from a shape's points.
#include "VexelChains.h"

#include "VexelScratch.h"

namespace vexel {

namespace {

struct CutBuffers {
  BreakRoom breaks;
  void empty() { breaks.empty(); }
};

}  // namespace

bool cutIntoChains(const _VexelShapeRecord& shape, RingChains& chains) {
  long rings = shape.subpartCount();
  ScratchLoan<CutBuffers> buffers;
  ChainCutter cutter(chains, buffers->breaks, shape.pointCount(), rings);
  const int64_t* xy = shape.xy.data();
  for (long k = 0; k < rings; ++k) {
    long begin = shape.subpartStarts[k];
    long end = k + 1 < rings ? shape.subpartStarts[k + 1] : shape.pointCount();
    if (end - begin < 4) return false;
    if (xy[2 * begin] != xy[2 * end - 2] || xy[2 * begin + 1] != xy[2 * end - 1]) return false;
    cutter.beginRing(begin, xy + 2 * begin);
    for (long i = begin; i + 1 < end; ++i) {
      int64_t dx = xy[2 * i + 2] - xy[2 * i], dy = xy[2 * i + 3] - xy[2 * i + 1];
      if ((dx | dy) == 0) return false;
      cutter.segment(i, xy + 2 * i, dx, dy);
    }
    cutter.endRing(end - 1, xy + 2 * end - 2, xy + 2 * begin);
  }
  cutter.finish();
  return true;
}

}  // namespace vexel
