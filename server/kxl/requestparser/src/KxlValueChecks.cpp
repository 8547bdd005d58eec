// The range and area checks of numbers read from a request.
#include "KxlValueChecks.h"

namespace kxl {

namespace {

bool holdsNumber(const CKxlValue& value) {
  const long type = value.getType();
  return type == KXL_TYPE_INT || type == KXL_TYPE_DOUBLE;
}

bool within(const CKxlValue& value, ValueRange range) {
  const double number = value.getDouble();
  return number >= range.lowest && number <= range.highest;
}

}  // namespace

bool sizeAllowed(const CKxlValue& value, ValueRange range) {
  if (!holdsNumber(value)) return value.getString().isEmpty();
  return within(value, range);
}

bool countAllowed(const CKxlValue& value, ValueRange range) { return !holdsNumber(value) || within(value, range); }

bool imageAreaAllowed(const CKxlValue& width, const CKxlValue& height) {
  if (!holdsNumber(width) || !holdsNumber(height)) return true;
  return width.getDouble() * height.getDouble() * static_cast<double>(kImageBytesPerPixel) <=
         static_cast<double>(kMaxImageBytes);
}

}  // namespace kxl
