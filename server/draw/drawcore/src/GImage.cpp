// GImage: allocation, the transparency operations over the packed pixel bytes, copy and flips.
#include "drawcore/GImage.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "drawcore/GException.h"

namespace {

// The byte count of a width x height image, refused when it cannot be an image size.
int32_t checkedSize(int32_t width, int32_t height) {
  if (width < 0 || height < 0) throw GBadParamException(width < 0 ? width : height);
  const int64_t bytes = int64_t{4} * width * height;
  if (bytes > INT32_MAX) throw GBadParamException(width);
  return static_cast<int32_t>(bytes);
}

}  // namespace

GImage::GImage() = default;

GImage::GImage(int32_t width, int32_t height) : m_width(width), m_height(height), m_bytesPerRow(4 * width) {
  const int32_t bytes = checkedSize(width, height);
  m_owned.reset(new uint8_t[bytes > 0 ? bytes : 1]);
  m_pixels = m_owned.get();
}

GImage::~GImage() = default;

void GImage::setImage(uint8_t* pixels, int32_t width, int32_t height) {
  checkedSize(width, height);
  m_owned.reset();
  m_pixels = pixels;
  m_width = width;
  m_height = height;
  m_bytesPerRow = 4 * width;
}

void GImage::setTransparency(uint8_t alpha) {
  const int32_t size = getSize();
  for (int32_t i = 0; i < size; i += 4) m_pixels[i + kAlpha] = alpha;
}

void GImage::setTransparencyForColor(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue) {
  const int32_t size = getSize();
  for (int32_t i = 0; i < size; i += 4) {
    uint8_t* p = m_pixels + i;
    if (p[kRed] == red && p[kGreen] == green && p[kBlue] == blue) p[kAlpha] = alpha;
  }
}

void GImage::setColorForVisible(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue) {
  const int32_t size = getSize();
  for (int32_t i = 0; i < size; i += 4) {
    uint8_t* p = m_pixels + i;
    if (p[kAlpha] == 0) continue;
    p[kBlue] = blue;
    p[kGreen] = green;
    p[kRed] = red;
    p[kAlpha] = alpha;
  }
}

void GImage::setTransparencyForVisible(uint8_t alpha) {
  const int32_t size = getSize();
  for (int32_t i = 0; i < size; i += 4) {
    if (m_pixels[i + kAlpha] != 0) m_pixels[i + kAlpha] = alpha;
  }
}

GImage* GImage::Copy() const {
  GImage* copy = new GImage(m_width, m_height);
  if (getSize() > 0) std::memcpy(copy->m_pixels, m_pixels, getSize());
  return copy;
}

void GImage::FlipVertical() {
  for (int32_t top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(m_pixels + top * m_bytesPerRow, m_pixels + (top + 1) * m_bytesPerRow,
                     m_pixels + bottom * m_bytesPerRow);
  }
}

void GImage::FlipHorizontal() {
  for (int32_t row = 0; row < m_height; ++row) {
    uint8_t* line = m_pixels + row * m_bytesPerRow;
    // Pixels swap places; the four bytes of each keep their order.
    for (int32_t left = 0, right = m_width - 1; left < right; ++left, --right) {
      std::swap_ranges(line + 4 * left, line + 4 * left + 4, line + 4 * right);
    }
  }
}
