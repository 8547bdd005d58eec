// A polygon clipped to an envelope through the shape library's ring-array call: the rings'
// own point arrays are handed over (the library filters them as it snaps them onto the grid),
// and the result's rings are written by the library straight into new rings' point arrays,
// shells and holes marked as the library made them, so that no ring's orientation is taken
// again. The lists of a call are kept per thread. Whatever the call cannot do (rings that are
// no valid polygon together, which the general path unites ring by ring) goes the general
// way, which also reports the failures.
#include "VemPolygonEnvelopeClip.h"

#include <new>
#include <vector>

#include "VemShapeOverlay.h"
#include "VemThreadScratch.h"
#include "VexelHandles.h"
#include "corekit/VemRef.h"
#include "geomkit/VemShapeBridge.h"

namespace geomkit {

namespace {

struct EnvelopeClipLists {
  std::vector<VemRef<CVemPointCollectionImpl>> held;  // the input rings' points, while read
  std::vector<const double*> rings;
  std::vector<long> counts;
  std::vector<VemRef<CVemRingImpl>> made;  // the result's rings, in order
  std::vector<CVemRingImpl*> madeRaw;
  void empty() {
    emptyForReuse(held);
    emptyForReuse(rings);
    emptyForReuse(counts);
    emptyForReuse(made);
    emptyForReuse(madeRaw);
  }
};

// The library's room for a result ring: a new ring of n points, which it fills.
double* ringRoom(void* context, long numPoints, int hole) {
  auto& lists = *static_cast<EnvelopeClipLists*>(context);
  try {
    VemRef<CVemPointCollectionImpl> points(new CVemPointCollectionImpl(static_cast<unsigned long>(numPoints)));
    if (!points || points->getCount() != numPoints) return nullptr;
    VemRef<CVemPathImpl> path(new CVemPathImpl(points.get()));
    if (!path) return nullptr;
    VemRef<CVemRingImpl> ring(new CVemRingImpl(path.get(), hole));
    if (!ring) return nullptr;
    lists.made.push_back(std::move(ring));
    return reinterpret_cast<double*>(points->getref());
  } catch (const std::bad_alloc&) {
    return nullptr;  // the library gives VEXEL_OUT_OF_MEMORY
  }
}

}  // namespace

IVemGeometry* clipPolygonToEnvelope(CVemPolygonImpl& polygon, IVemEnvelope* envelope, const char* where) {
  if (!envelope) return nullptr;
  const double box[4] = {envelope->getX(), envelope->getY(), envelope->getX() + envelope->getWidth(),
                         envelope->getY() + envelope->getHeight()};
  VemRef<IVemEnvelope> own(polygon.getEnvelope());
  VexelRefHolder grid;
  double units = 0.0;
  long code = grid.setByEnvelope(envelopeUnion(envelope, own.get()));
  if (code == VEXEL_SUCCESS) code = VexelCoordRefGetXY(grid.ref, nullptr, nullptr, &units);
  if (code != VEXEL_SUCCESS) return nullptr;  // as the general path, which makes the same grid first
  // Points within one grid step of the one kept before are left out, as for every ring
  // handed to the library.
  const double step = units > 0.0 ? 1.0 / units : 0.0;

  ThreadScratch<EnvelopeClipLists> lists;
  int count = polygon.getPartCount();
  lists->held.reserve(static_cast<size_t>(count));
  lists->rings.reserve(static_cast<size_t>(count));
  lists->counts.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    VemRef<CVemRingImpl> ring(polygon.getIfsRing(i));
    lists->held.emplace_back(ring ? ring->getIfsPoints2() : nullptr);
    const CVemPointCollectionImpl* points = lists->held.back().get();
    int n = points ? points->getCount() : 0;
    lists->rings.push_back(n > 0 ? reinterpret_cast<const double*>(points->getref()) : nullptr);
    lists->counts.push_back(n > 0 ? n : 0);
  }
  code = VexelShapeClipRingArrays(grid.ref, count, lists->rings.data(), lists->counts.data(), step, box, ringRoom,
                                  &*lists);
  if (code != VEXEL_SUCCESS) return clipByShapes(polygon, envelope, where);
  if (lists->made.empty()) return nullptr;
  lists->madeRaw.reserve(lists->made.size());
  for (const VemRef<CVemRingImpl>& ring : lists->made) lists->madeRaw.push_back(ring.get());
  VemRef<CVemRingCollectionImpl> rings(
      new CVemRingCollectionImpl(lists->madeRaw.data(), static_cast<int>(lists->madeRaw.size())));
  if (!rings || rings->getCount() != static_cast<int>(lists->madeRaw.size())) return nullptr;
  return static_cast<IVemPolygon*>(new CVemPolygonImpl(rings.get()));
}

}  // namespace geomkit
