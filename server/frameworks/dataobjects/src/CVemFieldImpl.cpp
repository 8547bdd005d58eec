// CVemFieldImpl: construction, the byte-sized setters and the copy.
#include "dataobjects/CVemFieldImpl.h"

CVemFieldImpl::CVemFieldImpl(const CVemUString& name, unsigned char displaySize, unsigned char precision,
                             IVemField::Type type)
    : m_name(name), m_displaySize(displaySize), m_precision(precision), m_type(type) {}

CVemFieldImpl::CVemFieldImpl(const CVemUString& name, long displaySize, short precision, IVemField::Type type)
    : m_name(name),
      m_displaySize(static_cast<uint16_t>(displaySize)),
      m_precision(static_cast<uint8_t>(precision)),
      m_type(type) {}

CVemFieldImpl::CVemFieldImpl(const CVemUString& name, unsigned char displaySize, unsigned char precision,
                             IVemField::Type type, const CVemUString& alias)
    : m_name(name), m_displaySize(displaySize), m_precision(precision), m_type(type), m_alias(alias) {}

CVemFieldImpl::CVemFieldImpl(const CVemFieldImpl& other)
    : IVemField(other),
      m_name(other.m_name),
      m_displaySize(other.m_displaySize),
      m_precision(other.m_precision),
      m_type(other.m_type),
      m_alias(other.m_alias) {}

CVemFieldImpl& CVemFieldImpl::operator=(const CVemFieldImpl& other) {
  if (this != &other) {
    m_name = other.m_name;
    m_displaySize = other.m_displaySize;
    m_precision = other.m_precision;
    m_type = other.m_type;
    m_alias = other.m_alias;
  }
  return *this;
}

CVemFieldImpl::~CVemFieldImpl() = default;

void CVemFieldImpl::set(unsigned char type, unsigned char precision, unsigned short displaySize, CVemUString& name) {
  // Taken as an unsigned byte, logical (-7), shape (-98) and record id (-99) fields
  // would become 249, 158 and 157; every code the sources use fits a signed byte.
  m_type = static_cast<IVemField::Type>(static_cast<int8_t>(type));
  m_precision = precision;
  m_displaySize = displaySize;
  m_name = name;
}

void CVemFieldImpl::set(unsigned char type, unsigned char precision, unsigned short displaySize, CVemUString& name,
                        CVemUString& alias) {
  set(type, precision, displaySize, name);
  m_alias = alias;
}

void* CVemFieldImpl::queryInterface(long id) {
  if (id != IID_IVemField && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemField*>(this);
}

IVemObject* CVemFieldImpl::clone() const { return new CVemFieldImpl(*this); }
