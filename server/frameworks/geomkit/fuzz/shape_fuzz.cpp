// Fuzzes building polylines and polygons from flat arrays with fuzzed part and subpart
// offsets: bad layouts must give empty geometries, never a read outside the arrays.
// What is built is clipped, densified and handed to the shape library.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "geomkit/CVemClipRegion.h"
#include "geomkit/CVemPolygonImpl.h"
#include "geomkit/CVemPolylineImpl.h"
#include "vexel/Vexel.h"

namespace {

struct Reader {
  const uint8_t* data;
  size_t size;
  template <class T>
  T take() {
    T v{};
    size_t n = size < sizeof(T) ? size : sizeof(T);
    if (n == 0) return v;  // an empty input comes as a null pointer, which memcpy must not get
    std::memcpy(&v, data, n);
    data += n;
    size -= n;
    return v;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  unsigned long nPoints = in.take<uint8_t>() % 64;
  unsigned long nParts = in.take<uint8_t>() % 8;
  unsigned long nSubparts = in.take<uint8_t>() % 8;
  std::vector<unsigned long> parts(nParts + 1), subparts(nSubparts + 1);
  for (unsigned long& o : parts) o = in.take<uint8_t>();
  for (unsigned long& o : subparts) o = in.take<uint8_t>();
  std::vector<CVemPt> pts(nPoints + 1);
  for (CVemPt& p : pts) p = CVemPt(in.take<int16_t>() / 8.0, in.take<int16_t>() / 8.0);

  CVemPolygonImpl* polygon =
      new CVemPolygonImpl(pts.data(), nPoints, nParts, parts.data(), nSubparts, subparts.data(), 0.0);
  CVemPolylineImpl* line = new CVemPolylineImpl(pts.data(), nPoints, nParts, parts.data(), 0.5);
  CVemClipRegion region(-100, 100, -50, 50);
  if (IVemPolygon* clipped = region.clip(polygon)) clipped->release();
  polygon->densify(20.0);
  line->densify(20.0);

  VexelCoordRef ref = nullptr;
  VexelCoordRefCreate(&ref);
  const double rect[4] = {-4096, -4096, 4096, 4096};
  VexelCoordRefSetXYByEnvelope(ref, rect);
  VexelShape shape = nullptr;
  VexelShapeCreate(ref, &shape);
  polygon->ConvertToVexelShape(&shape);
  line->ConvertToVexelShape(&shape);
  VexelShapeFree(shape);
  VexelCoordRefFree(ref);

  line->release();
  polygon->release();
  return 0;
}
