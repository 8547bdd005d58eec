// Fuzzes the aliased rasterisers with paths read from a record stream: the first byte picks the
// path kind, the fill rule and the clip (a device rectangle or a region of spans), the rest is a
// polygon or curve path record. Every run the scan converter, the hairlines, the pen sweeps,
// the triangle filler and the quadrilateral filler hand on must lie inside the clip: a blitter that sees one outside
// aborts, as a device would be written outside its pixels. With bit 5 of the first byte the rest
// is a glyph mask stamped by the glyph-mask blitters into a device just as large as the clip, so
// a write outside it is caught by the sanitizer. With bit 6 the anti-aliased fills draw the same
// shape into a coverage blitter that checks its runs against the clip in the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "drawcore/GAntialiasFill.h"
#include "drawcore/GCurvePath.h"
#include "drawcore/GException.h"
#include "drawcore/GHairline.h"
#include "drawcore/GInk.h"
#include "drawcore/GMemoryRecordStream.h"
#include "drawcore/GPolygon.h"
#include "drawcore/GRectFill.h"
#include "drawcore/GRegion.h"
#include "drawcore/GScanFill.h"
#include "drawcore/GTextBlitters.h"
#include "drawcore/GTriangleFill.h"

namespace {

constexpr int kSize = 256;

// Aborts on a row that is empty, leaves the device or covers a pixel outside the clip.
void checkRow(GRegion& clip, int y, int x, int count) {
  if (count <= 0 || y < 0 || y >= kSize || x < 0 || x + count > kSize) std::abort();
  for (int i = 0; i < count; ++i)
    if (!clip.containsPoint(x + i, y)) std::abort();
}

class BoundsCheckingBlitter : public GISpanBlitter {
 public:
  explicit BoundsCheckingBlitter(GRegion& clip) : m_clip(clip) {}
  void blitRow(int y, int x, int count) override { checkRow(m_clip, y, x, count); }

 private:
  GRegion& m_clip;
};

// The same checks for the anti-aliased fills, which need a coverage row.
class BoundsCheckingCoverageBlitter : public GSpanBlitterBase {
 public:
  BoundsCheckingCoverageBlitter(const GPixelBlock& device, GRegion& clip)
      : GSpanBlitterBase(device, true), m_clip(clip) {}
  void blitRow(int y, int x, int count) override { checkRow(m_clip, y, x, count); }

 private:
  GRegion& m_clip;
};

GPixelBlock fuzzDevice() {
  GPixelBlock device;
  device.width = device.height = kSize;
  device.bitsPerPixel = 32;
  device.rowBytes = kSize * 4;
  return device;
}

void makeClip(GRegion& clip, bool spans) {
  if (!spans) {
    clip.setRect(0, 0, kSize, kSize);
    return;
  }
  // Rows of two touching spans and a gap: the pieces a run is cut into.
  int16_t list[kSize * 9];
  int n = 0;
  for (int16_t y = 0; y < kSize; ++y) {
    const int16_t l = static_cast<int16_t>(y % 7), m = static_cast<int16_t>(100 + y % 5);
    const int16_t values[9] = {y, l, m, y, m, 180, y, 190, kSize};
    for (int16_t v : values) list[n++] = v;
  }
  clip.setFromSpanList(n / 3, list);
}

// Bytes 1..4: x and y (offset by -64), width and height; byte 5: bit 0 the mask kind, bits 1-2
// the device depth; then the mask rows.
void stampGlyph(const uint8_t* data, size_t size, GRegion& clip, bool inRegion) {
  if (size < 6) return;
  const int x = data[1] - 64, y = data[2] - 64, width = data[3], height = data[4];
  const int maskKind = data[5] & 1;
  static constexpr int kDepths[] = {32, 16, 8, 32};
  const int bits = kDepths[(data[5] >> 1) & 3];
  const int maskRowBytes = maskKind == drawcore::kByteMask ? width : (width + 7) / 8;
  const size_t maskSize = static_cast<size_t>(maskRowBytes) * height;
  if (size - 6 < maskSize) return;
  std::vector<uint8_t> pixels(static_cast<size_t>(kSize) * kSize * bits / 8);
  GPixelBlock device;
  device.pixels = pixels.data();
  device.width = device.height = kSize;
  device.rowBytes = kSize * bits / 8;
  device.bitsPerPixel = static_cast<uint8_t>(bits);
  if (bits == 8) {
    device.colorTable.reset(new GColorTableData());
    device.colorTable->setDefaultColors();
  }
  VemRef<GInk> ink(new GInk());
  ink->setColorChannels(static_cast<uint16_t>(data[5] << 8), 0x1234, 0x5678, 0x9ABC);
  VemRef<GITextBlitter> blitter(bits == 8 ? drawcore::createPaletteTextBlitter(&device, ink.get(), maskKind)
                                          : drawcore::createTextBlitter(&device, ink.get(), maskKind));
  if (!blitter) std::abort();
  if (inRegion) {
    blitter->blitMaskInRegion(x, y, width, height, maskRowBytes, data + 6, &clip);
  } else {
    const GIntRect rect{0, 0, kSize, kSize};
    blitter->blitMaskInRect(x, y, width, height, maskRowBytes, data + 6, &rect);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  GMemoryRecordStream stream(data + 1, size - 1);
  GRegion clip;
  makeClip(clip, mode & 8);
  BoundsCheckingBlitter sink(clip);
  BoundsCheckingCoverageBlitter aaSink(fuzzDevice(), clip);
  const bool antiAlias = mode & 64;
  const bool nonZero = mode & 16;
  if (mode & 32) {
    stampGlyph(data, size, clip, mode & 8);
    return 0;
  }
  try {
    switch (mode & 7) {
      case 0:
      case 1: {
        GPolygon polygon;
        polygon.read(stream);
        if (mode & 1) {
          drawcore::fillPolygon(&polygon, nonZero, &clip, &sink);
          if (antiAlias) drawcore::fillAntialiasedPolygon(&polygon, nonZero, &clip, &aaSink);
        } else {
          drawcore::drawHairPolygon(&polygon, nonZero, &clip, &sink);
          drawcore::drawPenPolygon(&polygon, {3.5f, 2.2f}, nonZero, &clip, &sink);
          for (const GPolyContour& c : polygon.contours()) {
            if (c.points.size() >= 3) drawcore::fillTriangle(c.points.data(), &clip, &sink);
            if (c.points.size() >= 4) {
              drawcore::fillConvexQuad(c.points.data(), &clip, &sink);
              if (antiAlias) drawcore::fillAntialiasedQuad(c.points.data(), &clip, &aaSink);
            }
          }
        }
        break;
      }
      default: {
        GCurvePath path;
        path.read(stream);
        if (mode & 1)
          drawcore::fillQuadPath(&path, nonZero, &clip, &sink);
        else
          drawcore::fillCubicPath(&path, nonZero, &clip, &sink);
        if (antiAlias) {
          if (mode & 1)
            drawcore::fillAntialiasedQuadPath(&path, nonZero, &clip, &aaSink);
          else
            drawcore::fillAntialiasedCubicPath(&path, nonZero, &clip, &aaSink);
        }
        if (mode & 4) {
          drawcore::drawHairQuadPath(&path, nonZero, &clip, &sink);
          drawcore::drawHairCubicPath(&path, nonZero, &clip, &sink);
        }
        GRegion region;
        region.setFromCubicPath(path, nonZero);
        break;
      }
    }
  } catch (const GException&) {
    // A short or corrupt path record: the reader refused it.
  }
  return 0;
}
