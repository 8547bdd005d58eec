// CKxlValue: attribute text read as a typed value, and the value written back as text.
#include "requestparser/CKxlValue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "KxlTextPieces.h"

namespace {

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

CKxlValue::CKxlValue(CFormatter* formatter) { setFormatter(formatter); }

CKxlValue::CKxlValue(const CKxlValue& other) : m_formatter(other.m_formatter) { *this = other; }

CKxlValue& CKxlValue::operator=(const CKxlValue& other) {
  if (this == &other) return *this;
  m_long = other.m_long;
  m_char = other.m_char;
  m_double = other.m_double;
  for (int i = 0; i < 3; ++i) m_rgb[i] = other.m_rgb[i];
  m_y = other.m_y;
  m_type = other.m_type;
  m_text = other.m_text;
  m_text.setFormatter(m_formatter.get());
  return *this;
}

void CKxlValue::setFormatter(CFormatter* formatter) {
  m_formatter.assignShared(formatter);
  m_text.setFormatter(formatter);
}

long CKxlValue::getLong() const {
  switch (m_type) {
    case KXL_TYPE_INT:
      return m_long;
    case KXL_TYPE_DOUBLE:
      return truncateToLong(m_double);
    case KXL_TYPE_CHAR:
      return m_char;
    case KXL_TYPE_STRING: {
      // The leading number of the text, as the run time's atol reads it, held at
      // long's limits instead of overflowing.
      CVemString narrow(m_text);
      return std::strtol(static_cast<const char*>(narrow), nullptr, 10);
    }
    default:
      return 0;
  }
}

UChar CKxlValue::getChar() const {
  if (m_type == KXL_TYPE_CHAR) return m_char;
  if (m_type == KXL_TYPE_INT) return static_cast<UChar>(static_cast<unsigned long>(m_long) & 0xFFFFu);
  return 0;
}

double CKxlValue::getDouble() const {
  switch (m_type) {
    case KXL_TYPE_INT:
      return static_cast<double>(m_long);
    case KXL_TYPE_CHAR:
      return m_char;
    case KXL_TYPE_DOUBLE:
      return m_double;
    default:
      return 0.0;
  }
}

void CKxlValue::getColor(uint8_t& red, uint8_t& green, uint8_t& blue) const {
  red = m_rgb[0];
  green = m_rgb[1];
  blue = m_rgb[2];
}

void CKxlValue::getPair(double& x, double& y) const {
  x = m_double;
  y = m_y;
}

void CKxlValue::formatNumber(double value) {
  if (m_formatter) {
    m_formatter->double2str(value, m_text);
    return;
  }
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  m_text = CVemUString(buffer);
}

void CKxlValue::setDouble(double value) {
  m_double = value;
  m_type = KXL_TYPE_DOUBLE;
  formatNumber(value);
}

const CVemUString& CKxlValue::getText(CFormatter* formatter) {
  if (m_type == KXL_TYPE_DOUBLE) {
    if (formatter)
      formatter->double2str(m_double, m_text);
    else
      formatNumber(m_double);
  }
  return m_text;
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
  m_text = text;
  if (escape) m_text.Escape();
  m_type = type;
  switch (type) {
    case KXL_TYPE_BOOL:
      if (m_text.isEqualTo(CVemUString("true")))
        m_long = 1;
      else if (m_text.isEqualTo(CVemUString("false")))
        m_long = 0;
      else
        m_type = KXL_TYPE_INVALID;
      break;
    case KXL_TYPE_STRING:
      if (m_text.isEmpty()) m_type = KXL_TYPE_INVALID;
      break;
    case KXL_TYPE_INT: {
      // The formatter trims the stored text as it reads it.
      double number = 0;
      if (m_text.isEmpty() || !parseNumber(m_text, number))
        m_type = KXL_TYPE_INVALID;
      else
        m_long = truncateToLong(number);
      break;
    }
    case KXL_TYPE_CHAR:
      if (m_text.isEmpty()) {
        m_type = KXL_TYPE_INVALID;
      } else {
        m_char = m_text.charAt(0);
        m_text.truncate(1);
      }
      break;
    case KXL_TYPE_DOUBLE: {
      double number = 0;
      if (m_text.isEmpty() || !parseNumber(m_text, number))
        m_type = KXL_TYPE_INVALID;
      else
        m_double = number;
      break;
    }
    case KXL_TYPE_COLOR:
      readColor();
      break;
    case KXL_TYPE_PAIR:
      readPair();
      break;
    default:
      break;
  }
}

// "r,g,b": empty pieces are dropped, pieces after the third ignored; each number keeps the
// low 8 bits of its integer part.
void CKxlValue::readColor() {
  m_rgb[0] = m_rgb[1] = m_rgb[2] = 0;
  CVemUString pieces[3];
  if (firstPieces(m_text, pieces, 3) < 3) {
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
  for (int i = 0; i < 3; ++i) m_rgb[i] = lowByte(numbers[i]);
}

// "x,y": the first two pieces; the separator is ',' whatever the request's separators.
void CKxlValue::readPair() {
  CVemUString pieces[2];
  double x = 0, y = 0;
  if (firstPieces(m_text, pieces, 2) < 2 || !parseNumber(pieces[0], x) || !parseNumber(pieces[1], y)) {
    m_type = KXL_TYPE_INVALID;
    return;
  }
  m_double = x;
  m_y = y;
}

void CKxlValue::setString(const CVemUString& text) {
  m_text = text;
  m_text.setFormatter(m_formatter.get());
  m_type = KXL_TYPE_STRING;
}

void CKxlValue::setNarrowString(const CVemString& text) {
  m_text = static_cast<const char*>(text);
  m_type = KXL_TYPE_STRING;
}

void CKxlValue::setChar(UChar ch) {
  m_char = ch;
  m_text = CVemUString(ch);
  m_text.setFormatter(m_formatter.get());
  m_type = KXL_TYPE_CHAR;
}

void CKxlValue::setInt(long value) {
  m_long = value;
  m_type = KXL_TYPE_INT;
  formatNumber(static_cast<double>(value));
}

void CKxlValue::qualifyNames(const CVemUString& tableName) {
  if (m_type != KXL_TYPE_STRING) return;
  CVemUString rebuilt;
  kxl::forEachTrimmedPiece(
      m_text, [](UChar ch) { return ch == u' '; },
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
  m_text = rebuilt;
  m_text.setFormatter(m_formatter.get());
}

void CKxlValue::stripQualifier() {
  if (m_type != KXL_TYPE_STRING) return;
  int32_t dot = m_text.lastIndexOf(u'.');
  if (dot >= 0) m_text.remove(0, dot + 1);
}

bool CKxlValue::equals(const CKxlValue& other) const {
  if (m_type != other.m_type) return false;
  switch (m_type) {
    case KXL_TYPE_BOOL:
    case KXL_TYPE_INT:
      return m_long == other.m_long;
    case KXL_TYPE_STRING:
      return m_text == other.m_text;
    case KXL_TYPE_CHAR:
      return m_char == other.m_char;
    case KXL_TYPE_DOUBLE:
      return m_double == other.m_double;
    case KXL_TYPE_COLOR:
      return m_rgb[0] == other.m_rgb[0] && m_rgb[1] == other.m_rgb[1] && m_rgb[2] == other.m_rgb[2];
    case KXL_TYPE_PAIR:
      return m_double == other.m_double && m_y == other.m_y;
    default:
      return true;
  }
}
