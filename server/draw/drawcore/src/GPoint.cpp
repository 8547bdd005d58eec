// GPoint rotation and distances, GRect sizes.
#include "drawcore/GPoint.h"

#include <cmath>

void GPoint::Rotate(double angle, const GPoint& centre) {
  const double a = angle * M_PI / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  const double dx = x - centre.x, dy = y - centre.y;
  x = centre.x + dx * c - dy * s;
  y = centre.y + dx * s + dy * c;
}

double GPoint::GetDistance(const GPoint& other) const { return std::hypot(x - other.x, y - other.y); }

bool GPoint::IsPointNear(const GPoint& other, double tolerance, double* distance) const {
  const double d = GetDistance(other);
  if (distance) *distance = d;
  return d <= tolerance;
}

double GRect::getWidth() const { return std::fabs(x2 - x1); }

double GRect::getHeight() const { return std::fabs(y1 - y2); }
