// CVemRingImpl: closing, orientation, exterior links, centroid and envelope of a ring.
#include "geomkit/CVemRingImpl.h"

#include "geomkit/VemPlaneGeometry.h"

namespace {
// Two points are the same ring end when both coordinates agree to this relative tolerance.
constexpr double kClosure = 1e-12;

// The shoelace sums of the n points, taken relative to the first for precision far from the
// origin: s, twice the area turning counter-clockwise, and with kMoments its moments sx and
// sy, from which the centroid follows. Without them the loop does half the work, for the
// orientation alone, and s comes out the same.
template <bool kMoments>
void shoelace(const CVemPt* p, int n, double& s, double& sx, double& sy) {
  const CVemPt p0 = p[0];
  s = sx = sy = 0;
  for (int i = 0; i < n; ++i) {
    int b = i == 0 ? n - 1 : i - 1;
    double ax = p[b].x - p0.x, ay = p[b].y - p0.y;
    double cx = p[i].x - p0.x, cy = p[i].y - p0.y;
    double k = ax * cy - ay * cx;
    s += k;
    if (kMoments) {
      sx += k * (ax + cx);
      sy += k * (ay + cy);
    }
  }
}
}  // namespace

CVemRingImpl::CVemRingImpl() : m_path(new CVemPathImpl) {}

CVemRingImpl::CVemRingImpl(const CVemRingImpl& other)
    : IVemRing(other),
      CVemEnvelopeMixin(other),
      m_path(other.m_path ? new CVemPathImpl(*other.m_path) : new CVemPathImpl),
      m_exterior(other.m_exterior ? new CVemRingImpl(*other.m_exterior) : nullptr),
      m_interior(other.m_interior) {}

CVemRingImpl::CVemRingImpl(CVemPt* pts, unsigned long n, int adopt) {
  setClosed(pts, n, adopt);
  m_interior = hasNegativeArea();
}

CVemRingImpl::CVemRingImpl(CVemPathImpl* path) : m_path(VemRef<CVemPathImpl>::share(path)) {
  m_interior = hasNegativeArea();
}

CVemRingImpl::CVemRingImpl(CVemPathImpl* path, int interior)
    : m_path(VemRef<CVemPathImpl>::share(path)), m_interior(interior ? 1 : 0) {}

CVemRingImpl::CVemRingImpl(IVemRing* other) {
  if (!other) {
    m_path.reset(new CVemPathImpl);
    return;
  }
  if (VemRef<IVemRing> exterior{other->getExterior()}) m_exterior.reset(new CVemRingImpl(exterior.get()));
  m_interior = other->isInterior();
  m_path.reset(new CVemPathImpl(static_cast<IVemPath*>(other)));
}

// Builds the path from the points, appending the first point when the last misses it.
void CVemRingImpl::setClosed(CVemPt* pts, unsigned long n, int adopt) {
  if (n == 0 || !pts) {
    m_path.reset(new CVemPathImpl);
    if (adopt) delete[] pts;
    return;
  }
  if (pointsNearlyEqual(pts[0], pts[n - 1], kClosure)) {
    m_path.reset(new CVemPathImpl(pts, n, adopt));
    return;
  }
  CVemPt* closed = new CVemPt[n + 1];
  if (closed) {
    for (unsigned long i = 0; i < n; ++i) closed[i] = pts[i];
    closed[n] = pts[0];
  }
  m_path.reset(new CVemPathImpl(closed, closed ? n + 1 : 0, 1));
  if (adopt) delete[] pts;
}

bool CVemRingImpl::hasNegativeArea() {
  // As getCentroid judges it (a negative area there is a positive s), without filling its
  // cache: building the ring asks only which way it turns.
  VemRef<CVemPointCollectionImpl> points(getIfsPoints2());
  if (!points || points->getCount() < 3) return false;
  double s = 0, sx = 0, sy = 0;
  shoelace<false>(points->getref(), points->getCount(), s, sx, sy);
  return s > 0.0;
}

void CVemRingImpl::set(CVemPt* pts, unsigned long n) {
  if (!m_path) m_path.reset(new CVemPathImpl);
  if (m_path) {
    if (n == 0 || !pts || pointsNearlyEqual(pts[0], pts[n - 1], kClosure)) {
      m_path->set(pts, pts ? n : 0);
    } else {
      CVemPt* closed = new CVemPt[n + 1];
      if (closed) {
        for (unsigned long i = 0; i < n; ++i) closed[i] = pts[i];
        closed[n] = pts[0];
      }
      m_path->set(closed, closed ? n + 1 : 0);
      delete[] closed;
    }
  }
  invalidateEnvelope();
  m_centroidValid = 0;
  if (hasNegativeArea()) m_interior = 1;
}

CVemPointCollectionImpl* CVemRingImpl::getIfsPoints2() const { return m_path ? m_path->getIfsPoints2() : nullptr; }

IVemRing* CVemRingImpl::getExterior() const { return m_exterior.shareRef(); }

void CVemRingImpl::setExteriorRing(CVemRingImpl* exterior) {
  m_interior = 1;
  m_exterior.assignShared(exterior);
}

void CVemRingImpl::generalize(double tolerance) {
  if (m_path) m_path->generalize(tolerance);
  m_centroidValid = 0;
}

void CVemRingImpl::densify(double tolerance) {
  if (m_path) m_path->densify(tolerance);
  m_centroidValid = 0;
}

int CVemRingImpl::isEmpty() const { return !m_path || m_path->isEmpty(); }

void CVemRingImpl::invalidateEnvelope() {
  // The points changed in place (a projection, say): the centroid and area go too.
  m_centroidValid = 0;
  if (m_path) m_path->invalidateEnvelope();
  CVemEnvelopeMixin::invalidateEnvelope();
}

void CVemRingImpl::makeEnvelope() const {
  if (!m_path) return;
  if (VemRef<IVemEnvelope> e{m_path->getEnvelope()}) addToEnvelope(*e);
}

int CVemRingImpl::getCentroid(double& x, double& y, double& area) {
  if (m_centroidValid) {
    x = m_centroidX;
    y = m_centroidY;
    area = m_area;
    return 0;
  }
  VemRef<CVemPointCollectionImpl> points(getIfsPoints2());
  if (!points) return 3;
  int n = points->getCount();
  if (n < 3) return 1;
  const CVemPt p0 = points->getref()[0];
  double s = 0, sx = 0, sy = 0;
  shoelace<true>(points->getref(), n, s, sx, sy);
  area = -s / 2.0;
  if (s == 0.0) return 2;
  x = sx / (3.0 * s) + p0.x;
  y = sy / (3.0 * s) + p0.y;
  m_centroidX = x;
  m_centroidY = y;
  m_area = area;
  m_centroidValid = 1;
  return 0;
}

void* CVemRingImpl::queryInterface(long id) {
  switch (id) {
    case IID_IVemRing:
    case IID_IVemPath:
    case IID_IVemCurve:
    case IID_IVemGeometry:
    case IID_IVemObject:
      addRef();
      return static_cast<IVemRing*>(this);
    default:
      return nullptr;
  }
}

IVemObject* CVemRingImpl::clone() const {
  VemRef<CVemPathImpl> path(m_path ? static_cast<CVemPathImpl*>(static_cast<IVemPath*>(m_path->clone())) : nullptr);
  VemRef<CVemRingImpl> ring(new CVemRingImpl(path.get()));
  if (!ring) return nullptr;
  if (!ring->m_path) ring->m_path.reset(new CVemPathImpl);
  if (m_exterior) {
    VemRef<CVemRingImpl> exterior(static_cast<CVemRingImpl*>(static_cast<IVemRing*>(m_exterior->clone())));
    ring->setExteriorRing(exterior.get());
  }
  ring->m_interior = m_interior;
  return static_cast<IVemRing*>(ring.detach());
}
