// Cutting geometries to the horizons of coordinate systems before and after projecting: a fast
// filter on envelopes that drops points, and a clip by the envelopes of the horizon's rings.
#include "HorizonClip.h"

#include "GeometryCollections.h"

#include <cmath>
#include <functional>
#include <utility>

#include "coordsys/CVemCoordSys.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemClipRegion.h"
#include "geomkit/CVemPointCollectionImpl.h"
#include "geomkit/CVemPolygonImpl.h"
#include "geomkit/CVemPolylineImpl.h"

namespace {

// Windows closer than this to a whole degree are widened to it.
const double kSnap = 0.0005;
const double kGeographicDensify = 10;
const double kTurn = 360;

struct Rect {
  double xmin, ymin, xmax, ymax;
};

bool rectOf(IVemEnvelope* envelope, Rect& rect) {
  if (!envelope) return false;
  rect = {envelope->getX(), envelope->getY(), envelope->getX() + envelope->getWidth(),
          envelope->getY() + envelope->getHeight()};
  return true;
}

bool contains(const Rect& r, const Rect& e) {
  return r.xmin <= e.xmin && r.ymin <= e.ymin && r.xmax >= e.xmax && r.ymax >= e.ymax;
}

bool isClippable(IVemGeometry* geometry) {
  const IVemGeometry::Type type = geometry->isA();
  return type == IVemGeometry::TypeMultiPoint || type == IVemGeometry::TypePolyline ||
         type == IVemGeometry::TypePolygon;
}

void densifyLinear(IVemGeometry* geometry, double tolerance) {
  VemRef<IVemEnvelope> envelope(geometry->getEnvelope());
  if (!envelope) return;
  if (geometry->isA() == IVemGeometry::TypePolygon)
    static_cast<IVemPolygon*>(geometry)->densify(tolerance);
  else if (geometry->isA() == IVemGeometry::TypePolyline)
    static_cast<IVemPolyline*>(geometry)->densify(tolerance);
}

// Keeps, in order, the points `keep` accepts; the number kept (0 when the array cannot be made).
int keepPoints(IVemPointCollection* collection, const std::function<bool(const CVemPt&)>& keep) {
  CVemPointCollectionImpl* impl = dynamic_cast<CVemPointCollectionImpl*>(collection);
  if (!impl) return 0;
  const int count = impl->getCount();
  const CVemPt* points = impl->getref();
  CVemPt* kept = count > 0 ? new CVemPt[count] : nullptr;
  if (count > 0 && !kept) return 0;
  int n = 0;
  for (int i = 0; i < count; ++i)
    if (keep(points[i])) kept[n++] = points[i];
  if (n == 0) {
    delete[] kept;
    kept = nullptr;
  }
  impl->setref(kept, n);
  return n;
}

// Moves every longitude of the geometry by dx.
void shiftLongitudes(IVemGeometry* geometry, double dx) {
  coordsys::forEachPointCollection(geometry, [&](IVemPointCollection* points) {
    CVemPointCollectionImpl* impl = dynamic_cast<CVemPointCollectionImpl*>(points);
    CVemPt* p = impl ? impl->getref() : nullptr;
    for (int i = 0; p && i < impl->getCount(); ++i) p[i].x += dx;
  });
  geometry->invalidateEnvelope();
}

// Moves each point that lies outside [xmin, xmax] but inside it a turn away by that turn.
void turnPointsInto(IVemPointCollection* points, double xmin, double xmax) {
  CVemPointCollectionImpl* impl = dynamic_cast<CVemPointCollectionImpl*>(points);
  CVemPt* p = impl ? impl->getref() : nullptr;
  for (int i = 0; p && i < impl->getCount(); ++i) {
    if (p[i].x > xmax && p[i].x - kTurn >= xmin)
      p[i].x -= kTurn;
    else if (p[i].x < xmin && p[i].x + kTurn <= xmax)
      p[i].x += kTurn;
  }
}

// Appends the parts of `piece` to `result`, both polylines or both polygons of this framework.
void appendParts(IVemGeometry* result, IVemGeometry* piece) {
  if (result->isA() != piece->isA()) return;
  if (CVemPolygonImpl* polygon = dynamic_cast<CVemPolygonImpl*>(result)) {
    polygon->addPolygon(static_cast<IVemPolygon*>(piece));
  } else if (CVemPolylineImpl* line = dynamic_cast<CVemPolylineImpl*>(result)) {
    line->addPolyline(static_cast<IVemPolyline*>(piece));
  }
}

}  // namespace

int keepPointsInRectangle(IVemPointCollection* collection, double xmin, double ymin, double xmax, double ymax) {
  return keepPoints(collection,
                    [&](const CVemPt& p) { return p.x >= xmin && p.x <= xmax && p.y >= ymin && p.y <= ymax; });
}

void filterToHorizon(IVemPolygon* horizon, IVemGeometry* geometry, bool snap) {
  if (!horizon || !geometry || !isClippable(geometry)) return;
  VemRef<IVemEnvelope> geometryEnvelope(geometry->getEnvelope()), horizonEnvelope(horizon->getEnvelope());
  Rect e, h;
  if (!rectOf(geometryEnvelope.get(), e) || !rectOf(horizonEnvelope.get(), h)) return;
  const bool overlap = geometryEnvelope->intersects(*horizonEnvelope) != 0;
  bool partial = true;
  if (overlap) {
    partial = false;
    for (int i = 0; i < horizon->getPartCount() && !partial; ++i) {
      VemRef<IVemRing> ring(horizon->getRing(i));
      VemRef<IVemEnvelope> ringEnvelope(ring ? ring->getEnvelope() : nullptr);
      Rect r;
      if (!rectOf(ringEnvelope.get(), r)) continue;
      partial = !contains(r, e) && ringEnvelope->intersects(*geometryEnvelope);
    }
  }
  if (!partial) return;
  // The part of the geometry's envelope that the horizon's envelope covers: points beyond it
  // are outside the horizon.
  Rect window = {std::fmax(e.xmin, h.xmin), std::fmax(e.ymin, h.ymin), std::fmin(e.xmax, h.xmax),
                 std::fmin(e.ymax, h.ymax)};
  if (snap && overlap) {
    // Horizon rectangles sit a hair inside whole degrees; points on those degrees stay.
    if (window.xmin - std::floor(window.xmin) <= kSnap) window.xmin = std::floor(window.xmin);
    if (window.ymin - std::floor(window.ymin) <= kSnap) window.ymin = std::floor(window.ymin);
    if (std::ceil(window.xmax) - window.xmax <= kSnap) window.xmax = std::ceil(window.xmax);
    if (std::ceil(window.ymax) - window.ymax <= kSnap) window.ymax = std::ceil(window.ymax);
    if (window.xmin >= window.xmax) window.xmin -= 360;
  }
  // Geographic windows (snap) also keep a longitude whose turn across the dateline lies in the
  // horizon: an unprojected ring may run a little past -180 or 180 before it is wrapped.
  const double turnMin = h.xmin - kSnap, turnMax = h.xmax + kSnap;
  auto inside = [&](const CVemPt& p) {
    if (!(p.y >= window.ymin && p.y <= window.ymax)) return false;
    if (p.x >= window.xmin && p.x <= window.xmax) return true;
    return snap && ((p.x + 360 >= turnMin && p.x + 360 <= turnMax) || (p.x - 360 >= turnMin && p.x - 360 <= turnMax));
  };
  coordsys::forEachPointCollection(geometry, [&](IVemPointCollection* points) {
    if (overlap) {
      keepPoints(points, inside);
    } else if (CVemPointCollectionImpl* impl = dynamic_cast<CVemPointCollectionImpl*>(points)) {
      impl->setref(nullptr, 0);
    }
  });
  geometry->invalidateEnvelope();
}

void quickClipToGCSHorizon(CVemCoordSys* system, IVemGeometry* geometry) {
  if (!system || !geometry) return;
  VemRef<IVemPolygon> horizon(system->getGCSHorizon());
  if (horizon) filterToHorizon(horizon.get(), geometry, true);
  if (geometry->isA() == IVemGeometry::TypePolygon) densifyLinear(geometry, kGeographicDensify);
}

IVemGeometry* clipToHorizonRings(IVemPolygon* horizon, IVemGeometry* geometry) {
  if (!horizon || !geometry || !isClippable(geometry)) return nullptr;
  VemRef<IVemEnvelope> geometryEnvelope(geometry->getEnvelope()), horizonEnvelope(horizon->getEnvelope());
  Rect e;
  if (!rectOf(geometryEnvelope.get(), e) || !horizonEnvelope || !geometryEnvelope->intersects(*horizonEnvelope))
    return nullptr;
  VemRef<IVemGeometry> result;
  for (int i = horizon->getPartCount() - 1; i >= 0; --i) {
    VemRef<IVemRing> ring(horizon->getRing(i));
    VemRef<IVemEnvelope> ringEnvelope(ring ? ring->getEnvelope() : nullptr);
    Rect r;
    if (!rectOf(ringEnvelope.get(), r)) continue;
    if (contains(r, e)) {
      result = VemRef<IVemGeometry>::share(geometry);
      break;
    }
    if (!ringEnvelope->intersects(*geometryEnvelope)) continue;
    switch (geometry->isA()) {
      case IVemGeometry::TypeMultiPoint: {
        VemRef<IVemPointCollection> points(static_cast<IVemMultiPoint*>(geometry)->getPoints());
        if (keepPointsInRectangle(points.get(), r.xmin, r.ymin, r.xmax, r.ymax) > 0 && !result) {
          geometry->invalidateEnvelope();
          result = VemRef<IVemGeometry>::share(geometry);
        }
        break;
      }
      case IVemGeometry::TypePolyline: {
        VemRef<IVemGeometry> piece(static_cast<IVemPolyline*>(geometry)->clip(ringEnvelope.get()));
        if (!piece) break;
        if (!result) {
          result = std::move(piece);
        } else if (CVemPolylineImpl* target = dynamic_cast<CVemPolylineImpl*>(result.get())) {
          if (piece->isA() == IVemGeometry::TypePolyline) target->addPolyline(static_cast<IVemPolyline*>(piece.get()));
        }
        break;
      }
      case IVemGeometry::TypePolygon: {
        CVemClipRegion region(r.xmin, r.xmax, r.ymin, r.ymax);
        VemRef<IVemPolygon> piece(region.clip(static_cast<IVemPolygon*>(geometry)));
        if (!piece) break;
        if (!result) {
          result = std::move(piece);
        } else if (CVemPolygonImpl* target = dynamic_cast<CVemPolygonImpl*>(result.get())) {
          target->addPolygon(piece.get());
        }
        break;
      }
      default:
        break;
    }
  }
  if (result) result->invalidateEnvelope();
  return result.detach();
}

IVemGeometry* clipToGCSHorizonRings(CVemCoordSys* system, IVemGeometry* geometry) {
  if (!system) return nullptr;
  VemRef<IVemPolygon> horizon(system->getGCSHorizon());
  IVemGeometry* result = clipToHorizonRings(horizon.get(), geometry);
  if (result) densifyLinear(result, kGeographicDensify);
  return result;
}

IVemGeometry* coordsys::clipToGCSHorizonRingsAcrossDateline(CVemCoordSys* system, IVemGeometry* geometry) {
  if (!system || !geometry) return nullptr;
  VemRef<IVemPolygon> horizon(system->getGCSHorizon());
  VemRef<IVemEnvelope> horizonEnvelope(horizon ? horizon->getEnvelope() : nullptr);
  Rect h;
  // A horizon wider than a turn holds its own copies across the dateline.
  if (!rectOf(horizonEnvelope.get(), h) || h.xmax - h.xmin > kTurn + 1e-6)
    return clipToGCSHorizonRings(system, geometry);
  if (geometry->isA() == IVemGeometry::TypeMultiPoint) {
    VemRef<IVemPointCollection> points(static_cast<IVemMultiPoint*>(geometry)->getPoints());
    turnPointsInto(points.get(), h.xmin, h.xmax);
    geometry->invalidateEnvelope();
    return clipToGCSHorizonRings(system, geometry);
  }
  VemRef<IVemGeometry> result(clipToGCSHorizonRings(system, geometry));
  if (result.get() == geometry) return result.detach();
  for (double turn : {-kTurn, kTurn}) {
    VemRef<IVemEnvelope> envelope(geometry->getEnvelope());
    Rect e;
    if (!rectOf(envelope.get(), e) || (turn < 0 ? !(e.xmax > h.xmax) : !(e.xmin < h.xmin))) continue;
    shiftLongitudes(geometry, turn);
    VemRef<IVemGeometry> piece(clipToGCSHorizonRings(system, geometry));
    // All of it lies a turn away: it stays moved.
    if (piece.get() == geometry) return piece.detach();
    shiftLongitudes(geometry, -turn);
    if (!piece) continue;
    if (!result) {
      result = std::move(piece);
      continue;
    }
    appendParts(result.get(), piece.get());
  }
  if (result) result->invalidateEnvelope();
  return result.detach();
}

IVemGeometry* clipToPCSHorizonRings(CVemCoordSys* system, IVemGeometry* geometry) {
  if (!geometry) return nullptr;
  VemRef<IVemPolygon> horizon(system ? system->getPCSHorizon() : nullptr);
  if (horizon) {
    if (geometry->isA() != IVemGeometry::TypeMultiPoint) {
      if (IVemGeometry* clipped = clipToHorizonRings(horizon.get(), geometry)) return clipped;
    }
    filterToHorizon(horizon.get(), geometry, false);
  }
  geometry->addRef();
  return geometry;
}
