// CShpBoundingBoxImpl: the bounding box of a shapefile header as an envelope.
#include "shapeaccess/CShpBoundingBoxImpl.h"

#include "ByteOrder.h"
#include "corekit/VemInterfaceIds.h"
#include "geomkit/CVemPolygonImpl.h"

CShpBoundingBoxImpl::CShpBoundingBoxImpl(double xmin, double ymin, double xmax, double ymax)
    : m_xmin(xmin), m_ymin(ymin), m_xmax(xmax), m_ymax(ymax) {}

CShpBoundingBoxImpl::CShpBoundingBoxImpl(const CShpBoundingBoxImpl& other)
    : IVemEnvelope(), m_xmin(other.m_xmin), m_ymin(other.m_ymin), m_xmax(other.m_xmax), m_ymax(other.m_ymax) {}

void CShpBoundingBoxImpl::set(double xmin, double ymin, double xmax, double ymax) {
  m_xmin = xmin;
  m_ymin = ymin;
  m_xmax = xmax;
  m_ymax = ymax;
}

void CShpBoundingBoxImpl::read(const unsigned char* bytes) {
  set(shapeaccess::loadDouble(bytes, false), shapeaccess::loadDouble(bytes + 8, false),
      shapeaccess::loadDouble(bytes + 16, false), shapeaccess::loadDouble(bytes + 24, false));
}

IVemPolygon* CShpBoundingBoxImpl::toPolygon() const {
  CVemPt ring[5] = {{m_xmin, m_ymin}, {m_xmin, m_ymax}, {m_xmax, m_ymax}, {m_xmax, m_ymin}, {m_xmin, m_ymin}};
  unsigned long start = 0;
  return new CVemPolygonImpl(ring, 5, 1, &start, 0, nullptr, 0.0);
}

int CShpBoundingBoxImpl::intersects(const IVemEnvelope& e) const {
  const double x = e.getX(), y = e.getY();
  return m_xmin <= x + e.getWidth() && x <= m_xmax && m_ymin <= y + e.getHeight() && y <= m_ymax;
}

void* CShpBoundingBoxImpl::queryInterface(long id) {
  if (id != IID_IVemEnvelope && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemEnvelope*>(this);
}

IVemObject* CShpBoundingBoxImpl::clone() const { return new CShpBoundingBoxImpl(*this); }
