// CVemRingCollectionImpl: the ring array, shared on copy, deep on clone.
#include "geomkit/CVemRingCollectionImpl.h"

#include <climits>

#include "VemPartLayout.h"

CVemRingCollectionImpl::CVemRingCollectionImpl(const CVemRingCollectionImpl& other) : IVemRingCollection(other) {
  if (!reserve(other.getCount())) return;
  m_rings.insert(m_rings.end(), other.m_rings.begin(), other.m_rings.end());
}

CVemRingCollectionImpl::CVemRingCollectionImpl(unsigned long n) {
  if (n >= static_cast<unsigned long>(INT_MAX) || !reserve(static_cast<int>(n))) return;
  for (unsigned long i = 0; i < n; ++i) m_rings.emplace_back(new CVemRingImpl);
}

CVemRingCollectionImpl::CVemRingCollectionImpl(CVemRingImpl** rings, int n) {
  if (!rings || n <= 0 || !reserve(n)) return;
  for (int i = 0; i < n; ++i) m_rings.push_back(VemRef<CVemRingImpl>::share(rings[i]));
}

CVemRingCollectionImpl::CVemRingCollectionImpl(CVemPt* pts, unsigned long nPoints, unsigned long nParts,
                                               unsigned long* offsets) {
  if (!geomkit::validOffsets(nPoints, nParts, offsets) || (nPoints > 0 && !pts)) return;
  if (!reserve(static_cast<int>(nParts))) return;
  for (unsigned long i = 0; i < nParts; ++i) {
    unsigned long end = geomkit::partEnd(nPoints, nParts, offsets, i);
    m_rings.emplace_back(new CVemRingImpl(pts ? pts + offsets[i] : nullptr, end - offsets[i], 0));
  }
}

bool CVemRingCollectionImpl::reserve(int n) {
  if (n <= 0) return true;
  try {
    m_rings.reserve(m_rings.size() + static_cast<size_t>(n));
  } catch (const std::bad_alloc&) {
    return false;  // already reported by the allocator
  }
  return true;
}

int CVemRingCollectionImpl::set(int index, CVemPt* pts, unsigned long n) {
  VemRef<CVemRingImpl> ring(new CVemRingImpl(pts, n, 0));
  if (!ring) return 0;
  return set(index, ring.get());
}

int CVemRingCollectionImpl::set(int index, CVemRingImpl* ring) {
  if (index < 0 || index >= getCount()) return 0;
  m_rings[index].assignShared(ring);
  return 1;
}

CVemRingImpl* CVemRingCollectionImpl::getIfsRing(int index) const {
  if (index < 0 || index >= getCount()) return nullptr;
  return m_rings[index].shareRef();
}

void CVemRingCollectionImpl::setExteriorRing(CVemRingImpl* exterior) {
  for (const VemRef<CVemRingImpl>& ring : m_rings)
    if (ring) ring->setExteriorRing(exterior);
}

void CVemRingCollectionImpl::addRingCollection(IVemRingCollection* other) {
  int n = other ? other->getCount() : 0;
  if (n <= 0 || !reserve(n)) return;
  for (int i = 0; i < n; ++i) {
    VemRef<IVemRing> ring(other->get(i));
    m_rings.emplace_back(new CVemRingImpl(ring.get()));
  }
}

void* CVemRingCollectionImpl::queryInterface(long id) {
  if (id != IID_IVemRingCollection && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemRingCollection*>(this);
}

IVemObject* CVemRingCollectionImpl::clone() const {
  VemRef<CVemRingCollectionImpl> copy(new CVemRingCollectionImpl);
  if (!copy || !copy->reserve(getCount())) return copy.detach();
  for (const VemRef<CVemRingImpl>& ring : m_rings)
    copy->m_rings.emplace_back(ring ? static_cast<CVemRingImpl*>(static_cast<IVemRing*>(ring->clone())) : nullptr);
  return copy.detach();
}
