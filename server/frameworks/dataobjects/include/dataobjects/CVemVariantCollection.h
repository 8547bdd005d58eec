// CVemVariantCollection: the fixed-size array of value references that makes up a row.
#pragma once
#include "corekit/IVemObject.h"
#include "corekit/VemMemory.h"
#include "dataobjects/VemRefArray.h"
#include "dataobjects/dataobjects_export.h"

class CVemVariant;

class DATAOBJECTS_EXPORT CVemVariantCollection : public IVemObject {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  CVemVariantCollection() = default;
  // `n` empty slots; a negative `n` gives none.
  explicit CVemVariantCollection(long n);
  // The same values, shared with a reference each.
  CVemVariantCollection(const CVemVariantCollection& other);
  CVemVariantCollection& operator=(const CVemVariantCollection&) = delete;

  long getCount() const { return static_cast<long>(m_values.size()); }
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
  // A failed allocation leaves an empty collection rather than slots that are not there.
  void allocate(long n);

  VemRefArray<CVemVariant> m_values;
};
