// The ranges that request values sizing images, resolutions and result counts must fall in:
// a value outside them is refused by the element that reads it, so that no size taken from
// a request reaches an allocation, a product or a division unchecked.
#pragma once
#include <cstdint>

namespace kxl {

// The widest and highest image the output formats can store (JPEG and GIF keep each side in
// 16 bits).
constexpr long kMaxImageSide = 65535;
// Bytes of one pixel of a drawn image (red, green, blue and alpha).
constexpr int64_t kImageBytesPerPixel = 4;
// The most bytes a drawn image may have: every byte offset into it fits the int the drawing
// code indexes with. Width times height times kImageBytesPerPixel is held to it.
constexpr int64_t kMaxImageBytes = INT32_MAX;
// No screen or printer resolves finer; 0 would divide scales by zero, and a negative
// resolution turns scale ranges around.
constexpr long kMaxDpi = 10000;
// Feature limits, first records and candidate counts are ints in the services.
constexpr long kMaxCount = INT32_MAX;

}  // namespace kxl
