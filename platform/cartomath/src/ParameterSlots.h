// Which of the 16 parameter slots a projection parameter fills.
#pragma once

namespace cartomath {

// The slot for a parameter known by its EPSG code (when `authority` is "EPSG") or its name;
// -1 for a parameter that goes to the first free slot of the "other" ones.
int parameterSlot(const char* name, const char* authority, const char* code);

}  // namespace cartomath
