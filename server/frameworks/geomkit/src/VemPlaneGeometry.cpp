// Plane geometry primitives over CVemPt and the vector types.
#include "geomkit/VemPlaneGeometry.h"

#include <cmath>

namespace {

constexpr double kParallel = 1e-10;

CVemPt along(const CVemPt& p, double ux, double uy, double t) { return CVemPt(p.x + t * ux, p.y + t * uy); }

// P moved d to the right of U.
CVemPt offset(const CVemPt& P, const UnitVector2D& U, double d) { return CVemPt(P.x + d * U.y, P.y - d * U.x); }

// The wrapped angle in (-pi, pi].
double halfTurn(double a) {
  while (a <= -M_PI) a += 2.0 * M_PI;
  while (a > M_PI) a -= 2.0 * M_PI;
  return a;
}

}  // namespace

double distance(const CVemPt& a, const CVemPt& b) { return std::hypot(b.x - a.x, b.y - a.y); }

int lineLine(const CVemPt& P, const UnitVector2D& U, const CVemPt& Q, const UnitVector2D& V, CVemPt& out) {
  double k = V.x * U.y - V.y * U.x;
  if (std::fabs(k) < kParallel) return 0;
  double t = (V.x * (Q.y - P.y) - V.y * (Q.x - P.x)) / k;
  out = along(P, U.x, U.y, t);
  return 1;
}

int lineLine(const CVemPt& P, const Vector2D& U, const CVemPt& Q, const Vector2D& V, CVemPt& out) {
  return lineLine(P, UnitVector2D(U), Q, UnitVector2D(V), out);
}

int lineLine(const CVemPt& P, const UnitVector2D& U, double a, const CVemPt& Q, const UnitVector2D& V, double b,
             CVemPt& out) {
  return lineLine(offset(P, U, a), U, offset(Q, V, b), V, out);
}

int lineLine(const CVemPt& P1, const CVemPt& P2, double a, const CVemPt& Q1, const CVemPt& Q2, double b, CVemPt& out) {
  return lineLine(P1, UnitVector2D(P1, P2), a, Q1, UnitVector2D(Q1, Q2), b, out);
}

int lineSegLineSegment(const CVemPt& P, const Vector2D& A, const CVemPt& Q, const Vector2D& B, CVemPt& out, double& t) {
  double k = B.x * A.y - B.y * A.x;
  if (std::fabs(k) < kParallel) return 0;
  t = (B.x * (Q.y - P.y) - B.y * (Q.x - P.x)) / k;
  if (t < 0.0 || t > 1.0) return 0;
  out = along(P, A.x, A.y, t);
  return 1;
}

int lineSegLineSegment(const CVemPt& P, const Vector2D& A, const CVemPt& Q, const Vector2D& B, CVemPt& out) {
  double t = 0.0;
  return lineSegLineSegment(P, A, Q, B, out, t);
}

int arcArc(const CVemPt& C1, double r1, const CVemPt& C2, double r2, CVemPt out[2]) {
  double d = distance(C1, C2);
  if (nearlyEqual(d, 0.0, 1e-12)) return 0;
  double R1 = std::fabs(r1), R2 = std::fabs(r2);
  double outer = R1 + R2 - d, inner = d - std::fabs(R1 - R2);
  if (outer < 0.0 || inner < 0.0) return 0;
  UnitVector2D U(C1, C2);
  double g = (R1 * R1 - R2 * R2 + d * d) / (2.0 * d);
  double hh = (R1 - g) * (R1 + g);
  double h = hh > 0.0 ? std::sqrt(hh) : 0.0;
  CVemPt base = along(C1, U.x, U.y, g);
  out[0] = CVemPt(base.x + h * U.y, base.y - h * U.x);
  if (outer > kParallel && inner > kParallel) {
    out[1] = CVemPt(base.x - h * U.y, base.y + h * U.x);
    return 2;
  }
  return 1;
}

int arcLine(const CVemPt& C, double r, const CVemPt& P, const UnitVector2D& U, double b, CVemPt out[2]) {
  double t = (C.x - P.x) * U.x + (C.y - P.y) * U.y;
  CVemPt F = along(P, U.x, U.y, t);
  double e = (C.x - P.x) * U.y - (C.y - P.y) * U.x - b;
  double R = std::fabs(r);
  double gap = std::fabs(e) - R;
  if (gap > kParallel) return 0;
  CVemPt foot(F.x + b * U.y, F.y - b * U.x);
  if (gap < -kParallel) {
    double k = std::sqrt(std::fabs(r * r - e * e));
    out[0] = along(foot, U.x, U.y, k);
    out[1] = along(foot, U.x, U.y, -k);
    return 2;
  }
  out[0] = foot;
  return 1;
}

int arcLine(const CVemPt& C, double r, const CVemPt& P1, const CVemPt& P2, double b, CVemPt out[2]) {
  return arcLine(C, r, P1, UnitVector2D(P1, P2), b, out);
}

void squareIntersect(const CVemPt& P, const UnitVector2D& U, const CVemPt& Q, CVemPt& out, double& t, double& s) {
  t = (Q.x - P.x) * U.x + (Q.y - P.y) * U.y;
  out = along(P, U.x, U.y, t);
  s = (Q.x - P.x) * U.y - (Q.y - P.y) * U.x;
}

bool nearlyEqual(double a, double b, double tol) {
  return std::fabs(a - b) <= tol * (1.0 + (std::fabs(a) + std::fabs(b)) / 2.0);
}

bool pointsNearlyEqual(const CVemPt& p, const CVemPt& q, double tol) {
  return nearlyEqual(p.x, q.x, tol) && nearlyEqual(p.y, q.y, tol);
}

double sideOf(const CVemPt& a, const CVemPt& b, const CVemPt& p) { return Vector2D(a, p).cross(Vector2D(a, b)); }

double alongDistance(const CVemPt& a, const CVemPt& b, const CVemPt& p) {
  Vector2D ab(a, b);
  double length = ab.magnitude();
  if (length < kParallel) return 0.0;
  return ab.dot(Vector2D(a, p)) / length;
}

int withinSegment(const CVemPt& a, const CVemPt& b, const CVemPt& p) {
  UnitVector2D fromA(a, p), fromB(b, p);
  if (Vector2D(a, b).dot(Vector2D(fromA.x, fromA.y)) < -kParallel) return 0;
  if (Vector2D(b, a).dot(Vector2D(fromB.x, fromB.y)) < -kParallel) return 0;
  return 1;
}

int crossingOfLines(const CVemPt& a, const CVemPt& b, const CVemPt& c, const CVemPt& d, CVemPt& out) {
  return lineLine(a, UnitVector2D(a, b), c, UnitVector2D(c, d), out);
}

double pointAngle(const CVemPt& c, const CVemPt& p) { return Vector2D(c, p).angle(); }

double clockwiseSweep(const CVemPt& p, const CVemPt& c, const CVemPt& q) {
  double sweep = std::fmod(halfTurn(pointAngle(c, p)) - halfTurn(pointAngle(c, q)), 2.0 * M_PI);
  return sweep < 0.0 ? sweep + 2.0 * M_PI : sweep;
}
