// GInk: colour, flags, blend mode and shader, their stream form, and the span blitter factory.
#include "drawcore/GInk.h"

#include <new>

#include "drawcore/GBitmapBlitters.h"
#include "drawcore/GColorBlitters.h"
#include "drawcore/GCoverageBlitters.h"
#include "drawcore/GPaletteBlitters.h"
#include "drawcore/GRecordStream.h"

GIShader::~GIShader() = default;

GInk::GInk() = default;

// The holders release blend mode, shader and cached blitter.
GInk::~GInk() = default;

void GInk::setFlags(uint32_t flags) { m_flags = flags; }

void GInk::setColor(const GColor16* color) { m_color = color ? *color : GColor16{0xFFFF, 0, 0, 0}; }

void GInk::setColorChannels(uint16_t alpha, uint16_t red, uint16_t green, uint16_t blue) {
  m_color = {alpha, red, green, blue};
}

void GInk::setBlendMode(GIBlendMode* mode) {
  if (mode == m_blendMode.get()) return;
  m_blendMode.assignShared(mode);
  dropCachedBlitters();
}

void GInk::setShader(GIShader* shader) {
  if (shader == m_shader.get()) return;
  m_shader.assignShared(shader);
  dropCachedBlitters();
}

GInk* GInk::clone() const {
  GInk* ink = new (std::nothrow) GInk();
  return ink ? copyTo(ink) : nullptr;
}

void GInk::dropCachedBlitters() {
  m_cachedSpanBlitter.reset();
  m_cachedTextBlitter.reset();
}

void GInk::read(GRecordStream& stream) {
  const uint8_t flags = stream.readU8();
  GColor16 color;
  color.alpha = stream.readU16();
  color.red = stream.readU16();
  color.green = stream.readU16();
  color.blue = stream.readU16();
  // A short record changes nothing: the zeros a dry stream fills in are not a colour.
  stream.requireComplete();
  setFlags(flags);
  m_color = color;
}

void GInk::write(GRecordStream& stream) const {
  stream.writeU8(static_cast<uint8_t>(m_flags));
  stream.writeU16(m_color.alpha);
  stream.writeU16(m_color.red);
  stream.writeU16(m_color.green);
  stream.writeU16(m_color.blue);
}

int GInk::typeId() const { return kTypeId; }

GISpanBlitter* GInk::getSpanBlitter(const GPixelBlock& device, bool antiAlias, const GFloatMatrix& matrix) {
  if (m_blendMode) m_blendMode->setContext(this);
  const bool palette = device.bitsPerPixel == 8;
  if (m_shader) {
    if (palette) return drawcore::createPaletteShaderBlitter(device, *this, m_shader.get(), matrix, antiAlias);
    m_shader->setContext(*this, matrix);
    return drawcore::createShaderBlitter(device, *this, m_shader.get(), antiAlias);
  }
  if (!m_cachedSpanBlitter || !m_cachedSpanBlitter->retarget(device, *this, antiAlias)) {
    m_cachedSpanBlitter.reset(antiAlias ? drawcore::createCoverageBlitter(device, *this)
                                        : drawcore::createColorBlitter(device, *this));
  }
  return m_cachedSpanBlitter.shareRef();
}

GITextBlitter* GInk::getTextBlitter(const GPixelBlock& device, const GFloatMatrix& matrix, bool antiAliasGlyphs) {
  if (m_blendMode) m_blendMode->setContext(this);
  if (m_shader) m_shader->setContext(*this, matrix);
  // Only the blitters with the shared base say whether they may be reused.
  const auto* cached = dynamic_cast<GTextBlitterBase*>(m_cachedTextBlitter.get());
  if (!cached || !(cached->flags() & GTextBlitterBase::kReusable) ||
      !m_cachedTextBlitter->retarget(&device, this, antiAliasGlyphs)) {
    const int maskKind = antiAliasGlyphs ? drawcore::kByteMask : 0;
    m_cachedTextBlitter.reset(device.bitsPerPixel == 8 ? drawcore::createPaletteTextBlitter(&device, this, maskKind)
                                                       : drawcore::createTextBlitter(&device, this, maskKind));
  }
  return m_cachedTextBlitter.shareRef();
}

GISpanBlitter* GInk::getBitmapBlitter(const GPixelBlock& device, bool antiAlias, const GPixelBlock& bitmap,
                                      const GFloatMatrix& matrix) {
  if (m_blendMode) m_blendMode->setContext(this);
  return drawcore::createBitmapBlitter(device, antiAlias, bitmap, *this, matrix);
}

GTriangleBlitterBase* GInk::getRampBlitter(const GPixelBlock& device, uint32_t vertexFlags) {
  if (m_blendMode) m_blendMode->setContext(this);
  return drawcore::createRampBlitter(device, vertexFlags, m_blendMode.get());
}

GColor16* GInk::getColor(GColor16* out) const {
  if (out) *out = m_color;
  return out;
}

GInk* GInk::copyTo(GInk* target) const {
  if (target == this) return target;
  target->setFlags(m_flags);
  const GColor16 color = m_color;
  target->setColor(&color);
  target->setBlendMode(m_blendMode.get());
  target->setShader(m_shader.get());
  return target;
}
