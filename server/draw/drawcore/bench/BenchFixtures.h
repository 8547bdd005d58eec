// What the drawcore benchmarks draw on and with: a 512 x 512 device of any depth, the identity
// matrix and a star polygon round the device centre.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "drawcore/GFloatMatrix.h"
#include "drawcore/GPixelBlock.h"
#include "drawcore/GPolygon.h"

namespace drawbench {

constexpr int kSize = 512;

// Pixels of a mid blue; an 8-bit device gets the default colour table.
struct Device {
  explicit Device(int bits) : words(static_cast<size_t>(kSize) * kSize, 0xFF336699u) {
    block.width = block.height = kSize;
    block.bitsPerPixel = static_cast<uint8_t>(bits);
    block.rowBytes = kSize * bits / 8;
    block.pixels = words.data();
    if (bits == 8) {
      block.colorTable.reset(new GColorTableData());
      block.colorTable->setDefaultColors();
    }
  }
  std::vector<uint32_t> words;
  GPixelBlock block;
};

inline GFloatMatrix identity() {
  GFloatMatrix m;
  m.setIdentity();
  return m;
}

// A star of `points` tips round the device centre: long crossing-heavy rows.
inline GPolygon star(int points) {
  std::vector<GFloatPoint> p;
  for (int i = 0; i < 2 * points; ++i) {
    const float a = 3.14159265f * i / points;
    const float r = i % 2 ? 90.0f : 250.0f;
    p.push_back({256 + r * std::cos(a), 256 + r * std::sin(a)});
  }
  GPolygon polygon;
  polygon.addContour(p.data(), static_cast<int32_t>(p.size()));
  return polygon;
}

}  // namespace drawbench
