// Dateline normalisation of geographic geometries: rings that jump across the dateline get
// points on it (and around a pole), and longitudes beyond +-180 are wrapped back with their
// cached envelopes repaired.
#include "GeoNormalize.h"

#include <cmath>
#include <string>

#include "DebugDumps.h"
#include "DebugSwitches.h"
#include "coordsys/CVemCoordSys.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemPointCollectionImpl.h"
#include "geomkit/IVemGeometry.h"

namespace {

// Consecutive longitudes further apart than this cross the dateline.
const double kJump = 270;
// Points closer than this to the dateline count as on it.
const double kOnDateline = 2e-7;

void tracePoint(const char* tag, double x, double y) { printFmt(kDumpLevel, "%s (%16.10lf, %16.10lf)", tag, x, y); }

void traceRule() { printFmt(kDumpLevel, "%s", std::string(52, '-').c_str()); }

struct Extents {
  double minBefore = 1e30, maxBefore = -1e30, minAfter = 1e30, maxAfter = -1e30;
  void merge(const Extents& other) {
    minBefore = std::fmin(minBefore, other.minBefore);
    maxBefore = std::fmax(maxBefore, other.maxBefore);
    minAfter = std::fmin(minAfter, other.minAfter);
    maxAfter = std::fmax(maxAfter, other.maxAfter);
  }
};

// Sets the x range of the geometry's own cached envelope from the extents.
void repairEnvelope(const IVemGeometry* geometry, const Extents& extents) {
  VemRef<IVemEnvelope> envelope(geometry->getEnvelope());
  if (!envelope) return;
  double minAfter = extents.minAfter, maxAfter = extents.maxAfter;
  if (extents.maxBefore - extents.minBefore > 358) {
    minAfter = -180;
    maxAfter = 180;
  } else {
    if (minAfter < -178) minAfter = -180;
    if (maxAfter > 178) maxAfter = 180;
  }
  const double width = maxAfter - minAfter;
  envelope->setX(minAfter);
  envelope->setWidth(width);
}

bool wrapCollection(IVemPointCollection* points, Extents& extents) {
  return wrapLongitudes(points, extents.minBefore, extents.maxBefore, extents.minAfter, extents.maxAfter);
}

// Wraps each part with its own extents, repairing each part's envelope once any part changed.
template <class Part, class Container>
bool wrapParts(Container* container, Part* (Container::*part)(int) const, Extents& overall) {
  bool changed = false;
  for (int i = 0; i < container->getPartCount(); ++i) {
    VemRef<Part> piece((container->*part)(i));
    if (!piece) continue;
    VemRef<IVemPointCollection> points(piece->getPoints());
    Extents own;
    changed = wrapCollection(points.get(), own) || changed;
    overall.merge(own);
    if (changed) repairEnvelope(piece.get(), own);
  }
  return changed;
}

}  // namespace

void normalizeRing(IVemRing* ring, int jumps, int ringIndex, const int* positions, bool insertPoles) {
  if (!ring || jumps <= 0 || !positions) return;
  VemRef<IVemPointCollection> collection(ring->getPoints());
  CVemPointCollectionImpl* impl = dynamic_cast<CVemPointCollectionImpl*>(collection.get());
  if (!impl) return;
  const int count = impl->getCount();
  const CVemPt* points = impl->getref();
  CVemPt* out = new CVemPt[count + 4 * jumps];
  if (!out) return;
  const bool traced = coordsys::csysDebugFlags().geonormalize;
  if (traced) traceRule();
  int n = 0;
  int next = 0;
  for (int j = 0; j < jumps; ++j) {
    const int c = positions[j];
    if (c < 1 || c >= count) continue;
    while (next < c) out[n++] = points[next++];
    const CVemPt& a = points[c - 1];
    const CVemPt& b = points[c];
    const double side = a.x < 0 ? -180 : 180;
    const double other = -side;
    const double dA = std::fabs(side - a.x);
    const double dB = std::fabs(other - b.x);
    if (traced) {
      printFmt(kDumpLevel, "Close ring %d before point %d", ringIndex, c);
      tracePoint("-->", a.x, a.y);
    }
    auto add = [&](double x, double y) {
      out[n++] = CVemPt(x, y);
      if (traced) tracePoint("add", x, y);
    };
    if (dA > kOnDateline) add(side, dB < kOnDateline ? b.y : a.y + dA / (dA + dB) * (b.y - a.y));
    if (insertPoles) {
      const double pole = b.x - a.x < 0 ? -90 : 90;
      add(side, pole);
      add(other, pole);
    }
    if (dB > kOnDateline) add(other, dA < kOnDateline ? a.y : b.y - dB / (dB + dA) * (b.y - a.y));
    if (traced) tracePoint("<--", b.x, b.y);
  }
  while (next < count) out[n++] = points[next++];
  impl->setref(out, n);
  if (traced) traceRule();
}

int GeoNormalize(IVemGeometry* geometry, IVemCoordSys* system) {
  if (!geometry || geometry->isA() != IVemGeometry::TypePolygon) return 0;
  IVemPolygon* polygon = static_cast<IVemPolygon*>(geometry);
  const CVemCoordSys* source = dynamic_cast<CVemCoordSys*>(system);
  const bool bothPolesInside = source && source->getNumPolesInside() == 2;
  int changed = 0;
  for (int r = 0; r < polygon->getPartCount(); ++r) {
    VemRef<IVemRing> ring(polygon->getRing(r));
    VemRef<IVemPointCollection> points(ring ? ring->getPoints() : nullptr);
    if (!points) continue;
    int jumps = 0;
    int positions[2] = {0, 0};
    double previousX = 0;
    for (int k = 0; k < points->getCount(); ++k) {
      double x = 0, y = 0;
      points->getXY(k, x, y);
      if (k > 0 && std::fabs(x - previousX) > kJump) {
        if (jumps < 2) positions[jumps] = k;
        ++jumps;
      }
      previousX = x;
    }
    if (jumps > 2) {
      if (coordsys::csysDebugFlags().geonormalize)
        printFmt(kDumpLevel, "GeoNormalize: too many jump points (%d)", jumps);
      continue;
    }
    if (jumps == 0) continue;
    normalizeRing(ring.get(), jumps, r, positions, jumps == 1 || bothPolesInside);
    changed = 1;
  }
  if (changed) polygon->invalidateEnvelope();
  return changed;
}

bool wrapLongitudes(IVemPointCollection* collection, double& minBefore, double& maxBefore, double& minAfter,
                    double& maxAfter) {
  CVemPointCollectionImpl* impl = dynamic_cast<CVemPointCollectionImpl*>(collection);
  if (!impl) return false;
  CVemPt* points = impl->getref();
  bool changed = false;
  for (int i = 0; i < impl->getCount(); ++i) {
    double& x = points[i].x;
    minBefore = std::fmin(minBefore, x);
    maxBefore = std::fmax(maxBefore, x);
    if (x <= -180) {
      x += 360;
      changed = true;
    } else if (x >= 180) {
      x -= 360;
      changed = true;
    }
    minAfter = std::fmin(minAfter, x);
    maxAfter = std::fmax(maxAfter, x);
  }
  return changed;
}

bool wrapGeometryLongitudes(IVemGeometry* geometry) {
  if (!geometry) return false;
  {
    VemRef<IVemEnvelope> envelope(geometry->getEnvelope());
    if (envelope && envelope->getX() >= -180 && envelope->getX() + envelope->getWidth() <= 180) return false;
  }
  Extents overall;
  bool changed = false;
  switch (geometry->isA()) {
    case IVemGeometry::TypeMultiPoint: {
      VemRef<IVemPointCollection> points(static_cast<IVemMultiPoint*>(geometry)->getPoints());
      changed = wrapCollection(points.get(), overall);
      break;
    }
    case IVemGeometry::TypePolyline:
      changed = wrapParts(static_cast<IVemPolyline*>(geometry), &IVemPolyline::getPath, overall);
      break;
    case IVemGeometry::TypePolygon:
      changed = wrapParts(static_cast<IVemPolygon*>(geometry), &IVemPolygon::getRing, overall);
      break;
    default:
      return false;
  }
  if (changed) repairEnvelope(geometry, overall);
  return changed;
}
