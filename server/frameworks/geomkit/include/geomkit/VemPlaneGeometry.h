// Plane geometry primitives: line, segment and circle intersections, offset lines, side
// and distance measures, angles and the near-equality test used throughout geomkit.
// n(U) = (U.y, -U.x) is the normal to the right of a direction U.
#pragma once
#include "geomkit/CVemPt.h"
#include "geomkit/Vector2D.h"
#include "geomkit/geomkit_export.h"

GEOMKIT_EXPORT double distance(const CVemPt& a, const CVemPt& b);

// Intersection of the lines P + tU and Q + sV: 0 when parallel (|k| < 1e-10), else 1.
GEOMKIT_EXPORT int lineLine(const CVemPt& P, const UnitVector2D& U, const CVemPt& Q, const UnitVector2D& V,
                            CVemPt& out);
GEOMKIT_EXPORT int lineLine(const CVemPt& P, const Vector2D& U, const CVemPt& Q, const Vector2D& V, CVemPt& out);
// The same for the lines moved a (and b) to the right of their directions.
GEOMKIT_EXPORT int lineLine(const CVemPt& P, const UnitVector2D& U, double a, const CVemPt& Q, const UnitVector2D& V,
                            double b, CVemPt& out);
GEOMKIT_EXPORT int lineLine(const CVemPt& P1, const CVemPt& P2, double a, const CVemPt& Q1, const CVemPt& Q2, double b,
                            CVemPt& out);

// The segment P + tA (t in 0..1) against the line Q + sB: 1 and the point when they meet.
GEOMKIT_EXPORT int lineSegLineSegment(const CVemPt& P, const Vector2D& A, const CVemPt& Q, const Vector2D& B,
                                      CVemPt& out, double& t);
GEOMKIT_EXPORT int lineSegLineSegment(const CVemPt& P, const Vector2D& A, const CVemPt& Q, const Vector2D& B,
                                      CVemPt& out);

// Intersections of two circles: the number of points written to out (0, 1 or 2).
GEOMKIT_EXPORT int arcArc(const CVemPt& C1, double r1, const CVemPt& C2, double r2, CVemPt out[2]);
// Intersections of a circle with the line through P + b n(U) along U.
GEOMKIT_EXPORT int arcLine(const CVemPt& C, double r, const CVemPt& P, const UnitVector2D& U, double b, CVemPt out[2]);
GEOMKIT_EXPORT int arcLine(const CVemPt& C, double r, const CVemPt& P1, const CVemPt& P2, double b, CVemPt out[2]);

// The foot `out` of Q on the line P + tU, with t and the signed distance s (right positive).
GEOMKIT_EXPORT void squareIntersect(const CVemPt& P, const UnitVector2D& U, const CVemPt& Q, CVemPt& out, double& t,
                                    double& s);

// |a - b| <= tol (1 + (|a| + |b|) / 2).
GEOMKIT_EXPORT bool nearlyEqual(double a, double b, double tol);
GEOMKIT_EXPORT bool pointsNearlyEqual(const CVemPt& p, const CVemPt& q, double tol);
// Positive when p lies right of the directed line a to b, negative left, 0 on it.
GEOMKIT_EXPORT double sideOf(const CVemPt& a, const CVemPt& b, const CVemPt& p);
// The signed distance from a of p's projection on the line a to b.
GEOMKIT_EXPORT double alongDistance(const CVemPt& a, const CVemPt& b, const CVemPt& p);
// 1 when p's projection lies between a and b (with 1e-10 of slack), else 0.
GEOMKIT_EXPORT int withinSegment(const CVemPt& a, const CVemPt& b, const CVemPt& p);
GEOMKIT_EXPORT int crossingOfLines(const CVemPt& a, const CVemPt& b, const CVemPt& c, const CVemPt& d, CVemPt& out);
// The angle of p - c in [0, 2 pi).
GEOMKIT_EXPORT double pointAngle(const CVemPt& c, const CVemPt& p);
// The clockwise angle from p to q around c, in [0, 2 pi).
GEOMKIT_EXPORT double clockwiseSweep(const CVemPt& p, const CVemPt& c, const CVemPt& q);
