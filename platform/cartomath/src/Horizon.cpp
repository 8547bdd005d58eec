// The engine's horizon calls: the valid region of a system as horizon records, in degrees of its
// geographic system (scaled to its angular unit) or, projected, in its own linear unit.
#include "cartomath/cartomath.h"

#include "CoordSys.h"
#include "HorizonRegions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

using cartomath::as;
using cartomath::CoordSys;
using cartomath::HorizonRegion;
using cartomath::RegionRule;

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;
// Outlines are sampled at least this often (degrees) so that their projected images follow curves.
constexpr double kOutlineStep = 1.0;
// Keeps the outline of a full-turn region on its own side of the seam opposite the centre.
constexpr double kSeamInset = 1e-6;

struct Record {
  int kind;
  int replicate;
  std::vector<double> coords;  // x, y pairs
};

using Points = std::vector<double>;

// Copies shifted by 360 degrees that bring a part spanning [minX, maxX] over -180 to 180.
int replicateFor(double minX, double maxX) {
  int replicate = CARTOMATH_REPLICATE_NONE;
  if (maxX > 180 + 1e-9) replicate |= CARTOMATH_REPLICATE_LEFT;
  if (minX < -180 - 1e-9) replicate |= CARTOMATH_REPLICATE_RIGHT;
  return replicate;
}

Record rectangle(double x0, double y0, double x1, double y1) {
  return Record{CARTOMATH_HORIZON_RECTANGLE, replicateFor(x0, x1), {x0, y0, x1, y1}};
}

double signedArea(const Points& ring) {
  double sum = 0;
  const size_t n = ring.size() / 2;
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    sum += ring[2 * i] * ring[2 * j + 1] - ring[2 * j] * ring[2 * i + 1];
  }
  return sum / 2;
}

// Rings of the horizons run clockwise, like the rectangle rings the records stand for.
void makeClockwise(Points& ring) {
  if (signedArea(ring) <= 0) return;
  const size_t n = ring.size() / 2;
  for (size_t i = 0; i < n / 2; ++i) {
    std::swap(ring[2 * i], ring[2 * (n - 1 - i)]);
    std::swap(ring[2 * i + 1], ring[2 * (n - 1 - i) + 1]);
  }
}

// The small circle at `radius` degrees around the centre, clockwise from its northern point,
// longitudes unwrapped so that consecutive points never jump by a full turn.
Points capBoundary(double lon0, double lat0, double radius) {
  const int steps = 360;
  const double phi1 = lat0 * kRadiansPerDegree;
  const double delta = radius * kRadiansPerDegree;
  Points ring;
  ring.reserve(2 * steps);
  double previous = 0;
  for (int i = 0; i < steps; ++i) {
    const double theta = i * (360.0 / steps) * kRadiansPerDegree;
    const double phi2 =
        std::asin(std::sin(phi1) * std::cos(delta) + std::cos(phi1) * std::sin(delta) * std::cos(theta));
    double lon = lon0 + std::atan2(std::sin(theta) * std::sin(delta) * std::cos(phi1),
                                   std::cos(delta) - std::sin(phi1) * std::sin(phi2)) *
                            kDegreesPerRadian;
    if (i > 0) {
      while (lon - previous > 180) lon -= 360;
      while (lon - previous < -180) lon += 360;
    }
    previous = lon;
    ring.push_back(lon);
    ring.push_back(phi2 * kDegreesPerRadian);
  }
  return ring;
}

// The geographic records of a cap: a rectangle around a pole, a band closed along the pole it
// holds, or a closed loop.
std::vector<Record> capRecords(const HorizonRegion& region) {
  const double lat0 = region.centerLatitude;
  const double r = region.radius;
  if (std::fabs(lat0) >= 90 - 1e-9)
    return {lat0 > 0 ? rectangle(-180, 90 - r, 180, 90) : rectangle(-180, -90, 180, -90 + r)};
  if (std::fabs(lat0) < 1e-9 && std::fabs(r - 90) < 1e-9) {
    // An equatorial hemisphere: the meridians 90 degrees either side of the centre.
    return {rectangle(region.centerLongitude - 90, -90, region.centerLongitude + 90, 90)};
  }
  Points ring = capBoundary(region.centerLongitude, lat0, r);
  const size_t n = ring.size() / 2;
  if (90 - std::fabs(lat0) < r) {
    // The boundary meets every meridian once: order it west to east, close it over the pole.
    if (ring[2 * (n - 1)] < ring[0]) {
      Points reversed;
      for (size_t i = n; i-- > 0;) {
        reversed.push_back(ring[2 * i]);
        reversed.push_back(ring[2 * i + 1]);
      }
      ring.swap(reversed);
    }
    // Longitudes into -180 to 180, starting at the westernmost; the ends are closed at the
    // dateline itself, so that the band covers exactly one turn and needs no copies.
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
      ring[2 * i] -= std::floor((ring[2 * i] + 180) / 360) * 360;
      if (ring[2 * i] < ring[2 * start]) start = i;
    }
    Points band;
    for (size_t k = 0; k < n; ++k) {
      const size_t i = (start + k) % n;
      band.push_back(ring[2 * i]);
      band.push_back(ring[2 * i + 1]);
    }
    const double firstX = band[0] + 360, firstY = band[1];
    const double lastX = band[band.size() - 2], lastY = band[band.size() - 1];
    const double t = firstX > lastX ? (180 - lastX) / (firstX - lastX) : 0;
    const double seamY = lastY + t * (firstY - lastY);
    const double pole = lat0 > 0 ? 90 : -90;
    Points closed = {-180, seamY};
    closed.insert(closed.end(), band.begin(), band.end());
    closed.insert(closed.end(), {180, seamY, 180, pole, -180, pole});
    makeClockwise(closed);
    return {Record{CARTOMATH_HORIZON_POLYGON, CARTOMATH_REPLICATE_NONE, std::move(closed)}};
  }
  double minX = ring[0], maxX = ring[0];
  for (size_t i = 0; i < n; ++i) {
    minX = std::fmin(minX, ring[2 * i]);
    maxX = std::fmax(maxX, ring[2 * i]);
  }
  makeClockwise(ring);
  return {Record{CARTOMATH_HORIZON_POLYGON, replicateFor(minX, maxX), std::move(ring)}};
}

// Every longitude: the region is a set of places on the globe, so where the map puts its seam
// does not move it.
Record fullTurn(double minLatitude, double maxLatitude) { return rectangle(-180, minLatitude, 180, maxLatitude); }

// The geographic records of a region, in degrees.
std::vector<Record> geographicRecords(const HorizonRegion& region) {
  const double cm = region.centerLongitude;
  switch (region.rule) {
    case RegionRule::World:
    case RegionRule::WorldAzimuthal:
      return {fullTurn(-90, 90)};
    case RegionRule::LatitudeBand:
      return {fullTurn(region.minLatitude, region.maxLatitude)};
    case RegionRule::LongitudeBand:
      return {rectangle(cm - region.halfWidth, -90, cm + region.halfWidth, 90)};
    case RegionRule::Box:
      return {rectangle(cm - region.halfWidth, std::fmax(-90, region.centerLatitude - region.halfWidth),
                        cm + region.halfWidth, std::fmin(90, region.centerLatitude + region.halfWidth))};
    case RegionRule::Cap:
      return capRecords(region);
  }
  return {};
}

// Appends the points from (x0, y0) towards (x1, y1), the end excluded, at most kOutlineStep apart.
void appendEdge(Points& ring, double x0, double y0, double x1, double y1) {
  const int steps =
      std::max(1, static_cast<int>(std::ceil(std::fmax(std::fabs(x1 - x0), std::fabs(y1 - y0)) / kOutlineStep)));
  for (int i = 0; i < steps; ++i) {
    ring.push_back(x0 + (x1 - x0) * i / steps);
    ring.push_back(y0 + (y1 - y0) * i / steps);
  }
}

// The outline, in geographic degrees, whose projection bounds the projected horizon.
Points projectedOutline(const HorizonRegion& region) {
  if (region.rule == RegionRule::Cap || region.rule == RegionRule::WorldAzimuthal)
    return capBoundary(region.centerLongitude, region.centerLatitude, region.radius - kSeamInset);
  double half = 180, south = -90, north = 90;
  double centerLatitude = 0;
  switch (region.rule) {
    case RegionRule::LatitudeBand:
      south = region.minLatitude;
      north = region.maxLatitude;
      break;
    case RegionRule::LongitudeBand:
      half = region.halfWidth;
      break;
    case RegionRule::Box:
      half = region.halfWidth;
      centerLatitude = region.centerLatitude;
      south = std::fmax(-90, centerLatitude - half);
      north = std::fmin(90, centerLatitude + half);
      break;
    default:
      break;
  }
  if (half >= 180) half -= kSeamInset;
  const double west = region.centerLongitude - half, east = region.centerLongitude + half;
  Points ring;
  appendEdge(ring, west, south, west, north);
  appendEdge(ring, west, north, east, north);
  appendEdge(ring, east, north, east, south);
  appendEdge(ring, east, south, west, south);
  return ring;
}

double degreesPerUnit(const CoordSys& cs) { return cs.geographicSystem().unit->factor * kDegreesPerRadian; }

cartomath::MethodCentre centreOf(const CoordSys& cs) {
  cartomath::MethodCentre centre;
  const double toDegrees = degreesPerUnit(cs);
  centre.methodCode = cs.projection ? cs.projection->code : 0;
  centre.model = cs.poleModel;
  centre.centralMeridian = cs.centralMeridian * toDegrees;
  centre.latitudes = cs.latitudes;
  if (const auto& height = cs.parameters[CARTOMATH_PARAM_HEIGHT]) centre.heightMetres = height->value * cs.unit->factor;
  return centre;
}

// The records as the engine hands them out: one malloc'd array, each record's pairs malloc'd.
cartomath_horizon_t* toRecords(const std::vector<Record>& records, double scale) {
  if (records.empty()) return nullptr;
  cartomath_horizon_t* out =
      static_cast<cartomath_horizon_t*>(std::calloc(records.size(), sizeof(cartomath_horizon_t)));
  if (!out) return nullptr;
  for (size_t i = 0; i < records.size(); ++i) {
    const Record& record = records[i];
    cartomath_horizon_t& target = out[i];
    target.count = static_cast<int32_t>(records.size());
    target.kind = record.kind;
    target.inclusive = 1;
    target.replicate = record.replicate;
    target.size = static_cast<int32_t>(record.coords.size() / 2);
    target.coords = static_cast<double*>(std::malloc(record.coords.size() * sizeof(double)));
    if (!target.coords) {
      cartomath_horizon_del(out);
      return nullptr;
    }
    for (size_t k = 0; k < record.coords.size(); ++k) target.coords[k] = record.coords[k] * scale;
  }
  return out;
}

HorizonRegion regionOf(const CoordSys& cs) {
  if (cs.geographic) return HorizonRegion{};
  return cartomath::regionOfMethod(centreOf(cs));
}

cartomath_horizon_t* geographicHorizon(const CoordSys& cs) {
  return toRecords(geographicRecords(regionOf(cs)), 1 / degreesPerUnit(cs));
}

// The projected image of the region's outline; points the projection cannot reach are left out.
cartomath_horizon_t* projectedHorizon(const CoordSys& cs) {
  Points ring = projectedOutline(regionOf(cs));
  const double scale = 1 / degreesPerUnit(cs);
  for (double& value : ring) value *= scale;
  const int n = static_cast<int>(ring.size() / 2);
  cs.fromGeographic(n, ring.data());
  Points kept;
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(ring[2 * i]) || !std::isfinite(ring[2 * i + 1])) continue;
    kept.push_back(ring[2 * i]);
    kept.push_back(ring[2 * i + 1]);
  }
  if (kept.size() < 6) return nullptr;
  makeClockwise(kept);
  if (std::fabs(signedArea(kept)) <= 0) return nullptr;
  return toRecords({Record{CARTOMATH_HORIZON_POLYGON, CARTOMATH_REPLICATE_NONE, std::move(kept)}}, 1.0);
}

template <class Body>
cartomath_horizon_t* guarded(Body body) {
  try {
    return body();
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

extern "C" {

cartomath_horizon_t* cartomath_generate_horizon(const cartomath_struct_t* coordsys) {
  const CoordSys* cs = as<CoordSys>(coordsys);
  return cs ? guarded([&] { return geographicHorizon(*cs); }) : nullptr;
}

cartomath_horizon_t* cartomath_horizon_pcs_generate(const cartomath_struct_t* coordsys) {
  const CoordSys* cs = as<CoordSys>(coordsys);
  if (!cs) return nullptr;
  return guarded([&] { return cs->geographic ? geographicHorizon(*cs) : projectedHorizon(*cs); });
}

void cartomath_horizon_del(cartomath_horizon_t* horizons) {
  if (!horizons) return;
  for (int32_t i = 0; i < horizons[0].count; ++i) std::free(horizons[i].coords);
  std::free(horizons);
}

}  // extern "C"
