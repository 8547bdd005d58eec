// CVemFieldImpl: the description of one field: name, width, decimal places, type, alias.
#pragma once
#include <cstdint>

#include "corekit/VemMemory.h"
#include "dataobjects/IVemField.h"
#include "dataobjects/dataobjects_export.h"

class DATAOBJECTS_EXPORT CVemFieldImpl : public IVemField {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // Size, precision and type are set later with set.
  CVemFieldImpl() = default;
  CVemFieldImpl(const CVemUString& name, unsigned char displaySize, unsigned char precision, IVemField::Type type);
  // The size is kept in 16 bits and the precision in 8 bits (the low bits of each).
  CVemFieldImpl(const CVemUString& name, long displaySize, short precision, IVemField::Type type);
  CVemFieldImpl(const CVemUString& name, unsigned char displaySize, unsigned char precision, IVemField::Type type,
                const CVemUString& alias);
  CVemFieldImpl(const CVemFieldImpl& other);
  CVemFieldImpl& operator=(const CVemFieldImpl& other);

  // Note the order: type first, size third. The type byte is read as a signed 8-bit
  // code, so the negative codes (-7, -98, -99) arrive intact.
  void set(unsigned char type, unsigned char precision, unsigned short displaySize, CVemUString& name);
  void set(unsigned char type, unsigned char precision, unsigned short displaySize, CVemUString& name,
           CVemUString& alias);

  int getDisplaySize() const override { return m_displaySize; }
  const CVemUString& getName() const override { return m_name; }
  int getPrecision() const override { return m_precision; }
  IVemField::Type getType() const override { return m_type; }
  const CVemUString& getAlias() const override { return m_alias; }

  void* queryInterface(long id) override;
  IVemObject* clone() const override;

 protected:
  ~CVemFieldImpl() override;

 private:
  CVemUString m_name;
  uint16_t m_displaySize = 0;
  uint8_t m_precision = 0;
  IVemField::Type m_type = IVemField::TypeOther;
  CVemUString m_alias;
};
