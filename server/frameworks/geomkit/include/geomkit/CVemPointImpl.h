// CVemPointImpl: the reference-counted point object, with rounding to a unit.
#pragma once
#include "corekit/VemMemory.h"
#include "geomkit/CVemPt.h"
#include "geomkit/IVemGeometry.h"
#include "geomkit/geomkit_export.h"

class GEOMKIT_EXPORT CVemPointImpl : public IVemPoint {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR
  CVemPointImpl() = default;
  CVemPointImpl(const CVemPointImpl& other);
  explicit CVemPointImpl(const CVemPt& p);
  CVemPointImpl(const double& x, const double& y);

  CVemPointImpl& operator=(const CVemPointImpl& other);
  CVemPointImpl& operator=(const IVemPoint& other);
  CVemPointImpl& operator+=(const CVemPointImpl& other);
  CVemPointImpl& operator-=(const CVemPointImpl& other);
  // Divides each coordinate only by a divisor larger than 1e-15 in size.
  CVemPointImpl& operator/=(const CVemPointImpl& other);

  double getX() const override { return m_x; }
  double getY() const override { return m_y; }
  void setX(const double& x) override { m_x = x; }
  void setY(const double& y) override { m_y = y; }

  void* queryInterface(long id) override;
  IVemObject* clone() const override;

 protected:
  ~CVemPointImpl() override = default;

 private:
  double m_x = 0.0;
  double m_y = 0.0;
};

// out becomes p with each coordinate rounded to a multiple of unit's (corekit's round).
GEOMKIT_EXPORT void round(const CVemPointImpl& p, const CVemPointImpl& unit, CVemPointImpl& out);
GEOMKIT_EXPORT unsigned long minimum(unsigned long a, unsigned long b);
