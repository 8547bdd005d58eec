// The native buffer functions: outlines of the input's parts into one outline list, and
// the traced union as a new polygon.
#include "geomkit/VemNativeBuffer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "OutlineBuilder.h"
#include "OutlineList.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemPolygonImpl.h"
#include "geomkit/VemPlaneGeometry.h"

namespace {

using geomkit::ArcStep;
using geomkit::OutlineList;
using geomkit::UEdgeList;

// The level of the line explaining a null buffer: it traces a request, it is not an
// error of the request itself.
constexpr int kBufferMessageLevel = VEM_MSG_INFO3;

bool validArguments(double d, double t) {
  return std::isfinite(d) && std::isfinite(t) && d > 0.0 && t > 0.0 && t < 2.0 * d;
}

// The points of a collection.
std::vector<CVemPt> pointsOf(IVemPointCollection* points) {
  std::vector<CVemPt> out(static_cast<size_t>(points ? points->getCount() : 0));
  for (size_t i = 0; i < out.size(); ++i) points->getXY(static_cast<int>(i), out[i].x, out[i].y);
  return out;
}

// Twice the signed area of a closed ring, positive when it runs counter-clockwise.
double ringArea2(const std::vector<CVemPt>& ring) {
  double sum = 0.0;
  for (size_t i = 0; i + 1 < ring.size(); ++i) sum += ring[i].x * ring[i + 1].y - ring[i + 1].x * ring[i].y;
  return sum;
}

// The number of chords of a circle: as many as keep each within t of the circle, at
// least 3 (a circle of one or two chords has no area) and at most as many as the finest
// arc step of the outlines gives (a tolerance so small that 1 - t / d rounds to 1 would
// otherwise ask for infinitely many).
int circleChords(double d, double t) {
  static const int kMostChords = static_cast<int>(M_PI / std::acos(0.999999));
  double k = std::acos(1.0 - t / d);
  double chords = std::fabs(2.0 * M_PI / (2.0 * std::fabs(k)));
  if (!(chords < kMostChords)) return kMostChords;
  return chords < 3.0 ? 3 : static_cast<int>(chords);
}

// A circle round p: `chords` + 1 points, the first one step clockwise from (p.x + d, p.y),
// the last repeating the first.
std::unique_ptr<UEdgeList> circle(const CVemPt& p, double d, int chords, geomkit::VertexPool& pool) {
  std::unique_ptr<UEdgeList> outline(new UEdgeList(pool));
  double step = 2.0 * M_PI / chords, c = std::cos(step), s = std::sin(step);
  double x = d, y = 0.0;
  CVemPt first;
  for (int i = 0; i < chords; ++i) {
    double rx = x * c + y * s;
    y = y * c - x * s;
    x = rx;
    outline->add(CVemPt(p.x + x, p.y + y));
    if (i == 0) first = CVemPt(p.x + x, p.y + y);
  }
  // The rotation of the last step would miss the first point by a rounding error.
  outline->add(first);
  outline->close();
  return outline;
}

IVemPolygon* polygonOfUnion(OutlineList& list, const char* where) {
  if (list.empty()) return nullptr;
  std::vector<CVemPt> points;
  std::vector<unsigned long> offsets;
  if (!list.collectOutlines(points, offsets)) {
    printFmt(kBufferMessageLevel, "The union of the outlines did not close in %s", where);
    return nullptr;
  }
  return new CVemPolygonImpl(points.data(), points.size(), offsets.size(), offsets.data(), 0, nullptr, 0.0);
}

}  // namespace

IVemPolygon* multiPointBuffer(IVemMultiPoint* points, double d, double t) {
  if (!points || !validArguments(d, t)) return nullptr;
  VemRef<IVemPointCollection> collection(points->getPoints());
  std::vector<CVemPt> pts = pointsOf(collection.get());
  int chords = circleChords(d, t);
  OutlineList list;
  for (const CVemPt& p : pts) list.insert(circle(p, d, chords, list.pool()));
  return polygonOfUnion(list, "multiPointBuffer");
}

IVemPolygon* polylineBuffer(IVemPolyline* line, double d, double t) {
  if (!line || !validArguments(d, t)) return nullptr;
  VemRef<IVemPathCollection> paths(line->getPaths());
  ArcStep arcs(d, t);
  OutlineList list;
  for (int i = 0; paths && i < paths->getCount(); ++i) {
    VemRef<IVemPath> path(paths->get(i));
    VemRef<IVemPointCollection> collection(path ? path->getPoints() : nullptr);
    std::vector<CVemPt> raw = pointsOf(collection.get());
    // Repeated points would give offset edges without a direction, which put a vertex of
    // the outline back on the path itself.
    std::vector<CVemPt> pts;
    for (const CVemPt& p : raw)
      if (pts.empty() || !pointsNearlyEqual(pts.back(), p, 1e-12)) pts.push_back(p);
    if (pts.empty()) continue;
    if (pts.size() == 1) {
      // A path that does not move is buffered as its point, not lost.
      list.insert(circle(pts[0], d, circleChords(d, t), list.pool()));
      continue;
    }
    if (pts.size() > 3 && pointsNearlyEqual(pts.front(), pts.back(), 1e-12) && ringArea2(pts) != 0.0) {
      // A closed path: the out-and-back sequence would put half circles at its first
      // point, where the path goes on. The outline of the ring, run clockwise so that it
      // is offset outwards, is the outer boundary of the path's buffer.
      if (ringArea2(pts) > 0.0) std::reverse(pts.begin(), pts.end());
      PointCollection ringPoints(static_cast<int>(pts.size()));
      for (const CVemPt& p : pts) ringPoints.add(p);
      list.insert(geomkit::buffer(ringPoints, arcs, list.pool()));
      continue;
    }
    // The buffer of a path is the union of its segments' buffers. The out-and-back
    // sequence of the whole path (p0 ... pn-1 ... p1) would give one outline, but its walk
    // loses its way where the path's offsets cross many times, touch or lie over each
    // other, cutting off parts of the buffer; the out-and-back sequence of each segment
    // (p, q) gives a stadium whose edges meet only end to end, and the union joins them.
    for (size_t k = 0; k + 1 < pts.size(); ++k) {
      PointCollection segment(2);
      segment.add(pts[k]);
      segment.add(pts[k + 1]);
      std::unique_ptr<UEdgeList> piece = geomkit::pathBuffer(segment, arcs, list.pool());
      if (!piece) {
        printFmt(kBufferMessageLevel, "The outline of path %d did not close in polylineBuffer", i);
        return nullptr;
      }
      list.insert(std::move(piece));
    }
  }
  return polygonOfUnion(list, "polylineBuffer");
}

IVemPolygon* polygonBuffer(IVemPolygon* polygon, double d, double t) {
  if (!polygon || !validArguments(d, t)) return nullptr;
  VemRef<IVemRingCollection> rings(polygon->getRings());
  ArcStep arcs(d, t);
  OutlineList list;
  for (int i = 0; rings && i < rings->getCount(); ++i) {
    VemRef<IVemRing> ring(rings->get(i));
    VemRef<IVemPointCollection> collection(ring ? ring->getPoints() : nullptr);
    std::vector<CVemPt> pts = pointsOf(collection.get());
    PointCollection sequence(static_cast<int>(pts.size()));
    for (const CVemPt& p : pts) sequence.add(p);
    // A ring of fewer than three distinct points has no outline.
    list.insert(geomkit::buffer(sequence, arcs, list.pool()));
  }
  return polygonOfUnion(list, "polygonBuffer");
}
