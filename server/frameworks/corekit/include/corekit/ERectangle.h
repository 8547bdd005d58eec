// An axis-aligned box in x and y with an optional z range, copied by value: the boxes of
// the shapefile source's spatial index (overlap tests, growing over children, areas).
#pragma once
#include "corekit/VemMemory.h"
#include "corekit/corekit_export.h"

// Nothing enforces left <= right, bottom <= top or floor <= ceiling: an intersection of
// disjoint boxes is an inverted box, and callers test for it where it matters.
class COREKIT_EXPORT ERectangle {
 public:
  VEM_CLASS_ALLOCATOR

  ERectangle() = default;
  ERectangle(double left, double bottom, double right, double top);
  // With z; note the order: the three minima, then the three maxima.
  ERectangle(double left, double bottom, double floor, double right, double top, double ceiling);

  ERectangle GetBounds() const { return *this; }
  // x and y only; has-z stays as it was.
  void Set(double left, double bottom, double right, double top);
  // All six values; has-z is set.
  void Set(double left, double bottom, double floor, double right, double top, double ceiling);
  // Copies left, bottom, right and top only: floor, ceiling and has-z stay.
  void Set(const ERectangle& other);
  // Writes left, bottom, right, top, floor, ceiling into out[0..5].
  void Get(double* out) const;

  double Left() const { return m_left; }
  double Right() const { return m_right; }
  double Bottom() const { return m_bottom; }
  double Top() const { return m_top; }
  double Floor() const { return m_floor; }
  double Ceiling() const { return m_ceiling; }
  int HasZ() const { return m_hasZ; }
  void SetLeft(double v) { m_left = v; }
  void SetRight(double v) { m_right = v; }
  void SetBottom(double v) { m_bottom = v; }
  void SetTop(double v) { m_top = v; }
  // These two, and SetDepth, put the z range in use.
  void SetFloor(double v);
  void SetCeiling(double v);

  double Width() const { return m_right - m_left; }
  double Height() const { return m_top - m_bottom; }
  double Depth() const { return m_ceiling - m_floor; }
  void SetWidth(double w) { m_right = m_left + w; }
  void SetHeight(double h) { m_top = m_bottom + h; }
  void SetDepth(double d);
  double getArea() const { return Width() * Height(); }
  // A box carries no measures.
  double GetMinMeasure() const { return 0; }
  double GetMaxMeasure() const { return 0; }

  // z takes part below only where both boxes have it (or this one, for the one-sided operations).
  // 1 when the closed boxes overlap; touching edges and corners count.
  int Intersects(const ERectangle& other) const;
  // 1 when `other` lies inside this box, edges included.
  int Contains(const ERectangle& other) const;
  // This box becomes the common part (inverted when the boxes are disjoint).
  void Intersect(const ERectangle& other);
  // This box grows over `other`; without z on both, the result has no z and a zero z range.
  void Union(const ERectangle& other);
  void Offset(double dx, double dy, double dz);
  // Moves each edge inwards by the amount of its axis (outwards for a negative amount).
  void Inset(double dx, double dy, double dz);
  // Grows (f > 1) or shrinks each extent about its centre by the factor f.
  void Scale(double f);
  // Moves this box into `limit` without growing it; an axis longer than the limit's shrinks to
  // it. Returns 1 when the box now fills the limit in x and y, else 0.
  int Constrain(const ERectangle& limit);

 private:
  double m_left = 0;
  double m_bottom = 0;
  double m_right = 0;
  double m_top = 0;
  double m_floor = 0;
  double m_ceiling = 0;
  int m_hasZ = 0;
};
