// Small builders and readers of geometries for the horizon, normalisation and pipeline tests.
#pragma once
#include <vector>

#include "corekit/VemRef.h"
#include "geomkit/CVemMultiPointImpl.h"
#include "geomkit/CVemPolygonImpl.h"
#include "geomkit/CVemPolylineImpl.h"

using Points = std::vector<CVemPt>;

// A polygon of one ring per entry (rings closed by the caller or by the ring itself).
inline VemRef<CVemPolygonImpl> polygonOf(const std::vector<Points>& rings) {
  Points all;
  std::vector<unsigned long> offsets;
  for (const Points& ring : rings) {
    offsets.push_back(all.size());
    all.insert(all.end(), ring.begin(), ring.end());
  }
  return VemRef<CVemPolygonImpl>(
      new CVemPolygonImpl(all.data(), all.size(), offsets.size(), offsets.data(), 0, nullptr, 0.0));
}

inline VemRef<CVemPolygonImpl> rectanglePolygon(double x0, double y0, double x1, double y1) {
  return polygonOf({{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}}});
}

inline VemRef<CVemPolylineImpl> polylineOf(const std::vector<Points>& paths) {
  Points all;
  std::vector<unsigned long> offsets;
  for (const Points& path : paths) {
    offsets.push_back(all.size());
    all.insert(all.end(), path.begin(), path.end());
  }
  return VemRef<CVemPolylineImpl>(new CVemPolylineImpl(all.data(), all.size(), offsets.size(), offsets.data(), 0.0));
}

inline VemRef<CVemMultiPointImpl> multipointOf(Points points) {
  return VemRef<CVemMultiPointImpl>(new CVemMultiPointImpl(points.data(), points.size(), 0));
}

inline Points pointsOf(IVemPointCollection* collection) {
  Points points;
  for (int i = 0; collection && i < collection->getCount(); ++i) {
    double x = 0, y = 0;
    collection->getXY(i, x, y);
    points.emplace_back(x, y);
  }
  return points;
}

inline Points ringPoints(const IVemPolygon* polygon, int index) {
  VemRef<IVemRing> ring(polygon->getRing(index));
  VemRef<IVemPointCollection> points(ring ? ring->getPoints() : nullptr);
  return pointsOf(points.get());
}

inline Points pathPoints(const IVemPolyline* line, int index) {
  VemRef<IVemPath> path(line->getPath(index));
  VemRef<IVemPointCollection> points(path ? path->getPoints() : nullptr);
  return pointsOf(points.get());
}

// Every point of every part of a multipoint, polyline or polygon.
inline Points allPoints(const IVemGeometry* geometry) {
  Points all;
  if (!geometry) return all;
  switch (geometry->isA()) {
    case IVemGeometry::TypeMultiPoint: {
      VemRef<IVemPointCollection> points(static_cast<const IVemMultiPoint*>(geometry)->getPoints());
      return pointsOf(points.get());
    }
    case IVemGeometry::TypePolyline: {
      auto* line = static_cast<const IVemPolyline*>(geometry);
      for (int i = 0; i < line->getPartCount(); ++i) {
        Points part = pathPoints(line, i);
        all.insert(all.end(), part.begin(), part.end());
      }
      break;
    }
    case IVemGeometry::TypePolygon: {
      auto* polygon = static_cast<const IVemPolygon*>(geometry);
      for (int i = 0; i < polygon->getPartCount(); ++i) {
        Points part = ringPoints(polygon, i);
        all.insert(all.end(), part.begin(), part.end());
      }
      break;
    }
    default:
      break;
  }
  return all;
}

struct Box {
  double xmin, ymin, xmax, ymax;
};

inline Box envelopeOf(const IVemGeometry* geometry) {
  VemRef<IVemEnvelope> e(geometry->getEnvelope());
  if (!e) return {0, 0, 0, 0};
  return {e->getX(), e->getY(), e->getX() + e->getWidth(), e->getY() + e->getHeight()};
}
