// GFloatMatrix: the engine's 3 x 3 transform in single-precision floats, mapping column vectors,
// with a type mask that lets mapping take the cheapest path.
#pragma once
#include "drawcore/GFixedMatrix.h"
#include "drawcore/GFloatGeometry.h"
#include "drawcore/drawcore_export.h"

class DRAWCORE_EXPORT GFloatMatrix {
 public:
  // The same bits as GFixedMatrix's type mask; kComputeType asks a function to compute the mask.
  enum Type { kTranslate = 1, kScale = 2, kAffine = 4, kPerspective = 8, kComputeType = 128 };

  int getType() const;
  void setIdentity();
  void setTranslate(float dx, float dy);
  // Scale about (px, py).
  void setScale(float sx, float sy, float px = 0, float py = 0);
  // Rotation by `degrees` about (px, py).
  void setRotate(float degrees, float px = 0, float py = 0);
  void postTranslate(float dx, float dy);
  // this = T . this, with T the scale, rotation or skew (x' = x + kx (y - py), y' = y + ky (x - px)).
  void postScale(float sx, float sy, float px = 0, float py = 0);
  void postRotate(float degrees, float px = 0, float py = 0);
  void postSkew(float kx, float ky, float px = 0, float py = 0);
  // this = a . b (b applies first); either may be this matrix.
  void setConcat(const GFloatMatrix& a, const GFloatMatrix& b);
  // Divides the other eight values by persp2 when it is not 1.
  void normalizePerspective();
  // False when the determinant is 0 (out is then unchanged).
  bool invert(GFloatMatrix& out) const;
  // src and dst may be the same array; a perspective point whose w is 0 is not written.
  void mapPoints(int count, const GFloatPoint* src, GFloatPoint* dst, int typeMask = kComputeType) const;
  // Vectors ignore the translation (perspective matrices map them like points).
  void mapVectors(int count, const GFloatPoint* src, GFloatPoint* dst, int typeMask = kComputeType) const;
  // Bounds of the mapped rectangle.
  void mapRect(const GFloatRect& src, GFloatRect& out, int typeMask = kComputeType) const;
  // The 16.16 / 2.30 form, from a normalised copy; values beyond the 32-bit range saturate.
  void toFixedMatrix(GFixedMatrix& out) const;

  float scaleX = 1, skewX = 0, transX = 0;
  float skewY = 0, scaleY = 1, transY = 0;
  float persp0 = 0, persp1 = 0, persp2 = 1;
};
