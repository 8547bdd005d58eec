// CVemClipRegion: outcodes, border crossings, the segment walk and point-in-ring.
#include "geomkit/CVemClipRegion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "VemPolygonRectangleClip.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemClipShape.h"
#include "geomkit/CVemPolygonImpl.h"
#include "geomkit/CVemRingCollectionImpl.h"

namespace {
constexpr double kTiny = 1e-10;
// Relative rounding allowance of a border crossing beyond the rectangle's corner.
constexpr double kCornerSlack = 1e-12;

// True when the closed ring runs counter-clockwise (a hole), by its signed area taken
// relative to the first point.
bool counterClockwise(const CVemPt* points, int count) {
  double sum = 0.0;
  for (int i = 0; i + 1 < count; ++i) {
    double ax = points[i].x - points[0].x, ay = points[i].y - points[0].y;
    double bx = points[i + 1].x - points[0].x, by = points[i + 1].y - points[0].y;
    sum += ax * by - bx * ay;
  }
  return sum > 0.0;
}

// Turns every ring of the collection around (each is rebuilt, so it takes the new
// orientation and closes itself again).
void reverseRings(CVemRingCollectionImpl& rings) {
  for (int i = 0; i < rings.getCount(); ++i) {
    VemRef<CVemRingImpl> ring(rings.getIfsRing(i));
    if (!ring) continue;
    VemRef<CVemPointCollectionImpl> points(ring->getIfsPoints2());
    std::vector<CVemPt> turned;
    for (int k = points ? points->getCount() : 0; k-- > 0;) turned.push_back(points->getref()[k]);
    rings.set(i, turned.data(), turned.size());
  }
}

}  // namespace

CVemClipRegion::CVemClipRegion(double minX, double maxX, double minY, double maxY)
    : m_minX(minX), m_minY(minY), m_maxX(maxX), m_maxY(maxY) {}

unsigned char CVemClipRegion::OutCode(const CVemPt& p) const {
  unsigned char code = 0;
  if (p.x < m_minX)
    code |= 1;
  else if (p.x > m_maxX)
    code |= 2;
  if (p.y < m_minY)
    code |= 4;
  else if (p.y > m_maxY)
    code |= 8;
  return code;
}

int CVemClipRegion::clip(const CVemPt& from, unsigned char code, const CVemPt& to, CVemPt& out, int& edge) const {
  double dx = to.x - from.x, dy = to.y - from.y;
  if (std::fabs(dx) < kTiny && std::fabs(dy) < kTiny) return 0;
  CVemPt start = from;
  while (code) {
    CVemPt hit;
    int side;
    unsigned char bit;
    if (code & 8) {
      bit = 8, side = 1;
      hit = CVemPt(dy != 0.0 ? start.x + dx * (m_maxY - start.y) / dy : start.x, m_maxY);
    } else if (code & 4) {
      bit = 4, side = 3;
      hit = CVemPt(dy != 0.0 ? start.x + dx * (m_minY - start.y) / dy : start.x, m_minY);
    } else if (code & 2) {
      bit = 2, side = 2;
      hit = CVemPt(m_maxX, dx != 0.0 ? start.y + dy * (m_maxX - start.x) / dx : start.y);
    } else {
      bit = 1, side = 0;
      hit = CVemPt(m_minX, dx != 0.0 ? start.y + dy * (m_minX - start.x) / dx : start.y);
    }
    bool horizontalEdge = bit == 8 || bit == 4;
    // A segment through a corner may miss it by a rounding error: hits that close to the
    // edge count, pulled onto it, so that the entry and the exit stay paired.
    double low = horizontalEdge ? m_minX : m_minY, high = horizontalEdge ? m_maxX : m_maxY;
    double slack = kCornerSlack * (1.0 + std::fabs(low) + std::fabs(high));
    double& along = horizontalEdge ? hit.x : hit.y;
    bool within = along >= low - slack && along <= high + slack;
    if (within && (horizontalEdge ? dy != 0.0 : dx != 0.0)) {
      along = std::fmin(std::fmax(along, low), high);
      out = hit;
      edge = side;
      return 1;
    }
    code &= static_cast<unsigned char>(~bit);
    if (horizontalEdge ? dy != 0.0 : dx != 0.0) start = hit;
  }
  return 0;
}

int CVemClipRegion::clipPolygon(CVemClipShape& shape) {
  int count = shape.getInputPointCount();
  CVemPt* pts = shape.getInputPoints();
  if (count <= 0 || !pts) return 0;
  int toggle = 0;
  for (int i = 0; i + 1 < count; ++i) {
    const CVemPt& a = pts[i];
    const CVemPt& b = pts[i + 1];
    unsigned char ca = OutCode(a), cb = OutCode(b);
    if ((ca & cb) != 0) continue;  // wholly on one outer side
    if (std::fabs(b.x - a.x) < kTiny && std::fabs(b.y - a.y) < kTiny) continue;
    CVemPt crossing;
    int edge = 0;
    if (ca == 0) {
      shape.addInsidePoint(i);
      toggle = 1;
    } else if (clip(a, ca, b, crossing, edge)) {
      toggle = !toggle;
      shape.addBorderPoint(crossing, toggle, i, edge);
    } else {
      shape.throwAway(i);
    }
    if (cb != 0) {
      if (clip(b, cb, a, crossing, edge)) {
        toggle = !toggle;
        shape.addBorderPoint(crossing, toggle, i + 1, edge);
      } else {
        shape.throwAway(i + 1);
      }
    } else if (i + 2 == count) {
      // A ring wholly inside reports as many inside vertices as it has points.
      shape.addInsidePoint(i);
    }
  }
  return 1;
}

CVemRingCollectionImpl* CVemClipRegion::clipPolygon(CVemPt* points, int count, int isHole) {
  if (!points || count <= 0) return nullptr;
  if (!counterClockwise(points, count)) {
    CVemClipShapeRing shape(points, count, *this);
    clipPolygon(shape);
    return shape.extractRings();
  }
  // The assembly follows the border clockwise, which keeps what lies right of the ring:
  // the inside of a clockwise ring only. A counter-clockwise ring is walked the other
  // way round and its pieces are turned back, so they stay counter-clockwise.
  std::vector<CVemPt> reversed(points, points + count);
  std::reverse(reversed.begin(), reversed.end());
  CVemClipShapeRing shape(reversed.data(), count, *this);
  clipPolygon(shape);
  CVemRingCollectionImpl* rings = shape.extractRings();
  if (rings) reverseRings(*rings);
  return rings;
}

CVemRingCollectionImpl* CVemClipRegion::clipPolygon(IVemPointCollection* points, int isHole) {
  int count = points ? points->getCount() : 0;
  if (count <= 0) return nullptr;
  std::vector<CVemPt> copy(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) points->getXY(i, copy[i].x, copy[i].y);
  return clipPolygon(copy.data(), count, isHole);
}

CVemRingCollectionImpl* CVemClipRegion::clip(IVemRing* ring) {
  if (!ring) return nullptr;
  VemRef<IVemPointCollection> points(ring->getPoints());
  if (!points) return nullptr;
  CVemRingCollectionImpl* rings = points->getCount() > 0 ? clipPolygon(points.get(), ring->isInterior()) : nullptr;
  if (rings && ring->isInterior()) rings->setExteriorRing(nullptr);
  return rings;
}

IVemPolygon* CVemClipRegion::clip(IVemPolygon* polygon) {
  VemRef<IVemRingCollection> rings(polygon ? polygon->getRings() : nullptr);
  if (!rings) return nullptr;
  std::vector<geomkit::ClipRing> input(static_cast<size_t>(rings->getCount()));
  for (int i = 0; i < rings->getCount(); ++i) {
    VemRef<IVemRing> ring(rings->get(i));
    VemRef<IVemPointCollection> points(ring ? ring->getPoints() : nullptr);
    input[i].resize(static_cast<size_t>(points ? points->getCount() : 0));
    for (int k = 0; k < static_cast<int>(input[i].size()); ++k) points->getXY(k, input[i][k].x, input[i][k].y);
  }
  std::vector<geomkit::ClipRing> kept = geomkit::clipPolygonRings(input, {m_minX, m_minY, m_maxX, m_maxY});
  if (kept.empty()) return nullptr;
  std::vector<CVemPt> points;
  std::vector<unsigned long> offsets;
  for (const geomkit::ClipRing& r : kept) {
    offsets.push_back(points.size());
    points.insert(points.end(), r.begin(), r.end());
  }
  VemRef<CVemRingCollectionImpl> pieces(
      new CVemRingCollectionImpl(points.data(), points.size(), offsets.size(), offsets.data()));
  if (!pieces || pieces->getCount() != static_cast<int>(kept.size())) return nullptr;
  return new CVemPolygonImpl(pieces.get());
}

int isInside(CVemPt* points, unsigned count, const CVemPt& p) {
  if (!points || count < 2) return 0;
  int crossings = 0;
  for (unsigned k = 0; k + 1 < count; ++k) {
    const CVemPt& a = points[k];
    const CVemPt& b = points[k + 1];
    if ((a.x < p.x) == (b.x < p.x)) continue;
    double dx = b.x - a.x;
    if (std::fabs(dx) <= 1e-16) continue;
    double y = a.y + (p.x - a.x) * (b.y - a.y) / dx;
    if (y < p.y) ++crossings;
  }
  return crossings % 2;
}
