// GColor16: a colour of four unsigned 16-bit channels, as inks and blitters keep it.
#pragma once
#include <cstdint>

// An 8-bit channel value v is stored as v x 257; blitters use the high bytes.
struct GColor16 {
  uint16_t alpha;
  uint16_t red;
  uint16_t green;
  uint16_t blue;
};
