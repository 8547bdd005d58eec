// The two-colour linear gradient: its matrix, per-row shading and stream form.
#include "drawcore/GLinearGradientShader.h"

#include <cmath>
#include <new>

#include "drawcore/GFixedMath.h"
#include "drawcore/GRecordStream.h"

namespace {

uint32_t colorWord(const GColor16& c) {
  return uint32_t{static_cast<uint8_t>(c.alpha >> 8)} << 24 | uint32_t{static_cast<uint8_t>(c.red >> 8)} << 16 |
         uint32_t{static_cast<uint8_t>(c.green >> 8)} << 8 | (c.blue >> 8);
}

// The two colours as per-channel starts and differences, taken apart once per row: each channel
// of a pixel is then c0 + (((c1 - c0) x f) >> 16), f in 0..0x10000.
struct ChannelRamp {
  ChannelRamp(uint32_t c0, uint32_t c1) {
    for (int i = 0; i < 4; ++i) {
      start[i] = static_cast<int32_t>(c0 >> (24 - 8 * i) & 0xFF);
      delta[i] = static_cast<int32_t>(c1 >> (24 - 8 * i) & 0xFF) - start[i];
    }
  }
  uint32_t at(int32_t f) const {
    return static_cast<uint32_t>(start[0] + ((delta[0] * f) >> 16)) << 24 |
           static_cast<uint32_t>(start[1] + ((delta[1] * f) >> 16)) << 16 |
           static_cast<uint32_t>(start[2] + ((delta[2] * f) >> 16)) << 8 |
           static_cast<uint32_t>(start[3] + ((delta[3] * f) >> 16));
  }
  int32_t start[4];  // alpha, red, green, blue
  int32_t delta[4];
};

}  // namespace

GLinearGradientShader::GLinearGradientShader() = default;
GLinearGradientShader::~GLinearGradientShader() = default;

void GLinearGradientShader::setGradient(const float points[4], const GColor16 colors[2], uint8_t mirror) {
  m_x0 = points[0];
  m_y0 = points[1];
  m_x1 = points[2];
  m_y1 = points[3];
  m_color0 = colorWord(colors[0]);
  m_color1 = colorWord(colors[1]);
  m_mirror = mirror;
}

GFloatMatrix GLinearGradientShader::gradientMatrix(float x0, float y0, float x1, float y1) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float inv = 1.0f / std::sqrt(dx * dx + dy * dy);
  const float c = inv * dx, s = inv * dy;
  GFloatMatrix g;
  g.scaleX = c * inv;
  g.skewX = inv * s;
  g.transX = -(s * y0 + c * x0) * inv;
  g.skewY = -s;
  g.scaleY = c;
  g.transY = s * x0 - c * y0;
  return g;
}

void GLinearGradientShader::setContext(const GInk&, const GFloatMatrix& deviceMatrix) {
  GFloatMatrix inverse;
  inverse.setIdentity();
  if (!deviceMatrix.invert(inverse)) inverse.setIdentity();
  m_context.setConcat(gradientMatrix(m_x0, m_y0, m_x1, m_y1), inverse);
  m_contextType = m_context.getType();
  // Saturating: a non-finite matrix (equal end points) gives 0, not an undefined conversion.
  m_dt = drawcore::truncateToInt32(double{m_context.scaleX} * 65536.0);
}

bool GLinearGradientShader::isOpaque() const { return (m_color0 >> 24) == 0xFF && (m_color1 >> 24) == 0xFF; }

void GLinearGradientShader::shadeRow(int y, int x, int count, uint32_t* out) {
  GFloatPoint p = {static_cast<float>(x), static_cast<float>(y)};
  m_context.mapPoints(1, &p, &p, m_contextType);
  // 64 bits: a long row with a steep gradient steps t past the 32-bit range.
  int64_t t = drawcore::truncateToInt32(double{p.x} * 65536.0);
  const ChannelRamp ramp(m_color0, m_color1);
  for (int i = 0; i < count; ++i, t += m_dt) {
    int32_t f;
    if (m_mirror == 0) {
      f = t <= 0 ? 0 : t >= 0x10000 ? 0x10000 : static_cast<int32_t>(t);
    } else {
      const int64_t v = t < 0 ? -t : t;
      f = static_cast<int32_t>(v & 0xFFFF);
      if (v & 0x10000) f = 0x10000 - f;
    }
    out[i] = ramp.at(f);
  }
}

GLinearGradientShader* GLinearGradientShader::clone() const {
  GLinearGradientShader* copy = new (std::nothrow) GLinearGradientShader();
  if (!copy) return nullptr;
  copy->m_x0 = m_x0;
  copy->m_y0 = m_y0;
  copy->m_x1 = m_x1;
  copy->m_y1 = m_y1;
  copy->m_color0 = m_color0;
  copy->m_color1 = m_color1;
  copy->m_mirror = m_mirror;
  return copy;
}

void GLinearGradientShader::read(GRecordStream& stream) {
  float points[4];
  for (float& p : points) p = stream.readFloat();
  const uint32_t color0 = stream.readU32(), color1 = stream.readU32();
  const uint8_t mirror = stream.readU8();
  // A short record changes nothing.
  stream.requireComplete();
  m_x0 = points[0];
  m_y0 = points[1];
  m_x1 = points[2];
  m_y1 = points[3];
  m_color0 = color0;
  m_color1 = color1;
  m_mirror = mirror;
}

void GLinearGradientShader::write(GRecordStream& stream) const {
  stream.writeFloat(m_x0);
  stream.writeFloat(m_y0);
  stream.writeFloat(m_x1);
  stream.writeFloat(m_y1);
  stream.writeU32(m_color0);
  stream.writeU32(m_color1);
  stream.writeU8(static_cast<uint8_t>(m_mirror));
}
