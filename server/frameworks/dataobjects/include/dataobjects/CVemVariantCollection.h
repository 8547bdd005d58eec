// CVemVariantCollection: the fixed-size array of value references that makes up a row.
#pragma once
#include "corekit/IVemObject.h"
#include "corekit/VemMemory.h"

class CVemVariant;

class CVemVariantCollection : public IVemObject {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  CVemVariantCollection() = default;
  // `n` empty slots; a negative `n` gives none.
  explicit CVemVariantCollection(long n);
  // The same values, shared with a reference each.
  CVemVariantCollection(const CVemVariantCollection& other);
  CVemVariantCollection& operator=(const CVemVariantCollection&) = delete;

  long getCount() const { return m_count; }
  // Stores `value` (null allowed) with a reference of its own, releasing the slot's old
  // value; 0 when `i` is outside [0, count).
  int set(long i, CVemVariant* value);
  // The slot's value with a reference for the caller; null out of range or for an empty slot.
  CVemVariant* get(long i) const;

  void* queryInterface(long id) override;
  IVemObject* clone() const override;

 protected:
  ~CVemVariantCollection() override;

 private:
  void allocate(long n);

  long m_count = 0;
  CVemVariant** m_values = nullptr;
};
