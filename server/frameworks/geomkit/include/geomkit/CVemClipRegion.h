// CVemClipRegion: clips rings and polygons to an axis-parallel rectangle without the
// shape library (outcodes, border crossings sorted clockwise, rings reassembled).
#pragma once
#include "corekit/VemMemory.h"
#include "geomkit/CVemPt.h"
#include "geomkit/IVemGeometry.h"
#include "geomkit/geomkit_export.h"

class CVemClipShape;
class CVemRingCollectionImpl;

class GEOMKIT_EXPORT CVemClipRegion {
 public:
  VEM_CLASS_ALLOCATOR
  // Note the argument order: both x bounds, then both y bounds.
  CVemClipRegion(double minX, double maxX, double minY, double maxY);

  double getMinX() const { return m_minX; }
  double getMaxX() const { return m_maxX; }
  double getMinY() const { return m_minY; }
  double getMaxY() const { return m_maxY; }

  // Outcode of a point: 1 left, 2 right, plus 4 below, 8 above; 0 inside (bounds included).
  unsigned char OutCode(const CVemPt& p) const;

  // A new polygon of the part of the polygon inside the rectangle; null when nothing of
  // positive area is left. The rings are clipped together (shells clockwise, holes
  // counter-clockwise): a hole reaching the border becomes a notch in its shell, a hole
  // crossing the rectangle splits it, and rings along the border or touching it from
  // outside leave nothing.
  IVemPolygon* clip(IVemPolygon* polygon);
  // The clipped rings of one ring (holes stay holes); null when nothing is left.
  CVemRingCollectionImpl* clip(IVemRing* ring);
  // The pieces of a closed ring inside the rectangle, running the same way round as the
  // ring (a counter-clockwise hole gives counter-clockwise pieces); null when nothing is
  // left. The orientation is read from the points; `isHole` is not used.
  CVemRingCollectionImpl* clipPolygon(IVemPointCollection* points, int isHole);
  CVemRingCollectionImpl* clipPolygon(CVemPt* points, int count, int isHole);
  // Walks the shape's input ring against the rectangle: 0 without input points, else 1.
  int clipPolygon(CVemClipShape& shape);
  // The crossing of the segment from `from` (outcode `code`) towards `to` with the
  // border: 1 with the point and its edge (0 left, 1 top, 2 right, 3 bottom), else 0.
  int clip(const CVemPt& from, unsigned char code, const CVemPt& to, CVemPt& out, int& edge) const;

 private:
  double m_minX, m_minY, m_maxX, m_maxY;
};

// Point in ring by crossing count along the vertical through p: 1 inside, else 0.
GEOMKIT_EXPORT int isInside(CVemPt* points, unsigned count, const CVemPt& p);
