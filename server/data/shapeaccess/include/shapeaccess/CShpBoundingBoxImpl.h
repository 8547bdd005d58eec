// CShpBoundingBoxImpl: the bounding box of a shapefile header as an envelope.
#pragma once
#include "corekit/VemMemory.h"
#include "corekit/VemRefCount.h"
#include "geomkit/IVemGeometry.h"
#include "shapeaccess/shapeaccess_export.h"

class SHAPEACCESS_EXPORT CShpBoundingBoxImpl : public IVemEnvelope {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  enum : int { BYTE_SIZE = 32 };

  CShpBoundingBoxImpl() = default;
  CShpBoundingBoxImpl(double xmin, double ymin, double xmax, double ymax);
  CShpBoundingBoxImpl& operator=(const CShpBoundingBoxImpl&) = delete;

  void set(double xmin, double ymin, double xmax, double ymax);
  // Four little-endian doubles: xmin, ymin, xmax, ymax.
  void read(const unsigned char* bytes);

  double getXMin() const { return m_xmin; }
  double getYMin() const { return m_ymin; }
  double getXMax() const { return m_xmax; }
  double getYMax() const { return m_ymax; }

  double getHeight() const override { return m_ymax - m_ymin; }
  double getWidth() const override { return m_xmax - m_xmin; }
  void setHeight(const double& h) override { m_ymax = m_ymin + h; }
  void setWidth(const double& w) override { m_xmax = m_xmin + w; }
  double getX() const override { return m_xmin; }
  double getY() const override { return m_ymin; }
  // Only the minimum moves: the box's other corner stays where it is.
  void setX(const double& x) override { m_xmin = x; }
  void setY(const double& y) override { m_ymin = y; }
  // The header's box is what the file says: growing returns the distance and changes nothing.
  double grow(const double& distance) override { return distance; }
  // A one-part polygon of the closed ring (xmin, ymin), (xmin, ymax), (xmax, ymax), (xmax, ymin).
  IVemPolygon* toPolygon() const override;
  // The closed boxes share a point (touching counts).
  int intersects(const IVemEnvelope& other) const override;

  // 6 and 24 answer this object with a new reference.
  void* queryInterface(long id) override;
  IVemObject* clone() const override;

 protected:
  CShpBoundingBoxImpl(const CShpBoundingBoxImpl& other);
  ~CShpBoundingBoxImpl() override = default;

 private:
  double m_xmin = 0, m_ymin = 0, m_xmax = 0, m_ymax = 0;
};
