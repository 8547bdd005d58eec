// GIShader: colours a span from something other than one ink colour (a bitmap, a gradient); the
// shader span blitter asks it for up to 64 colours at a time.
#pragma once
#include <cstdint>

#include "drawcore/CRefCnt.h"
#include "drawcore/drawcore_export.h"

class GFloatMatrix;
class GInk;

class DRAWCORE_EXPORT GIShader : public CRefCnt {
 public:
  ~GIShader() override;
  // Prepares for drawing with this ink through `deviceMatrix`; called before every blitter made
  // from the shader.
  virtual void setContext(const GInk& ink, const GFloatMatrix& deviceMatrix) = 0;
  // True when every produced colour has alpha 255.
  virtual bool isOpaque() const = 0;
  // Writes `count` 0xAARRGGBB colours for the device pixels (x .. x + count - 1, y).
  virtual void shadeRow(int y, int x, int count, uint32_t* out) = 0;
};
