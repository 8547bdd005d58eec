// Horizon polygons from the engine's horizon records: one polygon per record (with its copies
// across the dateline), united, inverted when the records exclude, and shrunk a little.
#include "HorizonPolygon.h"

#include <cmath>
#include <utility>
#include <vector>

#include "DebugDumps.h"
#include "DebugSwitches.h"
#include "cartomath/cartomath.h"
#include "corekit/CVemObjectList.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemInterfaceIds.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemPolygonImpl.h"
#include "geomkit/VemShapeBridge.h"

namespace {

// Geographic horizons shrink by this many degrees; projected ones by two grid steps.
const double kGeographicShrink = -0.002;

int partsOf(int replicate) {
  switch (replicate) {
    case CARTOMATH_REPLICATE_LEFT:
    case CARTOMATH_REPLICATE_RIGHT:
      return 2;
    case CARTOMATH_REPLICATE_BOTH:
      return 3;
    default:
      return 1;
  }
}

bool usableKind(int kind) { return kind == CARTOMATH_HORIZON_RECTANGLE || kind == CARTOMATH_HORIZON_POLYGON; }

// Points of one part of a record: 5 for a rectangle, else its size.
int pointsOf(const cartomath_horizon_t& record) { return record.kind == CARTOMATH_HORIZON_RECTANGLE ? 5 : record.size; }

// A geometry of the overlays (a new reference) as a polygon; null when it is none.
VemRef<IVemPolygon> asPolygon(IVemGeometry* owned) {
  VemRef<IVemGeometry> geometry(owned);
  if (!geometry || geometry->isA() != IVemGeometry::TypePolygon) return nullptr;
  return VemRef<IVemPolygon>(static_cast<IVemPolygon*>(geometry.detach()));
}

struct Extent {
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  void add(double x, double y) {
    minX = std::fmin(minX, x);
    maxX = std::fmax(maxX, x);
    minY = std::fmin(minY, y);
    maxY = std::fmax(maxY, y);
  }
  void add(const Extent& other) {
    add(other.minX, other.minY);
    add(other.maxX, other.maxY);
  }
  void print() const {
    printFmt(kDumpLevel, "              min (%16.4lf, %16.4lf) max (%16.4lf, %16.4lf)", minX, minY, maxX, maxY);
  }
};

// The scaled extent of a record with its copies.
Extent extentOf(const cartomath_horizon_t& record, double scale) {
  Extent extent;
  const int pairs = record.kind == CARTOMATH_HORIZON_RECTANGLE ? 2 : record.size;
  for (int i = 0; i < pairs && record.coords; ++i) {
    const double x = record.coords[2 * i] * scale, y = record.coords[2 * i + 1] * scale;
    extent.add(x, y);
    if (record.replicate & CARTOMATH_REPLICATE_LEFT) extent.add(x - 360, y);
    if (record.replicate & CARTOMATH_REPLICATE_RIGHT) extent.add(x + 360, y);
  }
  return extent;
}

void listRecords(const cartomath_horizon_t* records, double scale, int kind, int type) {
  const int count = records[0].count;
  printFmt(kDumpLevel, "  Number of horizons = %d  kind = %s  inclusive = %s", count, kind == 1 ? "poly" : "rect",
           type ? "yes" : "no");
  static const char* const kReplicate[] = {"none ", "left ", "right", "both "};
  int totalParts = 0, totalPoints = 0;
  Extent all;
  for (int i = 0; i < count; ++i) {
    const cartomath_horizon_t& record = records[i];
    const int parts = partsOf(record.replicate);
    const int points = pointsOf(record);
    printFmt(kDumpLevel, "  horizon %2d: kind = %s  replicate = %s  parts = %d  points = %5d (%5d)", i,
             record.kind == CARTOMATH_HORIZON_POLYGON ? "poly" : "rect", kReplicate[record.replicate & 3], parts,
             points, parts * points);
    const Extent extent = extentOf(record, scale);
    extent.print();
    all.add(extent);
    totalParts += parts;
    totalPoints += parts * points;
  }
  printFmt(kDumpLevel, "  Total parts = %2d  points = %5d", totalParts, totalPoints);
  all.print();
}

}  // namespace

IVemPolygon* horizonRecordToPolygon(const cartomath_horizon_t& record, double scale, double insetX, double insetY) {
  if (!usableKind(record.kind) || !record.coords) return nullptr;
  std::vector<CVemPt> part;
  if (record.kind == CARTOMATH_HORIZON_RECTANGLE) {
    if (record.size < 2) return nullptr;
    const double x0 = record.coords[0] * scale + insetX, y0 = record.coords[1] * scale + insetY;
    const double x1 = record.coords[2] * scale - insetX, y1 = record.coords[3] * scale - insetY;
    part = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
  } else {
    if (record.size < 3) return nullptr;
    for (int i = 0; i < record.size; ++i)
      part.emplace_back(record.coords[2 * i] * scale, record.coords[2 * i + 1] * scale);
  }
  const unsigned long size = part.size();
  std::vector<CVemPt> points(part);
  if (record.replicate & CARTOMATH_REPLICATE_LEFT)
    for (const CVemPt& p : part) points.emplace_back(p.x - 360, p.y);
  if (record.replicate & CARTOMATH_REPLICATE_RIGHT)
    for (const CVemPt& p : part) points.emplace_back(p.x + 360, p.y);
  unsigned long offsets[3] = {0, size, 2 * size};
  const unsigned long parts = static_cast<unsigned long>(partsOf(record.replicate));
  return new CVemPolygonImpl(points.data(), points.size(), parts, offsets, 0, nullptr, 0.0);
}

IVemPolygon* buildHorizonPolygon(const cartomath_horizon_t* records, bool geographic, double scale, double insetX,
                                 double insetY, bool shrink, int& kind, int& type) {
  kind = type = -1;
  if (!records || records[0].count < 1) return nullptr;
  const int count = records[0].count;
  type = records[0].inclusive;
  kind = 0;
  for (int i = 0; i < count; ++i)
    if (records[i].kind == CARTOMATH_HORIZON_POLYGON) kind = 1;
  const CsysDebugFlags& flags = coordsys::csysDebugFlags();
  if (flags.cartomathhorizoninfo) listRecords(records, scale, kind, type);

  VemRef<IVemPolygon> merged;
  for (int i = 0; i < count; ++i) {
    VemRef<IVemPolygon> polygon(horizonRecordToPolygon(records[i], scale, insetX, insetY));
    if (!polygon) continue;
    if (!merged) {
      merged = std::move(polygon);
      continue;
    }
    // A failed union keeps what was merged so far and drops this record.
    if (VemRef<IVemPolygon> united = asPolygon(PolygonUnion(merged.get(), polygon.get()))) merged = std::move(united);
  }
  if (!merged) return nullptr;

  if (geographic && type == 0) {
    // The records name what is excluded: the valid area is the rest of the double world.
    CVemPt world[] = {{-360, -90}, {-360, 90}, {360, 90}, {360, -90}, {-360, -90}};
    unsigned long offset = 0;
    VemRef<CVemPolygonImpl> worldPolygon(new CVemPolygonImpl(world, 5, 1, &offset, 0, nullptr, 0.0));
    if (VemRef<IVemPolygon> rest = asPolygon(PolygonDifference(worldPolygon.get(), merged.get())))
      merged = std::move(rest);
  }
  if (flags.cartomathhorizonpts) {
    printFmt(kDumpLevel, "--horizon before shrinking--");
    dumpPolygon(merged.get(), true, true);
  }
  if (shrink) {
    double distance = kGeographicShrink;
    if (!geographic) {
      VemRef<IVemEnvelope> envelope(merged->getEnvelope());
      const double precision = getVexelPrecisionByEnvelope(envelope.get());
      distance = precision > 0 ? -2 / precision : 0;
    }
    if (distance != 0) {
      VemRef<CVemObjectList> list(new CVemObjectList);
      list->add(merged.get());
      if (VemRef<IVemPolygon> shrunk = asPolygon(bufferGeometry(list.get(), distance))) merged = std::move(shrunk);
    }
    if (flags.cartomathhorizonpts) {
      printFmt(kDumpLevel, "--horizon after shrinking--");
      dumpPolygon(merged.get(), true, true);
    }
  }
  return merged.detach();
}
