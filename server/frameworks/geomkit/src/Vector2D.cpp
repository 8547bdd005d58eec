// Vector2D and UnitVector2D: length, angle and normalization.
#include "geomkit/Vector2D.h"

#include <cmath>

namespace {
double angleOf(double x, double y) {
  if (x == 0.0 && y == 0.0) return 0.0;
  double a = std::atan2(y, x);
  return a < 0.0 ? a + 2.0 * M_PI : a;
}
}  // namespace

double Vector2D::magnitude() const { return std::sqrt(x * x + y * y); }

double Vector2D::angle() const { return angleOf(x, y); }

UnitVector2D::UnitVector2D(const CVemPt& a, const CVemPt& b) : x(b.x - a.x), y(b.y - a.y) { normalize(); }

UnitVector2D::UnitVector2D(const Vector2D& v) : x(v.x), y(v.y) { normalize(); }

double UnitVector2D::angle() const { return angleOf(x, y); }

void UnitVector2D::normalize() {
  double length = std::sqrt(x * x + y * y);
  if (length < 1e-32) {
    x = y = 0.0;
    return;
  }
  x /= length;
  y /= length;
}
