// IVemField, IVemFieldCollection and IVemFieldEnumeration: the description of the fields
// of a table, with the field type codes every data source shares.
#pragma once
#include <cstdint>

#include "corekit/CVemUString.h"
#include "corekit/IVemObject.h"
#include "dataobjects/dataobjects_export.h"

class DATAOBJECTS_EXPORT IVemField : public IVemObject {
 public:
  // The ordinary codes are the ODBC SQL data type numbers; a data source may hand
  // through further codes of its own column kinds.
  enum Type : int32_t {
    TypeInteger = 4,
    TypeSmallInteger = 5,
    TypeFloat = 6,
    TypeDouble = 8,
    TypeString = 12,
    TypeDate = 91,
    TypeLogical = -7,
    TypeShape = -98,     // the field named "#SHAPE#"
    TypeRecordId = -99,  // the field named "#ID#"
    TypeOther = 56,
  };

  virtual int getDisplaySize() const = 0;
  virtual const CVemUString& getName() const = 0;
  // Decimal places.
  virtual int getPrecision() const = 0;
  virtual Type getType() const = 0;
  // Empty when the field has none.
  virtual const CVemUString& getAlias() const = 0;

 protected:
  ~IVemField() override;
};

class DATAOBJECTS_EXPORT IVemFieldCollection : public IVemObject {
 public:
  // With a reference; null out of range.
  virtual IVemField* get(int index) const = 0;
  virtual int getCount() const = 0;
  // The index of the first field whose name equals `name` ignoring case; -1 when none.
  virtual int find(const CVemUString& name) const = 0;

 protected:
  ~IVemFieldCollection() override;
};

// Declared for the interface tree; nothing in the system implements or calls it.
class DATAOBJECTS_EXPORT IVemFieldEnumeration : public IVemObject {
 public:
  virtual IVemField* next() = 0;
  virtual void reset() = 0;

 protected:
  ~IVemFieldEnumeration() override;
};
