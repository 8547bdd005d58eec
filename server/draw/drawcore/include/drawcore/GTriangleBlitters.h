// Triangle (colour ramp) blitters: span blitters whose pixel colours are linear functions of the
// pixel position, one plane per channel set up from a triangle's three vertex colours; the
// choosers that make them for 32-, 16- and 8-bit devices.
#pragma once
#include <cstdint>

#include "corekit/VemRef.h"
#include "drawcore/GColor16.h"
#include "drawcore/GFloatGeometry.h"
#include "drawcore/GIBlendMode.h"
#include "drawcore/GISpanBlitter.h"
#include "drawcore/drawcore_export.h"

// One channel's plane in fixed point: the change per column and per row, and the value at the
// centre of pixel (0, 0). A vertex value of 65535 gives about 986,880 (the scale is 1/4352).
struct GTrianglePlane {
  int32_t dx = 0;
  int32_t dy = 0;
  int32_t origin = 0;
  // The value at the start of row y, column x.
  int64_t at(int x, int y) const { return int64_t{x} * dx + int64_t{y} * dy + origin; }
};

class DRAWCORE_EXPORT GTriangleBlitterBase : public GSpanBlitterBase {
 public:
  // Vertex flags.
  static constexpr uint32_t kColors = 1, kVertexAlpha = 2, kTextureCoords = 4;

  GTriangleBlitterBase(const GPixelBlock& device, uint32_t vertexFlags);
  // Sets the planes from three points and (by the flags) their colours and texture coordinates.
  // Three points on one line give flat planes of the first vertex's values.
  virtual void setupTriangle(const GFloatPoint points[3], const GColor16* colors, const GFloatPoint* textureCoords,
                             const GPixelBlock* texture);

  uint32_t vertexFlags() const { return m_vertexFlags; }
  const GTrianglePlane& alphaPlane() const { return m_alpha; }
  const GTrianglePlane& redPlane() const { return m_red; }

 protected:
  uint32_t m_vertexFlags;
  GTrianglePlane m_alpha, m_red, m_green, m_blue, m_u, m_v;
  GPixelBlock m_texture;
};

#define DRAWCORE_TRIANGLE_BLITTER(Name)                      \
  class DRAWCORE_EXPORT Name : public GTriangleBlitterBase { \
   public:                                                   \
    using GTriangleBlitterBase::GTriangleBlitterBase;        \
    void blitRow(int y, int x, int count) override;          \
  }

DRAWCORE_TRIANGLE_BLITTER(GOpaqueTriangleBlitter32);
DRAWCORE_TRIANGLE_BLITTER(GTranslucentTriangleBlitter32);
DRAWCORE_TRIANGLE_BLITTER(GOpaqueTriangleBlitter16);
DRAWCORE_TRIANGLE_BLITTER(GTranslucentTriangleBlitter16);
DRAWCORE_TRIANGLE_BLITTER(GOpaqueTriangleBlitter8);
DRAWCORE_TRIANGLE_BLITTER(GTranslucentTriangleBlitter8);
// Fills its runs with 255 whatever the colours: the text effects' 8-bit masks.
DRAWCORE_TRIANGLE_BLITTER(GEffectMaskRampBlitter);

#undef DRAWCORE_TRIANGLE_BLITTER

// The plane colours through a blend mode, 64 at a time, on 32- or 16-bit devices; one pixel at a
// time on 8-bit devices. Holds a reference on the blend mode.
class DRAWCORE_EXPORT GBlendTriangleBlitter : public GTriangleBlitterBase {
 public:
  static constexpr int kChunk = 64;
  GBlendTriangleBlitter(const GPixelBlock& device, uint32_t vertexFlags, GIBlendMode* blendMode);
  void blitRow(int y, int x, int count) override;

 protected:
  uint32_t m_colors[kChunk];
  VemRef<GIBlendMode> m_blendMode;
};

class DRAWCORE_EXPORT GBlendTriangleBlitter8 : public GBlendTriangleBlitter {
 public:
  using GBlendTriangleBlitter::GBlendTriangleBlitter;
  void blitRow(int y, int x, int count) override;
};

namespace drawcore {

// The triangle blitter for the device (one reference for the caller): the palette chooser for
// 8-bit devices; the blend member with a blend mode; else opaque or translucent (vertex alpha)
// for 32 and 16 bits. Null for other depths, an 8-bit device without colour table, or when out
// of memory.
DRAWCORE_EXPORT GTriangleBlitterBase* createRampBlitter(const GPixelBlock& device, uint32_t vertexFlags,
                                                        GIBlendMode* blendMode);
DRAWCORE_EXPORT GTriangleBlitterBase* createPaletteRampBlitter(const GPixelBlock& device, uint32_t vertexFlags,
                                                               GIBlendMode* blendMode);

}  // namespace drawcore
