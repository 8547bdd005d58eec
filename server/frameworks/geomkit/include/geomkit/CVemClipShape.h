// CVemClipShape: a recorder of the events of walking a ring against a clip rectangle
// (inside vertices, border crossings); CVemClipShapeRing assembles the clipped rings.
#pragma once
#include <vector>

#include "corekit/VemMemory.h"
#include "geomkit/CVemPt.h"
#include "geomkit/geomkit_export.h"

class CVemClipRegion;
class CVemRingCollectionImpl;

class GEOMKIT_EXPORT CVemClipShape {
 public:
  VEM_CLASS_ALLOCATOR
  CVemClipShape(CVemPt* points, int count, CVemClipRegion& region);
  CVemClipShape(const CVemClipShape&) = delete;
  CVemClipShape& operator=(const CVemClipShape&) = delete;
  virtual ~CVemClipShape();

  virtual void addInsidePoint(int index) = 0;
  // entering: 1 when the ring enters the rectangle here, 0 when it leaves.
  virtual void addBorderPoint(const CVemPt& p, int entering, int index, int edge) = 0;
  virtual void throwAway(int index) = 0;

  int getInputPointCount() const { return m_inputCount; }
  CVemPt* getInputPoints() const { return m_inputPoints; }
  // Appends a crossing.
  void add(const CVemPt& p, int entering, int link, int edge);

 protected:
  int m_insideCount = 0;
  int m_lastInside = -1;
  int m_firstInside = -1;
  // One entry per crossing: its point, whether it enters, the inside vertex it links to
  // (first after an entry, last before an exit, -1 for none) and its border edge.
  std::vector<CVemPt> m_crossings;
  std::vector<int> m_entering;
  std::vector<int> m_link;
  std::vector<int> m_edge;
  CVemClipRegion& m_region;
  int m_inputCount;
  CVemPt* m_inputPoints;
};

class GEOMKIT_EXPORT CVemClipShapeRing : public CVemClipShape {
 public:
  VEM_CLASS_ALLOCATOR
  CVemClipShapeRing(CVemPt* points, int count, CVemClipRegion& region);

  void addInsidePoint(int index) override;
  void addBorderPoint(const CVemPt& p, int entering, int index, int edge) override;
  void throwAway(int index) override {}

  // Orders crossings clockwise around the rectangle: by edge, then along it.
  int compare(int a, int b) const;
  static int compare(const double& a, const double& b);
  // The clipped rings, or null when nothing of the ring is left.
  CVemRingCollectionImpl* extractRings();

 private:
  // Leaves out the entry and exit at a vertex where the ring touches the border from
  // outside: they enclose nothing, and which comes first along the border is down to
  // rounding, which would close the assembled ring early.
  GEOMKIT_NO_EXPORT void dropTouches();
};
