// Hot paths of the engine's geometry: mapping point arrays by the float and fixed-point matrices
// (by type: translate, scale, affine, perspective), the fixed-point routines, and path bounds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "drawcore/GCurvePath.h"
#include "drawcore/GFixedMath.h"
#include "drawcore/GFixedMatrix.h"
#include "drawcore/GFloatMatrix.h"
#include "drawcore/GPolygon.h"

namespace {

std::vector<GFloatPoint> wavyRing(int count) {
  std::vector<GFloatPoint> points(count);
  for (int i = 0; i < count; ++i) {
    const float a = 6.2831853f * i / count;
    const float r = 200 + 30 * std::sin(7 * a);
    points[i] = {400 + r * std::cos(a), 300 + r * std::sin(a)};
  }
  return points;
}

GFloatMatrix matrixOfKind(int kind) {
  GFloatMatrix m;
  switch (kind) {
    case 0:
      m.setTranslate(12.5f, -3.25f);
      break;
    case 1:
      m.setScale(1.5f, 0.75f, 10, 20);
      break;
    case 2:
      m.setRotate(33, 100, 100);
      break;
    default:
      m.setRotate(33, 100, 100);
      m.persp0 = 0.0001f;
      m.persp1 = 0.0002f;
      break;
  }
  return m;
}

// Maps `src` by `m` on every iteration, as a transformed path's points are mapped: the loop of the
// float and the fixed-point matrices alike.
template <class Matrix, class Point>
void mapPointsLoop(benchmark::State& state, const Matrix& m, const std::vector<Point>& src) {
  std::vector<Point> dst(src.size());
  const int type = m.getType();
  for (auto _ : state) {
    m.mapPoints(static_cast<int>(src.size()), src.data(), dst.data(), type);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(src.size()));
}

// Arguments: matrix kind (0 translate, 1 scale, 2 affine, 3 perspective), point count.
void BM_FloatMatrixMapPoints(benchmark::State& state) {
  mapPointsLoop(state, matrixOfKind(static_cast<int>(state.range(0))), wavyRing(static_cast<int>(state.range(1))));
}
BENCHMARK(BM_FloatMatrixMapPoints)->ArgsProduct({{0, 1, 2, 3}, {64, 4096}});

void BM_FixedMatrixMapPoints(benchmark::State& state) {
  GFixedMatrix m;
  matrixOfKind(static_cast<int>(state.range(0))).toFixedMatrix(m);
  const std::vector<GFloatPoint> ring = wavyRing(static_cast<int>(state.range(1)));
  std::vector<GFixedPoint> src(ring.size());
  for (size_t i = 0; i < ring.size(); ++i) src[i] = {int32_t(ring[i].x * 65536), int32_t(ring[i].y * 65536)};
  mapPointsLoop(state, m, src);
}
BENCHMARK(BM_FixedMatrixMapPoints)->ArgsProduct({{0, 1, 2, 3}, {64, 4096}});

void BM_FixedMul16(benchmark::State& state) {
  int32_t a = 0x12345, b = 0x23456;
  for (auto _ : state) {
    a = drawcore::fixedMul16(a | 0x10000, b) & 0xFFFFF;
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_FixedMul16);

void BM_FixedDiv16(benchmark::State& state) {
  int32_t a = 0x12345, b = 0x23456;
  for (auto _ : state) {
    a = drawcore::fixedDiv16(a | 0x10000, b) & 0xFFFFF;
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_FixedDiv16);

void BM_IntHypot(benchmark::State& state) {
  int32_t a = 46341, b = -12345;
  for (auto _ : state) {
    a = drawcore::intHypot(a & 0xFFFFF, b);
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_IntHypot);

void BM_FixedSqrt(benchmark::State& state) {
  uint32_t a = 123456789;
  for (auto _ : state) {
    a = drawcore::fixedSqrt(a) ^ 0x5555;
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_FixedSqrt);

void BM_PolygonBounds(benchmark::State& state) {
  const std::vector<GFloatPoint> ring = wavyRing(static_cast<int>(state.range(0)));
  GPolygon polygon;
  polygon.addContour(ring.data(), static_cast<int32_t>(ring.size()));
  GFloatRect bounds;
  for (auto _ : state) {
    polygon.getBounds(bounds);
    benchmark::DoNotOptimize(bounds);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PolygonBounds)->Arg(64)->Arg(4096);

// Argument: exact (walks the quadratic segments) or not (all points).
void BM_CurvePathBounds(benchmark::State& state) {
  // A glyph-like contour: on-curve and control points alternate.
  const std::vector<GFloatPoint> ring = wavyRing(1024);
  std::vector<uint32_t> bits(GCurveContour::bitWordCount(1024), 0x55555555u);
  GCurvePath path;
  path.addContour(ring.data(), 1024, bits.data());
  const bool exact = state.range(0) != 0;
  GFloatRect bounds;
  for (auto _ : state) {
    path.getBounds(bounds, exact);
    benchmark::DoNotOptimize(bounds);
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_CurvePathBounds)->Arg(0)->Arg(1);

}  // namespace
