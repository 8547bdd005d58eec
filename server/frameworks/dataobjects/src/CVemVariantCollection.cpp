// CVemVariantCollection: slots of shared value references.
#include "dataobjects/CVemVariantCollection.h"

#include "dataobjects/CVemVariant.h"

CVemVariantCollection::CVemVariantCollection(long n) { allocate(n); }

CVemVariantCollection::CVemVariantCollection(const CVemVariantCollection& other) : IVemObject(other) {
  allocate(other.getCount());
  for (size_t i = 0; i < m_values.size(); ++i) m_values[i] = other.m_values[i];
}

void CVemVariantCollection::allocate(long n) {
  if (n > 0) m_values.grow(static_cast<size_t>(n));
}

CVemVariantCollection::~CVemVariantCollection() = default;

int CVemVariantCollection::set(long i, CVemVariant* value) {
  if (i < 0 || i >= getCount()) return 0;
  // The new reference first, so storing the value already in the slot is safe.
  m_values[static_cast<size_t>(i)].assignShared(value);
  return 1;
}

CVemVariant* CVemVariantCollection::get(long i) const {
  if (i < 0 || i >= getCount()) return nullptr;
  return m_values[static_cast<size_t>(i)].shareRef();
}

void* CVemVariantCollection::queryInterface(long id) {
  if (id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemObject*>(this);
}

IVemObject* CVemVariantCollection::clone() const { return new CVemVariantCollection(*this); }
