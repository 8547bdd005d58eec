// CVemPathCollectionImpl: the path array, shared paths on copy, building from offsets.
#include "geomkit/CVemPathCollectionImpl.h"

#include "VemPartLayout.h"
#include "corekit/VemMemory.h"

CVemPathCollectionImpl::CVemPathCollectionImpl(const CVemPathCollectionImpl& other)
    : IVemPathCollection(other) {
  if (!reserve(other.m_count)) return;
  for (int i = 0; i < other.m_count; ++i) {
    m_paths[i] = other.m_paths[i];
    if (m_paths[i]) m_paths[i]->addRef();
  }
  m_count = other.m_count;
}

CVemPathCollectionImpl::CVemPathCollectionImpl(unsigned long n) {
  if (n >= static_cast<unsigned long>(INT_MAX) || !reserve(static_cast<int>(n))) return;
  for (unsigned long i = 0; i < n; ++i) m_paths[m_count++] = new CVemPathImpl;
}

CVemPathCollectionImpl::CVemPathCollectionImpl(CVemPt* pts, unsigned long nPoints, unsigned long nParts,
                                               unsigned long* offsets) {
  if (!geomkit::validOffsets(nPoints, nParts, offsets) || (nPoints > 0 && !pts)) return;
  if (!reserve(static_cast<int>(nParts))) return;
  for (unsigned long i = 0; i < nParts; ++i) {
    unsigned long end = geomkit::partEnd(nPoints, nParts, offsets, i);
    m_paths[m_count++] = new CVemPathImpl(pts ? pts + offsets[i] : nullptr, end - offsets[i], 0);
  }
}

CVemPathCollectionImpl::~CVemPathCollectionImpl() {
  for (int i = 0; i < m_count; ++i)
    if (m_paths[i]) m_paths[i]->release();
  vemDelete(m_paths);
}

// Makes room for n more paths.
bool CVemPathCollectionImpl::reserve(int n) {
  if (n <= 0) return true;
  void* grown = vemRealloc(m_paths, sizeof(CVemPathImpl*) * (static_cast<size_t>(m_count) + n));
  if (!grown) return false;
  m_paths = static_cast<CVemPathImpl**>(grown);
  return true;
}

int CVemPathCollectionImpl::set(int index, CVemPathImpl* path) {
  if (index < 0 || index >= m_count) return 0;
  if (path) path->addRef();
  if (m_paths[index]) m_paths[index]->release();
  m_paths[index] = path;
  return 1;
}

CVemPathImpl* CVemPathCollectionImpl::getIfsPath(int index) const {
  if (index < 0 || index >= m_count) return nullptr;
  if (m_paths[index]) m_paths[index]->addRef();
  return m_paths[index];
}

void CVemPathCollectionImpl::addPathCollection(IVemPathCollection* other) {
  int n = other ? other->getCount() : 0;
  if (n <= 0 || !reserve(n)) return;
  for (int i = 0; i < n; ++i) {
    IVemPath* path = other->get(i);
    m_paths[m_count++] = new CVemPathImpl(path);
    if (path) path->release();
  }
}

void* CVemPathCollectionImpl::queryInterface(long id) {
  if (id != IID_IVemPathCollection && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemPathCollection*>(this);
}

IVemObject* CVemPathCollectionImpl::clone() const { return new CVemPathCollectionImpl(*this); }
