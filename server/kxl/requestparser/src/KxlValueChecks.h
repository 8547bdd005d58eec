// Checks of numbers read from a request before anything is sized by them: sizes (a side of
// an image, a resolution), counts (feature limits, first records) and image areas.
#pragma once
#include <cstdint>

#include "requestparser/CKxlValue.h"
#include "requestparser/KxlValueLimits.h"

namespace kxl {

struct ValueRange {
  double lowest;
  double highest;
};

// A side of an image in pixels, and a resolution in dots per inch.
constexpr ValueRange kImageSideRange{1, kMaxImageSide};
constexpr ValueRange kDpiRange{1, kMaxDpi};
// A size that draws a symbol, in pixels or points.
constexpr ValueRange kSymbolSizeRange{0, kMaxImageSide};
// A feature limit: 0 and below mean none.
constexpr ValueRange kFeatureLimitRange{INT32_MIN, kMaxCount};
// A record number or a number of candidates.
constexpr ValueRange kRecordCountRange{0, kMaxCount};

// True when `value` was left unset by an absent or empty attribute, or holds a number within
// `range`. Text that gives no usable number (a word, NaN, an infinity) is refused with the
// values out of range: a size given wrongly must not quietly become the default.
bool sizeAllowed(const CKxlValue& value, ValueRange range);

// True when `value` holds no number, or one within `range`. A count given as a word stays
// unset as before; only a number beyond what the services can hold is refused.
bool countAllowed(const CKxlValue& value, ValueRange range);

// True unless both sides hold numbers whose image, at kImageBytesPerPixel, would pass
// kMaxImageBytes. The product is taken in floating point, where sides of any size give a
// finite or infinite product, never a wrapped one.
bool imageAreaAllowed(const CKxlValue& width, const CKxlValue& height);

}  // namespace kxl
