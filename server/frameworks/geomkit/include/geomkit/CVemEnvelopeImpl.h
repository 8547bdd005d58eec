// CVemEnvelopeImpl: the axis-parallel rectangle of query extents, map extents and
// geometry bounds. The empty state has min 1e40 and max -1e40, so anything added wins.
#pragma once
#include "corekit/VemMemory.h"
#include "geomkit/CVemPt.h"
#include "geomkit/IVemGeometry.h"
#include "geomkit/geomkit_export.h"

class GEOMKIT_EXPORT CVemEnvelopeImpl : public IVemEnvelope {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR
  CVemEnvelopeImpl();
  CVemEnvelopeImpl(const CVemEnvelopeImpl& other);
  CVemEnvelopeImpl& operator=(const CVemEnvelopeImpl&) = delete;

  void set(const double& minX, const double& minY, const double& maxX, const double& maxY);
  void set(CVemEnvelopeImpl& other);
  // Back to the empty state.
  void clear();
  // Extends the box to hold the point; each bound is tested on its own.
  void add(const CVemPt& p);
  void add(const IVemEnvelope& other);

  double getHeight() const override { return m_maxY - m_minY; }
  double getWidth() const override { return m_maxX - m_minX; }
  void setHeight(const double& h) override { m_maxY = m_minY + h; }
  void setWidth(const double& w) override { m_maxX = m_minX + w; }
  double getX() const override { return m_minX; }
  double getY() const override { return m_minY; }
  void setX(const double& v) override { m_minX = v; }
  void setY(const double& v) override { m_minY = v; }
  // Leaves the envelope as it is and returns the distance.
  double grow(const double& distance) override { return distance; }
  // A new polygon of one clockwise ring around the box.
  IVemPolygon* toPolygon() const override;
  // 1 when the closed boxes share a point (touching edges and corners count), else 0.
  int intersects(const IVemEnvelope& other) const override;

  void* queryInterface(long id) override;
  IVemObject* clone() const override;

 protected:
  ~CVemEnvelopeImpl() override = default;

 private:
  double m_minX, m_minY, m_maxX, m_maxY;
};
