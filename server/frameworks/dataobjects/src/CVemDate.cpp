// CVemDate: GMT milliseconds through ICU's Gregorian calendar, packed and printed forms.
#include "dataobjects/CVemDate.h"

#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "dataobjects/VemDateConverter.h"

namespace {

std::unique_ptr<icu::GregorianCalendar> gmtCalendar(UErrorCode& status) {
  std::unique_ptr<icu::GregorianCalendar> calendar(
      new icu::GregorianCalendar(icu::TimeZone::createTimeZone("GMT"), status));
  if (U_FAILURE(status)) return nullptr;
  calendar->setLenient(true);
  return calendar;
}

}  // namespace

CVemDate::CVemDate(const CVemDate& other) : m_time(other.m_time) {}

CVemDate& CVemDate::operator=(const CVemDate& other) {
  m_time = other.m_time;
  return *this;
}

CVemDate::CVemDate(int year, int month, int day) { set(year, month, day, 0, 0, 0); }

CVemDate::CVemDate(int year, int month, int day, int hours, int minutes, int seconds) {
  set(year, month, day, hours, minutes, seconds);
}

CVemDate::CVemDate(CVemUString& text) {
  VemDateConverter converter;
  converter.parseDate(text);
  set(converter.getYear(), converter.getMonth(), converter.getDay(), converter.getHours(), converter.getMinutes(),
      converter.getSeconds());
}

CVemDate::~CVemDate() = default;

int CVemDate::set(int year, int month, int day, int hours, int minutes, int seconds) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::GregorianCalendar> calendar = gmtCalendar(status);
  if (!calendar) return 0;
  calendar->clear();
  // The calendar counts months from 0; clearing it first leaves no milliseconds of the
  // current moment in the time, so equal fields always give equal dates.
  calendar->set(year, month - 1, day, hours, minutes, seconds);
  UDate time = calendar->getTime(status);
  if (U_FAILURE(status)) return 0;
  m_time = time;
  return 1;
}

int CVemDate::get(int* year, int* month, int* day, int* hours, int* minutes, int* seconds) const {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::GregorianCalendar> calendar = gmtCalendar(status);
  if (!calendar) return 0;
  calendar->setTime(m_time, status);
  auto field = [&](UCalendarDateFields f) { return calendar->get(f, status); };
  if (year) {
    // ICU counts years before the common era upwards from 1 in era 0.
    int y = field(UCAL_YEAR);
    *year = field(UCAL_ERA) == icu::GregorianCalendar::BC ? 1 - y : y;
  }
  if (month) *month = field(UCAL_MONTH) + 1;
  if (day) *day = field(UCAL_DATE);
  if (hours) *hours = field(UCAL_HOUR_OF_DAY);
  if (minutes) *minutes = field(UCAL_MINUTE);
  if (seconds) *seconds = field(UCAL_SECOND);
  return 1;
}

double CVemDate::getPackedTime() const {
  // Converting a double outside the int64 range is undefined; such times saturate.
  double t = std::trunc(m_time);
  int64_t packed = 0;
  if (t >= 9223372036854775807.0)
    packed = INT64_MAX;
  else if (t <= -9223372036854775808.0)
    packed = INT64_MIN;
  else if (!std::isnan(t))
    packed = static_cast<int64_t>(t);
  double out;
  std::memcpy(&out, &packed, sizeof out);
  return out;
}

CVemUString& CVemDate::toString() {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", m_time);
  m_text = buffer;
  return m_text;
}

CVemUString& CVemDate::toString(const icu::Locale& locale) {
  m_text.remove();
  std::unique_ptr<icu::DateFormat> format(
      icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kMedium, locale));
  if (!format) return m_text;
  format->adoptTimeZone(icu::TimeZone::createTimeZone("GMT"));
  format->format(m_time, m_text);
  return m_text;
}
