// CVemDate: a date and time held as milliseconds since 1970-01-01 00:00:00 GMT.
#pragma once
#include <unicode/locid.h>

#include "corekit/CVemUString.h"
#include "corekit/VemMemory.h"
#include "dataobjects/dataobjects_export.h"

class DATAOBJECTS_EXPORT CVemDate {
 public:
  VEM_CLASS_ALLOCATOR

  CVemDate() = default;
  // Copies the time; the text buffer of the copy starts empty.
  CVemDate(const CVemDate& other);
  CVemDate& operator=(const CVemDate& other);
  CVemDate(int year, int month, int day);
  CVemDate(int year, int month, int day, int hours, int minutes, int seconds);
  // Reads a date literal ('YYYY-MM-DD HH:MM:SS' between apostrophes); text that cannot
  // be read gives 2000-01-01 00:00:00.
  explicit CVemDate(CVemUString& text);
  virtual ~CVemDate();

  // Month 1 is January, hours run 0 to 23, all in GMT; values out of range roll over
  // into the next unit. 1 when the calendar accepted the fields, else 0 (the time is
  // stored either way).
  int set(int year, int month, int day, int hours, int minutes, int seconds);
  // The GMT fields of the time; null pointers are skipped. Returns 1.
  int get(int* year, int* month, int* day, int* hours, int* minutes, int* seconds) const;

  double getTime() const { return m_time; }
  // The milliseconds as a 64-bit integer whose bits are carried in the double, for
  // callers that move a date through a 64-bit integer slot.
  double getPackedTime() const;

  // The milliseconds written with "%.0f", in the date's own buffer.
  CVemUString& toString();
  // Medium date and medium time of `locale`, in GMT, in the date's own buffer.
  CVemUString& toString(const icu::Locale& locale);

  int operator==(const CVemDate& other) const { return m_time == other.m_time; }
  int operator<=(const CVemDate& other) const { return m_time <= other.m_time; }
  int operator>=(const CVemDate& other) const { return m_time >= other.m_time; }
  int operator<(const CVemDate& other) const { return m_time < other.m_time; }
  int operator>(const CVemDate& other) const { return m_time > other.m_time; }

 private:
  double m_time = 0.0;
  CVemUString m_text;
};
