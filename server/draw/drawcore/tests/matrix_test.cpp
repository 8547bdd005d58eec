// The float and fixed-point matrices and the fixed-point and integer routines.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "drawcore/GFixedMath.h"
#include "drawcore/GFixedMatrix.h"
#include "drawcore/GFloatMatrix.h"

using namespace drawcore;

TEST(FixedMathTest, ProductsAndQuotientsTruncateTowardZero) {
  struct Case {
    const char* name;
    int32_t (*f)(int32_t, int32_t);
    int32_t a, b, expected;
  };
  const Case cases[] = {
      {"mul16 -1 x 1 truncates to 0, not -1", fixedMul16, -1, 1, 0},
      {"mul16 1.5 x 2", fixedMul16, 0x18000, 0x20000, 0x30000},
      {"mul16 -1.5 x 1.5", fixedMul16, -0x18000, 0x18000, -0x24000},
      {"mul16 saturates", fixedMul16, INT32_MAX, INT32_MAX, INT32_MAX},
      {"div16 1 / 3", fixedDiv16, 1, 3, 21845},
      {"div16 -1 / 3", fixedDiv16, -1, 3, -21845},
      {"div16 by 0 saturates", fixedDiv16, 5, 0, INT32_MAX},
      {"div16 negative by 0 saturates", fixedDiv16, -5, 0, INT32_MIN},
      {"div16 0 / 0 is 0", fixedDiv16, 0, 0, 0},
      {"mul30 0.5 x 0.5", fixedMul30, 0x20000000, 0x20000000, 0x10000000},
      {"mul30 -1 x 1", fixedMul30, -1, 1, 0},
      {"div30 1 / 2", fixedDiv30, 1, 2, 0x20000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.f(c.a, c.b), c.expected);
  }
}

TEST(FixedMathTest, AgreesWithTheDoubleFormWhereThatIsExact) {
  const int32_t values[] = {0,        1,       -1,       3,      -7,        0x8000,    0x10000,
                            -0x10000, 0x12345, -0x54321, 0x7FFF, 0x3FFFFFF, -0x3FFFFFF};
  for (int32_t a : values) {
    for (int32_t b : values) {
      SCOPED_TRACE(testing::Message() << a << ", " << b);
      if (std::fabs(double(a) * double(b) / 65536.0) < 2147483647.0) {
        EXPECT_EQ(fixedMul16(a, b), static_cast<int32_t>(std::trunc(double(a) * double(b) / 65536.0)));
      } else {
        EXPECT_EQ(fixedMul16(a, b), (a < 0) != (b < 0) ? INT32_MIN : INT32_MAX);
      }
      if (std::fabs(double(a) * double(b) / 1073741824.0) < 2147483647.0) {
        EXPECT_EQ(fixedMul30(a, b), static_cast<int32_t>(std::trunc(double(a) * double(b) / 1073741824.0)));
      }
      if (b == 0) continue;
      const double q16 = std::trunc(double(a) / double(b) * 65536.0);
      if (std::fabs(q16) < 2147483647.0) {
        EXPECT_EQ(fixedDiv16(a, b), static_cast<int32_t>(q16));
      }
      const double q30 = std::trunc(double(a) / double(b) * 1073741824.0);
      if (std::fabs(q30) < 2147483647.0) {
        EXPECT_EQ(fixedDiv30(a, b), static_cast<int32_t>(q30));
      }
    }
  }
}

namespace {

// The bitwise integer square root, two bits per step, as a reference.
uint64_t bitwiseRoot(uint64_t value) {
  uint64_t remainder = 0, root = 0;
  for (int i = 0; i < 32; ++i) {
    root <<= 1;
    remainder = remainder << 2 | value >> 62;
    value <<= 2;
    if (remainder >= (root << 1 | 1)) {
      remainder -= root << 1 | 1;
      root |= 1;
    }
  }
  return root;
}

}  // namespace

TEST(FixedMathTest, RootsMatchTheBitwiseRoot) {
  std::vector<uint32_t> inputs = {0, 1, 2, 3, 4, 5, 15, 16, 17, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
  for (uint32_t n = 46340; n < 46345; ++n) inputs.insert(inputs.end(), {n * n - 1, n * n, n * n + 1});
  for (uint32_t a : inputs) {
    SCOPED_TRACE(a);
    EXPECT_EQ(fixedSqrt(a), bitwiseRoot(uint64_t{a} << 30));
  }
  const int32_t legs[] = {0, 1, -1, 3, 4, 46340, -46341, 65535, 0x7FFFFFF, -0x40000000, 0x5A827999};
  for (int32_t a : legs) {
    for (int32_t b : legs) {
      SCOPED_TRACE(testing::Message() << a << ", " << b);
      EXPECT_EQ(static_cast<uint64_t>(intHypot(a, b)),
                bitwiseRoot(uint64_t(int64_t(a) * a) + uint64_t(int64_t(b) * b)));
    }
  }
}

TEST(FixedMathTest, RootsAndHypotenuse) {
  struct SqrtCase {
    uint32_t a, expected;
  };
  for (const SqrtCase& c :
       std::vector<SqrtCase>{{0, 0}, {1, 32768}, {4, 65536}, {2, 46340}, {0xFFFFFFFFu, 2147483647u}}) {
    SCOPED_TRACE(c.a);
    EXPECT_EQ(fixedSqrt(c.a), c.expected);
    EXPECT_EQ(fixedSqrt(c.a), static_cast<uint32_t>(std::floor(std::sqrt(double(c.a) * 1073741824.0))));
  }
  struct HypotCase {
    int32_t a, b, expected;
  };
  const HypotCase hypots[] = {{3, 4, 5},
                              {-3, 4, 5},
                              {0, 0, 0},
                              {1, 1, 1},
                              // The sum passes 2^31: taken in 64 bits.
                              {-46341, 46341, 65536},
                              {65535, 65535, 92680},
                              {INT32_MIN, 0, INT32_MAX},
                              {INT32_MIN, INT32_MIN, INT32_MAX}};
  for (const HypotCase& c : hypots) {
    SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
    EXPECT_EQ(intHypot(c.a, c.b), c.expected);
  }
}

TEST(FixedMatrixTest, TypesAndMapping) {
  GFixedMatrix identity;
  EXPECT_EQ(identity.getType(), 0);
  GFixedMatrix move;
  move.values[GFixedMatrix::kTransX] = 0x30000;
  EXPECT_EQ(move.getType(), GFixedMatrix::kTranslate);
  GFixedMatrix mirror;
  mirror.values[GFixedMatrix::kScaleX] = -0x10000;
  EXPECT_EQ(mirror.getType(), GFixedMatrix::kScale);

  std::vector<GFixedPoint> points = {{0x10000, 0x20000}, {-0x8000, 0}};
  move.mapPoints(2, points.data(), points.data(), GFixedMatrix::kComputeType);
  EXPECT_EQ(points[0].x, 0x40000);
  EXPECT_EQ(points[1].x, 0x28000);
  mirror.mapPoints(2, points.data(), points.data(), GFixedMatrix::kComputeType);
  EXPECT_EQ(points[0].x, -0x40000);
  EXPECT_EQ(points[0].y, 0x20000);

  // A perspective point whose w is 0 keeps its destination.
  GFixedMatrix persp;
  persp.values[GFixedMatrix::kPersp0] = -0x40000000;  // w = -x + 1
  const GFixedPoint src[2] = {{0x10000, 0}, {0, 0x10000}};
  GFixedPoint dst[2] = {{7, 7}, {7, 7}};
  persp.mapPoints(2, src, dst, GFixedMatrix::kComputeType);
  EXPECT_EQ(dst[0].x, 7);
  EXPECT_EQ(dst[0].y, 7);
  EXPECT_EQ(dst[1].x, 0);
  EXPECT_EQ(dst[1].y, 0x10000);
}

TEST(FloatMatrixTest, Types) {
  GFloatMatrix m;
  EXPECT_EQ(m.getType(), 0);
  m.scaleX = -1;
  EXPECT_EQ(m.getType(), GFloatMatrix::kScale);
  m.setRotate(90, 0, 0);
  EXPECT_TRUE(m.getType() & GFloatMatrix::kAffine);
  m.setTranslate(1, 0);
  EXPECT_EQ(m.getType(), GFloatMatrix::kTranslate);
  m.setIdentity();
  m.persp2 = 2;
  EXPECT_EQ(m.getType(), GFloatMatrix::kPerspective);
}

TEST(FloatMatrixTest, MappingByKind) {
  struct Case {
    const char* name;
    GFloatMatrix matrix;
    GFloatPoint in, out;
  };
  auto make = [](auto build) {
    GFloatMatrix m;
    build(m);
    return m;
  };
  const Case cases[] = {
      {"rotate 90 about the origin", make([](GFloatMatrix& m) { m.setRotate(90, 0, 0); }), {1, 0}, {0, 1}},
      {"rotate 180 about (1, 1)", make([](GFloatMatrix& m) { m.setRotate(180, 1, 1); }), {2, 1}, {0, 1}},
      {"scale about (10, 10)", make([](GFloatMatrix& m) { m.setScale(2, 3, 10, 10); }), {11, 11}, {12, 13}},
      {"translate", make([](GFloatMatrix& m) { m.setTranslate(5, -5); }), {1, 1}, {6, -4}},
      {"post-translate after a scale",
       make([](GFloatMatrix& m) {
         m.setScale(2, 2);
         m.postTranslate(1, 1);
       }),
       {3, 4},
       {7, 9}},
      {"post-scale after a translate",
       make([](GFloatMatrix& m) {
         m.setTranslate(1, 1);
         m.postScale(2, 2);
       }),
       {3, 4},
       {8, 10}},
      {"post-rotate after a translate",
       make([](GFloatMatrix& m) {
         m.setTranslate(1, 0);
         m.postRotate(90);
       }),
       {1, 0},
       {0, 2}},
      {"post-skew about (0, 2)", make([](GFloatMatrix& m) { m.postSkew(1, 0, 0, 2); }), {1, 3}, {2, 3}},
      {"perspective divides by w", make([](GFloatMatrix& m) { m.persp2 = 2; }), {4, 6}, {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GFloatPoint p = c.in;
    c.matrix.mapPoints(1, &p, &p);
    EXPECT_NEAR(p.x, c.out.x, 1e-5);
    EXPECT_NEAR(p.y, c.out.y, 1e-5);
  }
}

TEST(FloatMatrixTest, PerspectivePointWithZeroWIsNotWritten) {
  GFloatMatrix m;
  m.persp0 = -1;  // w = 1 - x
  const GFloatPoint src[2] = {{1, 5}, {0, 5}};
  GFloatPoint dst[2] = {{9, 9}, {9, 9}};
  m.mapPoints(2, src, dst);
  EXPECT_EQ(dst[0], (GFloatPoint{9, 9}));
  EXPECT_EQ(dst[1], (GFloatPoint{0, 5}));
}

TEST(FloatMatrixTest, VectorsIgnoreTranslation) {
  GFloatMatrix m;
  m.setTranslate(10, 20);
  GFloatPoint v[1] = {{3, 4}};
  m.mapVectors(1, v, v);
  EXPECT_EQ(v[0], (GFloatPoint{3, 4}));
  m.postScale(2, 2);
  m.mapVectors(1, v, v);
  EXPECT_EQ(v[0], (GFloatPoint{6, 8}));
}

TEST(FloatMatrixTest, ConcatAndInvert) {
  GFloatMatrix a, b, ab;
  a.setRotate(30, 5, 5);
  b.setScale(2, 0.5f, 1, 1);
  b.postTranslate(3, 4);
  ab.setConcat(a, b);
  GFloatPoint p = {7, -2}, q = p;
  ab.mapPoints(1, &p, &p);
  b.mapPoints(1, &q, &q);
  a.mapPoints(1, &q, &q);
  EXPECT_NEAR(p.x, q.x, 1e-4);
  EXPECT_NEAR(p.y, q.y, 1e-4);
  // The concatenation may be written into one of its arguments.
  a.setConcat(a, b);
  EXPECT_NEAR(a.transX, ab.transX, 1e-5);

  GFloatMatrix inverse;
  ASSERT_TRUE(ab.invert(inverse));
  inverse.mapPoints(1, &p, &p);
  EXPECT_NEAR(p.x, 7, 1e-4);
  EXPECT_NEAR(p.y, -2, 1e-4);

  GFloatMatrix persp = ab;
  persp.persp0 = 0.001f;
  persp.persp1 = -0.002f;
  ASSERT_TRUE(persp.invert(inverse));
  GFloatPoint r = {7, -2};
  persp.mapPoints(1, &r, &r);
  inverse.mapPoints(1, &r, &r);
  EXPECT_NEAR(r.x, 7, 1e-3);
  EXPECT_NEAR(r.y, -2, 1e-3);

  GFloatMatrix flat;
  flat.setScale(0, 1);
  EXPECT_FALSE(flat.invert(inverse));
  flat.persp0 = 0.5f;
  flat.scaleY = 0;
  flat.skewY = 0;
  flat.transY = 0;
  EXPECT_FALSE(flat.invert(inverse));
}

TEST(FloatMatrixTest, MapRect) {
  GFloatMatrix m;
  m.setScale(-2, 1);
  m.postTranslate(1, 1);
  GFloatRect r;
  m.mapRect({0, 0, 10, 5}, r);
  EXPECT_EQ(r.left, -19);
  EXPECT_EQ(r.right, 1);
  EXPECT_EQ(r.top, 1);
  EXPECT_EQ(r.bottom, 6);
  m.setRotate(90);
  m.mapRect({0, 0, 10, 5}, r);
  EXPECT_NEAR(r.left, -5, 1e-5);
  EXPECT_NEAR(r.right, 0, 1e-5);
  EXPECT_NEAR(r.top, 0, 1e-5);
  EXPECT_NEAR(r.bottom, 10, 1e-5);
}

TEST(FloatMatrixTest, FixedForm) {
  GFixedMatrix f;
  GFloatMatrix().toFixedMatrix(f);
  const int32_t identity[9] = {65536, 0, 0, 0, 65536, 0, 0, 0, 1 << 30};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(f.values[i], identity[i]) << i;

  GFloatMatrix scaled;
  scaled.setScale(2, 2);
  scaled.persp2 = 2;  // normalised first: the same map as the identity
  scaled.toFixedMatrix(f);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(f.values[i], identity[i]) << i;

  // Points mapped by the fixed form agree with the float mapping within 16.16 precision.
  struct Case {
    const char* name;
    GFloatMatrix matrix;
    float tolerance;
  };
  GFloatMatrix affine, persp;
  affine.setRotate(37, 12, 7);
  affine.postScale(1.75f, 0.6f, 3, 3);
  affine.postTranslate(-40.25f, 18.5f);
  persp = affine;
  persp.persp0 = 0.0005f;
  persp.persp1 = -0.0003f;
  // Each coefficient is truncated to 1/65536, so the error grows with the coordinates it
  // multiplies; with perspective, w is truncated to 1/65536 too, an error relative to the result.
  const Case cases[] = {{"affine", affine, 1.0f / 65536}, {"perspective", persp, 2.0f / 65536}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.matrix.toFixedMatrix(f);
    for (float x = -100; x <= 100; x += 12.5f) {
      for (float y = -60; y <= 60; y += 15) {
        GFloatPoint p = {x, y};
        c.matrix.mapPoints(1, &p, &p);
        GFixedPoint q = {int32_t(x * 65536), int32_t(y * 65536)};
        f.mapPoints(1, &q, &q, GFixedMatrix::kComputeType);
        const double tolerance = c.tolerance * (3 + std::fabs(x) + std::fabs(y) + std::fabs(p.x) + std::fabs(p.y));
        EXPECT_NEAR(q.x / 65536.0, p.x, tolerance) << x << "," << y;
        EXPECT_NEAR(q.y / 65536.0, p.y, tolerance) << x << "," << y;
      }
    }
  }
}
