// PointCollection: the growable point array.
#include "geomkit/PointCollection.h"

PointCollection::PointCollection(int size, int filled) : points(nullptr), capacity(size < 0 ? 0 : size), count(0) {
  points = new CVemPt[static_cast<size_t>(capacity) + 1];
  if (points && filled) count = capacity;
  if (!points) capacity = 0;
}

PointCollection::~PointCollection() { delete[] points; }

void PointCollection::add(const CVemPt& p) {
  if (count + 1 >= capacity) {
    // Grow before the array runs out: capacity + 1 entries are always there.
    int grown = capacity > 0 ? capacity * 4 : 4;
    CVemPt* bigger = new CVemPt[static_cast<size_t>(grown) + 1];
    if (!bigger) return;  // out of memory: the point is not stored
    for (int i = 0; i < count; ++i) bigger[i] = points[i];
    delete[] points;
    points = bigger;
    capacity = grown;
  }
  points[count++] = p;
}
