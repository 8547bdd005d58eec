// Triangle blitters: plane setup from three vertices and the row writers of every depth.
#include "drawcore/GTriangleBlitters.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "PixelMath.h"

namespace {

// Colour channels scale by 1/4352 (not 1/4096): 65535 becomes about 986,880, whose bits 12..19
// top out at 240. Texture coordinates scale by 63.9375.
constexpr float kColorScale = 0.00022977941f * 65536.0f;
constexpr float kTextureScale = 63.9375f * 65536.0f;

// Truncation toward zero, saturated to 32 bits; NaN gives 0.
int32_t toFixed(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

int32_t saturate(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

GTrianglePlane makePlane(const GFloatPoint p[3], float q0, float q1, float q2, float scale) {
  GTrianglePlane plane;
  const float d = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
  if (d == 0 || !std::isfinite(d)) {
    // Three points on one line: no gradient, the first vertex's value everywhere.
    plane.origin = toFixed(static_cast<double>(q0) * scale);
    return plane;
  }
  const float h = 1.0f / d;
  const float ddx = ((q1 - q0) * (p[2].y - p[0].y) - (q2 - q0) * (p[1].y - p[0].y)) * h;
  const float ddy = ((q2 - q0) * (p[1].x - p[0].x) - (q1 - q0) * (p[2].x - p[0].x)) * h;
  plane.dx = toFixed(static_cast<double>(ddx) * scale);
  plane.dy = toFixed(static_cast<double>(ddy) * scale);
  // Pixels are sampled at their centres: half a step in x and in y.
  plane.origin = saturate(((int64_t{plane.dx} + plane.dy) >> 1) +
                          toFixed((static_cast<double>(q0) - p[0].x * ddx - p[0].y * ddy) * scale));
  return plane;
}

int channel8(int64_t v) { return static_cast<int>((v >> 12) & 0xFF); }
int channel5(int64_t v) { return static_cast<int>((v >> 15) & 0x1F); }

// d moved toward c by the alpha plane value a (2^20 is full), kept to 8 bits.
int rampBlend(int d, int c, int64_t a) { return static_cast<int>((d + (((c - d) * a) >> 20)) & 0xFF); }

struct Walker {
  Walker(const GTrianglePlane& r, const GTrianglePlane& g, const GTrianglePlane& b, const GTrianglePlane& a, int x,
         int y)
      : rv(r.at(x, y)), gv(g.at(x, y)), bv(b.at(x, y)), av(a.at(x, y)), rd(r.dx), gd(g.dx), bd(b.dx), ad(a.dx) {}
  void step() { rv += rd, gv += gd, bv += bd, av += ad; }
  uint32_t word() const {
    return 0xFF000000u | static_cast<uint32_t>(channel8(rv)) << 16 | static_cast<uint32_t>(channel8(gv)) << 8 |
           static_cast<uint32_t>(channel8(bv));
  }
  int64_t rv, gv, bv, av;
  int64_t rd, gd, bd, ad;
};

}  // namespace

GTriangleBlitterBase::GTriangleBlitterBase(const GPixelBlock& device, uint32_t vertexFlags)
    : GSpanBlitterBase(device, false), m_vertexFlags(vertexFlags) {}

void GTriangleBlitterBase::setupTriangle(const GFloatPoint points[3], const GColor16* colors,
                                         const GFloatPoint* textureCoords, const GPixelBlock* texture) {
  if (colors && (m_vertexFlags & kVertexAlpha))
    m_alpha = makePlane(points, colors[0].alpha, colors[1].alpha, colors[2].alpha, kColorScale);
  if (colors && (m_vertexFlags & kColors)) {
    m_red = makePlane(points, colors[0].red, colors[1].red, colors[2].red, kColorScale);
    m_green = makePlane(points, colors[0].green, colors[1].green, colors[2].green, kColorScale);
    m_blue = makePlane(points, colors[0].blue, colors[1].blue, colors[2].blue, kColorScale);
  }
  if (textureCoords && (m_vertexFlags & kTextureCoords)) {
    m_u = makePlane(points, textureCoords[0].x, textureCoords[1].x, textureCoords[2].x, kTextureScale);
    m_v = makePlane(points, textureCoords[0].y, textureCoords[1].y, textureCoords[2].y, kTextureScale);
    if (texture) m_texture = *texture;
  }
}

void GOpaqueTriangleBlitter32::blitRow(int y, int x, int count) {
  uint32_t* p = reinterpret_cast<uint32_t*>(rowAddress(y)) + x;
  Walker w(m_red, m_green, m_blue, m_alpha, x, y);
  for (int i = 0; i < count; ++i, w.step()) p[i] = w.word();
}

void GTranslucentTriangleBlitter32::blitRow(int y, int x, int count) {
  uint32_t* p = reinterpret_cast<uint32_t*>(rowAddress(y)) + x;
  Walker w(m_red, m_green, m_blue, m_alpha, x, y);
  for (int i = 0; i < count; ++i, w.step()) {
    const uint32_t d = p[i];
    p[i] = 0xFF000000u | static_cast<uint32_t>(rampBlend((d >> 16) & 0xFF, channel8(w.rv), w.av)) << 16 |
           static_cast<uint32_t>(rampBlend((d >> 8) & 0xFF, channel8(w.gv), w.av)) << 8 |
           static_cast<uint32_t>(rampBlend(d & 0xFF, channel8(w.bv), w.av));
  }
}

void GOpaqueTriangleBlitter16::blitRow(int y, int x, int count) {
  uint16_t* p = reinterpret_cast<uint16_t*>(rowAddress(y)) + x;
  Walker w(m_red, m_green, m_blue, m_alpha, x, y);
  for (int i = 0; i < count; ++i, w.step())
    p[i] = static_cast<uint16_t>(0x8000 | channel5(w.rv) << 10 | channel5(w.gv) << 5 | channel5(w.bv));
}

void GTranslucentTriangleBlitter16::blitRow(int y, int x, int count) {
  uint16_t* p = reinterpret_cast<uint16_t*>(rowAddress(y)) + x;
  Walker w(m_red, m_green, m_blue, m_alpha, x, y);
  for (int i = 0; i < count; ++i, w.step()) {
    const int d = p[i];
    const int r = rampBlend((d >> 10) & 0x1F, channel5(w.rv), w.av) & 0x1F;
    const int g = rampBlend((d >> 5) & 0x1F, channel5(w.gv), w.av) & 0x1F;
    const int b = rampBlend(d & 0x1F, channel5(w.bv), w.av) & 0x1F;
    p[i] = static_cast<uint16_t>(0x8000 | r << 10 | g << 5 | b);
  }
}

void GOpaqueTriangleBlitter8::blitRow(int y, int x, int count) {
  uint8_t* p = rowAddress(y) + x;
  GColorTableData& table = *m_device.colorTable;
  Walker w(m_red, m_green, m_blue, m_alpha, x, y);
  for (int i = 0; i < count; ++i, w.step())
    p[i] = table.nearestIndex(static_cast<uint8_t>(channel8(w.rv)), static_cast<uint8_t>(channel8(w.gv)),
                              static_cast<uint8_t>(channel8(w.bv)));
}

void GTranslucentTriangleBlitter8::blitRow(int y, int x, int count) {
  uint8_t* p = rowAddress(y) + x;
  GColorTableData& table = *m_device.colorTable;
  Walker w(m_red, m_green, m_blue, m_alpha, x, y);
  for (int i = 0; i < count; ++i, w.step()) {
    const uint32_t d = p[i] < table.count() ? table.colors()[p[i]] : 0;
    p[i] = table.nearestIndex(static_cast<uint8_t>(rampBlend((d >> 16) & 0xFF, channel8(w.rv), w.av)),
                              static_cast<uint8_t>(rampBlend((d >> 8) & 0xFF, channel8(w.gv), w.av)),
                              static_cast<uint8_t>(rampBlend(d & 0xFF, channel8(w.bv), w.av)));
  }
}

void GEffectMaskRampBlitter::blitRow(int y, int x, int count) {
  uint8_t* p = rowAddress(y) + x;
  std::fill_n(p, std::max(count, 0), uint8_t{255});
}

GBlendTriangleBlitter::GBlendTriangleBlitter(const GPixelBlock& device, uint32_t vertexFlags, GIBlendMode* blendMode)
    : GTriangleBlitterBase(device, vertexFlags), m_blendMode(VemRef<GIBlendMode>::share(blendMode)) {
  m_blendMode->setOpaqueSource(!(vertexFlags & kVertexAlpha));
}

void GBlendTriangleBlitter::blitRow(int y, int x, int count) {
  uint8_t* row = rowAddress(y);
  Walker w(m_red, m_green, m_blue, m_alpha, x, y);
  for (int n; count > 0; count -= n, x += n) {
    n = std::min(count, kChunk);
    for (int i = 0; i < n; ++i, w.step()) m_colors[i] = w.word();
    if (m_device.bitsPerPixel == 32)
      m_blendMode->blendRow32(n, m_colors, reinterpret_cast<uint32_t*>(row) + x, nullptr);
    else
      m_blendMode->blendRow16(n, m_colors, reinterpret_cast<uint16_t*>(row) + x, nullptr);
  }
}

void GBlendTriangleBlitter8::blitRow(int y, int x, int count) {
  uint8_t* p = rowAddress(y) + x;
  GColorTableData& table = *m_device.colorTable;
  Walker w(m_red, m_green, m_blue, m_alpha, x, y);
  for (int i = 0; i < count; ++i, w.step()) {
    uint32_t color = w.word();
    if (m_vertexFlags & kVertexAlpha) {
      // The palette colour moved toward the plane colour, with the palette entry's alpha.
      const uint32_t d = p[i] < table.count() ? table.colors()[p[i]] : 0;
      color = (d & 0xFF000000u) | static_cast<uint32_t>(rampBlend((d >> 16) & 0xFF, channel8(w.rv), w.av)) << 16 |
              static_cast<uint32_t>(rampBlend((d >> 8) & 0xFF, channel8(w.gv), w.av)) << 8 |
              static_cast<uint32_t>(rampBlend(d & 0xFF, channel8(w.bv), w.av));
    }
    m_blendMode->blendRow8(1, &color, p + i, table, nullptr);
  }
}

namespace drawcore {

GTriangleBlitterBase* createPaletteRampBlitter(const GPixelBlock& device, uint32_t vertexFlags,
                                               GIBlendMode* blendMode) {
  if (device.bitsPerPixel != 8 || !device.colorTable) return nullptr;
  if (blendMode) return new (std::nothrow) GBlendTriangleBlitter8(device, vertexFlags, blendMode);
  if (vertexFlags & GTriangleBlitterBase::kVertexAlpha)
    return new (std::nothrow) GTranslucentTriangleBlitter8(device, vertexFlags);
  return new (std::nothrow) GOpaqueTriangleBlitter8(device, vertexFlags);
}

GTriangleBlitterBase* createRampBlitter(const GPixelBlock& device, uint32_t vertexFlags, GIBlendMode* blendMode) {
  if (device.bitsPerPixel == 8) return createPaletteRampBlitter(device, vertexFlags, blendMode);
  if (device.bitsPerPixel != 32 && device.bitsPerPixel != 16) return nullptr;
  if (blendMode) return new (std::nothrow) GBlendTriangleBlitter(device, vertexFlags, blendMode);
  const bool translucent = vertexFlags & GTriangleBlitterBase::kVertexAlpha;
  if (device.bitsPerPixel == 32) {
    if (translucent) return new (std::nothrow) GTranslucentTriangleBlitter32(device, vertexFlags);
    return new (std::nothrow) GOpaqueTriangleBlitter32(device, vertexFlags);
  }
  if (translucent) return new (std::nothrow) GTranslucentTriangleBlitter16(device, vertexFlags);
  return new (std::nothrow) GOpaqueTriangleBlitter16(device, vertexFlags);
}

}  // namespace drawcore
