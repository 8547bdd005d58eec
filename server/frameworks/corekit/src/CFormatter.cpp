// CFormatter: locale-aware number parsing and printing over ICU's NumberFormat.
#include "corekit/CFormatter.h"

#include <unicode/decimfmt.h>
#include <unicode/fmtable.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

namespace {
// Every format parses and prints without grouping and with up to 15 fraction digits.
void configure(icu::NumberFormat* format) {
  if (!format) return;
  format->setGroupingUsed(false);
  format->setMaximumFractionDigits(15);
}
// Truncates toward zero, holding values outside the target's range at its limits
// (and NaN at zero) so that no conversion is undefined.
template <class T>
T truncateTo(double value) {
  if (std::isnan(value)) return 0;
  double t = std::trunc(value);
  if (t <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (t >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(t);
}

// The longest text read as a number. The longest this formatter writes is a double of 309
// integer digits with its sign; ICU's reading costs the square of the digits, so a text of
// a million digits would hold a request for minutes.
const int32_t kMaxNumberLength = 512;

// Reads `text` when it is a plain decimal: an optional '-', 1 to kMaxDigits ASCII digits,
// and optionally '.' with at least one more digit. Anything else (signs, exponents,
// grouping, other digits, partial numbers such as "12abc") is left to the format.
// from_chars rounds correctly, as the format's own decimal-to-double conversion does.
bool readPlainDecimal(const icu::UnicodeString& text, double& out) {
  const int32_t kMaxDigits = 40;
  const int32_t length = text.length();
  if (length == 0 || length > kMaxDigits + 2) return false;
  char chars[kMaxDigits + 2];
  int32_t i = 0;
  if (text.charAt(0) == u'-') chars[i++] = '-';
  const int32_t integerStart = i;
  for (; i < length && text.charAt(i) >= u'0' && text.charAt(i) <= u'9'; ++i)
    chars[i] = static_cast<char>(text.charAt(i));
  if (i == integerStart) return false;
  if (i < length) {
    if (text.charAt(i) != u'.') return false;
    chars[i++] = '.';
    const int32_t fractionStart = i;
    for (; i < length && text.charAt(i) >= u'0' && text.charAt(i) <= u'9'; ++i)
      chars[i] = static_cast<char>(text.charAt(i));
    if (i == fractionStart || i < length) return false;
  }
  double value = 0;
  const std::from_chars_result read = std::from_chars(chars, chars + length, value);
  if (read.ec != std::errc() || read.ptr != chars + length) return false;
  out = value;
  return true;
}

// Whether `format` reads a plain decimal exactly as readPlainDecimal does: a decimal format
// with '.' as its separator, '-' as its only negative sign, ASCII digits, no multiplier
// and no fixed prefix or suffix. A percent, currency or rule-based format fails this.
bool readsPlainDecimals(const icu::NumberFormat* format) {
  const auto* decimal = dynamic_cast<const icu::DecimalFormat*>(format);
  if (!decimal || decimal->isParseIntegerOnly() || decimal->isDecimalPatternMatchRequired()) return false;
  if (decimal->getMultiplier() != 1 || decimal->getMultiplierScale() != 0) return false;
  const icu::DecimalFormatSymbols* symbols = decimal->getDecimalFormatSymbols();
  if (!symbols || symbols->getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol) != u"." ||
      symbols->getSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol) != u"-" ||
      symbols->getSymbol(icu::DecimalFormatSymbols::kZeroDigitSymbol) != u"0")
    return false;
  icu::UnicodeString prefix, suffix, negativePrefix, negativeSuffix;
  decimal->getPositivePrefix(prefix);
  decimal->getPositiveSuffix(suffix);
  decimal->getNegativePrefix(negativePrefix);
  decimal->getNegativeSuffix(negativeSuffix);
  return prefix.isEmpty() && suffix.isEmpty() && negativePrefix == u"-" && negativeSuffix.isEmpty();
}

}  // namespace

CFormatter::CFormatter() {
  UErrorCode status = U_ZERO_ERROR;
  adopt(icu::NumberFormat::createInstance(status));
}

CFormatter::CFormatter(const icu::NumberFormat* format) { adopt(format ? format->clone() : nullptr); }

CFormatter::CFormatter(const CVemUString& language, const CVemUString& country, const CVemUString& variant) {
  init(language, country, variant);
}

CFormatter::~CFormatter() {
  delete m_locale;
  delete m_format;
}

void* CFormatter::queryInterface(long id) {
  if (id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemObject*>(this);
}

void CFormatter::adopt(icu::NumberFormat* format) {
  delete m_format;
  m_format = format;
  configure(m_format);
  m_readsPlainDecimals = readsPlainDecimals(m_format);
}

void CFormatter::init(const CVemUString& language, const CVemUString& country, const CVemUString& variant) {
  delete m_locale;
  m_locale = nullptr;
  std::string lang, ctry, vari;
  language.toUTF8String(lang);
  country.toUTF8String(ctry);
  variant.toUTF8String(vari);
  m_locale = new icu::Locale(lang.c_str(), ctry.c_str(), vari.c_str());
  UErrorCode status = U_ZERO_ERROR;
  icu::NumberFormat* format = icu::NumberFormat::createInstance(*m_locale, status);
  if (U_FAILURE(status)) {
    delete format;
    format = nullptr;
  }
  adopt(format);
}

int CFormatter::str2double(CVemUString& text, double& out) {
  text.trim();
  if (!m_format || text.isEmpty() || text.length() > kMaxNumberLength) return 0;
  // Most numbers of requests are plain decimals; the format's parse costs many times more.
  if (m_readsPlainDecimals && readPlainDecimal(text, out)) return 1;
  icu::Formattable result;
  UErrorCode status = U_ZERO_ERROR;
  m_format->parse(text, result, status);
  if (U_FAILURE(status)) return 0;
  switch (result.getType()) {
    case icu::Formattable::kDouble:
    case icu::Formattable::kLong:
    case icu::Formattable::kInt64:
      out = result.getDouble(status);
      return U_SUCCESS(status) ? 1 : 0;
    default:
      return 0;
  }
}

int CFormatter::str2int(CVemUString& text, int& out) {
  double value;
  if (!str2double(text, value)) return 0;
  out = truncateTo<int>(value);
  return 1;
}

int CFormatter::str2long(CVemUString& text, long& out) {
  double value;
  if (!str2double(text, value)) return 0;
  out = truncateTo<long>(value);
  return 1;
}

int CFormatter::str2longlong(CVemUString& text, int64_t& out) {
  double value;
  if (!str2double(text, value)) return 0;
  out = truncateTo<int64_t>(value);
  return 1;
}

void CFormatter::double2str(double value, CVemUString& out) {
  out.remove();
  if (m_format) m_format->format(value, out);
}
