// CVemVariant: construction, assignment, ownership of the value by kind, the raw
// typed accessors and the plain and locale-aware text forms.
#include "dataobjects/CVemVariant.h"

#include <unicode/fmtable.h>
#include <unicode/numfmt.h>

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "corekit/VemFrameworks.h"
#include "dataobjects/CVemDate.h"
#include "geomkit/IVemGeometry.h"

namespace {

template <class T>
T readWord(const void* word) {
  T value;
  std::memcpy(&value, word, sizeof value);
  return value;
}

CVemUString formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

CVemUString formatted(const char* format, ...) {
  // A double written with "%f" takes at most 309 digits before the point.
  char buffer[400];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return CVemUString(buffer);
}

}  // namespace

CVemVariant::CVemVariant(const char* text) : m_type(TypeText) { m_value.text = new CVemUString(text ? text : ""); }

CVemVariant::CVemVariant(const CVemUString& text) : m_type(TypeText) { m_value.text = new CVemUString(text); }

CVemVariant::CVemVariant(short value) : m_type(TypeShort) { m_value.s = value; }

CVemVariant::CVemVariant(long value) : m_type(TypeLong) { m_value.l = static_cast<int32_t>(value); }

CVemVariant::CVemVariant(long long value) : m_type(TypeInt64) { m_value.ll = value; }

CVemVariant::CVemVariant(float value) : m_type(TypeFloat), m_precision(25) { m_value.f = value; }

CVemVariant::CVemVariant(double value) : m_type(TypeDouble), m_precision(25) { m_value.d = value; }

CVemVariant::CVemVariant(const void* bytes, long length) { setBlobValue(bytes, length); }

CVemVariant::CVemVariant(IVemFeatureGeometry* geometry)
    : m_held(VemRef<IVemObject>::share(geometry)), m_type(TypeGeometry) {}

CVemVariant::CVemVariant(IVemObject* object) : m_held(VemRef<IVemObject>::share(object)), m_type(TypeObject) {}

CVemVariant::CVemVariant(const CVemDate& date) : m_type(TypeDate) { m_value.date = new CVemDate(date); }

CVemVariant::CVemVariant(int value) : m_type(TypeBoolean) { m_value.l = value; }

CVemVariant::CVemVariant(const CVemVariant& other) : IVemObject(other) { assign(other); }

CVemVariant::~CVemVariant() { init(); }

CVemVariant& CVemVariant::operator=(const CVemUString& text) {
  // The text may live inside this variant: copy it before the old value goes.
  CVemUString* copy = new CVemUString(text);
  init();
  m_value.text = copy;
  m_type = TypeText;
  return *this;
}

CVemVariant& CVemVariant::operator=(short value) {
  init();
  m_value.ll = 0;
  m_value.s = value;
  m_type = TypeShort;
  m_precision = 0;
  return *this;
}

CVemVariant& CVemVariant::operator=(long value) {
  init();
  m_value.ll = 0;
  m_value.l = static_cast<int32_t>(value);
  m_type = TypeLong;
  m_precision = 0;
  return *this;
}

CVemVariant& CVemVariant::operator=(long long value) {
  init();
  m_value.ll = value;
  m_type = TypeInt64;
  m_precision = 0;
  return *this;
}

CVemVariant& CVemVariant::operator=(float value) {
  init();
  m_value.ll = 0;
  m_value.f = value;
  m_type = TypeFloat;
  m_precision = 0;
  return *this;
}

CVemVariant& CVemVariant::operator=(const double& value) {
  init();
  m_value.d = value;
  m_type = TypeDouble;
  m_precision = 0;
  return *this;
}

CVemVariant& CVemVariant::operator=(const CVemDate& date) {
  // The date may live inside this variant: copy it before the old value goes.
  CVemDate* copy = new CVemDate(date);
  init();
  m_value.date = copy;
  m_type = TypeDate;
  return *this;
}

CVemVariant& CVemVariant::operator=(int value) {
  init();
  m_value.ll = 0;
  m_value.l = value;
  m_type = TypeBoolean;
  return *this;
}

CVemVariant& CVemVariant::operator=(const CVemVariant& other) {
  if (this == &other) return *this;
  init();
  assign(other);
  return *this;
}

void CVemVariant::setBlobValue(const void* bytes, long length) {
  // The bytes may lie inside the block this variant holds: copy them before it goes.
  void* copy = nullptr;
  if (length > 0 && bytes) {
    copy = vemMalloc(static_cast<size_t>(length));
    if (copy) std::memcpy(copy, bytes, static_cast<size_t>(length));
  }
  init();
  m_type = TypeBlob;
  m_value.bytes = copy;
  m_length = copy ? length : 0;
}

void* CVemVariant::getBlobValue(long& length) const {
  length = m_length;
  return m_value.bytes;
}

CVemVariant::operator short() const { return readWord<int16_t>(&m_value); }
CVemVariant::operator int() const { return readWord<int32_t>(&m_value); }
CVemVariant::operator long() const { return readWord<int32_t>(&m_value); }
CVemVariant::operator long long() const { return readWord<int64_t>(&m_value); }
CVemVariant::operator float() const { return readWord<float>(&m_value); }
CVemVariant::operator double() const { return readWord<double>(&m_value); }

CVemVariant::operator CVemDate() const {
  if (m_type == TypeDate && m_value.date) return *m_value.date;
  return CVemDate();
}

CVemVariant::operator CVemUString() const {
  if (m_type == TypeText && m_value.text) return *m_value.text;
  return CVemUString();
}

CVemUString CVemVariant::toString() const {
  switch (m_type) {
    case TypeText:
      return m_value.text ? *m_value.text : CVemUString();
    case TypeShort:
      return formatted("%15hi", m_value.s);
    case TypeLong:
      return formatted("%15d", m_value.l);
    case TypeInt64:
      return formatted("%" PRId64, m_value.ll);
    case TypeFloat:
      return m_precision ? formatted("%15.5f", static_cast<double>(m_value.f))
                         : formatted("%15.f", static_cast<double>(m_value.f));
    case TypeDouble:
      return m_precision ? formatted("%15.5lf", m_value.d) : formatted("%15.lf", m_value.d);
    case TypeBlob:
      return CVemUString("[BLOB]");
    case TypeGeometry:
      return CVemUString("[Geometry]");
    case TypeDate:
      return m_value.date ? m_value.date->toString() : CVemUString();
    case TypeBoolean: {
      const char* key = m_value.l ? "msgTRUE" : "msgFALSE";
      CVemUString text;
      // A sink that cannot find the key hands the key back; that is a failed lookup too.
      if (getMsg(text, "corekit", key) && !text.isEmpty() && text != CVemUString(key)) return text;
      return CVemUString(m_value.l ? "true" : "false");
    }
    default:
      return CVemUString();
  }
}

CVemUString CVemVariant::toString(const icu::Locale& locale) const {
  icu::Formattable value;
  switch (m_type) {
    case TypeShort:
      value.setLong(m_value.s);
      break;
    case TypeLong:
      value.setLong(m_value.l);
      break;
    case TypeInt64:
      // As a 64-bit integer, not a double: identifiers above 2^53 keep every digit.
      value.setInt64(m_value.ll);
      break;
    case TypeFloat:
      value.setDouble(m_value.f);
      break;
    case TypeDouble:
      value.setDouble(m_value.d);
      break;
    case TypeDate:
      return m_value.date ? m_value.date->toString(locale) : CVemUString();
    default:
      return toString();
  }
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, status));
  if (U_FAILURE(status) || !format) return toString().trim();
  format->setGroupingUsed(false);
  format->setMaximumFractionDigits(m_precision);
  CVemUString text;
  format->format(value, text, status);
  if (U_FAILURE(status)) return toString().trim();
  return text;
}

void* CVemVariant::queryInterface(long id) {
  if (id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemObject*>(this);
}

IVemObject* CVemVariant::clone() const { return new CVemVariant(*this); }

void CVemVariant::assign(const CVemVariant& other) {
  m_type = other.m_type;
  m_value.ll = 0;
  m_length = 0;
  switch (other.m_type) {
    case TypeText:
      m_value.text = other.m_value.text ? new CVemUString(*other.m_value.text) : nullptr;
      break;
    case TypeDate:
      m_value.date = other.m_value.date ? new CVemDate(*other.m_value.date) : nullptr;
      break;
    case TypeBlob:
      m_type = TypeEmpty;  // setBlobValue releases by kind: nothing is held yet
      setBlobValue(other.m_value.bytes, other.m_length);
      break;
    case TypeGeometry:
    case TypeObject:
      m_held = other.m_held;
      break;
    case TypeFloat:
    case TypeDouble:
      m_value = other.m_value;
      m_precision = other.m_precision;
      break;
    case TypeEmpty:
      break;
    default:
      m_value = other.m_value;
      break;
  }
}

void CVemVariant::init() {
  switch (m_type) {
    case TypeText:
      delete m_value.text;
      break;
    case TypeDate:
      delete m_value.date;
      break;
    case TypeBlob:
      vemDelete(m_value.bytes);
      break;
    case TypeGeometry:
    case TypeObject:
      m_held.reset();
      break;
    default:
      break;
  }
  m_value.ll = 0;
  m_length = 0;
}
