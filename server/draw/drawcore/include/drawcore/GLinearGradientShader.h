// GLinearGradientShader: a blend between two colours along the line from a start to an end
// point, clamped beyond the ends or mirrored, as the brush's gradient fills use it.
#pragma once
#include <cstdint>

#include "drawcore/GColor16.h"
#include "drawcore/GFloatMatrix.h"
#include "drawcore/GIShader.h"
#include "drawcore/drawcore_export.h"

class GRecordStream;

class DRAWCORE_EXPORT GLinearGradientShader : public GIShader {
 public:
  // The size of the stream form: four float coordinates, two colour words, the mirror byte.
  static constexpr int kRecordSize = 25;

  // setGradient must be called before use.
  GLinearGradientShader();
  ~GLinearGradientShader() override;

  // points = x0, y0, x1, y1; colours keep their high bytes as 0xAARRGGBB words.
  void setGradient(const float points[4], const GColor16 colors[2], uint8_t mirror);
  // The gradient parameter per device point: the line's matrix after the inverse of the device
  // matrix. A device matrix without inverse is taken as the identity; a line whose ends are equal
  // produces colour 0 everywhere.
  void setContext(const GInk& ink, const GFloatMatrix& deviceMatrix) override;
  bool isOpaque() const override;
  void shadeRow(int y, int x, int count, uint32_t* out) override;
  // Points, colours and mirror flag (not the context), with one reference; null when out of memory.
  GLinearGradientShader* clone() const;
  // A short record throws GOSException and leaves the shader unchanged.
  void read(GRecordStream& stream);
  void write(GRecordStream& stream) const;

  // Maps a point to (t, distance from the line): t = 0 at the start, 1 at the end.
  static GFloatMatrix gradientMatrix(float x0, float y0, float x1, float y1);

  uint32_t color0() const { return m_color0; }
  uint32_t color1() const { return m_color1; }
  // The 16.16 parameter step per device pixel along x.
  int32_t step() const { return m_dt; }

 private:
  GFloatMatrix m_context;
  int m_contextType = GFloatMatrix::kComputeType;
  int32_t m_dt = 0;
  float m_x0 = 0, m_y0 = 0, m_x1 = 0, m_y1 = 0;
  uint32_t m_color0 = 0, m_color1 = 0;
  uint32_t m_mirror = 0;
};
