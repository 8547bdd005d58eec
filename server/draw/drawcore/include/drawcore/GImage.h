// GImage: a 32-bit image (bytes blue, green, red, alpha per pixel, rows packed one after another)
// with the transparency operations the symbol and legend code apply to pictures.
#pragma once
#include <cstdint>
#include <memory>

#include "drawcore/CRefCnt.h"
#include "drawcore/drawcore_export.h"

class DRAWCORE_EXPORT GImage : public CRefCnt {
 public:
  // An empty image that owns nothing.
  GImage();
  // Allocates 4 x width x height bytes, not initialised. A negative size, or one whose byte count
  // does not fit the 32-bit size, throws GBadParamException.
  GImage(int32_t width, int32_t height);
  ~GImage() override;

  int32_t getWidth() const { return m_width; }
  int32_t getHeight() const { return m_height; }
  int32_t getBytesPerRow() const { return m_bytesPerRow; }
  int32_t getSize() const { return m_bytesPerRow * m_height; }
  int32_t getColorDepth() const { return 32; }
  uint8_t* getImage() const { return m_pixels; }

  // Describes the caller's pixels, which the caller keeps; pixels this image owned are freed.
  void setImage(uint8_t* pixels, int32_t width, int32_t height);

  // Every pixel's alpha becomes `alpha`.
  void setTransparency(uint8_t alpha);
  // Pixels of exactly this colour get the alpha; their colour is unchanged.
  void setTransparencyForColor(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue);
  // Every visible pixel (alpha not 0) becomes exactly the colour; invisible ones are untouched.
  void setColorForVisible(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue);
  // Every visible pixel gets the alpha.
  void setTransparencyForVisible(uint8_t alpha);

  // A new image (one reference, owning its pixels) holding a copy of the pixels.
  GImage* Copy() const;
  void FlipVertical();
  void FlipHorizontal();

 private:
  static constexpr int kBlue = 0, kGreen = 1, kRed = 2, kAlpha = 3;

  int32_t m_width = 0;
  int32_t m_height = 0;
  int32_t m_bytesPerRow = 0;
  uint8_t* m_pixels = nullptr;
  std::unique_ptr<uint8_t[]> m_owned;
};
