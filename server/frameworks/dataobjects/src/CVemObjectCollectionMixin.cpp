// CVemObjectCollectionMixin: entries, growth and the reference rules.
#include "dataobjects/CVemObjectCollectionMixin.h"

#include <climits>

namespace {

// Indexes are ints: an array of more entries could not be reached.
bool isReachableSize(unsigned long n) { return n <= INT_MAX; }

}  // namespace

CVemObjectCollectionMixin::CVemObjectCollectionMixin(unsigned long n) {
  if (isReachableSize(n)) m_objects.grow(n);
}

CVemObjectCollectionMixin::CVemObjectCollectionMixin(IVemObject** objects, unsigned long n) {
  if (!objects || !isReachableSize(n) || !m_objects.grow(n)) return;
  for (unsigned long i = 0; i < n; ++i) m_objects[i].assignShared(objects[i]);
}

CVemObjectCollectionMixin::CVemObjectCollectionMixin(const CVemObjectCollectionMixin& other) {
  if (!m_objects.grow(other.m_objects.size())) return;
  for (size_t i = 0; i < m_objects.size(); ++i)
    m_objects[i].reset(other.m_objects[i] ? other.m_objects[i]->clone() : nullptr);
}

int CVemObjectCollectionMixin::set(int index, IVemObject* object) {
  if (index < 0) return 0;
  const unsigned long at = static_cast<unsigned long>(index);
  if (!isReachableSize(at + 1) || !m_objects.grow(at + 1)) return 0;
  // The new reference before the old one goes, so storing the entry's own object is safe.
  m_objects[at].assignShared(object);
  return 1;
}

IVemObject* CVemObjectCollectionMixin::getObject(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_objects.size()) return nullptr;
  return m_objects[index].shareRef();
}
