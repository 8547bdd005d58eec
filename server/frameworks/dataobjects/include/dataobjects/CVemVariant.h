// CVemVariant: the reference-counted value of one field of one row: a number, a text,
// a date, a byte block, a feature geometry, another object, a boolean, or nothing.
#pragma once
#include <unicode/locid.h>

#include <cstdint>

#include "corekit/CVemUString.h"
#include "corekit/IVemObject.h"
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "dataobjects/dataobjects_export.h"

class CVemDate;
class IVemFeatureGeometry;

class DATAOBJECTS_EXPORT CVemVariant : public IVemObject {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // The kind codes every reader of rows shares.
  enum Type : int32_t {
    TypeEmpty = 0,
    TypeText = 1,
    TypeShort = 2,
    TypeLong = 3,  // a 32-bit integer
    TypeInt64 = 4,
    TypeFloat = 5,
    TypeDouble = 6,
    TypeBlob = 7,
    TypeGeometry = 8,
    TypeObject = 9,
    TypeDate = 10,
    TypeBoolean = 11,
  };

  CVemVariant() = default;
  // Text in ICU's default code page.
  explicit CVemVariant(const char* text);
  explicit CVemVariant(const CVemUString& text);
  explicit CVemVariant(short value);
  // Kind 3 holds 32 bits: the value is kept in its low 32 bits.
  explicit CVemVariant(long value);
  explicit CVemVariant(long long value);
  explicit CVemVariant(float value);
  explicit CVemVariant(double value);
  // A copy of `length` bytes; a length of 0 or less (or no bytes) gives a null block.
  CVemVariant(const void* bytes, long length);
  // Both keep one reference of their own.
  explicit CVemVariant(IVemFeatureGeometry* geometry);
  explicit CVemVariant(IVemObject* object);
  explicit CVemVariant(const CVemDate& date);
  // A boolean: 0 false, anything else true.
  explicit CVemVariant(int value);
  CVemVariant(const CVemVariant& other);

  CVemVariant& operator=(const CVemUString& text);
  CVemVariant& operator=(short value);
  CVemVariant& operator=(long value);
  CVemVariant& operator=(long long value);
  CVemVariant& operator=(float value);
  CVemVariant& operator=(const double& value);
  CVemVariant& operator=(const CVemDate& date);
  CVemVariant& operator=(int value);
  CVemVariant& operator=(const CVemVariant& other);

  Type type() const { return m_type; }
  // Fraction digits used when a float or double is written as text.
  void setPrecision(int n) { m_precision = static_cast<int16_t>(n); }
  void setBlobValue(const void* bytes, long length);
  // The block and its length, whatever the kind.
  void* getBlobValue(long& length) const;

  // The value word read as the asked kind, without looking at the type: callers test
  // type() first. int and long read the same 32-bit word (also the boolean).
  operator short() const;
  operator int() const;
  operator long() const;
  operator long long() const;
  operator float() const;
  operator double() const;
  // A copy of the date for kind 10, an empty date (1970-01-01) otherwise.
  operator CVemDate() const;
  // A copy of the text for kind 1, an empty text otherwise.
  operator CVemUString() const;

  // printf forms right-aligned in 15 characters; booleans through the "corekit" messages.
  CVemUString toString() const;
  // Numbers through the locale's number format without grouping; dates in the locale's
  // medium date and time.
  CVemUString toString(const icu::Locale& locale) const;

  void* queryInterface(long id) override;
  IVemObject* clone() const override;

 protected:
  ~CVemVariant() override;
  // Takes over the kind and a copy (or a shared reference) of other's value.
  void assign(const CVemVariant& other);
  // Releases the value by kind; the kind is left for the caller to overwrite.
  void init();

  // The value word; 64-bit integers use all of it here, so the length word stays the
  // byte count of a block only.
  union Value {
    int16_t s;
    int32_t l;
    int64_t ll;
    float f;
    double d;
    void* bytes;
    CVemUString* text;
    CVemDate* date;
  };
  Value m_value{};
  // The geometry (kind 8) or the object (kind 9), with the variant's own reference.
  VemRef<IVemObject> m_held;
  long m_length = 0;
  Type m_type = TypeEmpty;
  int16_t m_precision = 0;
};
