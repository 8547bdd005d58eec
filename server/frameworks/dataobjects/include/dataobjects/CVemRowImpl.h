// CVemRowImpl: one record of a table: its fields, their values and value descriptions.
#pragma once
#include <memory>

#include "corekit/CVemUStringArray.h"
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "dataobjects/IVemField.h"
#include "dataobjects/IVemRow.h"
#include "dataobjects/dataobjects_export.h"

class CVemVariantCollection;

class DATAOBJECTS_EXPORT CVemRowImpl : public IVemRow {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // Keeps both with a reference; every value description is the empty text. Value i
  // belongs to field i.
  CVemRowImpl(const IVemFieldCollection& fields, const CVemVariantCollection& values);
  // The same with a copy of the given descriptions.
  CVemRowImpl(const IVemFieldCollection& fields, const CVemVariantCollection& values,
              const CVemUStringArray& descriptions);
  // New field objects, the same value objects, copied descriptions.
  CVemRowImpl(const CVemRowImpl& other);
  CVemRowImpl& operator=(const CVemRowImpl&) = delete;

  IVemField* getField(int index) const override;
  int getFieldCount() const override;
  CVemVariant* getValue(int index) const override;
  int find(const CVemUString& name) const override;
  const CVemUString& getValueDescription(int index) const override;

  void* queryInterface(long id) override;
  IVemObject* clone() const override;

 protected:
  ~CVemRowImpl() override;

 private:
  VemRef<IVemFieldCollection> m_fields;
  VemRef<CVemVariantCollection> m_values;
  std::unique_ptr<CVemUStringArray> m_descriptions;
  // Returned when the descriptions could not be allocated.
  CVemUString m_empty;
};
