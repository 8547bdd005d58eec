// GInk: the colouring half of a drawing operation: colour, rendering flags, an optional blend mode
// and shader, and the factory of the span blitter that draws with them onto a pixel block. The
// last span blitter made is kept and revived for the next request when it still fits.
//
// Not locked: one drawing call uses an ink at a time (the cached blitter makes sharing it between
// threads unsafe).
#pragma once
#include <cstdint>

#include "corekit/VemRef.h"
#include "drawcore/CRefCnt.h"
#include "drawcore/GColor16.h"
#include "drawcore/GIBlendMode.h"
#include "drawcore/GIShader.h"
#include "drawcore/GISpanBlitter.h"
#include "drawcore/GTextBlitters.h"
#include "drawcore/GTriangleBlitters.h"
#include "drawcore/drawcore_export.h"

class GFloatMatrix;
class GRecordStream;

class DRAWCORE_EXPORT GInk : public CRefCnt {
 public:
  // Flag bits. The low 16 bits also travel in glyph descriptors.
  enum Flags : uint32_t { kAntiAlias = 1, kUseBitmapAlpha = 2, kFilterBitmap = 4 };
  static constexpr int kTypeId = 9;

  // Opaque black, no flags, no blend mode or shader.
  GInk();
  ~GInk() override;
  GInk(const GInk&) = delete;
  GInk& operator=(const GInk&) = delete;

  virtual void setFlags(uint32_t flags);
  // A null colour sets opaque black.
  virtual void setColor(const GColor16* color);
  virtual void setColorChannels(uint16_t alpha, uint16_t red, uint16_t green, uint16_t blue);
  // Setting the object already held changes nothing; any other (or null) drops the cached blitter,
  // which was made for the old one.
  virtual void setBlendMode(GIBlendMode* mode);
  virtual void setShader(GIShader* shader);
  // A new ink with one reference and this ink's flags, colour, blend mode and shader.
  virtual GInk* clone() const;
  virtual void dropCachedBlitters();
  // The low byte of the flags, then alpha, red, green and blue as big-endian 16-bit values. A
  // short record throws GOSException and leaves the ink unchanged.
  virtual void read(GRecordStream& stream);
  virtual void write(GRecordStream& stream) const;
  virtual int typeId() const;
  // A span blitter for `device` with one reference for the caller, or null when none draws this
  // ink on it. With a shader: the shader's context is set and a new shader blitter is made.
  // Otherwise the cached colour blitter (a coverage blitter when anti-aliased) is reused when it
  // retargets, else replaced. 8-bit devices get the palette blitters; depths no blitter serves
  // (and an 8-bit device without colour table) get null, which callers draw nothing with.
  virtual GISpanBlitter* getSpanBlitter(const GPixelBlock& device, bool antiAlias, const GFloatMatrix& matrix);

  // A glyph-mask blitter for `device` with one reference for the caller, or null when none draws
  // this ink on it: 8-bit coverage masks with antiAliasGlyphs, else 1-bit masks. The blend mode's
  // and shader's contexts are set first. The cached text blitter is reused when it is reusable
  // and retargets, else replaced.
  virtual GITextBlitter* getTextBlitter(const GPixelBlock& device, const GFloatMatrix& matrix, bool antiAliasGlyphs);

  // A new blitter that draws `bitmap` through `matrix` onto `device` (one reference for the
  // caller), or null when none can; the blend mode's context is set first. Not cached.
  virtual GISpanBlitter* getBitmapBlitter(const GPixelBlock& device, bool antiAlias, const GPixelBlock& bitmap,
                                          const GFloatMatrix& matrix);
  // A new triangle blitter for `device` and the vertex flags, through the ink's blend mode (its
  // context set first); null when none serves the device. Not cached.
  virtual GTriangleBlitterBase* getRampBlitter(const GPixelBlock& device, uint32_t vertexFlags);

  uint32_t flags() const { return m_flags; }
  const GColor16& color() const { return m_color; }
  // Copies the colour into `out` when it is not null; returns `out`.
  GColor16* getColor(GColor16* out) const;
  GIBlendMode* blendMode() const { return m_blendMode.get(); }
  GIShader* shader() const { return m_shader.get(); }
  // Flags, colour, blend mode and shader onto `target` through its setters (nothing when it is
  // this ink); the cached blitter is not copied.
  GInk* copyTo(GInk* target) const;

 private:
  VemRef<GISpanBlitter> m_cachedSpanBlitter;
  VemRef<GITextBlitter> m_cachedTextBlitter;
  uint32_t m_flags = 0;
  GColor16 m_color = {0xFFFF, 0, 0, 0};
  VemRef<GIBlendMode> m_blendMode;
  VemRef<GIShader> m_shader;
};
