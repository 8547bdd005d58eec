// PointCollection: a growable array of CVemPt passed by value between builders of
// geometries; not reference counted.
#pragma once
#include "geomkit/CVemPt.h"
#include "geomkit/geomkit_export.h"

class GEOMKIT_EXPORT PointCollection {
 public:
  VEM_CLASS_ALLOCATOR
  // An array of size + 1 points at (0, 0); count is size when `filled`, else 0.
  explicit PointCollection(int size = 256, int filled = 0);
  PointCollection(const PointCollection&) = delete;
  PointCollection& operator=(const PointCollection&) = delete;
  ~PointCollection();

  // Appends a point, first growing the array fourfold when count reaches the capacity.
  void add(const CVemPt& p);
  // The point at `index`; callers keep the index below count().
  CVemPt& operator[](int index) { return points[index]; }
  const CVemPt& operator[](int index) const { return points[index]; }
  int getCount() const { return count; }

  CVemPt* points;
  int capacity;
  int count;
};
