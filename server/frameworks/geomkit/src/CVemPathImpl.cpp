// CVemPathImpl: a path's points, edits and envelope.
#include "geomkit/CVemPathImpl.h"

CVemPathImpl::CVemPathImpl() : m_points(new CVemPointCollectionImpl) {}

CVemPathImpl::CVemPathImpl(const CVemPathImpl& other)
    : IVemPath(other),
      CVemEnvelopeMixin(other),
      m_points(other.m_points ? new CVemPointCollectionImpl(*other.m_points) : new CVemPointCollectionImpl) {}

CVemPathImpl::CVemPathImpl(IVemPath* other) {
  VemRef<IVemPointCollection> points(other ? other->getPoints() : nullptr);
  m_points.reset(points ? new CVemPointCollectionImpl(points.get()) : new CVemPointCollectionImpl);
}

CVemPathImpl::CVemPathImpl(CVemPt* pts, unsigned long n, int adopt)
    : m_points(new CVemPointCollectionImpl(pts, n, adopt)) {}

CVemPathImpl::CVemPathImpl(CVemPointCollectionImpl* points)
    : m_points(VemRef<CVemPointCollectionImpl>::share(points)) {}

CVemPathImpl& CVemPathImpl::operator=(const CVemPathImpl& other) {
  m_points = other.m_points;
  // The points changed: an envelope already handed out must show the new bounds.
  invalidateEnvelope();
  return *this;
}

void CVemPathImpl::set(CVemPt* pts, unsigned long n) {
  if (!m_points) m_points.reset(new CVemPointCollectionImpl);
  if (m_points) m_points->set(pts, static_cast<int>(n));
  invalidateEnvelope();
}

CVemPointCollectionImpl* CVemPathImpl::getIfsPoints2() const { return m_points.shareRef(); }

void CVemPathImpl::generalize(double tolerance) {
  if (m_points) m_points->generalize(tolerance);
}

void CVemPathImpl::densify(double tolerance) {
  if (m_points) m_points->densify(tolerance);
}

int CVemPathImpl::isEmpty() const { return !m_points || m_points->getCount() == 0; }

void CVemPathImpl::makeEnvelope() const {
  CVemPt min, max;
  FindMinMax2(m_points.get(), min, max);
  addToEnvelope(min);
  addToEnvelope(max);
}

void* CVemPathImpl::queryInterface(long id) {
  switch (id) {
    case IID_IVemPath:
    case IID_IVemCurve:
    case IID_IVemGeometry:
    case IID_IVemObject:
      addRef();
      return static_cast<IVemPath*>(this);
    default:
      return nullptr;
  }
}

IVemObject* CVemPathImpl::clone() const {
  VemRef<CVemPointCollectionImpl> points(m_points ? static_cast<CVemPointCollectionImpl*>(m_points->clone())
                                                  : new CVemPointCollectionImpl);
  return static_cast<IVemPath*>(new CVemPathImpl(points.get()));
}
