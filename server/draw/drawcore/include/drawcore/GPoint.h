// GPoint and GRect: the 64-bit float point and rectangle records of the public drawing interface,
// and the ring lists through which a drawing context receives several contours at once.
#pragma once
#include <cstdint>

#include "drawcore/drawcore_export.h"

class DRAWCORE_EXPORT GPoint {
 public:
  // Coordinates not initialised, as callers fill arrays of points themselves.
  GPoint() = default;
  GPoint(double px, double py) : x(px), y(py) {}

  void Set(double px, double py) {
    x = px;
    y = py;
  }
  void Offset(double dx, double dy) {
    x += dx;
    y += dy;
  }
  // Rotates about `centre` by `angle` degrees, counter-clockwise in a y-up frame.
  void Rotate(double angle, const GPoint& centre);
  double GetDistance(const GPoint& other) const;
  // True when the distance is at most `tolerance`; the distance goes to `distance` when it is not null.
  bool IsPointNear(const GPoint& other, double tolerance, double* distance) const;
  bool operator==(const GPoint& o) const { return x == o.x && y == o.y; }
  bool operator!=(const GPoint& o) const { return !(*this == o); }

  double x;
  double y;
};

// Two corners in any order.
class DRAWCORE_EXPORT GRect {
 public:
  GRect() = default;
  GRect(double px1, double py1, double px2, double py2) : x1(px1), y1(py1), x2(px2), y2(py2) {}

  void Set(double px1, double py1, double px2, double py2) {
    x1 = px1;
    y1 = py1;
    x2 = px2;
    y2 = py2;
  }
  void Offset(double dx, double dy) {
    x1 += dx;
    x2 += dx;
    y1 += dy;
    y2 += dy;
  }
  double getWidth() const;
  double getHeight() const;

  double x1;
  double y1;
  double x2;
  double y2;
};

// A contour of the caller's points; the array belongs to the caller.
struct GRing {
  int32_t count;
  GPoint* points;
};

// Several contours; the array belongs to the caller.
struct GRingList {
  int32_t count;
  GRing* rings;
};
