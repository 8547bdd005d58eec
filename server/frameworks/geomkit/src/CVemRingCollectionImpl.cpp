// CVemRingCollectionImpl: the ring array, shared on copy, deep on clone.
#include "geomkit/CVemRingCollectionImpl.h"

#include "VemPartLayout.h"
#include "corekit/VemMemory.h"

CVemRingCollectionImpl::CVemRingCollectionImpl(const CVemRingCollectionImpl& other)
    : IVemRingCollection(other) {
  if (!reserve(other.m_count)) return;
  for (int i = 0; i < other.m_count; ++i) {
    m_rings[i] = other.m_rings[i];
    if (m_rings[i]) m_rings[i]->addRef();
  }
  m_count = other.m_count;
}

CVemRingCollectionImpl::CVemRingCollectionImpl(unsigned long n) {
  if (n >= static_cast<unsigned long>(INT_MAX) || !reserve(static_cast<int>(n))) return;
  for (unsigned long i = 0; i < n; ++i) m_rings[m_count++] = new CVemRingImpl;
}

CVemRingCollectionImpl::CVemRingCollectionImpl(CVemRingImpl** rings, int n) {
  if (!rings || n <= 0 || !reserve(n)) return;
  for (int i = 0; i < n; ++i) {
    m_rings[i] = rings[i];
    if (m_rings[i]) m_rings[i]->addRef();
  }
  m_count = n;
}

CVemRingCollectionImpl::CVemRingCollectionImpl(CVemPt* pts, unsigned long nPoints, unsigned long nParts,
                                               unsigned long* offsets) {
  if (!geomkit::validOffsets(nPoints, nParts, offsets) || (nPoints > 0 && !pts)) return;
  if (!reserve(static_cast<int>(nParts))) return;
  for (unsigned long i = 0; i < nParts; ++i) {
    unsigned long end = geomkit::partEnd(nPoints, nParts, offsets, i);
    m_rings[m_count++] = new CVemRingImpl(pts ? pts + offsets[i] : nullptr, end - offsets[i], 0);
  }
}

CVemRingCollectionImpl::~CVemRingCollectionImpl() {
  for (int i = 0; i < m_count; ++i)
    if (m_rings[i]) m_rings[i]->release();
  vemDelete(m_rings);
}

// Makes room for n more rings.
bool CVemRingCollectionImpl::reserve(int n) {
  if (n <= 0) return true;
  void* grown = vemRealloc(m_rings, sizeof(CVemRingImpl*) * (static_cast<size_t>(m_count) + n));
  if (!grown) return false;
  m_rings = static_cast<CVemRingImpl**>(grown);
  return true;
}

int CVemRingCollectionImpl::set(int index, CVemPt* pts, unsigned long n) {
  CVemRingImpl* ring = new CVemRingImpl(pts, n, 0);
  if (!ring) return 0;
  int stored = set(index, ring);
  ring->release();
  return stored;
}

int CVemRingCollectionImpl::set(int index, CVemRingImpl* ring) {
  if (index < 0 || index >= m_count) return 0;
  if (ring) ring->addRef();
  if (m_rings[index]) m_rings[index]->release();
  m_rings[index] = ring;
  return 1;
}

CVemRingImpl* CVemRingCollectionImpl::getIfsRing(int index) const {
  if (index < 0 || index >= m_count) return nullptr;
  if (m_rings[index]) m_rings[index]->addRef();
  return m_rings[index];
}

void CVemRingCollectionImpl::setExteriorRing(CVemRingImpl* exterior) {
  for (int i = 0; i < m_count; ++i)
    if (m_rings[i]) m_rings[i]->setExteriorRing(exterior);
}

void CVemRingCollectionImpl::addRingCollection(IVemRingCollection* other) {
  int n = other ? other->getCount() : 0;
  if (n <= 0 || !reserve(n)) return;
  for (int i = 0; i < n; ++i) {
    IVemRing* ring = other->get(i);
    m_rings[m_count++] = new CVemRingImpl(ring);
    if (ring) ring->release();
  }
}

void* CVemRingCollectionImpl::queryInterface(long id) {
  if (id != IID_IVemRingCollection && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemRingCollection*>(this);
}

IVemObject* CVemRingCollectionImpl::clone() const {
  CVemRingCollectionImpl* copy = new CVemRingCollectionImpl;
  if (!copy || !copy->reserve(m_count)) return copy;
  for (int i = 0; i < m_count; ++i)
    copy->m_rings[copy->m_count++] =
        m_rings[i] ? static_cast<CVemRingImpl*>(static_cast<IVemRing*>(m_rings[i]->clone())) : nullptr;
  return copy;
}
