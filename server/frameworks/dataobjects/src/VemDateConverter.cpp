// VemDateConverter: the date-literal reader and the rewriting of the date escapes of a read
// where clause into the literal forms of the table files, the databases and the coverage store.
#include "dataobjects/VemDateConverter.h"

#include <climits>

#include "WhereWriter.h"
#include "corekit/CVemUStringArray.h"
#include "dataobjects/WhereClause.h"

namespace {

// Date parts go into query text unquoted (the coverage form) or inside quotes the
// reader does not control: only decimal digits may pass, so a literal can never carry
// quotes, operators or further SQL into the clause.
bool isDigits(const CVemUString& part) {
  if (part.isEmpty()) return false;
  for (int32_t i = 0; i < part.length(); ++i) {
    UChar c = part.charAt(i);
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

int partValue(const CVemUString& part) {
  long long value = 0;
  for (int32_t i = 0; i < part.length(); ++i) {
    UChar c = part.charAt(i);
    if (c < u'0' || c > u'9') break;
    value = value * 10 + (c - u'0');
    if (value > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(value);
}

// The part with exactly `width` digits where that is possible: leading zeros are dropped
// down to the width and short parts are padded with zeros.
CVemUString fixedWidth(const CVemUString& part, int32_t width) {
  int32_t start = 0;
  while (part.length() - start > width && part.charAt(start) == u'0') ++start;
  CVemUString out;
  for (int32_t n = part.length() - start; n < width; ++n) out.append(u'0');
  out.append(part, start, part.length() - start);
  return out;
}

}  // namespace

VemDateConverter::VemDateConverter()
    : m_year("2000"), m_month("01"), m_day("01"), m_hours("00"), m_minutes("00"), m_seconds("00") {}

VemDateConverter::~VemDateConverter() = default;

int VemDateConverter::parseDate(const CVemUString& text) {
  int32_t open = text.indexOf(u'\'');
  if (open < 0) return 0;
  int32_t close = text.indexOf(u'\'', open + 1);
  if (close < 0) return 0;

  CVemUString literal(icu::UnicodeString(text, open + 1, close - open - 1));
  CVemUStringArray pieces;
  literal.parse(u' ', pieces);
  if (pieces.getCount() < 1 || pieces.getCount() > 2) return 0;

  CVemUStringArray date;
  pieces[0].parse(u'-', date);
  if (date.getCount() != 3) return 0;

  CVemUString time[3] = {CVemUString("00"), CVemUString("00"), CVemUString("00")};
  if (pieces.getCount() == 2) {
    CVemUStringArray clock;
    pieces[1].parse(u':', clock);
    for (int i = 0; i < 3 && i < clock.getCount(); ++i) time[i] = clock[i];
  }
  for (int i = 0; i < 3; ++i)
    if (!isDigits(date[i]) || !isDigits(time[i])) return 0;

  m_year = date[0];
  m_month = date[1];
  m_day = date[2];
  m_hours = time[0];
  m_minutes = time[1];
  m_seconds = time[2];
  return 1;
}

int VemDateConverter::getYear() const { return partValue(m_year); }
int VemDateConverter::getMonth() const { return partValue(m_month); }
int VemDateConverter::getDay() const { return partValue(m_day); }
int VemDateConverter::getHours() const { return partValue(m_hours); }
int VemDateConverter::getMinutes() const { return partValue(m_minutes); }
int VemDateConverter::getSeconds() const { return partValue(m_seconds); }

int VemDateConverter::convert(CVemUString& out, const CVemUString& in, int mode) {
  // Without a brace there is no escape to rewrite: the clause goes on as it is, also when it
  // is an administrator's clause in its database's own dialect.
  if (in.indexOf(u'{') < 0) {
    out = in;
    return 1;
  }
  dataobjects::WhereClause clause;
  if (!clause.read(in)) return 0;
  CVemUString result;
  const dataobjects::WhereWriter::DateWriter dates = [this, mode](CVemUString& text, const CVemUString& literal) {
    CVemUString date;
    if (!convertDate(date, literal, mode)) return false;
    text.append(date);
    return true;
  };
  if (!dataobjects::WhereWriter::write(clause, result, &dates)) return 0;
  out = result;
  return 1;
}

int VemDateConverter::convertDate(CVemUString& out, const CVemUString& in, int mode) {
  if (!parseDate(in)) return 0;
  switch (mode) {
    case ModeTableFile:
      makeTableFileDate(out);
      break;
    case ModeSqlKind2:
    case ModeSqlKind3:
    case ModeSqlKind5:
      makeSqlDate(out);
      break;
    case ModeSqlKind4:
      makeDottedTimeDate(out);
      break;
    case ModeKrvCoverage:
      makeKRV4CoveragesDate(out);
      break;
    default:
      makeToDateCall(out);
      break;
  }
  return 1;
}

void VemDateConverter::makeTableFileDate(CVemUString& out) {
  // The table engine reads CTOD text as CCYYMMDD: run together without fixed widths,
  // 2003-1-5 would read as "200315" and select other days than the one asked for.
  out = CVemUString("CTOD(\"");
  out.append(fixedWidth(m_year, 4)).append(fixedWidth(m_month, 2)).append(fixedWidth(m_day, 2));
  out.append(u"\")");
}

void VemDateConverter::makeToDateCall(CVemUString& out) {
  out = CVemUString("TO_DATE('");
  out.append(m_year).append(u'-').append(m_month).append(u'-').append(m_day);
  out.append(u' ').append(m_hours).append(u':').append(m_minutes).append(u':').append(m_seconds);
  out.append(u"','YYYY-MM-DD HH24:MI:SS')");
}

void VemDateConverter::makeSqlDate(CVemUString& out) {
  out = CVemUString("'");
  out.append(m_year).append(u'-').append(m_month).append(u'-').append(m_day);
  out.append(u' ').append(m_hours).append(u':').append(m_minutes).append(u':').append(m_seconds);
  out.append(u'\'');
}

void VemDateConverter::makeDottedTimeDate(CVemUString& out) {
  out = CVemUString("'");
  out.append(m_year).append(u'-').append(m_month).append(u'-').append(m_day);
  out.append(u'-').append(m_hours).append(u'.').append(m_minutes).append(u'.').append(m_seconds);
  out.append(u".00'");
}

void VemDateConverter::makeKRV4CoveragesDate(CVemUString& out) {
  out = m_month;
  out.append(u'/').append(m_day).append(u'/').append(m_year);
}
