// CVemRowImpl: a row over a field collection and a value collection.
#include "dataobjects/CVemRowImpl.h"

#include "corekit/VemRef.h"
#include "dataobjects/CVemVariant.h"
#include "dataobjects/CVemVariantCollection.h"

// The row keeps references of its own; counting does not change either collection.
CVemRowImpl::CVemRowImpl(const IVemFieldCollection& fields, const CVemVariantCollection& values)
    : m_fields(VemRef<IVemFieldCollection>::share(const_cast<IVemFieldCollection*>(&fields))),
      m_values(VemRef<CVemVariantCollection>::share(const_cast<CVemVariantCollection*>(&values))),
      m_descriptions(new CVemUStringArray(fields.getCount())) {}

CVemRowImpl::CVemRowImpl(const IVemFieldCollection& fields, const CVemVariantCollection& values,
                         const CVemUStringArray& descriptions)
    : m_fields(VemRef<IVemFieldCollection>::share(const_cast<IVemFieldCollection*>(&fields))),
      m_values(VemRef<CVemVariantCollection>::share(const_cast<CVemVariantCollection*>(&values))),
      m_descriptions(new CVemUStringArray(descriptions)) {}

CVemRowImpl::CVemRowImpl(const CVemRowImpl& other)
    : IVemRow(other),
      m_values(other.m_values ? static_cast<CVemVariantCollection*>(other.m_values->clone()) : nullptr),
      m_descriptions(other.m_descriptions ? new CVemUStringArray(*other.m_descriptions) : nullptr) {
  // A field collection of another library may not copy itself; the copy then has no fields.
  VemRef<IVemObject> fields(other.m_fields ? other.m_fields->clone() : nullptr);
  m_fields = VemRef<IVemFieldCollection>::query(fields.get(), IID_IVemFieldCollection);
}

CVemRowImpl::~CVemRowImpl() = default;

IVemField* CVemRowImpl::getField(int index) const { return m_fields ? m_fields->get(index) : nullptr; }

int CVemRowImpl::getFieldCount() const { return m_fields ? m_fields->getCount() : 0; }

CVemVariant* CVemRowImpl::getValue(int index) const { return m_values ? m_values->get(index) : nullptr; }

int CVemRowImpl::find(const CVemUString& name) const { return m_fields ? m_fields->find(name) : -1; }

const CVemUString& CVemRowImpl::getValueDescription(int index) const {
  return m_descriptions ? m_descriptions->get(index) : m_empty;
}

void* CVemRowImpl::queryInterface(long id) {
  if (id != IID_IVemData && id != IID_IVemRow && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemRow*>(this);
}

IVemObject* CVemRowImpl::clone() const { return new CVemRowImpl(*this); }
