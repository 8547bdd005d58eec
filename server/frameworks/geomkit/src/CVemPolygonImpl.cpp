// CVemPolygonImpl: rings of a polygon built from flat arrays, its centroid, edits,
// envelope and its shape in the shape library.
#include "geomkit/CVemPolygonImpl.h"

#include <vector>

#include "VemPartLayout.h"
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
  m_rings.reset(new CVemRingCollectionImpl(nSubparts ? nSubparts : nParts));
  if (!m_rings) return;
  if (nSubparts) {
    int ring = 0;
    for (unsigned long j = 0; j < nParts; ++j) {
      unsigned long lastSub = geomkit::partEnd(nSubparts, nParts, partOffsets, j);
      for (unsigned long k = partOffsets[j]; k < lastSub; ++k) {
        unsigned long end = geomkit::partEnd(nPoints, nSubparts, subpartOffsets, k);
        m_rings->set(ring++, pts + subpartOffsets[k], end - subpartOffsets[k]);
      }
    }
  } else {
    for (unsigned long i = 0; i < nParts; ++i) {
      unsigned long end = geomkit::partEnd(nPoints, nParts, partOffsets, i);
      m_rings->set(static_cast<int>(i), pts + partOffsets[i], end - partOffsets[i]);
    }
  }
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
  std::vector<double> xy;
  std::vector<long> offsets;
  std::vector<bool> holes;  // per part kept: the ring is interior
  std::vector<VemRef<CVemPointCollectionImpl>> ringPoints(static_cast<size_t>(getPartCount()));
  size_t held = 0;
  for (int i = 0; i < getPartCount(); ++i) {
    VemRef<CVemRingImpl> ring(m_rings->getIfsRing(i));
    ringPoints[i].reset(ring ? ring->getIfsPoints2() : nullptr);
    if (ringPoints[i]) held += static_cast<size_t>(ringPoints[i]->getCount()) + 1;
  }
  xy.reserve(2 * held);
  for (int i = 0; i < getPartCount(); ++i) {
    VemRef<CVemRingImpl> ring(m_rings->getIfsRing(i));
    const CVemPointCollectionImpl* points = ringPoints[i].get();
    long start = static_cast<long>(xy.size() / 2);
    long n = points ? geomkit::appendFilteredRing(points->getref(), points->getCount(), step, xy) : 0;
    if (n > 0 && n < 4) {
      xy.resize(static_cast<size_t>(start) * 2);
    } else if (n > 0) {
      offsets.push_back(start);
      holes.push_back(ring->isInterior() != 0);
    }
  }
  long total = static_cast<long>(xy.size() / 2);
  code = VexelShapeGeneratePolygon(total, static_cast<long>(offsets.size()), offsets.data(), xy.data(), nullptr,
                                   nullptr, target);
  if (code == VEXEL_SUCCESS) return code;

  // The rings together are no valid polygon (overlapping shells, say): the first goes
  // into the target alone, each further exterior ring is united with it and each
  // interior ring taken out of it, so that holes stay holes.
  const long zero = 0;
  auto ringEnd = [&](size_t k) { return k + 1 < offsets.size() ? offsets[k + 1] : total; };
  code = VexelShapeGeneratePolygon(ringEnd(0), 1, &zero, xy.data(), nullptr, nullptr, target);
  for (size_t k = 1; k < offsets.size() && code == VEXEL_SUCCESS; ++k) {
    geomkit::VexelShapeHolder part, joined;
    code = part.createLike(target);
    if (code == VEXEL_SUCCESS) code = joined.createLike(target);
    if (code == VEXEL_SUCCESS)
      code = VexelShapeGeneratePolygon(ringEnd(k) - offsets[k], 1, &zero, xy.data() + 2 * offsets[k], nullptr, nullptr,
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
  return geomkit::clipByShapes(*this, envelope, "CVemPolygonImpl::clip()");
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
