// Random polygons with holes for the geometry tests of several libraries: shells and
// holes on a small integer lattice (star-shaped rings and axis-parallel boxes, so that
// edges run along clip borders and rings meet at lattice points), each polygon kept only
// when GEOS finds it valid, and clip rectangles on the same lattice, some of them with
// edges through the polygon's own vertices. Seeded: a failing case replays by its seed.
#pragma once
#include <geos_c.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace vemtest {

struct LatticePoint {
  double x, y;
};
using LatticeRing = std::vector<LatticePoint>;     // closed: the last point repeats the first
using LatticePolygon = std::vector<LatticeRing>;   // a clockwise shell, then counter-clockwise holes
using LatticeShape = std::vector<LatticePolygon>;  // the parts of a multipolygon

// Twice the signed area of a closed ring, positive counter-clockwise.
inline double latticeArea2(const LatticeRing& ring) {
  double sum = 0;
  for (size_t i = 0; i + 1 < ring.size(); ++i) sum += ring[i].x * ring[i + 1].y - ring[i + 1].x * ring[i].y;
  return sum;
}

inline std::string latticeRingWkt(const LatticeRing& ring) {
  std::ostringstream w;
  w.precision(17);
  w << "(";
  for (size_t i = 0; i < ring.size(); ++i) w << (i ? "," : "") << ring[i].x << " " << ring[i].y;
  w << ")";
  return w.str();
}

inline std::string latticeShapeWkt(const LatticeShape& shape) {
  std::string wkt = "MULTIPOLYGON(";
  for (size_t p = 0; p < shape.size(); ++p) {
    wkt += p ? ",(" : "(";
    for (size_t k = 0; k < shape[p].size(); ++k) wkt += (k ? "," : "") + latticeRingWkt(shape[p][k]);
    wkt += ")";
  }
  return wkt + ")";
}

class RandomPolygons {
 public:
  // Polygons within about [0, size] on both axes.
  RandomPolygons(GEOSContextHandle_t geos, uint32_t seed, int size = 40) : m_geos(geos), m_random(seed), m_size(size) {}

  // A valid polygon or multipolygon of one to three parts with up to four holes each.
  LatticeShape shape() {
    LatticeShape shape;
    int parts = pick(4) == 0 ? 2 + pick(2) : 1;
    for (int tries = 0; static_cast<int>(shape.size()) < parts && tries < 50; ++tries) {
      LatticeShape grown = shape;
      grown.push_back({ring(m_size / 2.0, false)});
      if (!valid(grown)) continue;
      int holes = pick(5);
      for (int h = 0, holeTries = 0; h < holes && holeTries < 20; ++holeTries) {
        const LatticeRing& shell = grown.back().front();
        LatticeShape holed = grown;
        holed.back().push_back(holeInside(shell));
        if (!valid(holed)) continue;
        grown = holed;
        ++h;
      }
      shape = grown;
    }
    return shape;
  }

  // min x, min y, max x, max y: random on the lattice, or through vertices of the shape.
  std::array<double, 4> rectangle(const LatticeShape& shape) {
    std::vector<LatticePoint> vertices;
    for (const LatticePolygon& polygon : shape)
      for (const LatticeRing& r : polygon) vertices.insert(vertices.end(), r.begin(), r.end());
    auto coordinate = [&](bool x) {
      if (!vertices.empty() && pick(3) == 0) {
        const LatticePoint& v = vertices[pick(static_cast<int>(vertices.size()))];
        return x ? v.x : v.y;
      }
      return static_cast<double>(pick(m_size + 11) - 5);
    };
    std::array<double, 4> r{coordinate(true), coordinate(false), coordinate(true), coordinate(false)};
    if (r[0] > r[2]) std::swap(r[0], r[2]);
    if (r[1] > r[3]) std::swap(r[1], r[3]);
    if (r[0] == r[2]) r[2] += 1 + pick(m_size / 2);
    if (r[1] == r[3]) r[3] += 1 + pick(m_size / 2);
    return r;
  }

  int pick(int n) { return static_cast<int>(m_random() % static_cast<uint32_t>(n)); }

 private:
  // A clockwise shell (or a counter-clockwise hole) around a random centre.
  LatticeRing ring(double reach, bool hole) {
    double cx = pick(m_size + 1), cy = pick(m_size + 1);
    return aroundCentre(cx, cy, reach, hole);
  }

  LatticeRing holeInside(const LatticeRing& shell) {
    double minX = shell[0].x, maxX = minX, minY = shell[0].y, maxY = minY;
    for (const LatticePoint& p : shell) {
      minX = std::fmin(minX, p.x), maxX = std::fmax(maxX, p.x);
      minY = std::fmin(minY, p.y), maxY = std::fmax(maxY, p.y);
    }
    double cx = minX + pick(static_cast<int>(maxX - minX) + 1), cy = minY + pick(static_cast<int>(maxY - minY) + 1);
    return aroundCentre(cx, cy, std::fmax(2.0, (maxX - minX) / 4), true);
  }

  LatticeRing aroundCentre(double cx, double cy, double reach, bool hole) {
    LatticeRing r;
    if (pick(3) == 0) {  // an axis-parallel box
      double w = 1 + pick(static_cast<int>(reach) + 1), h = 1 + pick(static_cast<int>(reach) + 1);
      r = {{cx - w, cy - h}, {cx - w, cy + h}, {cx + w, cy + h}, {cx + w, cy - h}, {cx - w, cy - h}};
    } else {  // a star: vertices at sorted angles, each at its own distance
      int n = 3 + pick(14);
      std::vector<double> angles;
      for (int i = 0; i < n; ++i) angles.push_back(2 * M_PI * (m_random() % 100000) / 100000.0);
      std::sort(angles.begin(), angles.end());
      for (double a : angles) {
        double d = reach * (0.2 + 0.8 * (m_random() % 1000) / 1000.0);
        LatticePoint p{std::round(cx + d * std::cos(a)), std::round(cy + d * std::sin(a))};
        if (!r.empty() && r.back().x == p.x && r.back().y == p.y) continue;
        r.push_back(p);
      }
      if (r.size() > 1 && r.front().x == r.back().x && r.front().y == r.back().y) r.pop_back();
      if (r.size() < 3) return aroundCentre(cx, cy, reach + 1, hole);
      r.push_back(r.front());
    }
    if ((latticeArea2(r) > 0) != hole) std::reverse(r.begin(), r.end());
    return r;
  }

  bool valid(const LatticeShape& shape) const {
    GEOSGeometry* g = GEOSGeomFromWKT_r(m_geos, latticeShapeWkt(shape).c_str());
    if (!g) return false;
    bool ok = GEOSisValid_r(m_geos, g) == 1;
    double area = 0;
    if (ok) ok = GEOSArea_r(m_geos, g, &area) == 1 && area > 0;
    GEOSGeom_destroy_r(m_geos, g);
    return ok;
  }

  GEOSContextHandle_t m_geos;
  std::mt19937 m_random;
  int m_size;
};

}  // namespace vemtest
