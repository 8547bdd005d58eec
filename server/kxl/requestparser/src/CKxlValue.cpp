// CKxlValue: attribute text read as a typed value, and the value written back as text.
#include "requestparser/CKxlValue.h"

#include <unicode/ustring.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "KxlExactRoom.h"
#include "KxlTextPieces.h"

struct CKxlValue::Data {
  VEM_CLASS_ALLOCATOR

  CVemUString text;
  // A value stores one kind of numbers at a time (CKxlValue::m_held says which): sharing their
  // room keeps the data of a set value within one smaller allocation.
  union Numbers {
    double pair[2];  // a double, or the x and y of a pair
    long integer;    // boolean and integer
    UChar character;
    uint8_t rgb[3];
  } numbers{};
};

namespace {

// What CKxlValue::m_held records.
enum Held : uint8_t { kHeldNone = 0, kHeldInteger, kHeldCharacter, kHeldDouble, kHeldPair, kHeldColor };

}  // namespace

namespace {

// Whether `text` has no room for its terminator (reading it terminated would move it, a change
// under readers on other threads) or more spare room than text.
bool needsExactRoom(const CVemUString& text) {
  const int32_t capacity = text.getCapacity(), length = text.length();
  return capacity <= length || capacity > 2 * (length + 1);
}

// Truncates toward zero, holding values outside long's range at its limits (NaN gives 0)
// so that no conversion is undefined.
long truncateToLong(double value) {
  if (std::isnan(value)) return 0;
  double t = std::trunc(value);
  if (t <= static_cast<double>(std::numeric_limits<long>::min())) return std::numeric_limits<long>::min();
  if (t >= static_cast<double>(std::numeric_limits<long>::max())) return std::numeric_limits<long>::max();
  return static_cast<long>(t);
}

// The low 8 bits of the integer part of a finite number, as two's complement gives them.
uint8_t lowByte(double value) {
  double r = std::fmod(std::trunc(value), 256.0);
  if (r < 0) r += 256.0;
  return static_cast<uint8_t>(r);
}

bool isComma(UChar ch) { return ch == u','; }

// The first `wanted` comma-separated pieces of `text` (as CVemUString::parse gives them) in
// `pieces`; how many there were, at most `wanted`. The rest of the text is not looked at.
int firstPieces(const CVemUString& text, CVemUString* pieces, int wanted) {
  int count = 0;
  kxl::forEachTrimmedPiece(text, isComma, [&](CVemUString& piece) {
    pieces[count++] = piece;
    return count < wanted;
  });
  return count;
}

}  // namespace

// What a value without data reads as: no text and numbers of 0.
const CKxlValue::Data& CKxlValue::noData() {
  static const Data none;
  return none;
}

CKxlValue::CKxlValue() = default;

CKxlValue::CKxlValue(CFormatter* formatter) { setFormatter(formatter); }

CKxlValue::CKxlValue(const CKxlValue& other) : m_formatter(other.m_formatter) { *this = other; }

CKxlValue::~CKxlValue() = default;

CKxlValue& CKxlValue::operator=(const CKxlValue& other) {
  if (this == &other) return *this;
  m_type = other.m_type;
  m_held = other.m_held;
  if (!other.m_data) {
    m_data.reset();
  } else if (Data* data = ownData()) {
    *data = *other.m_data;
    data->text.setFormatter(m_formatter.get());
  } else {
    m_type = KXL_TYPE_INVALID;  // out of memory
  }
  return *this;
}

CKxlValue::Data* CKxlValue::ownData() {
  if (!m_data) {
    m_data.reset(new Data);
    if (m_data) m_data->text.setFormatter(m_formatter.get());
  }
  return m_data.get();
}

long CKxlValue::heldInteger() const { return m_data && m_held == kHeldInteger ? m_data->numbers.integer : 0; }

UChar CKxlValue::heldCharacter() const { return m_data && m_held == kHeldCharacter ? m_data->numbers.character : 0; }

double CKxlValue::heldX() const {
  return m_data && (m_held == kHeldDouble || m_held == kHeldPair) ? m_data->numbers.pair[0] : 0.0;
}

double CKxlValue::heldY() const { return m_data && m_held == kHeldPair ? m_data->numbers.pair[1] : 0.0; }

uint8_t CKxlValue::heldColor(int index) const {
  return m_data && m_held == kHeldColor ? m_data->numbers.rgb[index] : 0;
}

void CKxlValue::storeInteger(Data& data, long value) {
  data.numbers.integer = value;
  m_held = kHeldInteger;
}

const CVemUString& CKxlValue::getString() const { return m_data ? m_data->text : noData().text; }

void CKxlValue::setFormatter(CFormatter* formatter) {
  m_formatter.assignShared(formatter);
  if (m_data) m_data->text.setFormatter(formatter);
}

long CKxlValue::getLong() const {
  if (!m_data) return 0;
  switch (m_type) {
    case KXL_TYPE_INT:
      return heldInteger();
    case KXL_TYPE_DOUBLE:
      return truncateToLong(heldX());
    case KXL_TYPE_CHAR:
      return heldCharacter();
    case KXL_TYPE_STRING: {
      // The leading number of the text, as the run time's atol reads it, held at
      // long's limits instead of overflowing.
      CVemString narrow(m_data->text);
      return std::strtol(static_cast<const char*>(narrow), nullptr, 10);
    }
    default:
      return 0;
  }
}

UChar CKxlValue::getChar() const {
  if (!m_data) return 0;
  if (m_type == KXL_TYPE_CHAR) return heldCharacter();
  if (m_type == KXL_TYPE_INT) return static_cast<UChar>(static_cast<unsigned long>(heldInteger()) & 0xFFFFu);
  return 0;
}

long CKxlValue::getBool() const { return heldInteger(); }

double CKxlValue::getDouble() const {
  if (!m_data) return 0.0;
  switch (m_type) {
    case KXL_TYPE_INT:
      return static_cast<double>(heldInteger());
    case KXL_TYPE_CHAR:
      return heldCharacter();
    case KXL_TYPE_DOUBLE:
      return heldX();
    default:
      return 0.0;
  }
}

void CKxlValue::getColor(uint8_t& red, uint8_t& green, uint8_t& blue) const {
  red = heldColor(0);
  green = heldColor(1);
  blue = heldColor(2);
}

void CKxlValue::getPair(double& x, double& y) const {
  x = heldX();
  y = heldY();
}

void CKxlValue::formatNumber(double value) {
  Data* data = ownData();
  if (!data) {
    m_type = KXL_TYPE_INVALID;  // out of memory
    return;
  }
  if (m_formatter) {
    m_formatter->double2str(value, data->text);
    return;
  }
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  data->text = buffer;
}

void CKxlValue::setDouble(double value) {
  m_type = KXL_TYPE_DOUBLE;
  formatNumber(value);
  if (!m_data) return;
  m_data->numbers.pair[0] = value;
  m_held = kHeldDouble;
}

const CVemUString& CKxlValue::getText(CFormatter* formatter) {
  if (m_type == KXL_TYPE_DOUBLE && m_data) {
    if (formatter)
      formatter->double2str(heldX(), m_data->text);
    else
      formatNumber(heldX());
  }
  return getString();
}

bool CKxlValue::parseNumber(CVemUString& text, double& out) const {
  double value = 0;
  if (!m_formatter || !m_formatter->str2double(text, value)) return false;
  if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

void CKxlValue::setFromText(const UChar* text, long type, int escape) {
  if (!text || !m_formatter) return;
  // Codes of no known type are only stored; one past what the value keeps is no type at all.
  if (type < std::numeric_limits<int32_t>::min() || type > std::numeric_limits<int32_t>::max()) type = KXL_TYPE_INVALID;
  // An absent attribute reads as an empty text; a value that has no data yet is given none
  // for it, as an empty text is unusable to every type that needs data.
  if (!*text && !m_data) {
    m_type = static_cast<int32_t>(type);
    switch (type) {
      case KXL_TYPE_BOOL:
      case KXL_TYPE_STRING:
      case KXL_TYPE_INT:
      case KXL_TYPE_CHAR:
      case KXL_TYPE_DOUBLE:
      case KXL_TYPE_COLOR:
      case KXL_TYPE_PAIR:
        m_type = KXL_TYPE_INVALID;
        break;
      default:
        break;
    }
    return;
  }
  Data* data = ownData();
  if (!data) {
    m_type = KXL_TYPE_INVALID;  // out of memory
    return;
  }
  CVemUString& stored = data->text;
  kxl::assignExact(stored, text, u_strlen(text));
  if (escape) {
    stored.Escape();
    if (needsExactRoom(stored)) kxl::assignExact(stored, icu::UnicodeString(stored).getBuffer(), stored.length());
  }
  m_type = static_cast<int32_t>(type);
  switch (type) {
    case KXL_TYPE_BOOL:
      if (stored.isEqualTo(CVemUString("true")))
        storeInteger(*data, 1);
      else if (stored.isEqualTo(CVemUString("false")))
        storeInteger(*data, 0);
      else
        m_type = KXL_TYPE_INVALID;
      break;
    case KXL_TYPE_STRING:
      if (stored.isEmpty()) m_type = KXL_TYPE_INVALID;
      break;
    case KXL_TYPE_INT: {
      // The formatter trims the stored text as it reads it.
      double number = 0;
      if (stored.isEmpty() || !parseNumber(stored, number))
        m_type = KXL_TYPE_INVALID;
      else
        storeInteger(*data, truncateToLong(number));
      break;
    }
    case KXL_TYPE_CHAR:
      if (stored.isEmpty()) {
        m_type = KXL_TYPE_INVALID;
      } else {
        data->numbers.character = stored.charAt(0);
        m_held = kHeldCharacter;
        stored.truncate(1);
      }
      break;
    case KXL_TYPE_DOUBLE: {
      double number = 0;
      if (stored.isEmpty() || !parseNumber(stored, number))
        m_type = KXL_TYPE_INVALID;
      else
        data->numbers.pair[0] = number;
      if (m_type == KXL_TYPE_DOUBLE) m_held = kHeldDouble;
      break;
    }
    case KXL_TYPE_COLOR:
      readColor(*data);
      break;
    case KXL_TYPE_PAIR:
      readPair(*data);
      break;
    default:
      break;
  }
}

// "r,g,b": empty pieces are dropped, pieces after the third ignored; each number keeps the
// low 8 bits of its integer part.
void CKxlValue::readColor(Data& data) {
  data.numbers.rgb[0] = data.numbers.rgb[1] = data.numbers.rgb[2] = 0;
  m_held = kHeldColor;
  CVemUString pieces[3];
  if (firstPieces(data.text, pieces, 3) < 3) {
    m_type = KXL_TYPE_INVALID;
    return;
  }
  double numbers[3];
  for (int i = 0; i < 3; ++i) {
    if (!parseNumber(pieces[i], numbers[i])) {
      m_type = KXL_TYPE_INVALID;
      return;
    }
  }
  for (int i = 0; i < 3; ++i) data.numbers.rgb[i] = lowByte(numbers[i]);
}

// "x,y": the first two pieces; the separator is ',' whatever the request's separators.
void CKxlValue::readPair(Data& data) {
  CVemUString pieces[2];
  double x = 0, y = 0;
  if (firstPieces(data.text, pieces, 2) < 2 || !parseNumber(pieces[0], x) || !parseNumber(pieces[1], y)) {
    m_type = KXL_TYPE_INVALID;
    return;
  }
  data.numbers.pair[0] = x;
  data.numbers.pair[1] = y;
  m_held = kHeldPair;
}

void CKxlValue::setString(const CVemUString& text) {
  Data* data = ownData();
  if (!data) {
    m_type = KXL_TYPE_INVALID;  // out of memory
    return;
  }
  // A text built by appending keeps the room it grew into, which a copy would share.
  if (needsExactRoom(text))
    kxl::assignExact(data->text, static_cast<const icu::UnicodeString&>(text).getBuffer(), text.length());
  else
    data->text = text;
  data->text.setFormatter(m_formatter.get());
  m_type = KXL_TYPE_STRING;
}

void CKxlValue::setNarrowString(const CVemString& text) {
  Data* data = ownData();
  if (!data) {
    m_type = KXL_TYPE_INVALID;  // out of memory
    return;
  }
  data->text = static_cast<const char*>(text);
  m_type = KXL_TYPE_STRING;
}

void CKxlValue::setChar(UChar ch) {
  Data* data = ownData();
  if (!data) {
    m_type = KXL_TYPE_INVALID;  // out of memory
    return;
  }
  data->numbers.character = ch;
  m_held = kHeldCharacter;
  data->text = CVemUString(ch);
  data->text.setFormatter(m_formatter.get());
  m_type = KXL_TYPE_CHAR;
}

void CKxlValue::setInt(long value) {
  m_type = KXL_TYPE_INT;
  formatNumber(static_cast<double>(value));
  if (m_data) storeInteger(*m_data, value);
}

void CKxlValue::qualifyNames(const CVemUString& tableName) {
  if (m_type != KXL_TYPE_STRING || !m_data) return;
  CVemUString rebuilt;
  kxl::forEachTrimmedPiece(
      m_data->text, [](UChar ch) { return ch == u' '; },
      [&](const CVemUString& name) {
        if (name.isEmpty()) return true;
        if (!rebuilt.isEmpty()) rebuilt.append(u' ');
        if (name.indexOf(u'.') < 0) {
          rebuilt.append(tableName);
          rebuilt.append(u'.');
        }
        rebuilt.append(name);
        return true;
      });
  m_data->text = rebuilt;
  m_data->text.setFormatter(m_formatter.get());
}

void CKxlValue::stripQualifier() {
  if (m_type != KXL_TYPE_STRING || !m_data) return;
  int32_t dot = m_data->text.lastIndexOf(u'.');
  if (dot >= 0) m_data->text.remove(0, dot + 1);
}

bool CKxlValue::equals(const CKxlValue& other) const {
  if (m_type != other.m_type) return false;
  switch (m_type) {
    case KXL_TYPE_BOOL:
    case KXL_TYPE_INT:
      return heldInteger() == other.heldInteger();
    case KXL_TYPE_STRING:
      return getString() == other.getString();
    case KXL_TYPE_CHAR:
      return heldCharacter() == other.heldCharacter();
    case KXL_TYPE_DOUBLE:
      return heldX() == other.heldX();
    case KXL_TYPE_COLOR:
      return heldColor(0) == other.heldColor(0) && heldColor(1) == other.heldColor(1) &&
             heldColor(2) == other.heldColor(2);
    case KXL_TYPE_PAIR:
      return heldX() == other.heldX() && heldY() == other.heldY();
    default:
      return true;
  }
}
