// Clipping a polygon with holes to an envelope through the shape bridge, beside GEOS's own
// rectangle clip and GEOS's intersection with the rectangle on the same polygon, for
// 500, 2,000 and 10,000 vertices and 1, 4 and 16 threads. A call of the bridge takes all
// of it: the rings' own point arrays handed to the shape library, which filters the points
// and snaps them onto its grid in one pass, cuts the rings into chains and proves them
// valid, walks the rectangle on the grid and writes the result's rings straight into the
// point arrays of a new polygon's rings, which is then released. The shape library's
// working lists (the rings read, the polygon and result records, the chains of the validity
// test, the runs and border events of the walk) and geomkit's lists of the call are kept per
// thread from one call to the next, as a server thread's are; the grid, the result polygon
// and its rings are made anew on every call. GEOS's rectangle clip does not promise a valid
// polygon; the bridge and the intersection do.
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cmath>
#include <vector>

#include "corekit/VemRef.h"
#include "geomkit/CVemEnvelopeImpl.h"
#include "geomkit/CVemPolygonImpl.h"

#include "BenchShapes.h"
#include "GeosContext.h"

namespace {

// n vertices: a shell of 60% of them and four holes of 10% each.
std::vector<std::vector<CVemPt>> holedRings(int n) {
  std::vector<std::vector<CVemPt>> rings = {wavyRing(n * 6 / 10, 0, 0, 100, false)};
  for (double c : {-45.0, 45.0}) {
    rings.push_back(wavyRing(n / 10, c, 0, 20, true));
    rings.push_back(wavyRing(n / 10, 0, c, 20, true));
  }
  return rings;
}

// The envelope cuts the shell on three sides and three of the holes.
constexpr double kClip[4] = {-50, -35, 120, 44};  // min x, min y, max x, max y
// The same with its top on the line through the top hole's centre, where that hole has a
// vertex exactly on the border: the walk ends and starts runs there.
constexpr double kClipThroughVertex[4] = {-50, -35, 120, 45};

VemRef<CVemPolygonImpl> polygonOf(const std::vector<std::vector<CVemPt>>& rings) {
  std::vector<CVemPt> pts;
  std::vector<unsigned long> offsets;
  for (const auto& r : rings) {
    offsets.push_back(pts.size());
    pts.insert(pts.end(), r.begin(), r.end());
  }
  return VemRef<CVemPolygonImpl>(
      new CVemPolygonImpl(pts.data(), pts.size(), offsets.size(), offsets.data(), 0, nullptr, 0.0));
}

GEOSGeometry* geosPolygonOf(const std::vector<std::vector<CVemPt>>& rings) {
  std::vector<GEOSGeometry*> made;
  for (const auto& r : rings) {
    GEOSCoordSequence* seq = GEOSCoordSeq_copyFromBuffer_r(geos(), &r[0].x, static_cast<unsigned int>(r.size()), 0, 0);
    made.push_back(GEOSGeom_createLinearRing_r(geos(), seq));
  }
  return GEOSGeom_createPolygon_r(geos(), made[0], made.data() + 1, static_cast<unsigned int>(made.size() - 1));
}

}  // namespace

void bridgeClip(benchmark::State& state, const double* rect) {
  VemRef<CVemPolygonImpl> polygon = polygonOf(holedRings(static_cast<int>(state.range(0))));
  VemRef<CVemEnvelopeImpl> envelope(new CVemEnvelopeImpl);
  envelope->setX(rect[0]);
  envelope->setY(rect[1]);
  envelope->setWidth(rect[2] - rect[0]);
  envelope->setHeight(rect[3] - rect[1]);
  for (auto _ : state) {
    VemRef<IVemGeometry> clipped(polygon->clip(envelope.get()));
    if (!clipped) state.SkipWithError("nothing clipped");
    benchmark::DoNotOptimize(clipped.get());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

static void BM_BridgeClipToEnvelope(benchmark::State& state) { bridgeClip(state, kClip); }
BENCHMARK(BM_BridgeClipToEnvelope)->Arg(500)->Arg(2000)->Arg(10000)->Threads(1)->Threads(4)->Threads(16);

static void BM_BridgeClipThroughAVertex(benchmark::State& state) { bridgeClip(state, kClipThroughVertex); }
BENCHMARK(BM_BridgeClipThroughAVertex)->Arg(500)->Arg(2000)->Arg(10000);

static void BM_GeosClipByRect(benchmark::State& state) {
  GEOSGeometry* polygon = geosPolygonOf(holedRings(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    GEOSGeometry* clipped = GEOSClipByRect_r(geos(), polygon, kClip[0], kClip[1], kClip[2], kClip[3]);
    if (!clipped) state.SkipWithError("GEOS failed");
    benchmark::DoNotOptimize(clipped);
    GEOSGeom_destroy_r(geos(), clipped);
  }
  GEOSGeom_destroy_r(geos(), polygon);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GeosClipByRect)->Arg(500)->Arg(2000)->Arg(10000)->Threads(1)->Threads(4)->Threads(16);

static void BM_GeosIntersectionWithRectangle(benchmark::State& state) {
  GEOSGeometry* polygon = geosPolygonOf(holedRings(static_cast<int>(state.range(0))));
  GEOSGeometry* box = GEOSGeom_createRectangle_r(geos(), kClip[0], kClip[1], kClip[2], kClip[3]);
  for (auto _ : state) {
    GEOSGeometry* clipped = GEOSIntersection_r(geos(), polygon, box);
    if (!clipped) state.SkipWithError("GEOS failed");
    benchmark::DoNotOptimize(clipped);
    GEOSGeom_destroy_r(geos(), clipped);
  }
  GEOSGeom_destroy_r(geos(), box);
  GEOSGeom_destroy_r(geos(), polygon);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GeosIntersectionWithRectangle)->Arg(500)->Arg(2000)->Arg(10000)->Threads(1)->Threads(4)->Threads(16);
