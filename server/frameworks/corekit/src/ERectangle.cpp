// The axis-aligned box: construction, overlap and containment tests, and the operations
// that grow, shrink, move and constrain it.
#include "corekit/ERectangle.h"

#include <algorithm>

namespace {

// One axis of Constrain: moves [min, max] inside [limitMin, limitMax] keeping its extent, or
// the limit's when that is smaller.
void constrainAxis(double& min, double& max, double limitMin, double limitMax) {
  const double extent = std::min(max - min, limitMax - limitMin);
  if (min < limitMin) {
    min = limitMin;
    max = min + extent;
  } else if (max > limitMax) {
    max = limitMax;
    min = max - extent;
  }
}

}  // namespace

ERectangle::ERectangle(double left, double bottom, double right, double top)
    : m_left(left), m_bottom(bottom), m_right(right), m_top(top) {}

ERectangle::ERectangle(double left, double bottom, double floor, double right, double top, double ceiling)
    : m_left(left), m_bottom(bottom), m_right(right), m_top(top), m_floor(floor), m_ceiling(ceiling), m_hasZ(1) {}

void ERectangle::Set(double left, double bottom, double right, double top) {
  m_left = left;
  m_bottom = bottom;
  m_right = right;
  m_top = top;
}

void ERectangle::Set(double left, double bottom, double floor, double right, double top, double ceiling) {
  Set(left, bottom, right, top);
  m_floor = floor;
  m_ceiling = ceiling;
  m_hasZ = 1;
}

void ERectangle::Set(const ERectangle& other) { Set(other.m_left, other.m_bottom, other.m_right, other.m_top); }

void ERectangle::Get(double* out) const {
  out[0] = m_left;
  out[1] = m_bottom;
  out[2] = m_right;
  out[3] = m_top;
  out[4] = m_floor;
  out[5] = m_ceiling;
}

void ERectangle::SetFloor(double v) {
  m_floor = v;
  m_hasZ = 1;
}

void ERectangle::SetCeiling(double v) {
  m_ceiling = v;
  m_hasZ = 1;
}

void ERectangle::SetDepth(double d) {
  m_ceiling = m_floor + d;
  m_hasZ = 1;
}

int ERectangle::Intersects(const ERectangle& o) const {
  if (o.m_left > m_right || o.m_right < m_left || o.m_bottom > m_top || o.m_top < m_bottom) return 0;
  if (m_hasZ && o.m_hasZ && (o.m_floor > m_ceiling || o.m_ceiling < m_floor)) return 0;
  return 1;
}

int ERectangle::Contains(const ERectangle& o) const {
  if (m_left > o.m_left || m_right < o.m_right || m_bottom > o.m_bottom || m_top < o.m_top) return 0;
  if (m_hasZ && o.m_hasZ && (m_floor > o.m_floor || m_ceiling < o.m_ceiling)) return 0;
  return 1;
}

void ERectangle::Intersect(const ERectangle& o) {
  m_left = std::max(m_left, o.m_left);
  m_bottom = std::max(m_bottom, o.m_bottom);
  m_right = std::min(m_right, o.m_right);
  m_top = std::min(m_top, o.m_top);
  if (m_hasZ && o.m_hasZ) {
    m_floor = std::max(m_floor, o.m_floor);
    m_ceiling = std::min(m_ceiling, o.m_ceiling);
  }
}

void ERectangle::Union(const ERectangle& o) {
  m_left = std::min(m_left, o.m_left);
  m_bottom = std::min(m_bottom, o.m_bottom);
  m_right = std::max(m_right, o.m_right);
  m_top = std::max(m_top, o.m_top);
  if (m_hasZ && o.m_hasZ) {
    m_floor = std::min(m_floor, o.m_floor);
    m_ceiling = std::max(m_ceiling, o.m_ceiling);
  } else {
    m_hasZ = 0;
    m_floor = 0;
    m_ceiling = 0;
  }
}

void ERectangle::Offset(double dx, double dy, double dz) {
  m_left += dx;
  m_right += dx;
  m_bottom += dy;
  m_top += dy;
  if (m_hasZ) {
    m_floor += dz;
    m_ceiling += dz;
  }
}

void ERectangle::Inset(double dx, double dy, double dz) {
  m_left += dx;
  m_right -= dx;
  m_bottom += dy;
  m_top -= dy;
  if (m_hasZ) {
    m_floor += dz;
    m_ceiling -= dz;
  }
}

void ERectangle::Scale(double f) {
  const double dx = (f - 1) * Width() / 2;
  const double dy = (f - 1) * Height() / 2;
  m_left -= dx;
  m_right += dx;
  m_bottom -= dy;
  m_top += dy;
  if (m_hasZ) {
    const double dz = (f - 1) * Depth() / 2;
    m_floor -= dz;
    m_ceiling += dz;
  }
}

int ERectangle::Constrain(const ERectangle& limit) {
  constrainAxis(m_left, m_right, limit.m_left, limit.m_right);
  constrainAxis(m_bottom, m_top, limit.m_bottom, limit.m_top);
  if (m_hasZ && limit.m_hasZ) constrainAxis(m_floor, m_ceiling, limit.m_floor, limit.m_ceiling);
  return m_left == limit.m_left && m_right == limit.m_right && m_bottom == limit.m_bottom && m_top == limit.m_top;
}
