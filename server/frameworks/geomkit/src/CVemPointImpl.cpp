// CVemPointImpl: coordinates, arithmetic, rounding to a unit.
#include "geomkit/CVemPointImpl.h"

#include <cmath>

#include "corekit/VemNumbers.h"

CVemPointImpl::CVemPointImpl(const CVemPointImpl& other) : IVemPoint(other), m_x(other.m_x), m_y(other.m_y) {}

CVemPointImpl::CVemPointImpl(const CVemPt& p) : m_x(p.x), m_y(p.y) {}

CVemPointImpl::CVemPointImpl(const double& x, const double& y) : m_x(x), m_y(y) {}

CVemPointImpl& CVemPointImpl::operator=(const CVemPointImpl& other) {
  if (this != &other) {
    m_x = other.m_x;
    m_y = other.m_y;
  }
  return *this;
}

CVemPointImpl& CVemPointImpl::operator=(const IVemPoint& other) {
  if (this != &other) {
    m_x = other.getX();
    m_y = other.getY();
  }
  return *this;
}

CVemPointImpl& CVemPointImpl::operator+=(const CVemPointImpl& other) {
  m_x += other.m_x;
  m_y += other.m_y;
  return *this;
}

CVemPointImpl& CVemPointImpl::operator-=(const CVemPointImpl& other) {
  m_x -= other.m_x;
  m_y -= other.m_y;
  return *this;
}

CVemPointImpl& CVemPointImpl::operator/=(const CVemPointImpl& other) {
  if (std::fabs(other.m_x) > 1e-15) m_x /= other.m_x;
  if (std::fabs(other.m_y) > 1e-15) m_y /= other.m_y;
  return *this;
}

void* CVemPointImpl::queryInterface(long id) {
  if (id != IID_IVemPoint && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemPoint*>(this);
}

IVemObject* CVemPointImpl::clone() const { return new CVemPointImpl(*this); }

void round(const CVemPointImpl& p, const CVemPointImpl& unit, CVemPointImpl& out) {
  out.setX(round(p.getX(), unit.getX()));
  out.setY(round(p.getY(), unit.getY()));
}

unsigned long minimum(unsigned long a, unsigned long b) { return a < b ? a : b; }
