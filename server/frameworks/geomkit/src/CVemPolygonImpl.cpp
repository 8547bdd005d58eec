// CVemPolygonImpl: rings of a polygon built from flat arrays, its centroid, edits,
// envelope and its shape in the shape library.
#include "geomkit/CVemPolygonImpl.h"

#include <memory>
#include <vector>

#include "VemPartLayout.h"
#include "VemPolygonEnvelopeClip.h"
#include "VemRingShape.h"
#include "VemShapeOverlay.h"
#include "VexelHandles.h"

CVemPolygonImpl::CVemPolygonImpl(CVemRingCollectionImpl* rings)
    : m_rings(VemRef<CVemRingCollectionImpl>::share(rings)) {}

CVemPolygonImpl::CVemPolygonImpl(const CVemPolygonImpl& other)
    : IVemPolygon(other),
      CVemEnvelopeMixin(other),
      m_rings(other.m_rings ? new CVemRingCollectionImpl(*other.m_rings) : new CVemRingCollectionImpl) {
  if (other.m_centroidValid) {
    m_centroidX = other.m_centroidX;
    m_centroidY = other.m_centroidY;
    m_area = other.m_area;
    m_centroidValid = 1;
  }
}

CVemPolygonImpl::CVemPolygonImpl(unsigned long n) : m_rings(new CVemRingCollectionImpl(n)) {}

CVemPolygonImpl::CVemPolygonImpl() : m_rings(new CVemRingCollectionImpl) {}

CVemPolygonImpl::CVemPolygonImpl(CVemPt* pts, unsigned long nPoints, unsigned long nParts, unsigned long* partOffsets,
                                 unsigned long nSubparts, unsigned long* subpartOffsets, double tolerance) {
  init(pts, nPoints, nParts, partOffsets, nSubparts, subpartOffsets, tolerance);
}

CVemPolygonImpl::CVemPolygonImpl(PointCollection& points, unsigned long nParts, unsigned long* partOffsets,
                                 unsigned long nSubparts, unsigned long* subpartOffsets, double tolerance) {
  init(points.points, points.count > 0 ? static_cast<unsigned long>(points.count) : 0, nParts, partOffsets, nSubparts,
       subpartOffsets, tolerance);
}

void CVemPolygonImpl::init(CVemPt* pts, unsigned long nPoints, unsigned long nParts, unsigned long* partOffsets,
                           unsigned long nSubparts, unsigned long* subpartOffsets, double tolerance) {
  m_rings.reset();
  m_centroidValid = 0;
  bool valid = (nPoints == 0 || pts) && (nSubparts ? geomkit::validOffsets(nSubparts, nParts, partOffsets) &&
                                                         geomkit::validOffsets(nPoints, nSubparts, subpartOffsets)
                                                   : geomkit::validOffsets(nPoints, nParts, partOffsets));
  if (!valid) {
    m_rings.reset(new CVemRingCollectionImpl);
    return;
  }
  if (nSubparts) {
    // The rings are the subparts from the first part's first on, in order; the subparts
    // before it are left out, and as many empty rings end the list, so that there is a
    // ring for every subpart.
    unsigned long skipped = nParts ? partOffsets[0] : nSubparts;
    m_rings.reset(new CVemRingCollectionImpl(pts, nPoints, nSubparts - skipped, subpartOffsets + skipped));
    if (m_rings && skipped) {
      VemRef<CVemRingCollectionImpl> empty(new CVemRingCollectionImpl(skipped));
      m_rings->addRingCollection(empty.get());
    }
  } else {
    m_rings.reset(new CVemRingCollectionImpl(pts, nPoints, nParts, partOffsets));
  }
  if (!m_rings) return;
  if (tolerance > 1e-20) generalize(tolerance);
}

int CVemPolygonImpl::getPartCount() const { return m_rings ? m_rings->getCount() : 0; }

int CVemPolygonImpl::isEmpty() const { return !m_rings || m_rings->getCount() == 0; }

IVemRing* CVemPolygonImpl::getRing(int index) const { return m_rings ? m_rings->get(index) : nullptr; }

CVemRingImpl* CVemPolygonImpl::getIfsRing(int index) const { return m_rings ? m_rings->getIfsRing(index) : nullptr; }

IVemRingCollection* CVemPolygonImpl::getRings() const { return m_rings.shareRef(); }

void CVemPolygonImpl::getCentroid(double& x, double& y, double& area) {
  if (m_centroidValid) {
    x = m_centroidX;
    y = m_centroidY;
    area = m_area;
    return;
  }
  x = y = area = 0.0;
  double best = -1.0;
  for (int i = 0; i < getPartCount(); ++i) {
    VemRef<CVemRingImpl> ring(m_rings->getIfsRing(i));
    if (!ring) continue;
    double cx = 0, cy = 0, a = 0;
    if (ring->getCentroid(cx, cy, a) == 0) {
      // Only clockwise rings (positive area) give the centroid: a small hole's area
      // of more than -1 must not win over no shell at all.
      if (a > 0.0 && a > best) {
        x = cx;
        y = cy;
        best = a;
      }
      area += a;
    }
  }
  m_centroidX = x;
  m_centroidY = y;
  m_area = area;
  m_centroidValid = 1;
}

void CVemPolygonImpl::generalize(double tolerance) {
  for (int i = 0; i < getPartCount(); ++i)
    if (VemRef<CVemRingImpl> ring{m_rings->getIfsRing(i)}) ring->generalize(tolerance);
  m_centroidValid = 0;
  invalidateEnvelope();
}

void CVemPolygonImpl::densify(double tolerance) {
  for (int i = 0; i < getPartCount(); ++i)
    if (VemRef<CVemRingImpl> ring{m_rings->getIfsRing(i)}) ring->densify(tolerance);
  m_centroidValid = 0;
}

int CVemPolygonImpl::addPolygon(IVemPolygon* other) {
  VemRef<IVemRingCollection> rings(other ? other->getRings() : nullptr);
  if (!rings) return 0;
  if (!m_rings) m_rings.reset(new CVemRingCollectionImpl);
  if (m_rings) m_rings->addRingCollection(rings.get());
  m_centroidValid = 0;
  invalidateEnvelope();
  return 1;
}

void CVemPolygonImpl::invalidateEnvelope() {
  m_centroidValid = 0;  // the rings' points changed, as their centroids do below
  for (int i = 0; i < getPartCount(); ++i)
    if (VemRef<CVemRingImpl> ring{m_rings->getIfsRing(i)}) ring->invalidateEnvelope();
  CVemEnvelopeMixin::invalidateEnvelope();
}

void CVemPolygonImpl::makeEnvelope() const {
  for (int i = 0; i < getPartCount(); ++i)
    if (VemRef<CVemRingImpl> ring{m_rings->getIfsRing(i)})
      if (VemRef<IVemEnvelope> e{ring->getEnvelope()}) addToEnvelope(*e);
}

long CVemPolygonImpl::ConvertToVexelShape(void* shape) const {
  if (!shape) return VEXEL_INVALID_POINTER;
  VexelShape& target = *static_cast<VexelShape*>(shape);
  double step = 0.0;
  long code = geomkit::gridStep(target, step);
  if (code != VEXEL_SUCCESS) return code;

  // All rings with points into one array, one part each. A ring left with fewer than 4
  // points after filtering (one that collapses on the grid) is dropped, wherever it
  // stands, so that it cannot spoil the others.
  int rings = getPartCount();
  std::vector<VemRef<CVemPointCollectionImpl>> ringPoints(static_cast<size_t>(rings));
  size_t held = 0;
  for (int i = 0; i < rings; ++i) {
    VemRef<CVemRingImpl> ring(m_rings->getIfsRing(i));
    ringPoints[i].reset(ring ? ring->getIfsPoints2() : nullptr);
    if (ringPoints[i]) held += static_cast<size_t>(ringPoints[i]->getCount()) + 1;
  }
  // Written straight through a pointer: the buffer has room for every ring's points and
  // closing point, and is not zeroed first.
  std::unique_ptr<double[]> xy(new double[2 * held]);
  std::vector<long> offsets;
  std::vector<bool> holes;  // per part kept: the ring is interior
  offsets.reserve(static_cast<size_t>(rings));
  holes.reserve(static_cast<size_t>(rings));
  long total = 0;
  for (int i = 0; i < rings; ++i) {
    const CVemPointCollectionImpl* points = ringPoints[i].get();
    long n = points ? geomkit::writeFilteredRing(points->getref(), points->getCount(), step, xy.get() + 2 * total) : 0;
    if (n < 4) continue;
    VemRef<CVemRingImpl> ring(m_rings->getIfsRing(i));
    offsets.push_back(total);
    holes.push_back(ring->isInterior() != 0);
    total += n;
  }
  code = VexelShapeGeneratePolygon(total, static_cast<long>(offsets.size()), offsets.data(), xy.get(), nullptr, nullptr,
                                   target);
  if (code == VEXEL_SUCCESS) return code;

  // The rings together are no valid polygon (overlapping shells, say): the first goes
  // into the target alone, each further exterior ring is united with it and each
  // interior ring taken out of it, so that holes stay holes.
  const long zero = 0;
  auto ringEnd = [&](size_t k) { return k + 1 < offsets.size() ? offsets[k + 1] : total; };
  code = VexelShapeGeneratePolygon(ringEnd(0), 1, &zero, xy.get(), nullptr, nullptr, target);
  for (size_t k = 1; k < offsets.size() && code == VEXEL_SUCCESS; ++k) {
    geomkit::VexelShapeHolder part, joined;
    code = part.createLike(target);
    if (code == VEXEL_SUCCESS) code = joined.createLike(target);
    if (code == VEXEL_SUCCESS)
      code = VexelShapeGeneratePolygon(ringEnd(k) - offsets[k], 1, &zero, xy.get() + 2 * offsets[k], nullptr, nullptr,
                                       part.shape);
    if (code == VEXEL_SUCCESS)
      code = holes[k] ? VexelShapeDifference(target, part.shape, joined.shape)
                      : VexelShapeUnion(target, part.shape, joined.shape);
    if (code == VEXEL_SUCCESS) {
      VexelShapeFree(target);
      target = joined.shape;
      joined.shape = nullptr;
    }
  }
  return code;
}

IVemGeometry* CVemPolygonImpl::intersect(IVemPolygon* polygon) {
  return geomkit::intersectByShapes(*this, polygon, "CVemPolygonImpl::intersect()");
}

IVemGeometry* CVemPolygonImpl::clip(IVemEnvelope* envelope) {
  return geomkit::clipPolygonToEnvelope(*this, envelope, "CVemPolygonImpl::clip()");
}

void* CVemPolygonImpl::queryInterface(long id) {
  switch (id) {
    case IID_IVemFeatureGeometry:
    case IID_IVemGeometry:
    case IID_IVemPolygon:
    case IID_IVemObject:
      addRef();
      return static_cast<IVemPolygon*>(this);
    default:
      return nullptr;
  }
}

IVemObject* CVemPolygonImpl::clone() const {
  VemRef<CVemRingCollectionImpl> rings(m_rings ? static_cast<CVemRingCollectionImpl*>(m_rings->clone())
                                               : new CVemRingCollectionImpl);
  return static_cast<IVemPolygon*>(new CVemPolygonImpl(rings.get()));
}
