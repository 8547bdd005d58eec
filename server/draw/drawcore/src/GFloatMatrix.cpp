// GFloatMatrix: building, combining, inverting and mapping with the float transform.
#include "drawcore/GFloatMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "drawcore/GFixedMath.h"

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

}  // namespace

int GFloatMatrix::getType() const {
  int type = 0;
  if (transX != 0 || transY != 0) type |= kTranslate;
  if (scaleX != 1 || scaleY != 1) type |= kScale;
  if (skewX != 0 || skewY != 0) type |= kAffine;
  if (persp0 != 0 || persp1 != 0 || persp2 != 1) type |= kPerspective;
  return type;
}

void GFloatMatrix::setIdentity() { *this = GFloatMatrix(); }

void GFloatMatrix::setTranslate(float dx, float dy) {
  setIdentity();
  transX = dx;
  transY = dy;
}

void GFloatMatrix::setScale(float sx, float sy, float px, float py) {
  setIdentity();
  scaleX = sx;
  scaleY = sy;
  transX = px - px * sx;
  transY = py - py * sy;
}

void GFloatMatrix::setRotate(float degrees, float px, float py) {
  const float angle = degrees * kRadiansPerDegree;
  const float c = std::cos(angle), s = std::sin(angle);
  setIdentity();
  scaleX = c;
  skewX = -s;
  transX = (1 - c) * px + s * py;
  skewY = s;
  scaleY = c;
  transY = py - (s * px + c * py);
}

void GFloatMatrix::postTranslate(float dx, float dy) {
  if (persp0 != 0 || persp1 != 0) {
    scaleX += persp0 * dx;
    skewX += persp1 * dx;
    skewY += persp0 * dy;
    scaleY += persp1 * dy;
  }
  transX += dx;
  transY += dy;
}

void GFloatMatrix::postScale(float sx, float sy, float px, float py) {
  GFloatMatrix t;
  t.setScale(sx, sy, px, py);
  setConcat(t, *this);
}

void GFloatMatrix::postRotate(float degrees, float px, float py) {
  GFloatMatrix t;
  t.setRotate(degrees, px, py);
  setConcat(t, *this);
}

void GFloatMatrix::postSkew(float kx, float ky, float px, float py) {
  GFloatMatrix t;
  t.skewX = kx;
  t.transX = -kx * py;
  t.skewY = ky;
  t.transY = -ky * px;
  setConcat(t, *this);
}

void GFloatMatrix::setConcat(const GFloatMatrix& a, const GFloatMatrix& b) {
  const int typeA = a.getType(), typeB = b.getType();
  if (typeA == 0) {
    *this = b;
    return;
  }
  if (typeB == 0) {
    *this = a;
    return;
  }
  // Computed into a local first: either argument may be this matrix.
  GFloatMatrix r;
  r.scaleX = a.scaleX * b.scaleX + a.skewX * b.skewY + a.transX * b.persp0;
  r.skewX = a.scaleX * b.skewX + a.skewX * b.scaleY + a.transX * b.persp1;
  r.transX = a.scaleX * b.transX + a.skewX * b.transY + a.transX * b.persp2;
  r.skewY = a.skewY * b.scaleX + a.scaleY * b.skewY + a.transY * b.persp0;
  r.scaleY = a.skewY * b.skewX + a.scaleY * b.scaleY + a.transY * b.persp1;
  r.transY = a.skewY * b.transX + a.scaleY * b.transY + a.transY * b.persp2;
  if ((typeA | typeB) & kPerspective) {
    r.persp0 = a.persp0 * b.scaleX + a.persp1 * b.skewY + a.persp2 * b.persp0;
    r.persp1 = a.persp0 * b.skewX + a.persp1 * b.scaleY + a.persp2 * b.persp1;
    r.persp2 = a.persp0 * b.transX + a.persp1 * b.transY + a.persp2 * b.persp2;
  }
  *this = r;
}

void GFloatMatrix::normalizePerspective() {
  if (persp2 == 1) return;
  const float d = persp2;
  scaleX /= d;
  skewX /= d;
  transX /= d;
  skewY /= d;
  scaleY /= d;
  transY /= d;
  persp0 /= d;
  persp1 /= d;
  persp2 = 1;
}

bool GFloatMatrix::invert(GFloatMatrix& out) const {
  if (!(getType() & kPerspective)) {
    const double det = double(scaleX) * scaleY - double(skewX) * skewY;
    if (det == 0) return false;
    GFloatMatrix r;
    r.scaleX = float(scaleY / det);
    r.skewX = float(-skewX / det);
    r.transX = float((double(skewX) * transY - double(scaleY) * transX) / det);
    r.skewY = float(-skewY / det);
    r.scaleY = float(scaleX / det);
    r.transY = float((double(skewY) * transX - double(scaleX) * transY) / det);
    out = r;
    return true;
  }
  // The adjugate over the full determinant.
  const double a = scaleX, b = skewX, c = transX, d = skewY, e = scaleY, f = transY, g = persp0, h = persp1, i = persp2;
  const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  if (det == 0) return false;
  GFloatMatrix r;
  r.scaleX = float((e * i - f * h) / det);
  r.skewX = float((c * h - b * i) / det);
  r.transX = float((b * f - c * e) / det);
  r.skewY = float((f * g - d * i) / det);
  r.scaleY = float((a * i - c * g) / det);
  r.transY = float((c * d - a * f) / det);
  r.persp0 = float((d * h - e * g) / det);
  r.persp1 = float((b * g - a * h) / det);
  r.persp2 = float((a * e - b * d) / det);
  out = r;
  return true;
}

void GFloatMatrix::mapPoints(int count, const GFloatPoint* src, GFloatPoint* dst, int typeMask) const {
  if (typeMask == kComputeType) typeMask = getType();
  if (typeMask & kPerspective) {
    for (int i = 0; i < count; ++i) {
      const float x = src[i].x, y = src[i].y;
      const float w = persp0 * x + persp1 * y + persp2;
      if (w == 0) continue;
      dst[i].x = (scaleX * x + skewX * y + transX) / w;
      dst[i].y = (skewY * x + scaleY * y + transY) / w;
    }
  } else if (typeMask & kAffine) {
    for (int i = 0; i < count; ++i) {
      const float x = src[i].x, y = src[i].y;
      dst[i].x = scaleX * x + skewX * y + transX;
      dst[i].y = skewY * x + scaleY * y + transY;
    }
  } else if (typeMask & kScale) {
    for (int i = 0; i < count; ++i) {
      dst[i].x = transX + scaleX * src[i].x;
      dst[i].y = transY + scaleY * src[i].y;
    }
  } else if (typeMask & kTranslate) {
    for (int i = 0; i < count; ++i) {
      dst[i].x = transX + src[i].x;
      dst[i].y = transY + src[i].y;
    }
  } else if (src != dst && count > 0) {
    std::memmove(dst, src, sizeof(GFloatPoint) * count);
  }
}

void GFloatMatrix::mapVectors(int count, const GFloatPoint* src, GFloatPoint* dst, int typeMask) const {
  if (typeMask == kComputeType) typeMask = getType();
  if (!(typeMask & kPerspective) && (transX != 0 || transY != 0)) {
    GFloatMatrix linear = *this;
    linear.transX = linear.transY = 0;
    linear.mapPoints(count, src, dst, typeMask & ~kTranslate);
    return;
  }
  mapPoints(count, src, dst, typeMask);
}

void GFloatMatrix::mapRect(const GFloatRect& src, GFloatRect& out, int typeMask) const {
  if (typeMask == kComputeType) typeMask = getType();
  if (typeMask & (kAffine | kPerspective)) {
    GFloatPoint corners[4] = {
        {src.left, src.top}, {src.right, src.top}, {src.right, src.bottom}, {src.left, src.bottom}};
    mapPoints(4, corners, corners, typeMask);
    GFloatRect r = {corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const GFloatPoint& p : corners) {
      r.left = std::min(r.left, p.x);
      r.top = std::min(r.top, p.y);
      r.right = std::max(r.right, p.x);
      r.bottom = std::max(r.bottom, p.y);
    }
    out = r;
    return;
  }
  const float l = transX + scaleX * src.left, r = transX + scaleX * src.right;
  const float t = transY + scaleY * src.top, b = transY + scaleY * src.bottom;
  out = {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

void GFloatMatrix::toFixedMatrix(GFixedMatrix& out) const {
  GFloatMatrix m = *this;
  m.normalizePerspective();
  using drawcore::truncateToInt32;
  const float sixteen[6] = {m.scaleX, m.skewX, m.transX, m.skewY, m.scaleY, m.transY};
  for (int i = 0; i < 6; ++i) out.values[i] = truncateToInt32(double(sixteen[i]) * 65536.0);
  out.values[GFixedMatrix::kPersp0] = truncateToInt32(double(m.persp0) * 1073741824.0);
  out.values[GFixedMatrix::kPersp1] = truncateToInt32(double(m.persp1) * 1073741824.0);
  out.values[GFixedMatrix::kPersp2] = truncateToInt32(double(m.persp2) * 1073741824.0);
}
