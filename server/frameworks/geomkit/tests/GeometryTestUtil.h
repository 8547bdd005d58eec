// Helpers of the geometry tests: reading points out of geometries, WKT for GEOS, and
// GEOS's own area and orientation of what we built.
#pragma once
#include <geos_c.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "corekit/VemRef.h"
#include "geomkit/CVemPolygonImpl.h"

inline std::vector<CVemPt> pointsOf(IVemPointCollection* points) {
  std::vector<CVemPt> out;
  for (int i = 0; points && i < points->getCount(); ++i) {
    CVemPt p;
    points->getXY(i, p.x, p.y);
    out.push_back(p);
  }
  return out;
}

template <class G>
std::vector<CVemPt> pointsOfGeometry(G* g) {
  IVemPointCollection* points = g ? g->getPoints() : nullptr;
  std::vector<CVemPt> out = pointsOf(points);
  if (points) points->release();
  return out;
}

inline std::string ringWkt(const std::vector<CVemPt>& pts) {
  std::ostringstream w;
  w.precision(17);
  w << "(";
  for (size_t i = 0; i < pts.size(); ++i) w << (i ? "," : "") << pts[i].x << " " << pts[i].y;
  w << ")";
  return w.str();
}

// Every ring of the polygon as its own POLYGON in a collection (rings are not nested).
inline std::string polygonRingsWkt(IVemPolygon* polygon) {
  std::string wkt = "GEOMETRYCOLLECTION(";
  for (int i = 0; i < polygon->getPartCount(); ++i) {
    IVemRing* ring = polygon->getRing(i);
    wkt += (i ? ",POLYGON(" : "POLYGON(") + ringWkt(pointsOfGeometry(ring)) + ")";
    ring->release();
  }
  return wkt + ")";
}

// One GEOS context for the test program.
inline GEOSContextHandle_t testGeos() {
  static GEOSContextHandle_t h = GEOS_init_r();
  return h;
}

// Area of a WKT geometry computed by GEOS; -1 when GEOS cannot read it.
inline double geosArea(const std::string& wkt) {
  GEOSGeometry* g = GEOSGeomFromWKT_r(testGeos(), wkt.c_str());
  if (!g) return -1.0;
  double area = -1.0;
  GEOSArea_r(testGeos(), g, &area);
  GEOSGeom_destroy_r(testGeos(), g);
  return area;
}

// 1 when GEOS finds the closed ring counter-clockwise, 0 clockwise, -1 on failure.
inline int geosIsCCW(const std::vector<CVemPt>& ring) {
  GEOSCoordSequence* seq = GEOSCoordSeq_copyFromBuffer_r(testGeos(), reinterpret_cast<const double*>(ring.data()),
                                                         static_cast<unsigned int>(ring.size()), 0, 0);
  char ccw = 2;
  if (!seq || !GEOSCoordSeq_isCCW_r(testGeos(), seq, &ccw)) ccw = 2;
  if (seq) GEOSCoordSeq_destroy_r(testGeos(), seq);
  return ccw == 2 ? -1 : ccw;
}

// Area of the intersection of two WKT geometries computed by GEOS.
inline double geosIntersectionArea(const std::string& a, const std::string& b) {
  GEOSGeometry* ga = GEOSGeomFromWKT_r(testGeos(), a.c_str());
  GEOSGeometry* gb = GEOSGeomFromWKT_r(testGeos(), b.c_str());
  double area = -1.0;
  if (ga && gb)
    if (GEOSGeometry* section = GEOSIntersection_r(testGeos(), ga, gb)) {
      GEOSArea_r(testGeos(), section, &area);
      GEOSGeom_destroy_r(testGeos(), section);
    }
  if (ga) GEOSGeom_destroy_r(testGeos(), ga);
  if (gb) GEOSGeom_destroy_r(testGeos(), gb);
  return area;
}

inline void expectPoints(const std::vector<CVemPt>& got, const std::vector<CVemPt>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_DOUBLE_EQ(got[i].x, want[i].x) << "point " << i;
    EXPECT_DOUBLE_EQ(got[i].y, want[i].y) << "point " << i;
  }
}

// A polygon as parts, each a shell followed by its holes; rings closed.
using Ring = std::vector<CVemPt>;
using PolygonParts = std::vector<std::vector<Ring>>;

// The geomkit polygon of all rings in order (one part per ring).
inline VemRef<CVemPolygonImpl> polygonOfParts(const PolygonParts& parts) {
  std::vector<CVemPt> pts;
  std::vector<unsigned long> offsets;
  for (const auto& part : parts)
    for (const Ring& r : part) {
      offsets.push_back(pts.size());
      pts.insert(pts.end(), r.begin(), r.end());
    }
  return VemRef<CVemPolygonImpl>(
      new CVemPolygonImpl(pts.data(), pts.size(), offsets.size(), offsets.data(), 0, nullptr, 0.0));
}

// The same polygon as MULTIPOLYGON text for GEOS.
inline std::string partsWkt(const PolygonParts& parts) {
  std::string wkt = "MULTIPOLYGON(";
  for (size_t p = 0; p < parts.size(); ++p) {
    wkt += p ? ",(" : "(";
    for (size_t k = 0; k < parts[p].size(); ++k) wkt += (k ? "," : "") + ringWkt(parts[p][k]);
    wkt += ")";
  }
  return wkt + ")";
}

// The polygon's area as geomkit sums it: clockwise rings add, counter-clockwise subtract.
inline double polygonArea(IVemPolygon* polygon) {
  double x = 0, y = 0, area = 0;
  polygon->getCentroid(x, y, area);
  return area;
}

// The polygon as MULTIPOLYGON text with each hole given to the smallest shell that covers
// it, as GEOS judges covering; empty when a hole has no shell around it.
inline std::string nestedPolygonWkt(IVemPolygon* polygon) {
  struct Ring {
    std::string wkt;
    GEOSGeometry* area;
    double size;
  };
  std::vector<Ring> shells, holes;
  for (int i = 0; i < polygon->getPartCount(); ++i) {
    VemRef<IVemRing> ring(polygon->getRing(i));
    std::string text = ringWkt(pointsOfGeometry(ring.get()));
    GEOSGeometry* g = GEOSGeomFromWKT_r(testGeos(), ("POLYGON(" + text + ")").c_str());
    double size = 0;
    if (g) GEOSArea_r(testGeos(), g, &size);
    (ring->isInterior() ? holes : shells).push_back({text, g, size});
  }
  std::vector<std::string> polygons;
  for (const Ring& s : shells) polygons.push_back("(" + s.wkt);
  bool placed = true;
  for (const Ring& h : holes) {
    int best = -1;
    for (size_t k = 0; k < shells.size(); ++k)
      if (h.area && shells[k].area && GEOSCovers_r(testGeos(), shells[k].area, h.area) == 1 &&
          (best < 0 || shells[k].size < shells[best].size))
        best = static_cast<int>(k);
    if (best < 0)
      placed = false;
    else
      polygons[best] += "," + h.wkt;
  }
  for (const std::vector<Ring>* list : {&shells, &holes})
    for (const Ring& g : *list)
      if (g.area) GEOSGeom_destroy_r(testGeos(), g.area);
  if (!placed) return "";
  std::string wkt = "MULTIPOLYGON(";
  for (size_t k = 0; k < polygons.size(); ++k) wkt += (k ? "," : "") + polygons[k] + ")";
  return wkt + ")";
}

// Every ring of the polygon is a hole exactly when GEOS finds it counter-clockwise.
inline void expectRingOrientation(IVemPolygon* polygon) {
  int shells = 0;
  for (int i = 0; i < polygon->getPartCount(); ++i) {
    VemRef<IVemRing> ring(polygon->getRing(i));
    int ccw = geosIsCCW(pointsOfGeometry(ring.get()));
    EXPECT_NE(ccw, -1) << "ring " << i;
    EXPECT_EQ(ring->isInterior(), ccw) << "ring " << i;
    if (!ring->isInterior()) ++shells;
  }
  EXPECT_GT(shells, 0);
}
