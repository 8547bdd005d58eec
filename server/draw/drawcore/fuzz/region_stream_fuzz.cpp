// Fuzzes reading the drawing records of the ink layer from a record stream: the first byte picks
// a region, an ink or a linear gradient, the rest is the stream. A region that reads whole must
// answer its row queries inside its storage, fill through as a clip, and write back to the bytes
// it was read from (an empty region: any negative count).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "corekit/VemRef.h"
#include "drawcore/GException.h"
#include "drawcore/GInk.h"
#include "drawcore/GLinearGradientShader.h"
#include "drawcore/GMemoryRecordStream.h"
#include "drawcore/GPolygon.h"
#include "drawcore/GRegion.h"
#include "drawcore/GScanFill.h"

namespace {

class CountingBlitter : public GISpanBlitter {
 public:
  void blitRow(int, int, int count) override { pixels += count; }
  int64_t pixels = 0;
};

void exercise(GRegion& region) {
  const GIntRect b = region.bounds();
  region.containsPoint(b.left, b.top);
  region.containsRect(b);
  if (region.hasSpans()) {
    for (int32_t y = b.top; y < b.bottom; ++y) {
      for (int32_t left = b.left, right = b.right; left < right;) {
        int32_t l = left, r = right;
        if (!region.clipRow(y, l, r)) break;
        if (l >= r || l < left) std::abort();
        left = r;
      }
    }
  }
  GPolygon square;
  const GFloatPoint points[4] = {{-40000, -40000}, {40000, -40000}, {40000, 40000}, {-40000, 40000}};
  square.addContour(points, 4);
  CountingBlitter sink;
  if (!region.isRect()) drawcore::fillPolygon(&square, true, &region, &sink);
  GRegion both;
  both.intersect(region, region);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  GMemoryRecordStream stream(data + 1, size - 1);
  try {
    switch (data[0] % 3) {
      case 0: {
        GRegion region;
        region.read(stream);
        exercise(region);
        GMemoryRecordStream out;
        region.write(out);
        // Every negative count reads as the empty region, which writes -1.
        const size_t used = size - 1 - stream.remaining();
        if (!region.isEmpty() &&
            (out.written().size() != used || std::memcmp(out.written().data(), data + 1, used) != 0))
          std::abort();
        break;
      }
      case 1: {
        VemRef<GInk> ink(new GInk());
        ink->read(stream);
        break;
      }
      default: {
        VemRef<GLinearGradientShader> shader(new GLinearGradientShader());
        shader->read(stream);
        VemRef<GInk> ink(new GInk());
        GFloatMatrix identity;
        shader->setContext(*ink, identity);
        uint32_t row[64];
        shader->shadeRow(0, -32, 64, row);
        break;
      }
    }
  } catch (const GException&) {
    // A short or corrupt record: the reader refused it.
  }
  return 0;
}
