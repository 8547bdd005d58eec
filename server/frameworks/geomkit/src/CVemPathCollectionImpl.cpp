// CVemPathCollectionImpl: the path array, shared paths on copy, building from offsets.
#include "geomkit/CVemPathCollectionImpl.h"

#include <climits>

#include "VemPartLayout.h"

CVemPathCollectionImpl::CVemPathCollectionImpl(const CVemPathCollectionImpl& other) : IVemPathCollection(other) {
  if (!reserve(other.getCount())) return;
  m_paths.insert(m_paths.end(), other.m_paths.begin(), other.m_paths.end());
}

CVemPathCollectionImpl::CVemPathCollectionImpl(unsigned long n) {
  if (n >= static_cast<unsigned long>(INT_MAX) || !reserve(static_cast<int>(n))) return;
  for (unsigned long i = 0; i < n; ++i) m_paths.emplace_back(new CVemPathImpl);
}

CVemPathCollectionImpl::CVemPathCollectionImpl(CVemPt* pts, unsigned long nPoints, unsigned long nParts,
                                               unsigned long* offsets) {
  if (!geomkit::validOffsets(nPoints, nParts, offsets) || (nPoints > 0 && !pts)) return;
  if (!reserve(static_cast<int>(nParts))) return;
  for (unsigned long i = 0; i < nParts; ++i) {
    unsigned long end = geomkit::partEnd(nPoints, nParts, offsets, i);
    m_paths.emplace_back(new CVemPathImpl(pts ? pts + offsets[i] : nullptr, end - offsets[i], 0));
  }
}

bool CVemPathCollectionImpl::reserve(int n) {
  if (n <= 0) return true;
  try {
    m_paths.reserve(m_paths.size() + static_cast<size_t>(n));
  } catch (const std::bad_alloc&) {
    return false;  // already reported by the allocator
  }
  return true;
}

int CVemPathCollectionImpl::set(int index, CVemPathImpl* path) {
  if (index < 0 || index >= getCount()) return 0;
  m_paths[index].assignShared(path);
  return 1;
}

CVemPathImpl* CVemPathCollectionImpl::getIfsPath(int index) const {
  if (index < 0 || index >= getCount()) return nullptr;
  return m_paths[index].shareRef();
}

void CVemPathCollectionImpl::addPathCollection(IVemPathCollection* other) {
  int n = other ? other->getCount() : 0;
  if (n <= 0 || !reserve(n)) return;
  for (int i = 0; i < n; ++i) {
    VemRef<IVemPath> path(other->get(i));
    m_paths.emplace_back(new CVemPathImpl(path.get()));
  }
}

void* CVemPathCollectionImpl::queryInterface(long id) {
  if (id != IID_IVemPathCollection && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemPathCollection*>(this);
}

IVemObject* CVemPathCollectionImpl::clone() const { return new CVemPathCollectionImpl(*this); }
