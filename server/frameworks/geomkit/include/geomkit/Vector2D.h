// Vector2D and UnitVector2D: plain plane vectors for the buffer construction and the
// ring tests.
#pragma once
#include "corekit/VemMemory.h"
#include "geomkit/CVemPt.h"
#include "geomkit/geomkit_export.h"

class GEOMKIT_EXPORT Vector2D {
 public:
  VEM_CLASS_ALLOCATOR
  Vector2D() = default;
  Vector2D(double vx, double vy) : x(vx), y(vy) {}
  Vector2D(const Vector2D& other) = default;
  // b - a.
  Vector2D(const CVemPt& a, const CVemPt& b) : x(b.x - a.x), y(b.y - a.y) {}
  Vector2D(const Vector2D& a, const Vector2D& b) : x(b.x - a.x), y(b.y - a.y) {}
  Vector2D& operator=(const Vector2D& other) = default;

  double magnitude() const;
  // atan2 brought into [0, 2 pi); 0 for the zero vector.
  double angle() const;
  double dot(const Vector2D& v) const { return x * v.x + y * v.y; }
  double cross(const Vector2D& v) const { return x * v.y - y * v.x; }

  double x = 0.0;
  double y = 0.0;
};

// A vector of length 1, or the zero vector when normalizing something shorter than 1e-32.
class GEOMKIT_EXPORT UnitVector2D {
 public:
  VEM_CLASS_ALLOCATOR
  UnitVector2D(const CVemPt& a, const CVemPt& b);
  explicit UnitVector2D(const Vector2D& v);

  double angle() const;
  double dot(const UnitVector2D& v) const { return x * v.x + y * v.y; }
  double cross(const UnitVector2D& v) const { return x * v.y - y * v.x; }

  double x = 0.0;
  double y = 0.0;

 protected:
  UnitVector2D() = default;
  void normalize();
};
