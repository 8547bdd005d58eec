// CVemObjectCollectionMixin: entries, growth by reallocation and the reference rules.
#include "dataobjects/CVemObjectCollectionMixin.h"

#include <climits>
#include <cstring>

namespace {

IVemObject** allocateEntries(unsigned long n) {
  if (n == 0 || n > INT_MAX) return nullptr;
  return static_cast<IVemObject**>(vemCalloc(n, sizeof(IVemObject*)));
}

}  // namespace

CVemObjectCollectionMixin::CVemObjectCollectionMixin(unsigned long n) {
  m_objects = allocateEntries(n);
  if (m_objects) m_count = static_cast<unsigned int>(n);
}

CVemObjectCollectionMixin::CVemObjectCollectionMixin(IVemObject** objects, unsigned long n) {
  if (!objects) return;
  m_objects = allocateEntries(n);
  if (!m_objects) return;
  m_count = static_cast<unsigned int>(n);
  for (unsigned int i = 0; i < m_count; ++i) {
    m_objects[i] = objects[i];
    if (m_objects[i]) m_objects[i]->addRef();
  }
}

CVemObjectCollectionMixin::CVemObjectCollectionMixin(const CVemObjectCollectionMixin& other) {
  m_objects = allocateEntries(other.m_count);
  if (!m_objects) return;
  m_count = other.m_count;
  for (unsigned int i = 0; i < m_count; ++i)
    m_objects[i] = other.m_objects[i] ? other.m_objects[i]->clone() : nullptr;
}

CVemObjectCollectionMixin::~CVemObjectCollectionMixin() {
  for (unsigned int i = 0; i < m_count; ++i)
    if (m_objects[i]) m_objects[i]->release();
  vemDelete(m_objects);
}

int CVemObjectCollectionMixin::set(int index, IVemObject* object) {
  if (index < 0) return 0;
  const unsigned int at = static_cast<unsigned int>(index);
  if (at >= m_count) {
    if (at == INT_MAX) return 0;
    IVemObject** grown = allocateEntries(at + 1UL);
    if (!grown) return 0;
    if (m_count) std::memcpy(grown, m_objects, m_count * sizeof(IVemObject*));
    vemDelete(m_objects);
    m_objects = grown;
    m_count = at + 1;
  }
  // The new reference before the old one goes, so storing the entry's own object is safe.
  if (object) object->addRef();
  if (m_objects[at]) m_objects[at]->release();
  m_objects[at] = object;
  return 1;
}

IVemObject* CVemObjectCollectionMixin::getObject(int index) const {
  if (index < 0 || static_cast<unsigned int>(index) >= m_count) return nullptr;
  IVemObject* object = m_objects[index];
  if (object) object->addRef();
  return object;
}
