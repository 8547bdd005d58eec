// The engine's internal geometry records: float points and rectangles, integer rectangles.
#pragma once
#include <cstdint>

struct GFloatPoint {
  float x;
  float y;
  bool operator==(const GFloatPoint& o) const { return x == o.x && y == o.y; }
  bool operator!=(const GFloatPoint& o) const { return !(*this == o); }
};

struct GFloatRect {
  float left;
  float top;
  float right;
  float bottom;
};

// Right and bottom are exclusive.
struct GIntRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};
