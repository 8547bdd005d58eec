// CVemMultiPointImpl: points of a multipoint, its envelope and its shape.
#include "geomkit/CVemMultiPointImpl.h"

#include <vector>

#include "VemShapeOverlay.h"
#include "vexel/Vexel.h"

CVemMultiPointImpl::CVemMultiPointImpl() : m_points(new CVemPointCollectionImpl) {}

CVemMultiPointImpl::CVemMultiPointImpl(const CVemMultiPointImpl& other)
    : IVemMultiPoint(other),
      CVemEnvelopeMixin(other),
      m_points(other.m_points ? new CVemPointCollectionImpl(*other.m_points) : new CVemPointCollectionImpl) {}

CVemMultiPointImpl::CVemMultiPointImpl(CVemPointCollectionImpl* points)
    : m_points(VemRef<CVemPointCollectionImpl>::share(points)) {}

CVemMultiPointImpl::CVemMultiPointImpl(CVemPt* pts, unsigned long n, int adopt)
    : m_points(new CVemPointCollectionImpl(pts, n, adopt)) {}

int CVemMultiPointImpl::isEmpty() const { return !m_points || m_points->getCount() == 0; }

int CVemMultiPointImpl::getPartCount() const { return m_points ? m_points->getCount() : 0; }

IVemPoint* CVemMultiPointImpl::getPoint(int index) const { return m_points ? m_points->get(index) : nullptr; }

IVemPointCollection* CVemMultiPointImpl::getPoints() const { return m_points.shareRef(); }

int CVemMultiPointImpl::addPoint(IVemMultiPoint* other) {
  if (!other || !m_points) return 0;
  VemRef<IVemPointCollection> points(other->getPoints());
  if (!points) return 0;
  m_points->addPointCollection(points.get());
  invalidateEnvelope();
  return 1;
}

void CVemMultiPointImpl::makeEnvelope() const {
  CVemPt min, max;
  FindMinMax2(m_points.get(), min, max);
  addToEnvelope(min);
  addToEnvelope(max);
}

long CVemMultiPointImpl::ConvertToVexelShape(void* shape) const {
  if (!shape) return VEXEL_INVALID_POINTER;
  int n = m_points ? m_points->getCount() : 0;
  std::vector<double> xy(static_cast<size_t>(n) * 2);
  for (int i = 0; i < n; ++i) m_points->getXY(i, xy[2 * i], xy[2 * i + 1]);
  return VexelShapeGeneratePoint(n, xy.data(), nullptr, nullptr, *static_cast<VexelShape*>(shape));
}

IVemGeometry* CVemMultiPointImpl::intersect(IVemPolygon* polygon) {
  return geomkit::intersectByShapes(*this, polygon, nullptr);
}

IVemGeometry* CVemMultiPointImpl::clip(IVemEnvelope* envelope) {
  return geomkit::clipByShapes(*this, envelope, nullptr);
}

void* CVemMultiPointImpl::queryInterface(long id) {
  switch (id) {
    case IID_IVemFeatureGeometry:
    case IID_IVemGeometry:
    case IID_IVemMultiPoint:
    case IID_IVemObject:
      addRef();
      return static_cast<IVemMultiPoint*>(this);
    default:
      return nullptr;
  }
}

IVemObject* CVemMultiPointImpl::clone() const { return new CVemMultiPointImpl(*this); }
