// CVemPolylineImpl: paths of a polyline, their envelope, edits and shape.
#include "geomkit/CVemPolylineImpl.h"

#include <vector>

#include "VemShapeOverlay.h"
#include "vexel/Vexel.h"

CVemPolylineImpl::CVemPolylineImpl(CVemPathCollectionImpl* paths)
    : m_paths(VemRef<CVemPathCollectionImpl>::share(paths)) {}

CVemPolylineImpl::CVemPolylineImpl(const CVemPolylineImpl& other)
    : IVemPolyline(other),
      CVemEnvelopeMixin(other),
      m_paths(other.m_paths ? new CVemPathCollectionImpl(*other.m_paths) : nullptr) {}

CVemPolylineImpl::CVemPolylineImpl() = default;

CVemPolylineImpl::CVemPolylineImpl(unsigned long n) : m_paths(new CVemPathCollectionImpl(n)) {}

CVemPolylineImpl::CVemPolylineImpl(CVemPt* pts, unsigned long nPoints, unsigned long nParts, unsigned long* offsets,
                                   double tolerance)
    : m_paths(new CVemPathCollectionImpl(pts, nPoints, nParts, offsets)) {
  if (tolerance > 1e-16 && m_paths)
    for (int i = 0; i < m_paths->getCount(); ++i)
      if (VemRef<CVemPathImpl> path{m_paths->getIfsPath(i)}) path->generalize(tolerance);
}

int CVemPolylineImpl::getPartCount() const { return m_paths ? m_paths->getCount() : 0; }

int CVemPolylineImpl::isEmpty() const { return !m_paths || m_paths->getCount() == 0; }

IVemPath* CVemPolylineImpl::getPath(int index) const { return m_paths ? m_paths->get(index) : nullptr; }

CVemPathImpl* CVemPolylineImpl::getIfsPath(int index) const { return m_paths ? m_paths->getIfsPath(index) : nullptr; }

IVemPathCollection* CVemPolylineImpl::getPaths() const { return m_paths.shareRef(); }

void CVemPolylineImpl::generalize(double tolerance) {
  if (!m_paths) return;
  for (int i = 0; i < m_paths->getCount(); ++i)
    if (VemRef<CVemPathImpl> path{m_paths->getIfsPath(i)}) path->generalize(tolerance);
  invalidateEnvelope();
}

void CVemPolylineImpl::densify(double tolerance) {
  if (!m_paths) return;
  for (int i = 0; i < m_paths->getCount(); ++i)
    if (VemRef<CVemPathImpl> path{m_paths->getIfsPath(i)}) path->densify(tolerance);
}

int CVemPolylineImpl::addPolyline(IVemPolyline* other) {
  VemRef<IVemPathCollection> paths(other ? other->getPaths() : nullptr);
  if (!paths) return 0;
  if (!m_paths) m_paths.reset(new CVemPathCollectionImpl);
  if (m_paths) m_paths->addPathCollection(paths.get());
  invalidateEnvelope();
  return 1;
}

void CVemPolylineImpl::invalidateEnvelope() {
  if (m_paths)
    for (int i = 0; i < m_paths->getCount(); ++i)
      if (VemRef<CVemPathImpl> path{m_paths->getIfsPath(i)}) path->invalidateEnvelope();
  CVemEnvelopeMixin::invalidateEnvelope();
}

void CVemPolylineImpl::makeEnvelope() const {
  if (!m_paths) return;
  for (int i = 0; i < m_paths->getCount(); ++i) {
    VemRef<CVemPathImpl> path(m_paths->getIfsPath(i));
    if (!path) continue;
    if (VemRef<IVemEnvelope> e{path->getEnvelope()}) addToEnvelope(*e);
  }
}

long CVemPolylineImpl::ConvertToVexelShape(void* shape) const {
  if (!shape) return VEXEL_INVALID_POINTER;
  std::vector<double> xy;
  std::vector<long> offsets;
  int parts = m_paths ? m_paths->getCount() : 0;
  for (int i = 0; i < parts; ++i) {
    VemRef<CVemPathImpl> path(m_paths->getIfsPath(i));
    VemRef<CVemPointCollectionImpl> points(path ? path->getIfsPoints2() : nullptr);
    // A path without points adds nothing; its offset would repeat the next one's, which
    // the library refuses for the whole line.
    if (points && points->getCount() > 0) offsets.push_back(static_cast<long>(xy.size() / 2));
    for (int k = 0, n = points ? points->getCount() : 0; k < n; ++k) {
      xy.push_back(points->getref()[k].x);
      xy.push_back(points->getref()[k].y);
    }
  }
  return VexelShapeGenerateLine(static_cast<long>(xy.size() / 2), static_cast<long>(offsets.size()), offsets.data(),
                                xy.data(), nullptr, nullptr, *static_cast<VexelShape*>(shape));
}

IVemGeometry* CVemPolylineImpl::intersect(IVemPolygon* polygon) {
  return geomkit::intersectByShapes(*this, polygon, nullptr);
}

IVemGeometry* CVemPolylineImpl::clip(IVemEnvelope* envelope) { return geomkit::clipByShapes(*this, envelope, nullptr); }

void* CVemPolylineImpl::queryInterface(long id) {
  switch (id) {
    case IID_IVemFeatureGeometry:
    case IID_IVemGeometry:
    case IID_IVemPolyline:
    case IID_IVemObject:
      addRef();
      return static_cast<IVemPolyline*>(this);
    default:
      return nullptr;
  }
}

IVemObject* CVemPolylineImpl::clone() const { return static_cast<IVemPolyline*>(new CVemPolylineImpl(*this)); }
