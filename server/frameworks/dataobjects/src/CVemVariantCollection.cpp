// CVemVariantCollection: slots of shared value references.
#include "dataobjects/CVemVariantCollection.h"

#include "dataobjects/CVemVariant.h"

CVemVariantCollection::CVemVariantCollection(long n) { allocate(n); }

CVemVariantCollection::CVemVariantCollection(const CVemVariantCollection& other) : IVemObject(other) {
  allocate(other.m_count);
  for (long i = 0; i < m_count; ++i) set(i, other.m_values[i]);
}

void CVemVariantCollection::allocate(long n) {
  if (n <= 0) return;
  // A failed allocation leaves an empty collection rather than slots that are not there.
  m_values = static_cast<CVemVariant**>(vemCalloc(static_cast<size_t>(n), sizeof(CVemVariant*)));
  if (m_values) m_count = n;
}

CVemVariantCollection::~CVemVariantCollection() {
  for (long i = 0; i < m_count; ++i)
    if (m_values[i]) m_values[i]->release();
  vemDelete(m_values);
}

int CVemVariantCollection::set(long i, CVemVariant* value) {
  if (i < 0 || i >= m_count) return 0;
  // The new reference first, so storing the value already in the slot is safe.
  if (value) value->addRef();
  if (m_values[i]) m_values[i]->release();
  m_values[i] = value;
  return 1;
}

CVemVariant* CVemVariantCollection::get(long i) const {
  if (i < 0 || i >= m_count) return nullptr;
  CVemVariant* value = m_values[i];
  if (value) value->addRef();
  return value;
}

void* CVemVariantCollection::queryInterface(long id) {
  if (id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemObject*>(this);
}

IVemObject* CVemVariantCollection::clone() const { return new CVemVariantCollection(*this); }
