// Glyph-mask blitters of 32-, 16- and 8-bit devices and their factories.
#include "drawcore/GTextBlitters.h"

#include <algorithm>
#include <new>

#include "PixelMath.h"
#include "drawcore/GInk.h"
#include "drawcore/GRegion.h"

using drawcore::byteWeight;
using drawcore::highByte;
using drawcore::kOpaqueAlpha;
using drawcore::kPaletteOpaqueAlpha;

namespace {

int inkScale(const GColor16& c) { return byteWeight(highByte(c.alpha)); }

// Calls plot(column) for every set bit of mask bytes 0 .. full, byte 0 masked with `first` and
// byte `full` with `last`; zero bytes are skipped whole.
template <typename Plot>
void forEachSetBit(int x, const uint8_t* bytes, int full, uint8_t first, uint8_t last, Plot plot) {
  for (int i = 0; i <= full; ++i) {
    unsigned m = 0xFF;
    if (i == 0) m &= first;
    if (i == full) m &= last;
    if (m == 0) continue;
    const unsigned bits = bytes[i] & m;
    if (bits == 0) continue;
    const int column = x + 8 * i;
    for (int b = 0; b < 8; ++b)
      if (bits & (0x80u >> b)) plot(column + b);
  }
}

// The mask of the bits before column `end` (relative to byte 0) in its byte: 0 at a byte border.
uint8_t lastByteMask(int end) { return static_cast<uint8_t>((0xFF << (8 - (end & 7))) & 0xFF); }

// Stamps a run of coverage bytes onto pixels of any depth: full coverage writes `fullPixel`,
// partial coverage calls toward(pixel, weight 0 .. 256) for the blend of that depth.
template <typename Pixel, typename Toward>
void stampCoverage(Pixel* dst, int count, const uint8_t* coverage, Pixel fullPixel, Toward toward) {
  for (int i = 0; i < count; ++i) {
    const int cov = coverage[i];
    if (cov == 255)
      dst[i] = fullPixel;
    else if (cov != 0)
      dst[i] = toward(dst[i], byteWeight(cov));
  }
}

// Blends a run of coverage bytes, each weighed by the ink's own weight, through toward(pixel, weight).
template <typename Pixel, typename Toward>
void blendScaledCoverage(Pixel* dst, int count, const uint8_t* coverage, int inkWeight, Toward toward) {
  for (int i = 0; i < count; ++i)
    if (coverage[i] != 0) dst[i] = toward(dst[i], (inkWeight * byteWeight(coverage[i])) >> 8);
}

// The shared blend mode for an ink with a shader and no mode of its own; the ink's mode else.
GIBlendMode* chooseBlendMode(const GInk& ink) {
  if (ink.blendMode()) return ink.blendMode();
  if (ink.shader())
    return ink.shader()->isOpaque() ? drawcore::sharedOpaqueSourceBlendMode() : drawcore::sharedSourceOverBlendMode();
  return nullptr;
}

void hintOpaqueSource(GIBlendMode* mode, GIShader* shader, const GInk& ink) {
  mode->setOpaqueSource(shader ? shader->isOpaque() : ink.color().alpha == kOpaqueAlpha);
}

}  // namespace

GITextBlitter::~GITextBlitter() = default;

bool GITextBlitter::retarget(const GPixelBlock*, const GInk*, bool) { return false; }

GTextBlitterBase::GTextBlitterBase(const GPixelBlock& device) : m_device(device) {}

// --- clipping of 1-bit masks ---

void GBitMaskBlitter::blitMask(int x, int y, int, int height, int maskRowBytes, const uint8_t* mask) {
  if (maskRowBytes <= 0) return;
  for (int r = 0; r < height; ++r)
    blitBits(y + r, x, mask + static_cast<int64_t>(r) * maskRowBytes, maskRowBytes - 1, 0xFF, 0xFF);
}

void GBitMaskBlitter::blitMaskInRect(int x, int y, int width, int height, int maskRowBytes, const uint8_t* mask,
                                     const GIntRect* clip) {
  const int top = std::max(y, clip->top), bottom = std::min(y + height, clip->bottom);
  const int right = std::min(x + width, clip->right);
  if (top >= bottom || right <= std::max(x, clip->left)) return;
  const int w = right - x;
  int full = w >> 3;
  uint8_t first = 0xFF;
  int skipBytes = 0;
  if (x < clip->left) {
    const int d = clip->left - x;
    skipBytes = d >> 3;
    full -= skipBytes;
    first = static_cast<uint8_t>(0xFF >> (d & 7));
  }
  const uint8_t last = lastByteMask(w);
  for (int row = top; row < bottom; ++row)
    blitBits(row, x + 8 * skipBytes, mask + static_cast<int64_t>(row - y) * maskRowBytes + skipBytes, full, first,
             last);
}

void GBitMaskBlitter::blitMaskInRegion(int x, int y, int width, int height, int maskRowBytes, const uint8_t* mask,
                                       GRegion* clip) {
  for (int r = 0; r < height; ++r) {
    const uint8_t* row = mask + static_cast<int64_t>(r) * maskRowBytes;
    int32_t left = x, right = x + width;
    // Pieces end exclusively, so the next one is asked for from the end of this one: abutting
    // pieces keep their shared column.
    while (left < x + width && clip->clipRow(y + r, left, right)) {
      const int start = left - x, end = std::min<int>(right, x + width) - x;
      const int startByte = start >> 3;
      blitBits(y + r, x + 8 * startByte, row + startByte, (end >> 3) - startByte,
               static_cast<uint8_t>(0xFF >> (start & 7)), lastByteMask(end));
      left = right;
      right = x + width;
    }
  }
}

// --- clipping of 8-bit masks ---

void GByteMaskBlitter::blitMask(int x, int y, int width, int height, int maskRowBytes, const uint8_t* mask) {
  if (width <= 0) return;
  for (int r = 0; r < height; ++r) blitCoverage(y + r, x, width, mask + static_cast<int64_t>(r) * maskRowBytes);
}

void GByteMaskBlitter::blitMaskInRect(int x, int y, int width, int height, int maskRowBytes, const uint8_t* mask,
                                      const GIntRect* clip) {
  const int top = std::max(y, clip->top), bottom = std::min(y + height, clip->bottom);
  const int left = std::max(x, clip->left), right = std::min(x + width, clip->right);
  if (top >= bottom || left >= right) return;
  for (int row = top; row < bottom; ++row)
    blitCoverage(row, left, right - left, mask + static_cast<int64_t>(row - y) * maskRowBytes + (left - x));
}

void GByteMaskBlitter::blitMaskInRegion(int x, int y, int width, int height, int maskRowBytes, const uint8_t* mask,
                                        GRegion* clip) {
  for (int r = 0; r < height; ++r) {
    const uint8_t* row = mask + static_cast<int64_t>(r) * maskRowBytes;
    int32_t left = x, right = x + width;
    while (left < x + width && clip->clipRow(y + r, left, right)) {
      const int end = std::min<int>(right, x + width);
      blitCoverage(y + r, left, end - left, row + (left - x));
      left = right;
      right = x + width;
    }
  }
}

// --- 1-bit members, 32 and 16 bits ---

GBitMaskOpaqueBlitter32::GBitMaskOpaqueBlitter32(const GPixelBlock& device, const GInk& ink)
    : GBitMaskBlitter(device), m_pixel(0xFF000000u | (drawcore::colorWordOf(ink.color()) & 0xFFFFFF)) {}

void GBitMaskOpaqueBlitter32::blitBits(int y, int x, const uint8_t* bytes, int full, uint8_t first, uint8_t last) {
  uint32_t* dst = reinterpret_cast<uint32_t*>(rowAddress(y));
  forEachSetBit(x, bytes, full, first, last, [&](int c) { dst[c] = m_pixel; });
}

GBitMaskOpaqueBlitter16::GBitMaskOpaqueBlitter16(const GPixelBlock& device, const GInk& ink)
    : GBitMaskBlitter(device), m_pixel(drawcore::pixel16Of(drawcore::colorWordOf(ink.color()))) {}

void GBitMaskOpaqueBlitter16::blitBits(int y, int x, const uint8_t* bytes, int full, uint8_t first, uint8_t last) {
  uint16_t* dst = reinterpret_cast<uint16_t*>(rowAddress(y));
  forEachSetBit(x, bytes, full, first, last, [&](int c) { dst[c] = m_pixel; });
}

GBitMaskTranslucentBlitter32::GBitMaskTranslucentBlitter32(const GPixelBlock& device, const GInk& ink)
    : GBitMaskBlitter(device), m_color(ink.color()) {}

void GBitMaskTranslucentBlitter32::blitBits(int y, int x, const uint8_t* bytes, int full, uint8_t first, uint8_t last) {
  uint32_t* dst = reinterpret_cast<uint32_t*>(rowAddress(y));
  const uint32_t c = drawcore::colorWordOf(m_color);
  const int a = inkScale(m_color);
  forEachSetBit(x, bytes, full, first, last, [&](int col) { dst[col] = drawcore::blendToward32(dst[col], c, a); });
}

GBitMaskTranslucentBlitter16::GBitMaskTranslucentBlitter16(const GPixelBlock& device, const GInk& ink)
    : GBitMaskBlitter(device), m_color(ink.color()) {}

void GBitMaskTranslucentBlitter16::blitBits(int y, int x, const uint8_t* bytes, int full, uint8_t first, uint8_t last) {
  uint16_t* dst = reinterpret_cast<uint16_t*>(rowAddress(y));
  const uint32_t c = drawcore::colorWordOf(m_color);
  const int a = inkScale(m_color);
  forEachSetBit(x, bytes, full, first, last, [&](int col) { dst[col] = drawcore::blendToward16(dst[col], c, a); });
}

GBitMaskBlendBlitter::GBitMaskBlendBlitter(const GPixelBlock& device, const GInk& ink, GIBlendMode* blendMode)
    : GBitMaskBlitter(device),
      m_shader(VemRef<GIShader>::share(ink.shader())),
      m_blendMode(VemRef<GIBlendMode>::share(blendMode)),
      m_color(ink.color()) {
  hintOpaqueSource(blendMode, ink.shader(), ink);
}

void GBitMaskBlendBlitter::blitBits(int y, int x, const uint8_t* bytes, int full, uint8_t first, uint8_t last) {
  // The ink colour is written with alpha 255 whatever the ink's alpha: the blend mode weighs it.
  const uint32_t inkColor = 0xFF000000u | (drawcore::colorWordOf(m_color) & 0xFFFFFF);
  forEachSetBit(x, bytes, full, first, last, [&](int col) {
    uint32_t color = inkColor;
    if (m_shader) m_shader->shadeRow(y, col, 1, &color);
    blendPixel(y, col, color);
  });
}

void GBitMaskBlendBlitter32::blendPixel(int y, int x, uint32_t color) {
  m_blendMode->blendRow32(1, &color, reinterpret_cast<uint32_t*>(rowAddress(y)) + x, nullptr);
}

void GBitMaskBlendBlitter16::blendPixel(int y, int x, uint32_t color) {
  m_blendMode->blendRow16(1, &color, reinterpret_cast<uint16_t*>(rowAddress(y)) + x, nullptr);
}

// --- 8-bit members, 32 and 16 bits ---

GByteMaskOpaqueBlitter32::GByteMaskOpaqueBlitter32(const GPixelBlock& device, const GInk& ink)
    : GByteMaskBlitter(device),
      m_colorWord(drawcore::colorWordOf(ink.color())),
      m_opaqueWord(m_colorWord | 0xFF000000u) {}

void GByteMaskOpaqueBlitter32::blitCoverage(int y, int x, int count, const uint8_t* coverage) {
  stampCoverage(reinterpret_cast<uint32_t*>(rowAddress(y)) + x, count, coverage, m_opaqueWord,
                [&](uint32_t d, int a) { return drawcore::blendToward32(d, m_colorWord, a); });
}

GByteMaskOpaqueBlitter16::GByteMaskOpaqueBlitter16(const GPixelBlock& device, const GInk& ink)
    : GByteMaskBlitter(device),
      m_colorWord(drawcore::colorWordOf(ink.color())),
      m_pixel(drawcore::pixel16Of(m_colorWord)) {}

void GByteMaskOpaqueBlitter16::blitCoverage(int y, int x, int count, const uint8_t* coverage) {
  stampCoverage(reinterpret_cast<uint16_t*>(rowAddress(y)) + x, count, coverage, m_pixel,
                [&](uint16_t d, int a) { return drawcore::blendToward16(d, m_colorWord, a); });
}

GByteMaskTranslucentBlitter32::GByteMaskTranslucentBlitter32(const GPixelBlock& device, const GInk& ink)
    : GByteMaskBlitter(device), m_colorWord(drawcore::colorWordOf(ink.color())) {}

void GByteMaskTranslucentBlitter32::blitCoverage(int y, int x, int count, const uint8_t* coverage) {
  blendScaledCoverage(reinterpret_cast<uint32_t*>(rowAddress(y)) + x, count, coverage,
                      byteWeight(static_cast<int>(m_colorWord >> 24)),
                      [&](uint32_t d, int a) { return drawcore::blendToward32(d, m_colorWord, a); });
}

GByteMaskTranslucentBlitter16::GByteMaskTranslucentBlitter16(const GPixelBlock& device, const GInk& ink)
    : GByteMaskBlitter(device), m_colorWord(drawcore::colorWordOf(ink.color())) {}

void GByteMaskTranslucentBlitter16::blitCoverage(int y, int x, int count, const uint8_t* coverage) {
  blendScaledCoverage(reinterpret_cast<uint16_t*>(rowAddress(y)) + x, count, coverage,
                      byteWeight(static_cast<int>(m_colorWord >> 24)),
                      [&](uint16_t d, int a) { return drawcore::blendToward16(d, m_colorWord, a); });
}

GByteMaskBlendBlitter::GByteMaskBlendBlitter(const GPixelBlock& device, const GInk& ink, GIBlendMode* blendMode)
    : GByteMaskBlitter(device),
      m_colorWord(drawcore::colorWordOf(ink.color())),
      m_shader(VemRef<GIShader>::share(ink.shader())),
      m_blendMode(VemRef<GIBlendMode>::share(blendMode)) {
  hintOpaqueSource(blendMode, ink.shader(), ink);
}

void GByteMaskBlendBlitter::blitCoverage(int y, int x, int count, const uint8_t* coverage) {
  if (count <= 0) return;
  if (m_colors.size() < static_cast<size_t>(count)) m_colors.resize(static_cast<size_t>(count), m_colorWord);
  if (m_shader) m_shader->shadeRow(y, x, count, m_colors.data());
  blendRow(y, x, count, m_colors.data(), coverage);
}

void GByteMaskBlendBlitter32::blendRow(int y, int x, int count, const uint32_t* colors, const uint8_t* coverage) {
  m_blendMode->blendRow32(count, colors, reinterpret_cast<uint32_t*>(rowAddress(y)) + x, coverage);
}

void GByteMaskBlendBlitter16::blendRow(int y, int x, int count, const uint32_t* colors, const uint8_t* coverage) {
  m_blendMode->blendRow16(count, colors, reinterpret_cast<uint16_t*>(rowAddress(y)) + x, coverage);
}

// --- palette devices ---

GBitMaskOpaqueBlitter8::GBitMaskOpaqueBlitter8(const GPixelBlock& device, const GInk& ink)
    : GBitMaskBlitter(device), m_index(m_device.colorTable->nearestIndex(ink.color())) {
  m_flags |= kReusable;
}

bool GBitMaskOpaqueBlitter8::retarget(const GPixelBlock* device, const GInk* ink, bool antiAliasGlyphs) {
  if (device->bitsPerPixel != 8 || !device->colorTable || ink->color().alpha != kOpaqueAlpha || ink->blendMode() ||
      ink->shader() || antiAliasGlyphs)
    return false;
  m_device = *device;
  m_index = m_device.colorTable->nearestIndex(ink->color());
  return true;
}

void GBitMaskOpaqueBlitter8::blitBits(int y, int x, const uint8_t* bytes, int full, uint8_t first, uint8_t last) {
  uint8_t* dst = rowAddress(y);
  forEachSetBit(x, bytes, full, first, last, [&](int c) { dst[c] = m_index; });
}

GBitMaskTranslucentBlitter8::GBitMaskTranslucentBlitter8(const GPixelBlock& device, const GInk& ink)
    : GBitMaskBlitter(device), m_colorWord(drawcore::colorWordOf(ink.color())) {}

void GBitMaskTranslucentBlitter8::blitBits(int y, int x, const uint8_t* bytes, int full, uint8_t first, uint8_t last) {
  uint8_t* dst = rowAddress(y);
  GColorTableData& table = *m_device.colorTable;
  const int a = byteWeight(static_cast<int>(m_colorWord >> 24));
  forEachSetBit(x, bytes, full, first, last,
                [&](int c) { dst[c] = drawcore::blendTowardIndex(table, dst[c], m_colorWord, a); });
}

void GBitMaskBlendBlitter8::blendPixel(int y, int x, uint32_t color) {
  m_blendMode->blendRow8(1, &color, rowAddress(y) + x, *m_device.colorTable, nullptr);
}

GByteMaskOpaqueBlitter8::GByteMaskOpaqueBlitter8(const GPixelBlock& device, const GInk& ink)
    : GByteMaskBlitter(device),
      m_colorWord(drawcore::colorWordOf(ink.color())),
      m_index(m_device.colorTable->nearestIndex(m_colorWord)) {}

void GByteMaskOpaqueBlitter8::blitCoverage(int y, int x, int count, const uint8_t* coverage) {
  GColorTableData& table = *m_device.colorTable;
  stampCoverage(rowAddress(y) + x, count, coverage, m_index,
                [&](uint8_t d, int a) { return drawcore::blendTowardIndex(table, d, m_colorWord, a); });
}

GByteMaskTranslucentBlitter8::GByteMaskTranslucentBlitter8(const GPixelBlock& device, const GInk& ink)
    : GByteMaskBlitter(device), m_colorWord(drawcore::colorWordOf(ink.color())) {}

void GByteMaskTranslucentBlitter8::blitCoverage(int y, int x, int count, const uint8_t* coverage) {
  GColorTableData& table = *m_device.colorTable;
  blendScaledCoverage(rowAddress(y) + x, count, coverage, byteWeight(static_cast<int>(m_colorWord >> 24)),
                      [&](uint8_t d, int a) { return drawcore::blendTowardIndex(table, d, m_colorWord, a); });
}

void GByteMaskBlendBlitter8::blendRow(int y, int x, int count, const uint32_t* colors, const uint8_t* coverage) {
  m_blendMode->blendRow8(count, colors, rowAddress(y) + x, *m_device.colorTable, coverage);
}

// --- factories ---

namespace drawcore {

GITextBlitter* createTextBlitter(const GPixelBlock* device, const GInk* ink, int maskKind) {
  GIBlendMode* mode = chooseBlendMode(*ink);
  const bool opaque = ink->color().alpha == kOpaqueAlpha;
  const bool byteMask = maskKind == kByteMask;
  if (device->bitsPerPixel == 32) {
    if (byteMask) {
      if (mode) return new (std::nothrow) GByteMaskBlendBlitter32(*device, *ink, mode);
      if (opaque) return new (std::nothrow) GByteMaskOpaqueBlitter32(*device, *ink);
      return new (std::nothrow) GByteMaskTranslucentBlitter32(*device, *ink);
    }
    if (mode) return new (std::nothrow) GBitMaskBlendBlitter32(*device, *ink, mode);
    if (!opaque) return new (std::nothrow) GBitMaskTranslucentBlitter32(*device, *ink);
    return new (std::nothrow) GBitMaskOpaqueBlitter32(*device, *ink);
  }
  if (device->bitsPerPixel == 16) {
    if (byteMask) {
      if (mode) return new (std::nothrow) GByteMaskBlendBlitter16(*device, *ink, mode);
      if (opaque) return new (std::nothrow) GByteMaskOpaqueBlitter16(*device, *ink);
      return new (std::nothrow) GByteMaskTranslucentBlitter16(*device, *ink);
    }
    if (mode) return new (std::nothrow) GBitMaskBlendBlitter16(*device, *ink, mode);
    if (!opaque) return new (std::nothrow) GBitMaskTranslucentBlitter16(*device, *ink);
    return new (std::nothrow) GBitMaskOpaqueBlitter16(*device, *ink);
  }
  return nullptr;
}

GITextBlitter* createPaletteTextBlitter(const GPixelBlock* device, const GInk* ink, int maskKind) {
  // Every palette member looks colours up in the device's table.
  if (device->bitsPerPixel != 8 || !device->colorTable) return nullptr;
  GIBlendMode* mode = chooseBlendMode(*ink);
  const bool translucent = ink->color().alpha < kPaletteOpaqueAlpha;
  if (maskKind == kByteMask) {
    if (mode) return new (std::nothrow) GByteMaskBlendBlitter8(*device, *ink, mode);
    if (translucent) return new (std::nothrow) GByteMaskTranslucentBlitter8(*device, *ink);
    return new (std::nothrow) GByteMaskOpaqueBlitter8(*device, *ink);
  }
  if (mode) return new (std::nothrow) GBitMaskBlendBlitter8(*device, *ink, mode);
  if (translucent) return new (std::nothrow) GBitMaskTranslucentBlitter8(*device, *ink);
  return new (std::nothrow) GBitMaskOpaqueBlitter8(*device, *ink);
}

}  // namespace drawcore
