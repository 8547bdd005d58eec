// generalize and densify over raw CVemPt arrays.
#include "geomkit/VemGeneralize.h"

#include <cmath>

namespace {

constexpr double kNoTolerance = 1e-20;

// Exact collinearity: same x, same y, or a cross product of exactly 0. After snapping
// to the grid most redundant vertices compare exactly.
bool collinear(const CVemPt& a, const CVemPt& b, const CVemPt& c) {
  if (a.x == b.x && b.x == c.x) return true;
  if (a.y == b.y && b.y == c.y) return true;
  return (c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x) == 0.0;
}

bool same(const CVemPt& a, const CVemPt& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

int generalize(CVemPt* points, int count, double tolerance) {
  // A tolerance that is not a finite number would turn every coordinate into NaN.
  if (!(tolerance >= kNoTolerance) || !std::isfinite(tolerance) || !points) return count;
  double inverse = 1.0 / tolerance;
  for (int i = 0; i < count; ++i) {
    // A coordinate too large for its multiple of the tolerance to be counted already
    // lies on the grid as closely as a double can; snapping it would give infinity.
    double x = tolerance * std::round(points[i].x * inverse);
    double y = tolerance * std::round(points[i].y * inverse);
    if (std::isfinite(x)) points[i].x = x;
    if (std::isfinite(y)) points[i].y = y;
  }
  if (count < 3) return count;

  // out[n - 2] and out[n - 1] are the last two points kept; the first is always kept.
  int n = 2;
  for (int i = 2; i < count; ++i) {
    const CVemPt q = points[i];
    const CVemPt& r = points[n - 2];
    const CVemPt& o = points[n - 1];
    bool replace;
    if (same(q, r)) {
      replace = true;
    } else if (!collinear(r, o, q)) {
      replace = false;
    } else if (i == count - 1) {
      replace = true;
    } else {
      const CVemPt& next = points[i + 1];
      replace = !(collinear(r, q, next) && !collinear(r, o, next));
    }
    if (replace)
      points[n - 1] = q;
    else
      points[n++] = q;
  }
  return n;
}

int densify(CVemPt* points, CVemPt*& out, unsigned long& count, double tolerance) {
  if (tolerance < kNoTolerance || count < 2 || !points) return 0;
  double needed = 1.0;
  for (unsigned long i = 0; i + 1 < count; ++i) {
    double length = std::hypot(points[i + 1].x - points[i].x, points[i + 1].y - points[i].y);
    needed += 1.0 + std::floor(length / tolerance);
  }
  // A tolerance tiny against the lengths (or coordinates that are not numbers) would ask
  // for more points than are ever drawn: nothing is changed then. The tolerance may come
  // from a request, so the count it asks for is held before it sizes the array.
  if (!(needed + static_cast<double>(count) <= static_cast<double>(kMaxDensifiedPoints))) return 0;
  if (static_cast<unsigned long>(needed) == count) return 0;

  CVemPt* dense = new CVemPt[count + static_cast<unsigned long>(needed)];
  if (!dense) return 0;
  unsigned long n = 0;
  for (unsigned long i = 0; i + 1 < count; ++i) {
    const CVemPt& a = points[i];
    const CVemPt& b = points[i + 1];
    dense[n++] = a;
    double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length > tolerance) {
      double step = tolerance / length;
      // The sum of the steps can fall short of 1 once more than the count made room for
      // (a segment just under 13 tolerances long gave a 13th point next to its end), so
      // the count of this segment bounds the points written.
      const double inside = std::floor(length / tolerance);
      double written = 0;
      for (double f = step; f < 1.0 && written < inside; f += step, ++written)
        dense[n++] = CVemPt((1.0 - f) * a.x + f * b.x, (1.0 - f) * a.y + f * b.y);
    }
  }
  dense[n++] = points[count - 1];
  out = dense;
  count = n;
  return 1;
}
