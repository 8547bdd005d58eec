// CVemPt: a plain x, y pair. Arrays of it are read as flat x, y double arrays by the
// point applicator and the shape library, so it holds nothing but the two coordinates.
#pragma once
#include <type_traits>

#include "corekit/VemMemory.h"

class CVemPt {
 public:
  VEM_CLASS_ALLOCATOR
  CVemPt() : x(0.0), y(0.0) {}
  CVemPt(const double& px, const double& py) : x(px), y(py) {}
  CVemPt(const CVemPt& other) = default;
  // Trivial, so that arrays of points are copied as blocks of memory.
  CVemPt& operator=(const CVemPt& other) = default;
  CVemPt& operator+=(const CVemPt& other) {
    x += other.x;
    y += other.y;
    return *this;
  }
  CVemPt& operator-=(const CVemPt& other) {
    x -= other.x;
    y -= other.y;
    return *this;
  }

  double x;
  double y;
};

static_assert(sizeof(CVemPt) == 2 * sizeof(double), "CVemPt must be a bare x, y pair");
static_assert(std::is_trivially_copyable<CVemPt>::value, "arrays of CVemPt are copied as blocks of memory");
